#pragma once

#include "platform/Point.h"
#include "views/EditMode.h"

#include <vector>

// The method of sections' cut: a drag draws the cut line from the press to the pointer, and each press of
// Shift during the drag leaves a bend where the pointer is. Every step of the drag and the release tell the
// view where the line runs; Escape takes it back.
class CCutMode : public CEditMode {
public:
    using CEditMode::CEditMode;

    void OnPress(const SMouse& m) override;
    void OnDrag(const SMouse& m) override;
    void OnRelease(const SMouse& m) override;
    bool IsDragging() const override { return !m_Line.empty(); }
    void Cancel() override;
    void RestoreMarks(CDC& dc) const override;

private:
    void DrawLine(CDC& dc) const;
    void Redraw(CPoint end);

    // The press, the bends and the pointer, in logical units.
    std::vector<CPoint> m_Line;
    bool m_bShiftHeld = false;
};
