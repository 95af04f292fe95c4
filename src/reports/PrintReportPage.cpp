// The printed report: drawing one page from the page store.
#include "document/AnswerSession.h"
#include "document/KestranaDoc.h"
#include "document/UserInteraction.h"
#include "model/Force.h"
#include "model/Joint.h"
#include "model/Member.h"
#include "model/Reaction.h"
#include "platform/DC.h"
#include "platform/FixedText.h"
#include "reports/PrintReport.h"
#include "reports/ReportAppendix.h"
#include "reports/ResultsOverlay.h"

#include <algorithm>

namespace {

// Logical y falls towards the foot of the page, so the bottom is negative and code that moves down
// subtracts from y.
constexpr int kFrameBottom = -775;
constexpr int kPageOneLeft = 50;
constexpr int kPageOneRight = 1025;
constexpr int kDividerX = 337;
constexpr int kColumnStep = 321;
// Table text keeps this far from the right edge of its frame, as on page 1 (x = 317 against 337).
constexpr int kTextInset = 20;
// The legend of the member colours, in from the picture area's top-left corner.
constexpr int kLegendInset = 30;
const QColor kBlue(0, 0, 255);

QString Pair(double x, double y) {
    return QLatin1Char('(') + FixedText(x, 3) + QStringLiteral(", ") + FixedText(y, 3) + QLatin1Char(')');
}

// The default stands for PRINT_REACTIONS; PrintColumn lets just the five table codes through to
// PrintTable, so no other code gets that title.
QString TableTitle(int code) {
    switch (code) {
    case PRINT_JOINTS:
        return QStringLiteral("Coordinates of Joints");
    case PRINT_FORCES:
        return QStringLiteral("Forces at Joints");
    case PRINT_MEMBERS:
        return QStringLiteral("Forces in Members");
    case PRINT_ANSWERS:
        return QStringLiteral("Answers Checked (attempts)");
    default:
        return QStringLiteral("Reactions at Supports");
    }
}

// "A-B: 25 T  Wrong sense  (2)": the entry as typed, its last mark and the checks that marked it.
QString AnswerRow(const AnswerEntry& entry) {
    QString text = entry.item + QStringLiteral(": ") + entry.text;
    // The enumerator's value is itself the character to print, so changing the values of
    // EAnswerSense changes the report. With None neither the letter nor its leading space is
    // added.
    if (entry.sense != EAnswerSense::None)
        text += QLatin1Char(' ') + QChar(static_cast<char16_t>(entry.sense));
    return text + QStringLiteral("  ") + CAnswerSession::MarkWord(entry.mark) + QStringLiteral("  (") +
           QString::number(entry.attempts) + QLatin1Char(')');
}

} // namespace

// The value keeps its sign here, unlike the text CResultsOverlay writes on a member. The unit
// follows even the word Unknown.
QString CPrintReport::ForceText(const CMember& member) const {
    const QString value =
        m_doc.AreResultsValid() ? FixedText(member.GetForce(), 3) : QStringLiteral("Unknown");
    return value + QLatin1Char(' ') + m_doc.GetForceUnitString();
}

QString CPrintReport::LengthText(const CMember& member) const {
    const QString value =
        m_doc.AreResultsValid() ? FixedText(member.GetLength(), 3) : QStringLiteral("Unknown");
    return value + QLatin1Char(' ') + m_doc.GetLengthUnitString();
}

// The row must be below RowCount(code), which PrintTable ensures. PRINT_MEMBERS must not come
// here: it would fall to the default and be read as an index into the reactions, so PrintRow
// handles members itself.
QString CPrintReport::RowText(EPrintCode code, size_t row) const {
    switch (code) {
    case PRINT_ANSWERS:
        return AnswerRow(m_doc.Model().Answers().Entries()[row]);
    case PRINT_JOINTS: {
        const CJoint& joint = *m_Joints[row];
        return QStringLiteral("Joint ") + joint.GetName() + QStringLiteral(": ") +
               Pair(joint.GetX(), joint.GetY()) + QLatin1Char(' ') + m_doc.GetLengthUnitString();
    }
    case PRINT_FORCES: {
        const CForce& force = *m_doc.Model().Forces()[row];
        // The map is keyed by the force's address. A force that is not in it still prints its row,
        // with nothing between "At Joint " and the colon.
        const auto at = m_ForceJoints.find(&force);
        const QString joint = at != m_ForceJoints.end() ? at->second->GetName() : QString();
        return QStringLiteral("At Joint ") + joint + QStringLiteral(": ") +
               Pair(force.GetFx(), force.GetFy()) + QLatin1Char(' ') + m_doc.GetForceUnitString();
    }
    default: {
        const CReaction& reaction = *m_doc.Model().Reactions()[row];
        const QString value =
            m_doc.AreResultsValid() ? Pair(reaction.GetRx(), reaction.GetRy()) : QStringLiteral("Unknown");
        return QStringLiteral("At Joint ") + reaction.GetJoint()->GetName() + QStringLiteral(": ") + value +
               QLatin1Char(' ') + m_doc.GetForceUnitString();
    }
    }
}

// Pages count from 1, the report's own first and the appendix after them. With 3 own pages and 2
// appended ones, page 4 is the appendix's page 1 and page 6 draws nothing. The context's settings
// are saved here and put back at the end, because the helpers leave their own fonts and colours
// selected.
void CPrintReport::PrintPage(int page) {
    const auto own = static_cast<int>(m_Pages.size());
    if (page < 1 || page > own + m_nAppendixPages)
        return;
    const CLogFont previousFont = m_dc.GetFont();
    const QColor previousColor = m_dc.GetTextColor();
    const int previousRop = m_dc.SetROP2(R2_COPYPEN);
    // Two logical units turned into device units give the rules about the same thickness on any
    // printer; the width is held to at least one unit where the resolution is low.
    const CSize penWidth = m_dc.LPtoDP(CSize(2, 2));
    const CPen previousPen = m_dc.SelectPen(CPen{PS_SOLID, std::max(1, penWidth.cx), Qt::black});
    // With a hollow brush Rectangle draws an outline alone, so a frame does not paint over what is
    // already on the page.
    const CBrush previousBrush = m_dc.SelectStockBrush(HOLLOW_BRUSH);

    PrintHeader(true);
    if (page > own) {
        m_pAppendix->PrintPage(m_dc, page - own, m_nTop);
    } else if (page == 1) {
        // Page 1 has one frame parted at x = 337: text on the left, from 50 to 337, and the
        // picture on the right, up to 1025.
        DrawFrame(CRect(kPageOneLeft, m_nTop, kPageOneRight, kFrameBottom));
        DrawLine(CPoint(kDividerX, m_nTop), CPoint(kDividerX, kFrameBottom));
        m_dc.SelectFont(m_lfPicture);
        DrawPicture();
        m_dc.SelectFont(previousFont);
        // Only the first column of page 1 is printed, as the picture takes the rest, and the
        // layout must have put at least one column there.
        PrintColumn(m_Pages.front().front(), kPageOneLeft, kDividerX);
    } else {
        const Page& columns = m_Pages[static_cast<size_t>(page - 1)];
        for (int j = 1; j <= static_cast<int>(columns.size()); ++j) {
            // Column 1 runs from 50 to 371, column 2 from 371 to 692 and column 3 from 692 to
            // 1013, so neighbours share a border line.
            const CRect frame(kColumnStep * j - 271, m_nTop, kColumnStep * j + 50, kFrameBottom);
            DrawFrame(frame);
            PrintColumn(columns[static_cast<size_t>(j - 1)], frame.left, frame.right);
        }
    }

    m_dc.SelectBrush(previousBrush);
    m_dc.SelectPen(previousPen);
    m_dc.SetROP2(previousRop);
    m_dc.SelectFont(previousFont);
    m_dc.SetTextColor(previousColor);
}

// The copies as the drawing shows them, with what the drawing adds of the results when asked to.
void CPrintReport::DrawPicture() {
    const CResultsOverlay overlay(m_doc);
    for (const auto& copy : m_Picture)
        overlay.DrawElement(m_dc, *copy);
    // The forces need a second pass: written in the first, a text could be covered by a member
    // drawn after it.
    if (overlay.ShowsForces()) {
        for (const auto& copy : m_Picture) {
            if (const auto* member = dynamic_cast<const CMember*>(copy.get()))
                overlay.DrawForce(m_dc, *member);
        }
    }
    // Drawn last so that the legend lies over the truss. Its corner is at x = 367, 30 below the
    // frame's top.
    overlay.DrawLegend(m_dc, CPoint(kDividerX + kLegendInset, m_nTop - kLegendInset));
}

void CPrintReport::DrawFrame(const CRect& frame) {
    m_dc.Rectangle(frame);
}

void CPrintReport::DrawLine(CPoint from, CPoint to) {
    m_dc.MoveTo(from);
    m_dc.LineTo(to);
}

// The font and colour stay selected afterwards, so code that writes with TextOut directly must
// select its own first.
void CPrintReport::PrintText(CPoint at, const QString& text, const CLogFont& font, bool blue) {
    m_dc.SelectFont(font);
    m_dc.SetTextColor(blue ? kBlue : QColor(Qt::black));
    m_dc.TextOut(at, text);
}

// Each item starts where it was laid out, except the continuation line, which follows the column's text.
void CPrintReport::PrintColumn(const Column& column, int left, int right) {
    // The position is carried from item to item. A continuation line has no position of its own,
    // so a table or the solution title must come before it in the column.
    CPoint at;
    for (const CPrintData& item : column) {
        switch (item.m_nCode) {
        case PRINT_JOINTS:
        case PRINT_FORCES:
        case PRINT_MEMBERS:
        case PRINT_REACTIONS:
        case PRINT_ANSWERS:
            PrintTable(item, at, right - kTextInset);
            break;
        case PRINT_CONTINUE:
            PrintContinuation(at);
            break;
        case PRINT_SOLUTION_TITLE:
            PrintSolutionTitle(item, at, left, right);
            break;
        default:
            m_doc.UI().FatalMessage(QStringLiteral(
                "Internal Error:  Bad print data code.  Kestrana will terminate when you click OK.  Sorry!"));
        }
    }
}

// Leaves the position one row pitch below the last row printed. An item without a title prints its
// rows straight from its own corner.
void CPrintReport::PrintTable(const CPrintData& item, CPoint& at, int textRight) {
    const auto code = static_cast<EPrintCode>(item.m_nCode);
    at = CPoint(item.m_nX, item.m_nY);
    if (item.m_bTitle) {
        PrintText(at, TableTitle(code), m_lfTitle, true);
        if (code == PRINT_MEMBERS) {
            // Moves down by one and a third title heights in whole numbers: a height of 20 gives
            // 20 + 6 = 26.
            at.y -= m_nTitleHeight + m_nTitleHeight / 3;
            PrintMemberHeadings(at);
        }
        // Tables without column headings take this step too; there it is the space between the
        // title and the first row.
        at.y -= m_nHeadingHeight + m_nHeadingHeight / 3;
    }
    // This has to come after the title and headings, which leave their own font and perhaps blue
    // selected; PrintRow sets neither.
    m_dc.SelectFont(m_lfBody);
    m_dc.SetTextColor(Qt::black);
    // The last row is exclusive and is cut to the rows there are: first 5, last 20 and 12 rows
    // print rows 5 to 11.
    const size_t end = std::min(item.m_nLast, RowCount(code));
    for (size_t row = item.m_nFirst; row < end; ++row) {
        PrintRow(code, row, at, textRight);
        at.y -= m_nRowPitch;
    }
}

// The offsets must stay the same as in PrintRow, or the headings no longer stand over their
// values. With a name width of 60, a gap of 10 and a force width of 100, Force starts 70 and
// Length 180 from the left.
void CPrintReport::PrintMemberHeadings(CPoint& at) {
    PrintText(at, QStringLiteral("Name"), m_lfHeading, false);
    PrintText(CPoint(at.x + m_nNameWidth + m_nGap, at.y), QStringLiteral("Force"), m_lfHeading, false);
    PrintText(CPoint(at.x + m_nNameWidth + 2 * m_nGap + m_nForceWidth, at.y), QStringLiteral("Length"),
              m_lfHeading, false);
}

// In the body font, already selected.
void CPrintReport::PrintRow(EPrintCode code, size_t row, CPoint at, int textRight) {
    // Other tables have one text per row, which may use all the width up to the inset. A member's
    // row has three columns, so its name is fitted to the name column alone and the force and
    // length are written as they are.
    if (code != PRINT_MEMBERS) {
        m_dc.TextOut(at, Fitted(RowText(code, row), textRight - at.x));
        return;
    }
    const CMember& member = *m_Members[row];
    m_dc.TextOut(at, Fitted(member.GetName(), m_nNameWidth));
    m_dc.TextOut(CPoint(at.x + m_nNameWidth + m_nGap, at.y), ForceText(member));
    m_dc.TextOut(CPoint(at.x + m_nNameWidth + 2 * m_nGap + m_nForceWidth, at.y), LengthText(member));
}

void CPrintReport::PrintContinuation(CPoint& at) {
    // After a table the position is already a row pitch below the last row, so a third of a line
    // is added to that.
    at.y -= m_nBodyHeight / 3;
    PrintText(at, QStringLiteral("Continue on Next Page..."), m_lfBody, true);
}

// A rule across the column and the title centred below it.
void CPrintReport::PrintSolutionTitle(const CPrintData& item, CPoint& at, int left, int right) {
    DrawLine(CPoint(left, item.m_nY), CPoint(right, item.m_nY));
    const QString title = QStringLiteral("SOLUTION BY KESTRANA YIELDS:");
    const int width = TextWidth(m_lfBig, title);
    // Half of the spare width goes on the left: between 50 and 337 a title 247 wide starts at 50 +
    // 40 / 2 = 70.
    at = CPoint(left + (right - left - width) / 2, item.m_nY - m_nBigHeight / 3 - 20);
    PrintText(at, title, m_lfBig, false);
    // Goes back from the centred x to the item's own, below the title, for a continuation line
    // that may follow.
    at = CPoint(item.m_nX, at.y - m_nBigHeight);
}
