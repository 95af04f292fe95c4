#pragma once

#include "reports/ReportAppendix.h"

#include <QString>
#include <QStringList>
#include <vector>

// The method of joints' working as pages of the printed report: the text of the walk-through in two
// columns a page, in a font small enough for its longest line to fit a column.
class CJointsPages : public IReportAppendix {
public:
    explicit CJointsPages(QStringList lines) : m_Lines(std::move(lines)) {}

    int Paginate(CDC& dc, int top) override;
    void PrintPage(CDC& dc, int page, int top) override;

    // What Paginate chose: the font size in tenths of a point, and the first line of every column.
    int GetFontSize() const { return m_nTenths; }
    const std::vector<int>& GetColumnStarts() const { return m_ColumnStarts; }

private:
    QStringList m_Lines;
    int m_nTenths = 0;
    int m_nLinePitch = 0;
    std::vector<int> m_ColumnStarts;
};
