/*
 * Keeps the rectangle between two corners and draws its dotted outline, restoring the device
 * context afterwards.
 */
#include "views/RubberBandRect.h"

#include "platform/DC.h"

CRubberBandRect::CRubberBandRect(CPoint corner1, CPoint corner2) : m_rect(corner1, corner2) {
    // The corners may come in any order, as a drag can go up or left.
    m_rect.NormalizeRect();
}

void CRubberBandRect::Draw(CDC& dc) const {
    CPen pen;
    pen.style = PS_DOT;
    pen.width = 1;
    pen.color = QColor(0, 0, 0);
    const int oldRop = dc.SetROP2(R2_NOTXORPEN);
    const CPen oldPen = dc.SelectPen(pen);
    const CBrush oldBrush = dc.SelectStockBrush(HOLLOW_BRUSH);
    dc.Rectangle(m_rect);
    dc.SelectBrush(oldBrush);
    dc.SelectPen(oldPen);
    dc.SetROP2(oldRop);
}
