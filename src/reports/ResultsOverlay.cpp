/*
 * Draws what the results add to a picture of the truss: members coloured by the sense of their
 * force, the force written along each, a legend, and arrows at joints that can move. Three
 * predicates ask the document afresh and decide what is drawn; colours and forces need a valid
 * solution and the arrows an invalid one, so they do not appear together. SenseOf decides colour,
 * outline and letter alike, which keeps them in agreement. Apart from DrawElement, the drawing
 * methods set up the context through COverlayState, which restores it when they return.
 */
#include "reports/ResultsOverlay.h"

#include "analysis/FreeMotion.h"
#include "document/KestranaDoc.h"
#include "model/Joint.h"
#include "model/Member.h"
#include "platform/DC.h"
#include "platform/FixedText.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr int kTextTenthsOfPoint = 80;
// Legend sizes in logical units (0.01 inch).
constexpr int kPad = 6;
constexpr int kSwatchWidth = 24;
constexpr int kSwatchHeight = 12;
constexpr int kGap = 6;

// Motion arrows in logical units: the gap left round the joint, the shortest and the longest shaft, the
// head; the pen in pixels.
constexpr double kArrowGap = 14.0;
constexpr double kArrowShortest = 25.0;
constexpr double kArrowLongest = 70.0;
constexpr double kHeadLength = 16.0;
constexpr double kHeadHalfWidth = 8.0;
constexpr int kArrowPen = 3;

// The legend's lines: what each colour, the dashes and the letters after the forces mean.
const char* const kSenseNames[] = {"Tension: T", "Compression: C, dashed", "Zero force: no letter"};

// Copy mode, black pen and text, the small text font; what the context had is given back at the end.
class COverlayState {
public:
    // Each select or set call returns the former value, which is kept for the destructor. The
    // background mode is only read here: the drawing methods choose opaque or transparent
    // themselves. Text must be measured after this, as it selects the font.
    explicit COverlayState(CDC& dc)
        : m_dc(dc), m_nRop(dc.SetROP2(R2_COPYPEN)), m_pen(dc.SelectStockPen(BLACK_PEN)),
          m_brush(dc.SelectBrush(CBrush{Qt::white})),
          m_font(dc.SelectFont(dc.PointFont(kTextTenthsOfPoint, "Arial"))),
          m_text(dc.SetTextColor(Qt::black)), m_bk(dc.SetBkColor(Qt::white)), m_nBkMode(dc.GetBkMode()) {}
    ~COverlayState() {
        m_dc.SetBkMode(m_nBkMode);
        m_dc.SetBkColor(m_bk);
        m_dc.SetTextColor(m_text);
        m_dc.SelectFont(m_font);
        m_dc.SelectBrush(m_brush);
        m_dc.SelectPen(m_pen);
        m_dc.SetROP2(m_nRop);
    }
    // A copy would put the context back a second time, perhaps while the original is still in use.
    COverlayState(const COverlayState&) = delete;
    COverlayState& operator=(const COverlayState&) = delete;

private:
    CDC& m_dc;
    int m_nRop;
    CPen m_pen;
    CBrush m_brush;
    CLogFont m_font;
    QColor m_text;
    QColor m_bk;
    int m_nBkMode;
};

} // namespace

bool CResultsOverlay::ColorsMembers() const {
    return m_doc.Model().IsSolved() && m_doc.IsSolutionValid() && m_doc.GetResultsDisplay().bColorByForce;
}

bool CResultsOverlay::ShowsForces() const {
    return m_doc.Model().IsSolved() && m_doc.IsSolutionValid() && m_doc.GetResultsDisplay().bShowMemberForces;
}

bool CResultsOverlay::ShowsFreeMotion() const {
    return m_doc.Model().IsSolved() && !m_doc.IsSolutionValid() && !m_doc.GetFreeMotion().empty();
}

// The test is on the printed text and not on the number, so that a member shown as 0.000 never
// gets a letter or a colour of tension or compression. A force of 0.0002 counts as zero, one of
// 5.0 as tension.
CResultsOverlay::ESense CResultsOverlay::SenseOf(double force) {
    if (FixedText(force, 3) == QStringLiteral("0.000"))
        return ESense::Zero;
    return force > 0.0 ? ESense::Tension : ESense::Compression;
}

QColor CResultsOverlay::ColorOf(ESense sense) {
    switch (sense) {
    // A dark blue, an amber and a pale grey: far apart in lightness, so that they stay apart for readers
    // who cannot tell red from green or blue from yellow, and in greyscale.
    case ESense::Tension:
        return {0, 80, 170};
    case ESense::Compression:
        return {225, 155, 30};
    case ESense::Zero:
        break;
    }
    return {240, 240, 240};
}

EPenStyle CResultsOverlay::OutlineOf(ESense sense) {
    return sense == ESense::Compression ? PS_DASH : PS_SOLID;
}

// The sense is taken from the signed force, and the sign is then dropped because the letter
// carries it: -40.5 is written as 40.500, the unit and C.
QString CResultsOverlay::ForceText(const CMember& member) const {
    const double force = member.GetForce();
    const QString text = FixedText(std::fabs(force), 3) + QLatin1Char(' ') + m_doc.GetForceUnitString();
    switch (SenseOf(force)) {
    case ESense::Tension:
        return text + QStringLiteral(" T");
    case ESense::Compression:
        return text + QStringLiteral(" C");
    case ESense::Zero:
        break;
    }
    return text;
}

void CResultsOverlay::DrawElement(CDC& dc, CElement& element) const {
    auto* member = dynamic_cast<CMember*>(&element);
    if (member == nullptr || !ColorsMembers()) {
        element.Draw(dc);
        return;
    }
    const ESense sense = SenseOf(member->GetForce());
    // Selection replaces the colour only; a selected compression member keeps its dashes.
    member->Draw(dc, member->IsSelected() ? CElement::SelectionColor() : ColorOf(sense), OutlineOf(sense));
}

void CResultsOverlay::DrawForce(CDC& dc, const CMember& member) const {
    if (!ShowsForces())
        return;
    const COverlayState state(dc);
    const QString text = ForceText(member);
    const CSize size = dc.GetTextExtent(text);
    const CPoint a = member.GetEnd1();
    const CPoint b = member.GetEnd2();
    const double mx = (static_cast<double>(a.x) + b.x) / 2.0;
    const double my = (static_cast<double>(a.y) + b.y) / 2.0;
    // Along the member, turned so that it never reads upside down.
    double angle = std::atan2(static_cast<double>(b.y) - a.y, static_cast<double>(b.x) - a.x) * 180.0 / M_PI;
    // atan2 gives an angle above -180 and up to 180, which is folded to above -90 and up to 90. So
    // 135 becomes -45, and -90 becomes 90, which makes upright members read the same way whichever
    // end comes first.
    if (angle > 90.0)
        angle -= 180.0;
    else if (angle <= -90.0)
        angle += 180.0;
    const double c = std::cos(angle * M_PI / 180.0);
    const double s = std::sin(angle * M_PI / 180.0);
    // Half the width plus the height is more than the distance from the text's middle to its
    // corners, so this square holds the text at any angle. For 80 by 12 the reach is 52 and the
    // corners are about 40 away.
    const int reach = size.cx / 2 + size.cy;
    const auto x = static_cast<int>(mx);
    const auto y = static_cast<int>(my);
    if (!dc.RectVisible(CRect(x - reach, y + reach, x + reach, y - reach)))
        return;
    // The text's top-left corner, so that its middle falls on the member's.
    const CPoint corner(static_cast<int>(std::lround(mx - size.cx / 2.0 * c - size.cy / 2.0 * s)),
                        static_cast<int>(std::lround(my - size.cx / 2.0 * s + size.cy / 2.0 * c)));
    // Opaque mode fills behind the letters with the white set by COverlayState, so the member does
    // not show through them.
    dc.SetBkMode(OPAQUE);
    dc.TextOutTurned(corner, text, angle);
}

// The legend's font must be selected already, so both callers make a COverlayState first. Text 14
// high gives a row of 14, a line step of 20, a swatch drop of 1 and a box 12 + 60 - 6 = 66 high,
// since no gap follows the last line.
CResultsOverlay::CLegendLayout CResultsOverlay::LayOutLegend(CDC& dc, CPoint topLeft) {
    int textWidth = 0;
    int textHeight = 0;
    for (const char* name : kSenseNames) {
        const CSize size = dc.GetTextExtent(QString::fromLatin1(name));
        textWidth = std::max(textWidth, size.cx);
        textHeight = std::max(textHeight, size.cy);
    }
    const int row = std::max(textHeight, kSwatchHeight);
    const int line = row + kGap;
    return {CRect(topLeft.x, topLeft.y, topLeft.x + 2 * kPad + kSwatchWidth + kGap + textWidth,
                  topLeft.y - (2 * kPad + 3 * line - kGap)),
            line, (row - kSwatchHeight) / 2};
}

CRect CResultsOverlay::LegendRect(CDC& dc, CPoint topLeft) const {
    if (!ColorsMembers())
        return {};
    const COverlayState state(dc);
    return LayOutLegend(dc, topLeft).box;
}

CRect CResultsOverlay::DrawLegend(CDC& dc, CPoint topLeft) const {
    if (!ColorsMembers())
        return {};
    const COverlayState state(dc);
    const CLegendLayout layout = LayOutLegend(dc, topLeft);
    const CRect& box = layout.box;
    // The white brush from COverlayState fills the box and hides the drawing under it, so this
    // must come before the swatches.
    dc.Rectangle(box);
    dc.SetBkMode(TRANSPARENT);
    // The order must match kSenseNames, as one index serves both.
    const ESense senses[] = {ESense::Tension, ESense::Compression, ESense::Zero};
    for (int i = 0; i < 3; ++i) {
        const int y = topLeft.y - kPad - i * layout.line;
        const int swatchTop = y - layout.swatchDrop;
        dc.SelectBrush(CBrush{ColorOf(senses[i])});
        dc.SelectPen(CMember::OutlinePen(OutlineOf(senses[i])));
        dc.Rectangle(
            CRect(box.left + kPad, swatchTop, box.left + kPad + kSwatchWidth, swatchTop - kSwatchHeight));
        dc.TextOut(CPoint(box.left + kPad + kSwatchWidth + kGap, y), QString::fromLatin1(kSenseNames[i]));
    }
    return box;
}

void CResultsOverlay::DrawFreeMotion(CDC& dc) const {
    if (!ShowsFreeMotion())
        return;
    const COverlayState state(dc);
    dc.SelectPen(CPen{PS_SOLID, kArrowPen, MotionColor()});
    dc.SelectBrush(CBrush{MotionColor()});
    for (const CJointMotion& m : m_doc.GetFreeMotion()) {
        const double share = std::hypot(m.dx, m.dy);
        // The motion is divided by its own length to get a direction, so an entry must have a
        // length above zero.
        const double ux = m.dx / share;
        const double uy = m.dy / share;
        const CPoint p = m.pJoint->GetPos();
        // Gives the point so far along the motion from the joint and so far to its left. For a
        // motion along +x, at(10, 8) is 10 to the right of the joint and 8 above it.
        const auto at = [&](double along, double across) {
            return CPoint(p.x + static_cast<int>(ux * along - uy * across),
                          p.y + static_cast<int>(uy * along + ux * across));
        };
        // A share of 0.5 puts the tip 14 + 25 + 22.5 = 61.5 from the joint; shares over 1 are held
        // at 84. The head is part of this length.
        const double tip =
            kArrowGap + kArrowShortest + (kArrowLongest - kArrowShortest) * std::min(share, 1.0);
        const CPoint head[] = {at(tip, 0.0), at(tip - kHeadLength, kHeadHalfWidth),
                               at(tip - kHeadLength, -kHeadHalfWidth)};
        CRect bounds(at(kArrowGap, 0.0), head[0]);
        // The arrow can point any way, so the two corners may come in any order. The rectangle is
        // then widened by 8 + 3 for the head and the pen, or an arrow showing only its side would
        // be skipped.
        bounds.NormalizeRect();
        bounds.InflateRect(static_cast<int>(kHeadHalfWidth) + kArrowPen,
                           static_cast<int>(kHeadHalfWidth) + kArrowPen);
        if (!dc.RectVisible(bounds))
            continue;
        dc.MoveTo(at(kArrowGap, 0.0));
        // The shaft ends at the base of the head, so that the thick line does not blunt the tip.
        dc.LineTo(at(tip - kHeadLength, 0.0));
        dc.Polygon(head, 3);
    }
}
