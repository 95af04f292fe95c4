#pragma once

#include "platform/Rect.h"

class CDC;

// The dotted selection rectangle dragged in select mode. It is drawn under not-xor, so drawing it a second
// time removes it; the interior is left as it was.
class CRubberBandRect {
public:
    CRubberBandRect(CPoint corner1, CPoint corner2);

    void Draw(CDC& dc) const;
    const CRect& GetRect() const { return m_rect; }

private:
    CRect m_rect;
};
