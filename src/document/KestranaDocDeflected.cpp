// The deflected configuration: joints drawn at their coordinates plus the last solution's displacements.
#include "document/DrawingSurface.h"
#include "document/KestranaDoc.h"
#include "model/FixedSupport.h"
#include "model/Force.h"
#include "model/Joint.h"
#include "model/Member.h"
#include "model/RollerSupport.h"
#include "platform/WaitCursor.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <unordered_map>

namespace {

// Grows area by the element's normalized bounding rectangle.
void Unite(CRect& area, CElement& element) {
    CRect r = element.GetBoundingRect();
    // Reversed corners would make the rectangle count as empty in the union.
    r.NormalizeRect();
    area.UnionRect(area, r);
}

// A magnified position beyond the numbers stops at their ends.
int Truncate(double v) { return static_cast<int>(std::trunc(std::clamp(v, double(INT_MIN), double(INT_MAX)))); }

// The automatic scale draws the largest displacement as this share of the truss's size.
constexpr double kAutomaticShare = 1.0 / 20.0;

// Factors of 100 and more in whole numbers, smaller ones with three significant digits.
QString FactorText(double f) { return f >= 100.0 ? QString::number(f, 'f', 0) : QString::number(f, 'g', 3); }

void MoveBy(CForce& force, CPoint offset) {
    // Both points take the same offset, so the arrow keeps its length and direction.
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
    // When the deflected view is already on, this saves MODE_DEFLECTED itself, which OnViewNormal
    // turns into the add mode.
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
    if (surface == nullptr || m_Model.m_JointList.empty())
        return;
    // Order counts: inflating a rectangle with reversed corners would shrink it. The margin of 40
    // also turns an empty area into a box of 80 by 80 around the origin, so a document without
    // joints returns above.
    area.NormalizeRect();
    area.InflateRect(40, 40);
    surface->InvalidateLogicalRect(area);
}

// The automatic scale measures the truss by its undeflected coordinates. With joints spread over
// 400 by 100 and a largest displacement of 0.5, it gives 400 / 20 / 0.5 = 40, so that displacement
// is drawn as 20, a twentieth of 400.
double CKestranaDoc::GetDeflectionMagnification() const {
    using EScale = ResultsDisplay::EDeflectionScale;
    if (m_ResultsDisplay.eDeflectionScale == EScale::TrueScale || m_Model.m_JointList.empty())
        return 1.0;
    if (m_ResultsDisplay.eDeflectionScale == EScale::Magnified)
        return m_ResultsDisplay.dMagnification;
    double largest = 0.0;
    double left = m_Model.m_JointList.front()->GetX();
    double right = left;
    double bottom = m_Model.m_JointList.front()->GetY();
    double top = bottom;
    for (const auto& j : m_Model.m_JointList) {
        largest = std::max(largest, std::hypot(j->GetDispX(), j->GetDispY()));
        left = std::min(left, j->GetX());
        right = std::max(right, j->GetX());
        bottom = std::min(bottom, j->GetY());
        top = std::max(top, j->GetY());
    }
    const double size = std::max(right - left, top - bottom);
    const double factor = kAutomaticShare * size / largest;
    // With no displacement the division gives infinity or NaN, and a tiny one can overflow; both
    // fall back to 1.
    return largest > 0.0 && std::isfinite(factor) ? factor : 1.0;
}

QString CKestranaDoc::DeflectionScaleText() const {
    using EScale = ResultsDisplay::EDeflectionScale;
    const EScale scale = m_ResultsDisplay.eDeflectionScale;
    const double factor = GetDeflectionMagnification();
    if (scale == EScale::TrueScale)
        return QStringLiteral("Deflected shape at true scale");
    if (scale == EScale::Automatic && factor == 1.0)
        return QStringLiteral("Deflected shape at true scale: no joint moves");
    // A factor of 12.3456 reads 12.3, one of 250.4 reads 250.
    return QStringLiteral("Deflected shape, displacements drawn %1 times their true size%2")
        .arg(FactorText(factor), scale == EScale::Automatic ? QStringLiteral(" (automatic)") : QString());
}

CRect CKestranaDoc::RepositionJoints(bool deflected) {
    // Which members end at each joint, in member-list order, found in one walk instead of one per joint.
    std::unordered_map<const CJoint*, std::vector<CMember*>> atJoint;
    for (const auto& m : m_Model.m_MemberList) {
        atJoint[m->GetJoint1()].push_back(m.get());
        // A member with both ends at one joint is listed there once.
        if (m->GetJoint2() != m->GetJoint1())
            atJoint[m->GetJoint2()].push_back(m.get());
    }
    // Taken once for all joints. It depends on coordinates and displacements, not on drawn
    // positions, so moving the joints does not alter it.
    const double magnification = deflected ? GetDeflectionMagnification() : 1.0;
    CRect area;
    for (const auto& joint : m_Model.m_JointList) {
        const CRect r =
            MoveJointTo(joint.get(), PositionOf(*joint, deflected, magnification), atJoint[joint.get()]);
        area.UnionRect(area, r);
    }
    return area;
}

// Walks the whole member list, which suits a single joint; RepositionJoints serves all of them.
// The automatic scale still looks at every joint.
CRect CKestranaDoc::RepositionJoint(CJoint* joint, bool deflected) {
    std::vector<CMember*> members;
    for (const auto& m : m_Model.m_MemberList) {
        if (m->GetJoint1() == joint || m->GetJoint2() == joint)
            members.push_back(m.get());
    }
    return MoveJointTo(joint, PositionOf(*joint, deflected, deflected ? GetDeflectionMagnification() : 1.0), members);
}

// Starts from the coordinates and not from the present position, so going to and fro between the
// views adds up no rounding. With a scale of 2, a spacing of 20 and an origin of 5, an undeflected
// x of 10 lands at 10 / 2 * 20 + 5 = 105. Fractions are cut toward zero.
CPoint CKestranaDoc::PositionOf(const CJoint& joint, bool deflected, double magnification) const {
    const double g = m_nGridSpacing;
    const double s = m_Model.m_Settings.dGridScale;
    // At true scale the product is the displacement itself, so the position is the unmagnified one exactly.
    const double x = deflected ? joint.GetX() + magnification * joint.GetDispX() : joint.GetX();
    const double y = deflected ? joint.GetY() + magnification * joint.GetDispY() : joint.GetY();
    return CPoint(Truncate((x / s) * g) + m_ptOrigin.x, Truncate((y / s) * g) + m_ptOrigin.y);
}

CRect CKestranaDoc::MoveJointTo(CJoint* joint, CPoint pos, const std::vector<CMember*>& members) {
    // Must be taken before SetPos overwrites the old position; the force and the supports move by
    // it.
    const CPoint offset = pos - joint->GetPos();
    joint->SetPos(pos);
    CRect area;
    for (CMember* m : members) {
        // Taken before and after the move, so the area covers the old picture and the new one.
        Unite(area, *m);
        // The members given must end at this joint: one whose second end is elsewhere has its
        // first end moved.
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
