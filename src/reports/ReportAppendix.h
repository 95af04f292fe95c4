#pragma once

class CDC;

// Pages that follow the printed report's own, each under the report's header, inside the frame from top
// (the table area's top, T) down to the frame's bottom.
class IReportAppendix {
public:
    virtual ~IReportAppendix() = default;
    // Lays the pages out for the context's fonts; returns how many there are.
    virtual int Paginate(CDC& dc, int top) = 0;
    // Draws one page, 1-based among the appended ones; the header is drawn already.
    virtual void PrintPage(CDC& dc, int page, int top) = 0;
};
