/*
 * Turns a member's two end points into a bar that can be drawn and hit. The ends give the angle;
 * ends, angle and scaled half width give the outline and the hit corners, which are cached until
 * the stale flag or a changed angle calls for a rebuild. Name and length come from the joints
 * instead, and follow them only when SetName, UpdateName or ComputeLength is called. Ends and
 * joints are set separately: SetJoint does not move an end.
 */
#include "model/Member.h"

#include "model/ArchiveFields.h"
#include "model/Joint.h"
#include "model/NameOrder.h"

#include <cmath>
#include <cstdlib>

KESTRANA_IMPLEMENT_SERIAL(CMember, CElement, 256)

using namespace ElementGeometry;

namespace {
constexpr double kStep = 0.261799387799; // 15 degrees
constexpr double kNegligibleResult = 1e-8;
constexpr int kNearlyVertical = 3;
// Outline points at 90 and 270 degrees from the axis at each end: the bar's corners for the hit test.
constexpr std::array<int, 4> kCornerPoints = {4, 16, 25, 37};

// The comparison is strict and false for NaN, so 1e-8 itself and NaN pass through unchanged, while
// -3e-9 becomes 0.
double Negligible(double v) {
    return std::abs(v) < kNegligibleResult ? 0.0 : v;
}
} // namespace

CMember::CMember() : CElement(KIND_MEMBER) {}

CMember::CMember(int x1, int y1, int x2, int y2, int halfWidth)
    : CElement(KIND_MEMBER), m_ptEnd1(x1, y1), m_ptEnd2(x2, y2), m_nHalfWidth(halfWidth) {
    // The angle must come before the outline, which is laid out along it. GetBoundingRect is
    // called for the m_rcBound it stores, which HitTest reads directly.
    ComputeAngle();
    BuildOutline();
    GetBoundingRect();
}

void CMember::ComputeAngle() {
    m_dAngle = Direction(m_ptEnd1, m_ptEnd2, m_dAngle);
}

// The outline is a function of the ends, the width and the angle; a large truss is drawn far more often
// than its members move.
void CMember::RefreshOutline() {
    const double angle = m_dAngle;
    ComputeAngle();
    // Moving both ends by the same amount leaves the angle equal, so the angle comparison alone
    // would keep an outline at the old place.
    if (m_bOutlineStale || m_dAngle != angle)
        BuildOutline();
}

void CMember::BuildOutline() const {
    m_bOutlineStale = false;
    const double r = m_nHalfWidth * m_dScale;
    // Steps 2 to 22 run from 30 to 330 degrees off the axis and leave a gap facing the other end;
    // with r = 7 its edges lie 3.5 from the axis. The half turn at end 2 makes the lines from
    // point 20 to 21 and from 41 back to 0 run parallel to the axis.
    for (int i = 2; i <= 22; ++i)
        m_pOutline[i - 2] = Polar(m_ptEnd1, r, m_dAngle + i * kStep);
    for (int j = 2; j <= 22; ++j)
        m_pOutline[21 + (j - 2)] = Polar(m_ptEnd2, r, m_dAngle + j * kStep + kHalfTurn);
    for (size_t k = 0; k < kCornerPoints.size(); ++k) {
        const CPoint p = m_pOutline[kCornerPoints[k]];
        m_pCorners[k] = CPoint(p.x, -p.y);
    }
}

CRect CMember::GetBoundingRect() {
    m_rcBound = CRect(m_ptEnd1, m_ptEnd2);
    // Inflating a rectangle with swapped edges would shrink it. Ends (100, 50) and (20, 10) with
    // half width 7 give 13, 3, 107, 57.
    m_rcBound.NormalizeRect();
    m_rcBound.InflateRect(m_nHalfWidth, m_nHalfWidth);
    return m_rcBound;
}

void CMember::GetEndPoints(CPoint& first, CPoint& second) const {
    first = m_ptEnd1;
    second = m_ptEnd2;
}

bool CMember::HitTest(int x, int y) const {
    if ((m_pJoint1 && m_pJoint1->ContainsPoint(x, y)) || (m_pJoint2 && m_pJoint2->ContainsPoint(x, y)))
        return false;
    // The cheap rectangle test comes before a possible outline rebuild, so m_rcBound must be
    // current even while the outline is stale.
    if (!m_rcBound.PtInRect({x, y}))
        return false;
    if (m_bOutlineStale)
        BuildOutline();
    return BarContains(m_pCorners, x, y);
}

bool CMember::IntersectsRect(const CRect& r) const {
    CRect rect = r;
    rect.NormalizeRect();
    if (rect.PtInRect(m_ptEnd1) || rect.PtInRect(m_ptEnd2))
        return true;
    // The difference is taken in 64 bits so that distant ends cannot overflow it. Ends at x = 100
    // and 103 count as vertical, with the axis at end 1's x; 100 and 104 do not.
    if (std::abs(int64_t{m_ptEnd1.x} - m_ptEnd2.x) <= kNearlyVertical)
        return VerticalAxisCrosses(m_ptEnd1.x, rect, m_rcBound);
    return AxisCrossesEdges(m_ptEnd1, m_ptEnd2, rect, m_rcBound);
}

void CMember::Rescale(int originX, int originY, double factor, int offsetX, int offsetY) {
    const auto scaled = [&](CPoint p) {
        // With origin 100, factor 0.5 and offset 10, a coordinate of 150 becomes 10 + 25 = 35.
        return CPoint(offsetX + TruncateToInt((static_cast<double>(p.x) - originX) * factor),
                      offsetY + TruncateToInt((static_cast<double>(p.y) - originY) * factor));
    };
    m_ptEnd1 = scaled(m_ptEnd1);
    m_ptEnd2 = scaled(m_ptEnd2);
    // BuildOutline multiplies the half width by m_dScale, so the factor is stored first.
    m_dScale = factor;
    ComputeAngle();
    BuildOutline();
}

void CMember::Draw(CDC& dc) { Draw(dc, m_bSelected ? SelectionColor() : BodyColor()); }

CPen CMember::OutlinePen(EPenStyle style) {
    return CPen{style, style == PS_SOLID ? 1 : 2, Qt::black};
}

void CMember::Draw(CDC& dc, const QColor& body, EPenStyle outline) {
    CDrawScope scope(dc);
    scope.SetROP2(R2_COPYPEN);
    scope.SelectPen(OutlinePen(outline));
    scope.SelectBrush(CBrush{body});
    RefreshOutline();
    DrawFilledFigure(dc, m_pOutline.data(), kOutlinePoints);
    DrawPin(dc, m_ptEnd1);
    DrawPin(dc, m_ptEnd2);
}

void CMember::DrawOutline(CDC& dc) {
    CDrawScope scope(dc);
    scope.SelectStockPen(BLACK_PEN);
    RefreshOutline();
    DrawClosedOutline(dc, m_pOutline.data(), kOutlinePoints);
}

void CMember::SetJoint(int endCode, CJoint* joint) {
    if (endCode == END_1)
        m_pJoint1 = joint;
    else
        m_pJoint2 = joint;
}

void CMember::SetEndPoint(int endCode, CPoint p) {
    if (endCode == END_1)
        m_ptEnd1 = p;
    else
        m_ptEnd2 = p;
    ComputeAngle();
    // Moving every joint of a large truss (the deflected view) moves every member twice; the outline is
    // built when it is next drawn or hit.
    m_bOutlineStale = true;
    GetBoundingRect();
}

QString CMember::CombinedName(const QString& first, const QString& second) {
    if (CompareElementNames(first, second) > 0)
        return second + QLatin1Char('-') + first;
    return first + QLatin1Char('-') + second;
}

QString CMember::JointNames() const {
    // Until both joints are set the current name is kept, so SetName then copies it into the
    // initial name.
    if (!m_pJoint1 || !m_pJoint2)
        return m_strName;
    return CombinedName(m_pJoint1->GetName(), m_pJoint2->GetName());
}

void CMember::SetName() {
    m_strName = JointNames();
    m_strInitialName = m_strName;
}

void CMember::UpdateName() {
    m_strName = JointNames();
}

// Uses the joints' physical coordinates, not the drawn ends: (0, 0) and (3, 4) give 5. With a
// joint missing the old length stays.
void CMember::ComputeLength() {
    if (!m_pJoint1 || !m_pJoint2)
        return;
    // The length is saved with the member, and a file must never hold a number that is not finite.
    const double length = std::hypot(m_pJoint2->GetX() - m_pJoint1->GetX(), m_pJoint2->GetY() - m_pJoint1->GetY());
    m_dLength = std::isfinite(length) ? length : 0.0;
}

void CMember::SetForce(double force) {
    m_dForce = Negligible(force);
}
void CMember::SetStress(double stress) {
    m_dStress = Negligible(stress);
}

void CMember::StoreReferenceIndices() {
    m_nJoint1Index = m_pJoint1 ? m_pJoint1->GetIndex() : -1;
    m_nJoint2Index = m_pJoint2 ? m_pJoint2->GetIndex() : -1;
}

void CMember::Serialize(CArchive& ar) {
    // The same calls write and read, so their order is the file layout. Force and stress are not
    // part of it.
    CElement::Serialize(ar);
    SerializeField(ar, m_dArea);
    SerializeField(ar, m_rcBound);
    SerializeField(ar, m_ptEnd2);
    SerializeField(ar, m_dLength);
    SerializeField(ar, m_nNumber);
    SerializeField(ar, m_nJoint2Index);
    SerializeField(ar, m_nJoint1Index);
    SerializeField(ar, m_nHalfWidth);
    SerializeField(ar, m_ptEnd1);
    SerializeField(ar, m_dAngle);
    SerializeField(ar, m_dModulus);
    SerializeField(ar, m_strInitialName);
    SerializeField(ar, m_strName);
    if (ar.IsLoading()) {
        CheckLogical(m_ptEnd1, m_ptEnd2, m_nHalfWidth);
        GetBoundingRect();
        // A model read only to be solved never needs the outline: it is built when first asked for.
        m_bOutlineStale = true;
    }
}
