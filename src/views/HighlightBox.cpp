/*
 * Keeps a box drawn by toggling in step with a flag. Draw and Erase make the same outline, and the
 * flag stops a second call from undoing the first.
 */
#include "views/HighlightBox.h"

#include "platform/DC.h"

void CHighlightBox::Draw(CDC& dc) {
    if (m_bOnScreen)
        return;
    Outline(dc);
    m_bOnScreen = true;
}

void CHighlightBox::Erase(CDC& dc) {
    if (!m_bOnScreen)
        return;
    Outline(dc);
    m_bOnScreen = false;
}

void CHighlightBox::SetRect(const CRect& rect) {
    if (rect == m_rect)
        return;
    // Nothing is wiped here, so the box at the old place has to be erased before a new rectangle
    // is set.
    m_rect = rect;
    m_bOnScreen = false;
}

void CHighlightBox::Restore(CDC& dc) const {
    if (m_bOnScreen)
        Outline(dc);
}

void CHighlightBox::Outline(CDC& dc) const {
    CPen pen;
    pen.width = 2;
    pen.color = m_color;
    const CPen oldPen = dc.SelectPen(pen);
    const CBrush oldBrush = dc.SelectStockBrush(HOLLOW_BRUSH);
    dc.Rectangle(m_rect);
    dc.SelectPen(oldPen);
    dc.SelectBrush(oldBrush);
}
