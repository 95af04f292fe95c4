/*
 * Sets a list of text lines in two framed columns a page. Paginate must run first: it picks the
 * font size, measures the line pitch and records where each column starts, and PrintPage draws
 * from those results. Both are given the same top so that the rows counted are the rows that fit,
 * and both put back the font they found.
 */
#include "reports/JointsPages.h"

#include "platform/DC.h"

#include <algorithm>

namespace {

// The frame of the later pages, and two columns inside it, in logical units.
constexpr int kLeft = 50;
constexpr int kRight = 1025;
// Heights fall down the page, so the bottom is negative and rows are drawn at decreasing y.
constexpr int kBottom = -775;
constexpr int kInset = 20;
// 975 / 2 - 40 gives 447 units for the text.
constexpr int kColumnWidth = (kRight - kLeft) / 2 - 2 * kInset;
constexpr int kLargestTenths = 90;
constexpr int kSmallestTenths = 50;
const char* const kFace = "Arial";

int ColumnLeft(int column) {
    // The columns begin at 70 and 557.
    return kLeft + kInset + column * (kRight - kLeft) / 2;
}

} // namespace

int CJointsPages::Paginate(CDC& dc, int top) {
    const CLogFont previous = dc.GetFont();
    m_nTenths = kLargestTenths;
    // Selects the font for the current size as well as measuring with it.
    auto widest = [&] {
        dc.SelectFont(dc.PointFont(m_nTenths, kFace));
        int w = 0;
        for (const QString& line : m_Lines)
            w = std::max(w, dc.GetTextExtent(line).cx);
        return w;
    };
    // Sizes go 90, 85 and so on down to 50, which is accepted without measuring.
    while (m_nTenths > kSmallestTenths && widest() > kColumnWidth)
        m_nTenths -= 5;
    // Needed because at 50 the loop ends before widest() selects that size.
    dc.SelectFont(dc.PointFont(m_nTenths, kFace));
    m_nLinePitch = dc.GetTextExtent(QStringLiteral("Ag")).cy + 2;
    dc.SelectFont(previous);
    // At least one row, so that each pass below moves on.
    const int rows = std::max(1, (top - kInset - kBottom - kInset) / m_nLinePitch);
    m_ColumnStarts.clear();
    // A part is not begun at the foot of a column: a blank line there starts the next one.
    for (int first = 0; first < m_Lines.size();) {
        m_ColumnStarts.push_back(first);
        int last = std::min(static_cast<int>(m_Lines.size()), first + rows);
        if (last < m_Lines.size()) {
            // Looks back no further than about half a column, so a column is not left mostly
            // empty. The blank line stays at the foot, and the next column opens with the text
            // after it.
            for (int k = last; k > first + rows / 2; --k) {
                if (m_Lines[k - 1].isEmpty()) {
                    last = k;
                    break;
                }
            }
        }
        first = last;
    }
    // Rounds up: three columns need two pages. Empty text still counts as one page.
    return std::max(1, static_cast<int>(m_ColumnStarts.size() + 1) / 2);
}

void CJointsPages::PrintPage(CDC& dc, int page, int top) {
    const CLogFont previous = dc.SelectFont(dc.PointFont(m_nTenths, kFace));
    const QColor text = dc.SetTextColor(Qt::black);
    dc.Rectangle(CRect(kLeft, top, kRight, kBottom));
    for (int column = 0; column < 2; ++column) {
        // Pages count from 1, so page 2 shows columns 2 and 3.
        const auto index = static_cast<size_t>(2 * (page - 1) + column);
        if (index >= m_ColumnStarts.size())
            break;
        const int first = m_ColumnStarts[index];
        const int end =
            index + 1 < m_ColumnStarts.size() ? m_ColumnStarts[index + 1] : static_cast<int>(m_Lines.size());
        int y = top - kInset;
        for (int i = first; i < end; ++i, y -= m_nLinePitch)
            dc.TextOut(CPoint(ColumnLeft(column), y), m_Lines[i]);
    }
    dc.SetTextColor(text);
    dc.SelectFont(previous);
}
