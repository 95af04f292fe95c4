#pragma once

#include "views/EditMode.h"
#include "views/RubberBandRect.h"

#include <memory>
#include <optional>
#include <vector>

class CEditLabel;
class CElement;
class CJoint;

// Mode 1070: a press on a label drags it; a drag elsewhere spans a selection rectangle that toggles every
// element it meets; a click selects the element under the pointer (Shift or Ctrl keep the rest).
class CSelectMode : public CEditMode {
public:
    using CEditMode::CEditMode;

    void OnPress(const SMouse& m) override;
    void OnDrag(const SMouse& m) override;
    void OnRelease(const SMouse& m) override;
    void OnHover(const SMouse& m) override;
    bool IsDragging() const override { return m_bPressed; }
    void Cancel() override;
    void RestoreMarks(CDC& dc) const override;

private:
    CEditLabel* LabelAt(CPoint device) const;
    // The label being dragged, unless the document dropped it meanwhile.
    CEditLabel* DragLabel() const;
    void DragLabelBy(CPoint offset);
    void EndLabelDrag();
    void ApplyRubberBand(bool keep);
    void Click(CPoint p, bool keep);
    void EraseRubberBand();
    // A joint pressed on follows the pointer, snapped, with its members drawn as outlines; at the release it
    // takes the coordinates of where it was put.
    CPoint JointTarget(CPoint p) const;
    void DrawJointOutlines(CDC& dc) const;
    void DragJoint(CPoint p);
    void DropJoint(CPoint p, bool keep);
    void EraseJointOutlines();

    bool m_bPressed = false;
    CPoint m_ptAnchor;
    CPoint m_ptCurrent;
    std::optional<CRubberBandRect> m_pRubberBand;
    CEditLabel* m_pDragLabel = nullptr;
    bool m_bDraggingLabel = false;
    CPoint m_ptLastDrag;
    // Where the drag began and whether the document was modified then, for a drag that is cancelled.
    CPoint m_ptDragStart;
    bool m_bWasModified = false;
    CJoint* m_pDragJoint = nullptr;
    CPoint m_ptJointTarget;
    std::vector<std::unique_ptr<CElement>> m_JointOutlines;
};
