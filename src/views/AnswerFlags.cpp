/*
 * Draws a ring at the joint each flag names and the flag's lines of text to its right, one below
 * another. Joints are looked up by name at every drawing, so a flag whose joint is gone draws
 * nothing, and the device settings changed on the way are put back at the end.
 */
#include "views/AnswerFlags.h"

#include "document/KestranaDoc.h"
#include "model/Joint.h"
#include "platform/DC.h"

namespace {

constexpr int kRingRadius = 16;
constexpr int kRingPen = 3;
constexpr int kTextTenthsOfPoint = 80;
const QColor kFlagColor(200, 0, 0);

} // namespace

void CAnswerFlags::Draw(CDC& dc, const CKestranaDoc& doc) const {
    if (m_flags.empty())
        return;
    const int rop = dc.SetROP2(R2_COPYPEN);
    const CPen pen = dc.SelectPen(CPen{PS_SOLID, kRingPen, kFlagColor});
    const CBrush brush = dc.SelectStockBrush(HOLLOW_BRUSH);
    const CLogFont font = dc.SelectFont(dc.PointFont(kTextTenthsOfPoint, QStringLiteral("Arial")));
    const QColor text = dc.SetTextColor(kFlagColor);
    // On white, so that a line crossing a member or another joint's line still reads.
    const int bkMode = dc.SetBkMode(OPAQUE);
    const QColor bk = dc.SetBkColor(Qt::white);
    for (const Flag& flag : m_flags) {
        for (const auto& j : doc.Model().Joints()) {
            if (j->GetName() != flag.joint)
                continue;
            const CPoint p = j->GetPos();
            // Logical y grows upwards, so the ring's top is p.y + 16 and each further line of text
            // subtracts a height.
            dc.Ellipse(CRect(p.x - kRingRadius, p.y + kRingRadius, p.x + kRingRadius, p.y - kRingRadius));
            CPoint at(p.x + kRingRadius + 4, p.y - kRingRadius);
            for (const QString& line : flag.lines) {
                dc.TextOut(at, line);
                at.y -= dc.GetTextExtent(line).cy;
            }
        }
    }
    dc.SetBkColor(bk);
    dc.SetBkMode(bkMode);
    dc.SetTextColor(text);
    dc.SelectFont(font);
    dc.SelectBrush(brush);
    dc.SelectPen(pen);
    dc.SetROP2(rop);
}
