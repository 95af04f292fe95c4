/*
 * Shows a section cut over the truss, in two ways that do not depend on each other: MemberColor
 * answers for one member at a time, and Draw adds the lines and arrows. What Draw adds follows the
 * state of the work: nothing without one, the cut line alone when it is blocked, and otherwise the
 * free body and the moment points as well. The truss, the cut and the work are not copied and must
 * outlive the overlay; the line is its own.
 */
#include "reports/SectionOverlay.h"

#include "analysis/FreeBody.h"
#include "analysis/StaticsTruss.h"
#include "platform/DC.h"
#include "reports/FreeBodyOverlay.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr int kPointRadius = 9;

// A point of the model's coordinates where it is drawn, through a member whose line it lies on: the drawing
// maps coordinates to logical units by one scale and origin.
CPoint Drawn(const CStaticsTruss& truss, int member, double x, double y) {
    const auto& a = truss.JointAt(truss.MemberAt(member).joint1);
    const auto& b = truss.JointAt(truss.MemberAt(member).joint2);
    const double dx = b.x - a.x, dy = b.y - a.y;
    // The point's place along the member, 0 at joint1 and 1 at joint2. It may lie beyond either:
    // with ends at x = 0 and 4, a point at 6 gives 1.5, and ends drawn at 100 and 500 put it at
    // 700.
    const double s = ((x - a.x) * dx + (y - a.y) * dy) / (dx * dx + dy * dy);
    return CPoint(static_cast<int>(std::lround(a.pos.x + s * (b.pos.x - a.pos.x))),
                  static_cast<int>(std::lround(a.pos.y + s * (b.pos.y - a.pos.y))));
}

// The member's end nearer to the point, where its dashed extension starts.
CPoint NearerEnd(const CStaticsTruss& truss, int member, CPoint p) {
    const CPoint a = truss.JointAt(truss.MemberAt(member).joint1).pos;
    const CPoint b = truss.JointAt(truss.MemberAt(member).joint2).pos;
    const auto d2 = [p](CPoint q) { return std::hypot(double(q.x - p.x), double(q.y - p.y)); };
    return d2(a) <= d2(b) ? a : b;
}

} // namespace

CSectionOverlay::CSectionOverlay(const CStaticsTruss& truss, const CSectionCut& cut, const CSectionWork* work,
                                 std::vector<CPoint> line)
    : m_truss(truss), m_cut(cut), m_pWork(work), m_Line(std::move(line)) {}

std::optional<QColor> CSectionOverlay::MemberColor(const CMember* member) const {
    for (int m = 0; m < static_cast<int>(m_truss.Members().size()); ++m) {
        if (m_truss.MemberAt(m).pMember != member)
            continue;
        const auto& cut = m_cut.CutMembers();
        // Cut members are tested first, since they have a joint on each side and the next test
        // would fade some of them.
        if (std::find(cut.begin(), cut.end(), m) != cut.end())
            return CFreeBodyOverlay::UnknownColor();
        // One joint is enough here, because a member that is not cut lies wholly on one side.
        if (m_pWork != nullptr && !m_pWork->blocked &&
            m_cut.SideOf(m_truss.MemberAt(m).joint1) != m_pWork->side)
            return FadedColor();
        return std::nullopt;
    }
    return std::nullopt;
}

void CSectionOverlay::DrawMomentPoints(CDC& dc) const {
    // Draw calls this only with a work that is not blocked, and puts the former pen back itself.
    dc.SelectPen(CPen{PS_DASH, 1, CFreeBodyOverlay::UnknownColor()});
    for (const CSectionStep& s : m_pWork->steps) {
        // Without a member's line there is nothing to place the point by.
        if (!s.equation.IsMoment() || s.line1 < 0)
            continue;
        const bool atJoint = s.equation.Kind() == CHandEquation::EKind::Moment;
        const double x = atJoint ? m_truss.JointAt(s.equation.About()).x : s.equation.VectorX();
        const double y = atJoint ? m_truss.JointAt(s.equation.About()).y : s.equation.VectorY();
        const CPoint p = Drawn(m_truss, s.line1, x, y);
        for (int m : {s.line1, s.line2}) {
            // When the point is an end of the member, this line has no length and only the circle
            // shows.
            dc.MoveTo(NearerEnd(m_truss, m, p));
            dc.LineTo(p);
        }
        dc.Ellipse(CRect(p.x - kPointRadius, p.y + kPointRadius, p.x + kPointRadius, p.y - kPointRadius));
    }
}

void CSectionOverlay::Draw(CDC& dc) const {
    const int rop = dc.SetROP2(R2_COPYPEN);
    const CPen pen = dc.SelectPen(CPen{PS_DASH, 2, QColor(60, 60, 60)});
    const CBrush brush = dc.SelectStockBrush(HOLLOW_BRUSH);
    if (m_pWork != nullptr && m_Line.size() >= 2)
        dc.Polyline(m_Line.data(), static_cast<int>(m_Line.size()));
    if (m_pWork != nullptr && !m_pWork->blocked) {
        CFreeBodyOverlay::DrawBody(dc, m_truss, CFreeBody::OfSection(m_truss, *m_pWork), false);
        DrawMomentPoints(dc);
    }
    dc.SelectBrush(brush);
    dc.SelectPen(pen);
    dc.SetROP2(rop);
}
