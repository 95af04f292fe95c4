/*
 * Computes points, angles, hit tests and distances for drawn elements and keeps no state between
 * calls. Most intermediate work is done in double, so differences of int coordinates do not
 * overflow, and products go through Truncate before they are added to a coordinate. An arrow, for
 * example, takes its angle from Direction, its points from Polar and its rectangle from
 * SymbolBound. Rectangles passed in are expected to be normalized.
 */
#include "model/ElementGeometry.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace ElementGeometry {

namespace {
constexpr double kPi = 3.141592653589793;
constexpr double kStep = 0.261799387799; // 15 degrees
constexpr double kEighthTurnSnap = 0.18;
} // namespace

int32_t TruncateToInt(double v) {
    return Truncate(v).value_or(0);
}

// Truncating the product before the sum matters for negative coordinates: from x = -10 with length
// 10 at 45 degrees, 7.07 becomes 7 and x is -3, while truncating the sum -2.93 would give -2.
CPoint Polar(CPoint p, double length, double angle) {
    // Sums wrap instead of overflowing: coordinates from a damaged file must not be undefined behaviour.
    return {static_cast<int32_t>(int64_t{p.x} + TruncateToInt(length * std::cos(angle))),
            static_cast<int32_t>(int64_t{p.y} + TruncateToInt(length * std::sin(angle)))};
}

double Direction(CPoint from, CPoint to, double previous) {
    const double dx = static_cast<double>(to.x) - from.x;
    // Reversed, so it is positive when `to` lies below `from`; acos covers only 0 to pi and gets
    // its minus sign from that. From (0, 0) to (3, 4), dy is -4 and the result acos(0.6), about
    // 0.93.
    const double dy = static_cast<double>(from.y) - to.y;
    const double length = std::hypot(dx, dy);
    if (length == 0.0)
        return previous;
    return dy <= 0.0 ? std::acos(dx / length) : -std::acos(dx / length);
}

std::optional<int32_t> Truncate(double v) {
    // Both limits are exact in a double; anything in (min - 1, max + 1) truncates into range.
    constexpr double lowest = static_cast<double>(std::numeric_limits<int32_t>::min()) - 1.0;
    constexpr double highest = static_cast<double>(std::numeric_limits<int32_t>::max()) + 1.0;
    // The negated form also refuses NaN, which fails both comparisons; casting it to an int would
    // be undefined.
    if (!(v > lowest && v < highest))
        return std::nullopt;
    return static_cast<int32_t>(v);
}

bool BarContains(const BarCorners& c, int x, int y) {
    const double screenY = std::abs(static_cast<double>(y));
    const double widthA = static_cast<double>(c[3].x) - c[0].x;
    // So steep a side has no usable slope. This branch ignores y, so the caller must limit it, as
    // CForce::HitTest does by testing the bounding rectangle first.
    if (std::abs(widthA) <= 3)
        return x >= std::min(c[1].x, c[3].x) && x <= std::max(c[1].x, c[3].x);
    const double slopeA = (static_cast<double>(c[3].y) - c[0].y) / widthA;
    const double interceptA = c[0].y - slopeA * c[0].x;
    const double slopeB = (static_cast<double>(c[2].y) - c[1].y) / (static_cast<double>(c[2].x) - c[1].x);
    const double interceptB = c[1].y - slopeB * c[1].x;
    const double yA = slopeA * x + interceptA;
    const double yB = slopeB * x + interceptB;
    // Either side may have the larger y: 15 lies between yA = 10 and yB = 20 by the first half,
    // and between yA = 20 and yB = 10 by the second.
    return (yA < screenY && screenY <= yB) || (yA >= screenY && yB <= screenY);
}

bool AxisCrossesEdges(CPoint a, CPoint b, const CRect& r, const CRect& bound) {
    // Needs a.x != b.x. For (0, 0) and (10, 5), e is 0.5 and f is 0, so an edge at y = 2 is met at
    // x = 4.
    const double e = (static_cast<double>(a.y) - b.y) / (static_cast<double>(a.x) - b.x);
    const double f = a.y - a.x * e;
    // A horizontal axis gives no number here and meets no horizontal edge.
    const auto crossesHorizontal = [&](int edgeY) {
        const std::optional<int32_t> x = Truncate((edgeY - f) / e);
        return x && *x >= r.left && *x <= r.right && bound.PtInRect({*x, edgeY});
    };
    const auto crossesVertical = [&](int edgeX) {
        const std::optional<int32_t> y = Truncate(f + e * edgeX);
        return y && *y >= r.top && *y <= r.bottom && bound.PtInRect({edgeX, *y});
    };
    return crossesHorizontal(r.top) || crossesHorizontal(r.bottom) || crossesVertical(r.right) ||
           crossesVertical(r.left);
}

bool VerticalAxisCrosses(int x, const CRect& r, const CRect& bound) {
    return x > r.left && x < r.right && (bound.PtInRect({x, r.top}) || bound.PtInRect({x, r.bottom}));
}

CRect SymbolBound(const CPoint* points, int count) {
    int32_t left = points[0].x;
    int32_t right = points[0].x;
    // 64 bits, because the lowest int32_t has no positive counterpart in 32. The first point is
    // read before the loop, so count must be at least 1.
    int64_t least = -int64_t{points[0].y};
    int64_t greatest = least;
    for (int i = 1; i < count; ++i) {
        left = std::min(left, points[i].x);
        right = std::max(right, points[i].x);
        least = std::min(least, std::abs(int64_t{points[i].y}));
        greatest = std::max(greatest, std::abs(int64_t{points[i].y}));
    }
    // For y values -5 and -20 this gives top -5 and bottom -20, which NormalizeRect puts in order.
    CRect bound(left, static_cast<int32_t>(-least), right, static_cast<int32_t>(-greatest));
    bound.NormalizeRect();
    return bound;
}

CPoint RescaleAbsY(CPoint p, int originX, int originY, double factor, int offsetX, int offsetY) {
    return {offsetX + TruncateToInt(factor * (static_cast<double>(p.x) - originX)),
            offsetY + TruncateToInt(factor * std::abs(static_cast<double>(p.y) - originY))};
}

double SupportAngle(CPoint joint, CPoint direction, double theta) {
    const double dx = static_cast<double>(direction.x) - joint.x;
    const double e = static_cast<double>(joint.y) - direction.y;
    const double length = std::hypot(dx, e);
    if (length == 0.0)
        return theta;
    // Straight down gives 0, right a quarter turn, up a half turn and left three quarters.
    theta = e > 0.0 ? kQuarterTurn - std::acos(dx / length) : std::acos(dx / length) + kQuarterTurn;
    // q counts eighth turns, the unit of kEighthTurnSnap: 1.9 snaps to 2, or 90 degrees, while 1.5
    // stays. Both tests use this q, so the first snap cannot influence the second.
    const double q = theta / (kPi * 0.25);
    if (std::abs(std::floor(q) - q) < kEighthTurnSnap)
        theta = std::floor(q) * kPi * 0.25;
    if (std::abs(std::ceil(q) - q) < kEighthTurnSnap)
        theta = std::ceil(q) * kPi * 0.25;
    return theta;
}

void SupportBody(SupportSymbol& symbol, CPoint joint, double theta, int size, double scale) {
    const double radius = size * scale;
    // The 19 points run from theta - 45 to theta + 225 degrees. The feet use the same two angles,
    // so each leg continues a radius through an end of the arc.
    for (int i = -3; i <= 15; ++i)
        symbol[i + 3] = Polar(joint, radius, theta + i * kStep);
    const int legLength = TruncateToInt(30 * scale);
    symbol[19] = Polar(joint, legLength, theta + 3.9269908169850005);
    symbol[20] = Polar(joint, legLength, theta - 0.7853981633970001);
}

namespace {

double PointToRectDistance(double x, double y, const CRect& r) {
    const double dx = std::max({r.left - x, 0.0, x - r.right});
    const double dy = std::max({r.top - y, 0.0, y - r.bottom});
    return std::hypot(dx, dy);
}

double PointToSegmentDistance(double x, double y, CPoint a, CPoint b) {
    const double vx = static_cast<double>(b.x) - a.x;
    const double vy = static_cast<double>(b.y) - a.y;
    const double length2 = vx * vx + vy * vy;
    // t is the nearest position along the segment, clamped to its ends. Coincident ends would
    // divide by zero, so t = 0 measures to a.
    const double t = length2 == 0.0 ? 0.0 : std::clamp(((x - a.x) * vx + (y - a.y) * vy) / length2, 0.0, 1.0);
    return std::hypot(x - (a.x + t * vx), y - (a.y + t * vy));
}

// Liang-Barsky: some part of the segment lies in the rectangle.
bool SegmentMeetsRect(CPoint a, CPoint b, const CRect& r) {
    const double dx = static_cast<double>(b.x) - a.x;
    const double dy = static_cast<double>(b.y) - a.y;
    // A position t along the segment is within border i while p[i] * t <= q[i]. Negative p gives a
    // lower limit for t, positive p an upper one, and zero means parallel to the border. From (-5,
    // 5) to (5, 5) against 0..10, the left border gives enter = 0.5 and leave stays 1, so they
    // meet.
    const double p[] = {-dx, dx, -dy, dy};
    const double q[] = {static_cast<double>(a.x) - r.left, static_cast<double>(r.right) - a.x,
                        static_cast<double>(a.y) - r.top, static_cast<double>(r.bottom) - a.y};
    double enter = 0.0;
    double leave = 1.0;
    for (int i = 0; i < 4; ++i) {
        if (p[i] == 0.0) {
            if (q[i] < 0.0)
                return false;
        } else if (p[i] < 0.0) {
            enter = std::max(enter, q[i] / p[i]);
        } else {
            leave = std::min(leave, q[i] / p[i]);
        }
    }
    return enter <= leave;
}

} // namespace

double SegmentToRectDistance(CPoint a, CPoint b, const CRect& r) {
    if (SegmentMeetsRect(a, b, r))
        return 0.0;
    // Once they are known to be apart, the shortest connection starts at a segment end or a
    // rectangle corner, so these six distances suffice.
    double d = std::min(PointToRectDistance(a.x, a.y, r), PointToRectDistance(b.x, b.y, r));
    for (const CPoint corner :
         {CPoint(r.left, r.top), CPoint(r.right, r.top), CPoint(r.left, r.bottom), CPoint(r.right, r.bottom)})
        d = std::min(d, PointToSegmentDistance(corner.x, corner.y, a, b));
    return d;
}

double RectToRectDistance(const CRect& a, const CRect& b) {
    // Overlap along an axis leaves no positive gap, and 0.0 wins. Gaps of 3 and 4 give a distance
    // of 5.
    const double dx =
        std::max({static_cast<double>(a.left) - b.right, 0.0, static_cast<double>(b.left) - a.right});
    const double dy =
        std::max({static_cast<double>(a.top) - b.bottom, 0.0, static_cast<double>(b.top) - a.bottom});
    return std::hypot(dx, dy);
}

} // namespace ElementGeometry
