#pragma once

#include <cstdint>

// A point in integer logical units (0.01 inch, y up) or device pixels, as the caller says.
struct CPoint {
    int32_t x = 0;
    int32_t y = 0;

    constexpr CPoint() = default;
    constexpr CPoint(int32_t px, int32_t py) : x(px), y(py) {}

    constexpr void Offset(int32_t dx, int32_t dy) {
        x += dx;
        y += dy;
    }
    constexpr CPoint operator+(CPoint o) const { return {x + o.x, y + o.y}; }
    constexpr CPoint operator-(CPoint o) const { return {x - o.x, y - o.y}; }
    constexpr CPoint& operator+=(CPoint o) {
        Offset(o.x, o.y);
        return *this;
    }
    constexpr bool operator==(const CPoint&) const = default;
};
