/*
 * Handles selecting and dragging with the pointer in the drawing. OnPress decides between dragging
 * a label, dragging a joint, and a gesture that becomes a rubber band once the pointer moves or a
 * click if it does not; OnDrag and OnRelease follow that choice. A label really moves during the
 * drag, so Cancel moves it back, while a joint stays put until DropJoint. The band and the joint
 * outlines are removed by drawing them a second time. Dragged labels and joints are looked up in
 * the document again before use, as they may have gone meanwhile.
 */
#include "views/SelectMode.h"

#include "document/KestranaDoc.h"
#include "model/EditLabel.h"
#include "model/Joint.h"
#include "model/Member.h"
#include "platform/DC.h"
#include "res/ResourceIds.h"
#include "res/StringTable.h"
#include "views/ElementCommands.h"
#include "views/ElementFactory.h"
#include "views/KestranaView.h"

#include <algorithm>
#include <utility>

CEditLabel* CSelectMode::LabelAt(CPoint device) const {
    // The test is made in device coordinates, and where labels overlap the first in the model's
    // list wins.
    for (const auto& label : m_view.GetDocument()->Model().Labels()) {
        if (m_view.ToDevice(label->GetBoundingRect()).PtInRect(device))
            return label.get();
    }
    return nullptr;
}

CEditLabel* CSelectMode::DragLabel() const {
    const auto& labels = m_view.GetDocument()->Model().Labels();
    // Only addresses are compared, so this works even when m_pDragLabel points to a label that has
    // been destroyed.
    const bool there =
        std::any_of(labels.begin(), labels.end(), [this](const auto& l) { return l.get() == m_pDragLabel; });
    return there ? m_pDragLabel : nullptr;
}

void CSelectMode::OnPress(const SMouse& m) {
    m_bPressed = true;
    CKestranaDoc* doc = m_view.GetDocument();
    if (CEditLabel* label = LabelAt(m.device)) {
        m_ptLastDrag = m.point;
        m_ptDragStart = m.point;
        m_view.SetViewCursor(Qt::SizeAllCursor);
        m_view.RepaintNow(m_view.ToDevice(label->GetBoundingRect()));
        label->DrawOutline(*m_view.GetPreparedDC());
        m_pDragLabel = label;
        m_bDraggingLabel = true;
        // Read before the flag is set, so that Cancel can put the earlier state back.
        m_bWasModified = doc->IsModified();
        doc->SetModifiedFlag();
    } else if (CPoint onJoint = m.point; doc->FindJointAt(onJoint)) {
        // FindJointAt leaves the joint it found in GetHitJoint and may change the point passed in,
        // which is why it gets a copy.
        m_pDragJoint = doc->GetHitJoint();
        m_ptJointTarget = m_pDragJoint->GetPos();
    }
    m_ptAnchor = m.point;
}

void CSelectMode::OnDrag(const SMouse& m) {
    if (!m_bPressed)
        return;
    if (m_pDragJoint != nullptr) {
        DragJoint(m.point);
        return;
    }
    if (m_bDraggingLabel) {
        if (DragLabel() == nullptr) {
            m_bDraggingLabel = false;
            m_pDragLabel = nullptr;
            return;
        }
        // Each step moves the label by the distance since the last one: from (100, 100) to (104,
        // 98) is (4, -2).
        DragLabelBy(m.point - m_ptLastDrag);
        m_ptLastDrag = m.point;
        return;
    }
    m_ptCurrent = m.point;
    std::unique_ptr<CDC> dc = m_view.GetPreparedDC();
    // The old band must be drawn over with exactly the rectangle it was drawn with, before emplace
    // replaces it.
    if (m_pRubberBand)
        m_pRubberBand->Draw(*dc);
    m_pRubberBand.emplace(m_ptAnchor, m_ptCurrent);
    m_pRubberBand->Draw(*dc);
}

// Follows m_pDragLabel unchecked, so callers make sure first that DragLabel is not null.
void CSelectMode::DragLabelBy(CPoint offset) {
    CRect before = m_pDragLabel->GetBoundingRect();
    before.NormalizeRect();
    m_pDragLabel->MoveBy(offset.x, offset.y);
    CRect area = m_pDragLabel->GetBoundingRect();
    area.NormalizeRect();
    // The repaint covers the old and the new place, with 3 pixels to spare, and so wipes the
    // previous outline. The new outline is drawn after it, or the repaint would remove it.
    area.UnionRect(area, before);
    CRect device = m_view.ToDevice(area);
    device.InflateRect(3, 3);
    m_view.RepaintNow(device);
    m_pDragLabel->DrawOutline(*m_view.GetPreparedDC());
}

void CSelectMode::OnRelease(const SMouse& m) {
    // After Cancel the button may still be down; its release then does nothing.
    if (!m_bPressed)
        return;
    m_bPressed = false;
    const bool keep = m.shift || m.ctrl;
    if (m_pDragJoint != nullptr)
        DropJoint(m.point, keep);
    else if (m_bDraggingLabel)
        EndLabelDrag();
    else if (m_pRubberBand)
        ApplyRubberBand(keep);
    else
        Click(m.point, keep);
}

void CSelectMode::EndLabelDrag() {
    m_bDraggingLabel = false;
    // If the label has gone there is nothing to redraw, but the cursor and the selection are still
    // put in order.
    if (CEditLabel* label = DragLabel()) {
        CRect device = m_view.ToDevice(label->GetBoundingRect());
        device.InflateRect(5, 5);
        m_view.RepaintNow(device);
        label->Draw(*m_view.GetPreparedDC());
    }
    m_pDragLabel = nullptr;
    m_view.SetViewCursor(Qt::ArrowCursor);
    m_view.GetDocument()->PruneSelection();
}

void CSelectMode::ApplyRubberBand(bool keep) {
    CKestranaDoc* doc = m_view.GetDocument();
    if (!keep)
        doc->ClearSelection();
    // The rectangle is copied because EraseRubberBand destroys the band that holds it.
    const CRect rect = m_pRubberBand->GetRect();
    EraseRubberBand();
    // Notifications redraw what they name and may not change the draw list, but a copy costs nothing here.
    const CKestranaDoc::ElementList elements = doc->DrawList();
    for (CElement* e : elements) {
        if (!e->IntersectsRect(rect))
            continue;
        // Elements the band meets are toggled, so with Shift or Ctrl those already selected drop
        // out. The element's flag is changed before the document's selection list is brought into
        // line.
        if (e->IsSelected()) {
            e->SetSelected(false);
            doc->PruneSelection();
        } else {
            e->SetSelected(true);
            doc->AddToSelection(e);
        }
        doc->UpdateAllViews(nullptr, HINT_ELEMENT, e);
    }
    doc->PruneSelection();
}

void CSelectMode::Click(CPoint p, bool keep) {
    CKestranaDoc* doc = m_view.GetDocument();
    CPoint onJoint = p;
    // A click on a joint returns before the selection is cleared, so it only asks the other views
    // to show the joint's row.
    if (doc->FindJointAt(onJoint)) {
        doc->UpdateAllViews(&m_view, HINT_SHOW_ROW, doc->GetHitJoint());
        return;
    }
    if (!keep)
        doc->ClearSelection();
    if (CElement* e = m_view.HitElement(p, false)) {
        if (e->IsSelected()) {
            e->SetSelected(false);
            doc->PruneSelection();
            doc->UpdateAllViews(nullptr, HINT_ELEMENT, e);
        } else {
            e->SetSelected(true);
            doc->AddToSelection(e);
            doc->UpdateAllViews(nullptr, HINT_ELEMENT, e);
            doc->UpdateAllViews(&m_view, HINT_SHOW_ROW, e);
        }
    }
    doc->PruneSelection();
}

void CSelectMode::OnHover(const SMouse& m) { m_view.MarkJointUnder(m.point); }

void CSelectMode::EraseRubberBand() {
    if (!m_pRubberBand)
        return;
    // This second drawing removes the band from the screen, so it must come before the reset.
    m_pRubberBand->Draw(*m_view.GetPreparedDC());
    m_pRubberBand.reset();
}

void CSelectMode::Cancel() {
    EraseRubberBand();
    EraseJointOutlines();
    m_pDragJoint = nullptr;
    if (m_bDraggingLabel && DragLabel() != nullptr) {
        // The steps so far add up to last minus start, so one move undoes them: started at (100,
        // 100) and now at (130, 90), the label moves by (-30, 10).
        DragLabelBy(m_ptDragStart - m_ptLastDrag);
        m_view.GetDocument()->SetModifiedFlag(m_bWasModified);
    }
    if (m_bDraggingLabel)
        EndLabelDrag();
    m_bPressed = false;
}

void CSelectMode::RestoreMarks(CDC& dc) const {
    // A repaint wipes the marks. They are drawn again so that the next erasing draw removes them
    // instead of leaving a stray copy.
    if (m_pRubberBand)
        m_pRubberBand->Draw(dc);
    DrawJointOutlines(dc);
}

CPoint CSelectMode::JointTarget(CPoint p) const {
    CKestranaDoc* doc = m_view.GetDocument();
    CPoint onJoint = p;
    // Another joint within reach wins over clamping and the grid; the dragged joint itself does
    // not count as a target.
    if (doc->FindJointAt(onJoint) && doc->GetHitJoint() != m_pDragJoint)
        return onJoint;
    // The point is clamped to the drawing first, and only then snapped if the grid setting is on.
    const CPoint clamped = m_view.ClampToDrawing(p);
    return doc->Model().Settings().bSnapToGrid ? m_view.SnapToGrid(clamped) : clamped;
}

void CSelectMode::DrawJointOutlines(CDC& dc) const {
    for (const auto& outline : m_JointOutlines)
        outline->DrawOutline(dc);
}

void CSelectMode::EraseJointOutlines() {
    if (m_JointOutlines.empty())
        return;
    DrawJointOutlines(*m_view.GetPreparedDC());
    m_JointOutlines.clear();
}

void CSelectMode::DragJoint(CPoint p) {
    const CKestranaDoc* doc = m_view.GetDocument();
    // The joint may have left the model during the drag. Cancel also ends the press, so further
    // moves are ignored.
    if (!doc->Model().HasJoint(m_pDragJoint)) {
        Cancel();
        return;
    }
    const CPoint target = JointTarget(p);
    // Small moves that lead to the same target keep the outlines as they are, without redrawing.
    if (target == m_ptJointTarget && !m_JointOutlines.empty())
        return;
    EraseJointOutlines();
    m_ptJointTarget = target;
    // Back at its own place the joint needs no outlines.
    if (target == m_pDragJoint->GetPos())
        return;
    for (const auto& member : doc->Model().Members()) {
        // Finds the far end of each member that meets the dragged joint; null means the member
        // does not touch it. The outlines run from there to the target, and the members themselves
        // stay unchanged.
        const CJoint* other = member->GetJoint1() == m_pDragJoint   ? member->GetJoint2()
                              : member->GetJoint2() == m_pDragJoint ? member->GetJoint1()
                                                                    : nullptr;
        if (other != nullptr)
            m_JointOutlines.push_back(CreateElement(KIND_MEMBER, other->GetPos(), target, doc->UI()));
    }
    m_view.SetViewCursor(Qt::SizeAllCursor);
    DrawJointOutlines(*m_view.GetPreparedDC());
}

void CSelectMode::DropJoint(CPoint p, bool keep) {
    CJoint* joint = std::exchange(m_pDragJoint, nullptr);
    EraseJointOutlines();
    CKestranaDoc* doc = m_view.GetDocument();
    // The pointer is only compared until the model confirms that it still has the joint.
    if (!doc->Model().HasJoint(joint))
        return;
    // m_pDragJoint is already null, so here JointTarget no longer leaves out the dragged joint: a
    // release within its reach can give its own position, and the drop then counts as a click.
    const CPoint target = JointTarget(p);
    if (target == joint->GetPos()) {
        Click(p, keep);
        return;
    }
    // Onto another joint: the same coordinates, so that the two merge as a coordinate edit merges them.
    double x = 0.0;
    double y = 0.0;
    CPoint onJoint = target;
    if (doc->FindJointAt(onJoint) && doc->GetHitJoint() != joint) {
        x = doc->GetHitJoint()->GetX();
        y = doc->GetHitJoint()->GetY();
    } else {
        m_view.ToPhysical(target, x, y);
    }
    CElementCommands(m_view).MoveJointTo(*joint, x, y);
    // Committed after the move, so that the step includes the new coordinates.
    doc->CommitStep(StringTable::Load(IDS_MOVE_JOINT_STEP));
}
