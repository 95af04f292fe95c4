#pragma once

#include "platform/Rect.h"

#include <QColor>

class CDC;

// The green box that marks a joint. It is drawn in the context's raster operation, which in the drawing
// view is not-xor, so drawing it again removes it; the flag tells whether it is on the screen.
class CHighlightBox {
public:
    void Draw(CDC& dc);
    void Erase(CDC& dc);
    // Takes the rectangle if it differs from the current one; the box then counts as not on the screen.
    void SetRect(const CRect& rect);
    // Draws the box again where a repaint of the still picture covered it, without changing the flag.
    void Restore(CDC& dc) const;

    const CRect& GetRect() const { return m_rect; }
    bool IsOnScreen() const { return m_bOnScreen; }

private:
    void Outline(CDC& dc) const;

    QColor m_color{50, 255, 50};
    CRect m_rect;
    bool m_bOnScreen = false;
};
