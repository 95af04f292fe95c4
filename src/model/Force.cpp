#include "model/Force.h"

#include "model/ArchiveFields.h"

#include <cmath>
#include <cstdlib>

KESTRANA_IMPLEMENT_SERIAL(CForce, CElement, 256)

using namespace ElementGeometry;

namespace {
constexpr double kBarbAngle = 0.643501108793;     // about 36.87 degrees off the axis
constexpr double kShoulderAngle = 0.302884868375; // about 17.35 degrees
constexpr double kShaftAngle = 1.5707963268;      // the shaft ends stand square to the axis
constexpr int kBarbLength = 20;
constexpr int kShoulderLength = 17;
constexpr int kShaftHalfWidth = 5;
constexpr int kNearlyVertical = 3;
} // namespace

CForce::CForce() : CElement(KIND_FORCE_TAIL) {}

CForce::CForce(int jointX, int jointY, int freeX, int freeY, int16_t kind)
    : CElement(kind == KIND_FORCE_HEAD ? KIND_FORCE_HEAD : KIND_FORCE_TAIL),
      m_bHeadOnJoint(kind == KIND_FORCE_HEAD), m_ptFree(freeX, freeY), m_ptJoint(jointX, jointY) {
    ComputeArrow();
}

void CForce::ComputeAngle() {
    m_dAngle = Direction(m_ptJoint, m_ptFree, m_dAngle);
}

void CForce::BuildArrow(double phi) {
    // The tip is the joint point for a head on the joint, else the free point; the rest of the arrow
    // extends from the tip toward the other point.
    const CPoint tip = m_bHeadOnJoint ? m_ptJoint : m_ptFree;
    const CPoint end = m_bHeadOnJoint ? m_ptFree : m_ptJoint;
    const double towardEnd = m_bHeadOnJoint ? 1.0 : -1.0;
    const double s = m_dScale;
    m_pArrow[0] = tip;
    m_pArrow[1] = Polar(tip, towardEnd * kBarbLength * s, phi - kBarbAngle);
    m_pArrow[2] = Polar(tip, towardEnd * kShoulderLength * s, phi - kShoulderAngle);
    m_pArrow[3] = Polar(end, towardEnd * kShaftHalfWidth * s, phi - kShaftAngle);
    m_pArrow[4] = Polar(end, towardEnd * kShaftHalfWidth * s, phi + kShaftAngle);
    m_pArrow[5] = Polar(tip, towardEnd * kShoulderLength * s, phi + kShoulderAngle);
    m_pArrow[6] = Polar(tip, towardEnd * kBarbLength * s, phi + kBarbAngle);
    const std::array<int, 4> shaft = {5, 2, 3, 4};
    for (size_t k = 0; k < shaft.size(); ++k) {
        const CPoint p = m_pArrow[shaft[k]];
        m_pCorners[k] = CPoint(p.x, -p.y);
    }
}

void CForce::ComputeArrow() {
    ComputeAngle();
    BuildArrow(m_dAngle);
    m_rcBound = SymbolBound(m_pArrow.data(), kArrowPoints);
}

CRect CForce::GetBoundingRect() {
    ComputeArrow();
    return m_rcBound;
}

void CForce::GetEndPoints(CPoint& first, CPoint& second) const {
    first = m_ptJoint;
    second = m_ptFree;
}

bool CForce::HitTest(int x, int y) const {
    return m_rcBound.PtInRect({x, y}) && BarContains(m_pCorners, x, y);
}

bool CForce::IntersectsRect(const CRect& r) const {
    CRect rect = r;
    rect.NormalizeRect();
    const bool jointInside = rect.PtInRect(m_ptJoint);
    const bool freeInside = rect.PtInRect(m_ptFree);
    if (jointInside && freeInside)
        return true;
    if (std::abs(int64_t{m_ptJoint.x} - m_ptFree.x) > kNearlyVertical)
        return AxisCrossesEdges(m_ptJoint, m_ptFree, rect, m_rcBound);
    return VerticalAxisCrosses(m_ptJoint.x, rect, m_rcBound) || jointInside || freeInside;
}

void CForce::Rescale(int originX, int originY, double factor, int offsetX, int offsetY) {
    m_ptJoint = RescaleAbsY(m_ptJoint, originX, originY, factor, offsetX, offsetY);
    m_ptFree = RescaleAbsY(m_ptFree, originX, originY, factor, offsetX, offsetY);
    m_dScale = factor;
}

void CForce::Draw(CDC& dc) {
    CDrawScope scope(dc);
    scope.SetROP2(R2_COPYPEN);
    scope.SelectStockPen(BLACK_PEN);
    scope.SelectBrush(CBrush{m_bSelected ? SelectionColor() : BodyColor()});
    ComputeArrow();
    DrawFilledFigure(dc, m_pArrow.data(), kArrowPoints);
}

void CForce::DrawOutline(CDC& dc) {
    CDrawScope scope(dc);
    scope.SelectStockPen(BLACK_PEN);
    ComputeArrow();
    DrawClosedOutline(dc, m_pArrow.data(), kArrowPoints);
}

void CForce::SetComponents(double fx, double fy) {
    m_dFx = fx;
    m_dFy = fy;
}

void CForce::GetComponents(double& fx, double& fy) const {
    fx = m_dFx;
    fy = m_dFy;
}

void CForce::AlignToComponents() {
    const double magnitude = std::hypot(m_dFy, m_dFx);
    if (magnitude == 0.0)
        return;
    const double length = std::hypot(std::abs(static_cast<double>(m_ptJoint.x) - m_ptFree.x),
                                     std::abs(static_cast<double>(m_ptJoint.y) - m_ptFree.y));
    const double phi = std::asin(m_dFy / magnitude);
    m_dAngle = phi;
    const int32_t lh = TruncateToInt(length * std::cos(phi));
    const int32_t lv = TruncateToInt(length * std::sin(phi));
    // The arcsine gives the vertical sense only; the sign of the horizontal component gives the other.
    const int32_t alongX = m_dFx >= 0.0 ? lh : -lh;
    // A head on the joint puts the free point opposite the force, so the arrow points at the joint.
    m_ptFree.x = m_bHeadOnJoint ? m_ptJoint.x - alongX : m_ptJoint.x + alongX;
    m_ptFree.y = m_bHeadOnJoint ? m_ptJoint.y - lv : m_ptJoint.y + lv;
    ComputeArrow();
}

void CForce::Serialize(CArchive& ar) {
    CElement::Serialize(ar);
    SerializeField(ar, m_rcBound);
    SerializeFlag(ar, m_bHeadOnJoint);
    SerializeField(ar, m_ptFree);
    SerializeField(ar, m_ptJoint);
    SerializeField(ar, m_dFx);
    SerializeField(ar, m_dFy);
    SerializeField(ar, m_dAngle);
    if (ar.IsLoading()) {
        CheckLogical(m_ptFree, m_ptJoint);
        m_nKind = m_bHeadOnJoint ? KIND_FORCE_HEAD : KIND_FORCE_TAIL;
        // The rectangle and the angle follow from the two points, as the first drawing would make them: kept
        // as read, a file's stale values would change the model when it is drawn, with no edit.
        ComputeArrow();
    }
}
