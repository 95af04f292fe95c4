// The deflected configuration: joints drawn at their coordinates plus the last solution's displacements.
#include "document/DrawingSurface.h"
#include "document/KestranaDoc.h"
#include "model/FixedSupport.h"
#include "model/Force.h"
#include "model/Joint.h"
#include "model/Member.h"
#include "model/RollerSupport.h"
#include "platform/WaitCursor.h"

#include <cmath>
#include <unordered_map>

namespace {

// Grows area by the element's normalized bounding rectangle.
void Unite(CRect& area, CElement& element) {
    CRect r = element.GetBoundingRect();
    r.NormalizeRect();
    area.UnionRect(area, r);
}

int Truncate(double v) { return static_cast<int>(std::trunc(v)); }

void MoveBy(CForce& force, CPoint offset) {
    force.SetJointPoint(force.GetJointPoint() + offset);
    force.SetFreePoint(force.GetFreePoint() + offset);
}

void MoveBy(CSupport& support, CPoint offset) {
    support.SetJointPoint(support.GetJointPoint() + offset);
    support.SetDirectionPoint(support.GetDirectionPoint() + offset);
}

} // namespace

void CKestranaDoc::OnViewDeflected() {
    CMyWaitCursor wait;
    m_nSavedMode = m_nMode;
    m_nMode = MODE_DEFLECTED;
    InvalidateWidened(RepositionJoints(true));
}

void CKestranaDoc::OnViewNormal() {
    const CRect area = RepositionJoints(false);
    m_nMode = m_nSavedMode == MODE_DEFLECTED ? int16_t{MODE_ADD} : m_nSavedMode;
    InvalidateWidened(area);
}

void CKestranaDoc::InvalidateWidened(CRect area) {
    IDrawingSurface* surface = DrawingSurface();
    if (surface == nullptr || m_JointList.empty())
        return;
    area.NormalizeRect();
    area.InflateRect(40, 40);
    surface->InvalidateLogicalRect(area);
}

CRect CKestranaDoc::RepositionJoints(bool deflected) {
    // Which members end at each joint, in member-list order, found in one walk instead of one per joint.
    std::unordered_map<const CJoint*, std::vector<CMember*>> atJoint;
    for (const auto& m : m_MemberList) {
        atJoint[m->GetJoint1()].push_back(m.get());
        if (m->GetJoint2() != m->GetJoint1())
            atJoint[m->GetJoint2()].push_back(m.get());
    }
    CRect area;
    for (const auto& joint : m_JointList) {
        const CRect r = MoveJointTo(joint.get(), PositionOf(*joint, deflected), atJoint[joint.get()]);
        area.UnionRect(area, r);
    }
    return area;
}

CRect CKestranaDoc::RepositionJoint(CJoint* joint, bool deflected) {
    std::vector<CMember*> members;
    for (const auto& m : m_MemberList) {
        if (m->GetJoint1() == joint || m->GetJoint2() == joint)
            members.push_back(m.get());
    }
    return MoveJointTo(joint, PositionOf(*joint, deflected), members);
}

CPoint CKestranaDoc::PositionOf(const CJoint& joint, bool deflected) const {
    const double g = m_nGridSpacing;
    const double s = m_Settings.dGridScale;
    const double x = deflected ? joint.GetX() + joint.GetDispX() : joint.GetX();
    const double y = deflected ? joint.GetY() + joint.GetDispY() : joint.GetY();
    return CPoint(Truncate((x / s) * g) + m_ptOrigin.x, Truncate((y / s) * g) + m_ptOrigin.y);
}

CRect CKestranaDoc::MoveJointTo(CJoint* joint, CPoint pos, const std::vector<CMember*>& members) {
    const CPoint offset = pos - joint->GetPos();
    joint->SetPos(pos);
    CRect area;
    for (CMember* m : members) {
        Unite(area, *m);
        m->SetEndPoint(m->GetJoint2() == joint ? END_2 : END_1, pos);
        Unite(area, *m);
    }
    if (CForce* force = joint->GetForce()) {
        Unite(area, *force);
        MoveBy(*force, offset);
        Unite(area, *force);
    }
    // A joint can hold a hinge and a roller at once; both stay on it.
    for (CSupport* support :
         {static_cast<CSupport*>(joint->GetRoller()), static_cast<CSupport*>(joint->GetHinge())}) {
        if (support == nullptr)
            continue;
        Unite(area, *support);
        MoveBy(*support, offset);
        Unite(area, *support);
    }
    return area;
}
