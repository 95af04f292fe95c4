#pragma once

#include "platform/Point.h"
#include "platform/Size.h"

// A rectangle given by its edges. "Normalized" means left <= right and top <= bottom;
// a point lies inside when left <= x < right and top <= y < bottom.
struct CRect {
    int32_t left = 0;
    int32_t top = 0;
    int32_t right = 0;
    int32_t bottom = 0;

    constexpr CRect() = default;
    constexpr CRect(int32_t l, int32_t t, int32_t r, int32_t b) : left(l), top(t), right(r), bottom(b) {}
    constexpr CRect(CPoint topLeft, CPoint bottomRight)
        : left(topLeft.x), top(topLeft.y), right(bottomRight.x), bottom(bottomRight.y) {}

    constexpr int32_t Width() const { return right - left; }
    constexpr int32_t Height() const { return bottom - top; }
    constexpr CPoint TopLeft() const { return {left, top}; }
    constexpr CPoint BottomRight() const { return {right, bottom}; }
    constexpr CPoint CenterPoint() const { return {(left + right) / 2, (top + bottom) / 2}; }

    // Empty when it has no area: width or height zero or negative.
    constexpr bool IsRectEmpty() const { return right <= left || bottom <= top; }
    constexpr bool IsRectNull() const { return left == 0 && top == 0 && right == 0 && bottom == 0; }
    constexpr bool PtInRect(CPoint p) const { return p.x >= left && p.x < right && p.y >= top && p.y < bottom; }

    void NormalizeRect();
    void InflateRect(int32_t dx, int32_t dy);
    void DeflateRect(int32_t dx, int32_t dy) { InflateRect(-dx, -dy); }
    void OffsetRect(int32_t dx, int32_t dy);
    void SetRectEmpty() { *this = CRect(); }
    // Both return false and leave an empty result when nothing remains; empty inputs are ignored by the union.
    bool UnionRect(const CRect& a, const CRect& b);
    bool IntersectRect(const CRect& a, const CRect& b);

    constexpr bool operator==(const CRect&) const = default;
};
