#include "views/AddMode.h"

#include "document/KestranaDoc.h"
#include "model/Joint.h"
#include "model/Member.h"
#include "platform/DC.h"
#include "views/ElementFactory.h"
#include "views/KestranaView.h"

#include <utility>

CAddMode::~CAddMode() = default;

void CAddMode::OnPress(const SMouse& m) {
    CKestranaDoc* doc = m_view.GetDocument();
    doc->ClearSelection();
    const int16_t kind = doc->GetAddKind();
    m_nKind = kind;
    m_view.EraseJointHighlight();
    switch (kind) {
    case KIND_MEMBER: {
        CPoint p = m.point;
        if (!doc->FindJointAt(p) && doc->Model().Settings().bSnapToGrid)
            p = m_view.SnapToGrid(p);
        m_ptAnchor = p;
        m_ptCurrent = p;
        m_ptOriginBefore = doc->GetOrigin();
        m_view.SetViewCursor(Qt::CrossCursor);
        m_bSketching = true;
        return;
    }
    case KIND_ROLLER:
    case KIND_HINGE:
        m_bSketching = StartOnJoint(m.point, kind);
        return;
    case KIND_FORCE_HEAD:
        m_view.SetViewCursor(Qt::CrossCursor);
        m_bSketching = StartOnJoint(m.point, kind);
        return;
    case KIND_FORCE_TAIL: {
        CPoint p = m.point;
        if (!doc->FindJointAt(p))
            return;
        m_bSketching = StartOnJoint(m.point, kind);
        m_view.SetViewCursor(m_bSketching ? Qt::CrossCursor : Qt::ArrowCursor);
        return;
    }
    default:
        m_view.BadModeCode();
    }
}

bool CAddMode::StartOnJoint(CPoint p, int16_t kind) {
    CKestranaDoc* doc = m_view.GetDocument();
    if (!doc->FindJointAt(p))
        return false;
    const CJoint* joint = doc->GetHitJoint();
    const bool taken = kind == KIND_ROLLER  ? joint->GetRoller() != nullptr
                       : kind == KIND_HINGE ? joint->GetHinge() != nullptr
                                            : joint->GetForce() != nullptr;
    if (taken)
        return false;
    m_ptAnchor = p;
    m_ptCurrent = p;
    return true;
}

bool CAddMode::Snapping() const {
    const CKestranaDoc* doc = m_view.GetDocument();
    return doc->GetAddKind() == KIND_MEMBER && doc->Model().Settings().bSnapToGrid;
}

bool CAddMode::KindChanged() {
    if (m_view.GetDocument()->GetAddKind() == m_nKind)
        return false;
    Cancel();
    return true;
}

void CAddMode::OnDrag(const SMouse& m) {
    if (!m_bSketching || KindChanged())
        return;
    CKestranaDoc* doc = m_view.GetDocument();
    const CPoint clamped = m_view.ClampToDrawing(m.point);
    CPoint p = m.point;
    if (Snapping()) {
        if (!doc->FindJointAt(p)) {
            p = m_view.SnapToGrid(clamped);
            // The first press of the first member fixes where physical (0, 0) lies.
            if (doc->Model().Joints().empty())
                m_view.SetOriginAt(m_ptAnchor);
            m_view.SetReadout(p);
        }
    } else {
        p = clamped;
        doc->FindJointAt(p);
    }
    m_ptCurrent = p;
    std::unique_ptr<CDC> dc = m_view.GetPreparedDC();
    if (m_pSketch)
        m_pSketch->DrawOutline(*dc);
    m_pSketch = CreateElement(doc->GetAddKind(), m_ptAnchor, m_ptCurrent, doc->UI());
    m_pSketch->DrawOutline(*dc);
}

void CAddMode::OnRelease(const SMouse& m) {
    if (!m_bSketching || KindChanged())
        return;
    CKestranaDoc* doc = m_view.GetDocument();
    CPoint p = m.point;
    if (!doc->FindJointAt(p) && Snapping())
        p = m_view.SnapToGrid(p);
    m_ptCurrent = p;
    // The outline goes before the element is drawn: left in the picture it would stay where nothing is made.
    EraseSketch();
    m_bSketching = false;
    // A short sketch can end inside the square of the joint its own start resolves to; a member from a
    // joint to itself is no member.
    if (m_ptCurrent == m_ptAnchor ||
        (doc->GetAddKind() == KIND_MEMBER && doc->EndsShareJoint(m_ptAnchor, m_ptCurrent))) {
        RestoreOrigin();
        return;
    }
    m_ptOriginBefore.reset();
    Create(m_ptCurrent);
}

void CAddMode::RestoreOrigin() {
    const std::optional<CPoint> before = std::exchange(m_ptOriginBefore, std::nullopt);
    if (before && *before != m_view.GetDocument()->GetOrigin())
        m_view.SetOriginAt(*before);
}

void CAddMode::Create(CPoint end) {
    CKestranaDoc* doc = m_view.GetDocument();
    std::unique_ptr<CElement> element = CreateElement(doc->GetAddKind(), m_ptAnchor, end, doc->UI());
    element->SetSelected(false);
    element->Draw(*m_view.GetPreparedDC());
    auto* member = dynamic_cast<CMember*>(element.get());
    doc->AddElement(std::move(element));
    if (member == nullptr)
        return;
    CJoint* first = member->GetJoint1();
    CJoint* second = member->GetJoint2();
    doc->SplitMembersAt(m_ptAnchor, end);
    if (!doc->Model().Settings().bSnapToGrid)
        return;
    const auto setCoords = [this, doc](CJoint* joint, CPoint p) {
        if (!doc->HasJoint(joint) || joint->AreCoordsSet())
            return;
        double x = 0.0;
        double y = 0.0;
        m_view.ToPhysical(p, x, y);
        joint->SetCoords(x, y);
        joint->SetCoordsSet(true);
    };
    setCoords(first, m_ptAnchor);
    setCoords(second, end);
}

void CAddMode::OnHover(const SMouse& m) {
    if (m_view.GetDocument()->GetAddKind() != KIND_MEMBER)
        m_view.MarkJointUnder(m.point);
}

void CAddMode::EraseSketch() {
    if (!m_pSketch)
        return;
    m_pSketch->DrawOutline(*m_view.GetPreparedDC());
    m_pSketch.reset();
}

void CAddMode::Cancel() {
    EraseSketch();
    m_bSketching = false;
    RestoreOrigin();
    m_view.SetViewCursor(Qt::ArrowCursor);
}

void CAddMode::RestoreMarks(CDC& dc) const {
    if (m_pSketch)
        m_pSketch->DrawOutline(dc);
}
