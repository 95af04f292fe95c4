#pragma once

#include "platform/Point.h"

#include <QString>

class CDC;
class CKestranaView;

// Where the pointer is, in logical units and in device pixels of the pane, and which keys are held.
struct SMouse {
    CPoint point;
    CPoint device;
    bool shift = false;
    bool ctrl = false;
};

// What the left button and the pointer do in one of the document's modes. The drawing view hands every
// press, drag step, release and hover of the left button to the object of the current mode. A drag reaches
// only the mode that saw its press; a mode that loses the pointer mid-drag (Escape, a right click, a change
// of mode) is told to cancel it.
class CEditMode {
public:
    explicit CEditMode(CKestranaView& view) : m_view(view) {}
    virtual ~CEditMode() = default;
    CEditMode(const CEditMode&) = delete;
    CEditMode& operator=(const CEditMode&) = delete;

    virtual void OnPress(const SMouse&) {}
    // The pointer moved with the left button held after a press in this mode.
    virtual void OnDrag(const SMouse&) {}
    virtual void OnRelease(const SMouse&) {}
    // The pointer moved with no button held.
    virtual void OnHover(const SMouse&) {}
    // A sketch, label drag or selection rectangle is under way.
    virtual bool IsDragging() const { return false; }
    // Ends what is under way, takes its marks off the drawing and leaves the model as it was before the
    // press.
    virtual void Cancel() {}
    // Draws the marks of what is under way again where a repaint of the still picture covered them; the
    // context is clipped to the repainted area.
    virtual void RestoreMarks(CDC&) const {}
    // A key pressed in the drawing while no drag is under way (a Qt::Key and its text); true when the mode
    // took it.
    virtual bool OnKey(int, const QString&) { return false; }
    // What the status bar's message pane says while the mode has something to say; empty otherwise.
    virtual QString StatusText() const { return {}; }

protected:
    CKestranaView& m_view;
};
