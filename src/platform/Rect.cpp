/*
 * Edge arithmetic for rectangles, where one with swapped edges counts as empty until NormalizeRect
 * is called.
 */
#include "platform/Rect.h"

#include <algorithm>
#include <utility>

void CRect::NormalizeRect() {
    if (left > right)
        std::swap(left, right);
    if (top > bottom)
        std::swap(top, bottom);
}

void CRect::InflateRect(int32_t dx, int32_t dy) {
    left -= dx;
    top -= dy;
    right += dx;
    bottom += dy;
}

void CRect::OffsetRect(int32_t dx, int32_t dy) {
    left += dx;
    right += dx;
    top += dy;
    bottom += dy;
}

bool CRect::UnionRect(const CRect& a, const CRect& b) {
    if (a.IsRectEmpty() && b.IsRectEmpty()) {
        SetRectEmpty();
        return false;
    }
    // An empty input must not stretch the result: uniting (0,0,0,0) with (10,10,20,20) gives the
    // second, not a box from the origin.
    if (a.IsRectEmpty()) {
        *this = b;
        return true;
    }
    if (b.IsRectEmpty()) {
        *this = a;
        return true;
    }
    *this = CRect(std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
                  std::max(a.bottom, b.bottom));
    return true;
}

bool CRect::IntersectRect(const CRect& a, const CRect& b) {
    // Rectangles that only touch, such as x 0 to 10 and 10 to 20, give left = right = 10, hence
    // empty.
    CRect r(std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
            std::min(a.bottom, b.bottom));
    if (r.IsRectEmpty()) {
        SetRectEmpty();
        return false;
    }
    *this = r;
    return true;
}
