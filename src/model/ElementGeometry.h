#pragma once

#include "platform/Rect.h"

#include <array>
#include <cstdint>
#include <optional>

// Geometry shared by the element classes, in logical units with y up. Every product is truncated toward
// zero before it is added: the drawings, the hit tests and the rectangles saved in files depend on it.
namespace ElementGeometry {

// The largest distance from the drawing's origin that a position or size read from a file may have. The
// geometry adds a few such values, inflates and negates them; far below the int range, none of it overflows.
constexpr int32_t kLogicalLimit = 1 << 28;
constexpr bool IsWithinLogicalLimit(int64_t v) { return -kLogicalLimit <= v && v <= kLogicalLimit; }

// The half and quarter turns as the drawings use them (not exactly pi and pi/2).
constexpr double kHalfTurn = 3.14159265359;
constexpr double kQuarterTurn = 1.5707963267940002;

// p + (trunc(length * cos(angle)), trunc(length * sin(angle))). A negative length points backwards.
CPoint Polar(CPoint p, double length, double angle);

// Direction from `from` to `to` in (-pi, pi], the two-argument arctangent in y-up coordinates. Two
// coincident points have no direction; `previous` is returned for them.
double Direction(CPoint from, CPoint to, double previous);

// v truncated toward zero, or nothing when v is no number or does not fit an int.
std::optional<int32_t> Truncate(double v);
// v truncated toward zero; 0 for what Truncate refuses (only values from damaged files get there).
int32_t TruncateToInt(double v);

// Corners of a bar, screen oriented (y negated): [0] and [3] on one long side, [1] and [2] on the other.
using BarCorners = std::array<CPoint, 4>;

// The logical point (x, y) lies between the two long sides of the bar. A nearly vertical bar (corners 0
// and 3 within 3 units in x) contains every x between corner 1 and corner 3.
bool BarContains(const BarCorners& corners, int x, int y);

// The axis through a and b (at least 4 units apart in x) crosses an edge of r at a point inside bound.
// Edges are tried top, bottom, right, left.
bool AxisCrossesEdges(CPoint a, CPoint b, const CRect& r, const CRect& bound);

// A nearly vertical axis at x: x lies strictly between r's left and right edges and r's top or bottom
// edge meets it inside bound.
bool VerticalAxisCrosses(int x, const CRect& r, const CRect& bound);

// Bounding rectangle of a symbol drawn below the x axis: x from the least to the greatest, and the
// vertical extent of -y of the first point and |y| of the others, negated back and normalized.
CRect SymbolBound(const CPoint* points, int count);

// Printing scale of a point: x by its signed and y by its absolute distance from the origin.
CPoint RescaleAbsY(CPoint p, int originX, int originY, double factor, int offsetX, int offsetY);

// The shortest distance between the segment from a to b and the normalized rectangle r (its area
// included): 0 when they touch or overlap.
double SegmentToRectDistance(CPoint a, CPoint b, const CRect& r);
// The same between two normalized rectangles.
double RectToRectDistance(const CRect& a, const CRect& b);

// Support symbols (hinge and roller).
constexpr int kSymbolPoints = 25;
using SupportSymbol = std::array<CPoint, kSymbolPoints>;

// Angle of a support symbol whose ground lies toward `direction`: the direction plus a quarter turn,
// snapped to a multiple of 45 degrees when within 8.1 degrees of it; theta unchanged when the two points
// coincide.
double SupportAngle(CPoint joint, CPoint direction, double theta);

// Body of a support symbol: symbol[0..18] the 270-degree arc of radius size * scale round the joint,
// symbol[19] and symbol[20] the feet of the legs. The plate points 21..24 are left to the caller.
void SupportBody(SupportSymbol& symbol, CPoint joint, double theta, int size, double scale);

} // namespace ElementGeometry
