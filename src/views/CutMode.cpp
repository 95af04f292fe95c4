/*
 * Draws the cut as a polyline toggled on the screen and reports its course to the view. A press
 * starts the line with two equal points, drags move its last point and may add bends, and a
 * release or cancel wipes it and empties m_Line. While m_Line is empty no drag is under way, so
 * the other handlers return at once.
 */
#include "views/CutMode.h"

#include "platform/DC.h"
#include "views/KestranaView.h"

#include <memory>

void CCutMode::OnPress(const SMouse& m) {
    const CPoint p = m_view.ClampToDrawing(m.point);
    // Two points from the start, so that back() is the moving end and size() - 2 is a valid index
    // in OnDrag.
    m_Line = {p, p};
    m_bShiftHeld = m.shift;
    DrawLine(*m_view.GetPreparedDC());
}

void CCutMode::OnDrag(const SMouse& m) {
    if (m_Line.empty())
        return;
    const CPoint p = m_view.ClampToDrawing(m.point);
    // Shift going down leaves a bend where the line has reached.
    if (m.shift && !m_bShiftHeld && m_Line.back() != m_Line[m_Line.size() - 2])
        m_Line.push_back(m_Line.back());
    m_bShiftHeld = m.shift;
    Redraw(p);
    m_view.ShowSectionCut(m_Line, false);
}

void CCutMode::OnRelease(const SMouse& m) {
    if (m_Line.empty())
        return;
    Redraw(m_view.ClampToDrawing(m.point));
    // Copied before the clear, so the view gets the finished line when IsDragging() is already
    // false.
    const std::vector<CPoint> line = m_Line;
    DrawLine(*m_view.GetPreparedDC());
    m_Line.clear();
    m_view.ShowSectionCut(line, true);
}

void CCutMode::Cancel() {
    if (m_Line.empty())
        return;
    DrawLine(*m_view.GetPreparedDC());
    m_Line.clear();
    m_view.ShowSectionCut({}, false);
}

void CCutMode::RestoreMarks(CDC& dc) const {
    if (!m_Line.empty())
        DrawLine(dc);
}

void CCutMode::Redraw(CPoint end) {
    std::unique_ptr<CDC> dc = m_view.GetPreparedDC();
    // Wiped while m_Line still holds the points it was drawn with; a changed point first would
    // leave the old line standing.
    DrawLine(*dc);
    m_Line.back() = end;
    DrawLine(*dc);
}

// Drawn twice, the line is gone again.
void CCutMode::DrawLine(CDC& dc) const {
    const int rop = dc.SetROP2(R2_NOTXORPEN);
    const CPen pen = dc.SelectPen(CPen{PS_SOLID, 2, QColor(0, 0, 0)});
    dc.Polyline(m_Line.data(), static_cast<int>(m_Line.size()));
    dc.SelectPen(pen);
    dc.SetROP2(rop);
}
