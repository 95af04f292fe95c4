/*
 * Holds a width and height as 32-bit integers, zero by default.
 */
#pragma once

#include <cstdint>

struct CSize {
    int32_t cx = 0;
    int32_t cy = 0;

    constexpr CSize() = default;
    constexpr CSize(int32_t w, int32_t h) : cx(w), cy(h) {}
    constexpr bool operator==(const CSize&) const = default;
};
