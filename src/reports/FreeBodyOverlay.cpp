/*
 * Shows one page of a joint-by-joint solution on the truss drawing. The constructor turns the page
 * into a step and collects in m_Known the forces found up to it; MemberColor colours members from
 * that map, and Draw builds the free body of the step's joint. DrawBody sets up the device
 * context, draws the ring and passes each arrow to DrawArrow, then puts the context back.
 */
#include "reports/FreeBodyOverlay.h"

#include "analysis/StaticsTruss.h"
#include "model/Force.h"
#include "platform/DC.h"
#include "reports/HandEquationText.h"
#include "reports/ResultsOverlay.h"

#include <cmath>

namespace {

// Sizes in logical units (0.01 inch): the gap left round the joint, the shaft, the head, the ring round the
// current joint; pens in pixels.
constexpr double kGap = 14.0;
constexpr double kShaft = 80.0;
constexpr double kHeadLength = 16.0;
constexpr double kHeadHalfWidth = 7.0;
constexpr int kRing = 22;
constexpr int kPen = 2;
constexpr int kTextTenthsOfPoint = 80;

// A load shows its amount alone and must carry a value; other arrows show their symbol, followed
// by the amount once it is known.
QString Label(const CStaticsTruss& truss, const CFreeBody::Arrow& arrow) {
    const CHandEquationText text(truss);
    if (arrow.kind == CFreeBody::Arrow::EKind::Load)
        return text.Amount(*arrow.value);
    const QString symbol = arrow.force.Symbol(truss);
    return arrow.value ? symbol + QStringLiteral(" = ") + text.Amount(*arrow.value) : symbol;
}

// Changes the pen, brush and text colour without restoring them; DrawBody does that after the last
// arrow.
void DrawArrow(CDC& dc, const CStaticsTruss& truss, const CFreeBody::Arrow& arrow) {
    QColor color = CFreeBodyOverlay::UnknownColor();
    if (arrow.kind == CFreeBody::Arrow::EKind::Load)
        color = CForce::BodyColor();
    else if (arrow.kind == CFreeBody::Arrow::EKind::Reaction && arrow.value)
        color = CFreeBodyOverlay::ReactionColor();
    else if (arrow.value)
        color = CResultsOverlay::ColorOf(arrow.headOnAnchor ? CResultsOverlay::ESense::Compression
                                                            : CResultsOverlay::ESense::Tension);
    const double ux = arrow.ux;
    const double uy = arrow.uy;
    const CPoint p = arrow.anchor;
    // Maps a distance along the arrow and one to its side onto the drawing. For the direction (0,
    // 1), along 78 and across 7 give the offset (-7, 78).
    const auto at = [&](double along, double across) {
        return CPoint(p.x + static_cast<int>(std::lround(ux * along - uy * across)),
                      p.y + static_cast<int>(std::lround(uy * along + ux * across)));
    };
    // A push comes in along the member toward the joint; a pull leaves it.
    const double tail = arrow.headOnAnchor ? -(kGap + kShaft) : kGap;
    const double tip = arrow.headOnAnchor ? -kGap : kGap + kShaft;
    // The shaft stops at the base of the head. A pull runs from 14 to 94 with the base at 78; a
    // push runs from -94 to -14 with the base at -30.
    const double back = tip - kHeadLength;
    dc.SelectPen(CPen{PS_SOLID, kPen, color});
    dc.SelectBrush(CBrush{color});
    dc.MoveTo(at(tail, 0.0));
    dc.LineTo(at(back, 0.0));
    const CPoint head[] = {at(tip, 0.0), at(back, kHeadHalfWidth), at(back, -kHeadHalfWidth)};
    dc.Polygon(head, 3);
    // The label beyond the arrow's far end, its middle on the arrow's line.
    const double far = (arrow.headOnAnchor ? tail : tip) + (arrow.headOnAnchor ? -6.0 : 6.0);
    const QString label = Label(truss, arrow);
    // Measured in the font that DrawBody selected, so the font must be set before any arrow is
    // drawn.
    const CSize size = dc.GetTextExtent(label);
    const double sense = arrow.headOnAnchor ? -1.0 : 1.0;
    const CPoint end = at(far, 0.0);
    // The shift depends on where the label lies from the joint: none to the right, half the width
    // straight above or below, the full width to the left. A label of 40 by 12 to the right moves
    // by 0 across and 6 in y.
    const int x = end.x + static_cast<int>(std::lround((sense * ux - 1.0) * size.cx / 2.0));
    const int y = end.y + static_cast<int>(std::lround((sense * uy + 1.0) * size.cy / 2.0));
    dc.SetTextColor(color.darker(130));
    dc.TextOut(CPoint(x, y), label);
}

} // namespace

CFreeBodyOverlay::CFreeBodyOverlay(const CStaticsTruss& truss, const CJointsWalk& walk, int page)
    : m_truss(truss), m_walk(walk),
      m_nStep(page >= 1 && page <= static_cast<int>(walk.steps.size()) ? page - 1 : -1) {
    // With five steps, page 3 is step 2 and knows steps up to 2. Page 6 has no current step but
    // knows values up to step 4, so the finished truss is coloured without a free body.
    const int last =
        page > static_cast<int>(walk.steps.size()) ? static_cast<int>(walk.steps.size()) - 1 : m_nStep;
    for (const auto& [force, value] : walk.values) {
        const int step = walk.StepOf(force);
        if (step <= last)
            m_Known[force] = value;
    }
}

// Forces are keyed by member index, so the pointer is first looked up in the truss. A member
// outside it, or one whose force is not yet found, gets no colour.
std::optional<QColor> CFreeBodyOverlay::MemberColor(const CMember* member) const {
    for (int m = 0; m < static_cast<int>(m_truss.Members().size()); ++m) {
        if (m_truss.MemberAt(m).pMember != member)
            continue;
        const auto known = m_Known.find(CHandUnknown::OfMember(m));
        if (known == m_Known.end())
            return std::nullopt;
        return CResultsOverlay::ColorOf(CResultsOverlay::SenseOf(known->second));
    }
    return std::nullopt;
}

void CFreeBodyOverlay::Draw(CDC& dc) const {
    if (m_nStep >= 0)
        DrawBody(dc, m_truss, CFreeBody::AtJoint(m_truss, m_walk, m_nStep), true);
}

void CFreeBodyOverlay::DrawBody(CDC& dc, const CStaticsTruss& truss, const CFreeBody& body, bool ring) {
    // The old settings are kept as they are replaced and put back at the end, so the caller's
    // drawing goes on unchanged.
    const int rop = dc.SetROP2(R2_COPYPEN);
    const CPen pen = dc.SelectPen(CPen{PS_SOLID, kPen + 1, UnknownColor()});
    // A hollow brush leaves the joint visible inside the ring.
    const CBrush brush = dc.SelectStockBrush(HOLLOW_BRUSH);
    const CLogFont font = dc.SelectFont(dc.PointFont(kTextTenthsOfPoint, "Arial"));
    const QColor text = dc.SetTextColor(Qt::black);
    const int bkMode = dc.GetBkMode();
    dc.SetBkMode(TRANSPARENT);
    const CPoint c = body.Centre();
    if (ring)
        dc.Ellipse(CRect(c.x - kRing, c.y + kRing, c.x + kRing, c.y - kRing));
    for (const CFreeBody::Arrow& arrow : body.Arrows())
        DrawArrow(dc, truss, arrow);
    dc.SetBkMode(bkMode);
    dc.SetTextColor(text);
    dc.SelectFont(font);
    dc.SelectBrush(brush);
    dc.SelectPen(pen);
    dc.SetROP2(rop);
}
