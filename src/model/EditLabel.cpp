#include "model/EditLabel.h"

#include "model/ElementGeometry.h"
#include "model/FixedSupport.h"
#include "model/Force.h"
#include "model/Joint.h"
#include "model/Member.h"
#include "model/RollerSupport.h"

#include <algorithm>
#include <array>
#include <limits>

KESTRANA_IMPLEMENT_DYNAMIC(CEditLabel, CElement, 256)

namespace {
constexpr int kMargin = 3;
// How far a label keeps from the members' axes (their eyes' radius) and stands off its joint.
constexpr int kMemberReach = CMember::kEyeRadius;
constexpr int kStandOff = CMember::kEyeRadius + 3;
// Half the width of a force's arrow at its barbs.
constexpr int kArrowReach = 12;

// Top-left corners of the text round its joint at stand-off d, relative to it, in the order they are tried:
// above right, above left, below right, below left, right, left, above and below.
std::array<CPoint, 8> Candidates(CSize extent, int d) {
    const int w = extent.cx;
    const int h = extent.cy;
    return {CPoint(d, d + h),          CPoint(-d - w, d + h), CPoint(d, -d),
            CPoint(-d - w, -d),        CPoint(d + 2, h / 2),  CPoint(-d - 2 - w, h / 2),
            CPoint(-w / 2, d + 3 + h), CPoint(-w / 2, -d - 3)};
}
} // namespace

CEditLabel::CEditLabel() : CElement(KIND_LABEL) {}

CEditLabel::CEditLabel(CJoint* joint, CDC& dc)
    : CElement(KIND_LABEL), m_pJoint(joint), m_ptText(joint->GetPos() + CPoint(2, -2)) {
    SetText(joint->GetName(), dc.GetTextExtent(joint->GetName()));
}

CRect CEditLabel::TextRect(CPoint topLeft, CSize extent) {
    CRect rect(topLeft.x, topLeft.y, topLeft.x + extent.cx, topLeft.y - extent.cy);
    rect.NormalizeRect();
    rect.InflateRect(kMargin, kMargin);
    return rect;
}

void CEditLabel::SetText(const QString& text, CSize extent) {
    m_strText = text;
    m_rcText = TextRect(m_ptText, extent);
}

void CEditLabel::MoveBy(int dx, int dy) {
    m_ptText.Offset(dx, dy);
    m_rcText.OffsetRect(dx, dy);
    m_rcText.NormalizeRect();
    if (m_pJoint)
        m_pJoint->SetLabelOffset(m_ptText - m_pJoint->GetPos());
}

double CEditLabel::Clearance(const CRect& text) const {
    using namespace ElementGeometry;
    CRect box = text;
    box.NormalizeRect();
    const CPoint pos = m_pJoint->GetPos();
    double clearance = std::numeric_limits<double>::infinity();
    for (const CJoint* other : m_pJoint->GetAdjacentJoints())
        clearance = std::min(clearance, SegmentToRectDistance(pos, other->GetPos(), box) - kMemberReach);
    // The arrow by its axis: asking a force for its rectangle would recompute the one the file keeps.
    if (const CForce* force = m_pJoint->GetForce()) {
        CPoint tail;
        CPoint head;
        force->GetEndPoints(tail, head);
        clearance = std::min(clearance, SegmentToRectDistance(tail, head, box) - kArrowReach);
    }
    CElement* supports[] = {m_pJoint->GetHinge(), m_pJoint->GetRoller()};
    for (CElement* support : supports) {
        if (support == nullptr)
            continue;
        CRect bound = support->GetBoundingRect();
        bound.NormalizeRect();
        clearance = std::min(clearance, RectToRectDistance(bound, box));
    }
    return clearance;
}

// First where a label always stood (its top-left corner on the joint), which a joint without members
// keeps; then the places round the joint, near and, when a crowd of members leaves none, farther out.
CPoint CEditLabel::AutomaticOffset(CSize extent) const {
    CPoint best;
    double bestClearance = Clearance(TextRect(m_pJoint->GetPos(), extent));
    if (bestClearance >= 0.0)
        return best;
    for (const int standOff : {kStandOff, 2 * kStandOff + 5}) {
        for (const CPoint offset : Candidates(extent, standOff)) {
            const double clearance = Clearance(TextRect(m_pJoint->GetPos() + offset, extent));
            if (clearance >= 0.0)
                return offset;
            if (clearance > bestClearance) {
                bestClearance = clearance;
                best = offset;
            }
        }
    }
    return best;
}

CPoint CEditLabel::PlacedOffset(CSize extent) const {
    const CPoint dragged = m_pJoint->GetLabelOffset();
    return dragged == CPoint() ? AutomaticOffset(extent) : dragged;
}

void CEditLabel::Rescale(int originX, int originY, double factor, int offsetX, int offsetY) {
    if (!m_pJoint)
        return;
    using ElementGeometry::TruncateToInt;
    const CPoint pos = m_pJoint->GetPos();
    const CPoint offset =
        PlacedOffset(CSize(m_rcText.Width() - 2 * kMargin, std::abs(m_rcText.Height()) - 2 * kMargin));
    m_ptText = CPoint(offsetX + TruncateToInt(factor * (static_cast<double>(pos.x) - originX)) +
                          TruncateToInt(factor * offset.x),
                      offsetY + TruncateToInt(factor * (static_cast<double>(pos.y) - originY)) +
                          TruncateToInt(factor * offset.y));
}

void CEditLabel::Draw(CDC& dc) {
    CDrawScope scope(dc);
    scope.SetROP2(R2_COPYPEN);
    if (!dc.IsPrinting() && m_pJoint) {
        const CSize extent = dc.GetTextExtent(m_strText);
        m_ptText = m_pJoint->GetPos() + PlacedOffset(extent);
        m_rcText = TextRect(m_ptText, extent);
    }
    const QColor oldColor = dc.SetTextColor(Qt::black);
    dc.TextOut(m_ptText, m_strText);
    dc.SetTextColor(oldColor);
}

void CEditLabel::DrawOutline(CDC& dc) {
    CDrawScope scope(dc);
    scope.SelectPen(CPen{PS_DOT, 1, Qt::black});
    dc.TextOut(m_ptText, m_strText);
    dc.Rectangle(CRect(m_rcText.left + 1, m_rcText.top, m_rcText.right - 1, m_rcText.bottom));
}
