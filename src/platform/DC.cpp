/*
 * Offers a device context in the Windows manner on top of a QPainter. Selected pens, brushes,
 * fonts, colours and modes are only remembered, and reach the painter just before something is
 * drawn. Coordinates arrive in logical units, are rounded to whole device pixels by LPtoDP, and go
 * as a path or polygon through ApplyRop, ApplyPen and ApplyBrush. Between BeginPath and EndPath or
 * a stroke call, the line and shape methods collect into m_path instead of drawing; text and pixel
 * fills are drawn at once.
 */
#include "platform/DC.h"

#include <QFontMetrics>
#include <QPaintDevice>
#include <QPainter>
#include <QPolygonF>
#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>

namespace {
constexpr double kLogicalPerInch = 100.0;
constexpr int kTenthsPerInch = 720;
const QColor kLightGray(192, 192, 192);

// Halves round away from zero, so 2.5 gives 3 and -2.5 gives -3.
int32_t Round(double v) {
    return static_cast<int32_t>(std::lround(v));
}

CRect Normalized(CRect r) {
    r.NormalizeRect();
    return r;
}

CRect FromQRect(const QRect& r) {
    // Adds the width to the left edge because QRect::right() is the last column inside, one less
    // than the exclusive edge that CRect uses.
    return {r.left(), r.top(), r.left() + r.width(), r.top() + r.height()};
}
QRect ToQRect(const CRect& r) {
    return {r.left, r.top, r.Width(), r.Height()};
}

// The parametric angle in degrees, counter-clockwise as seen, of the point where the ray from the box's
// centre toward p meets the ellipse in the box.
double EllipseAngle(const QRectF& box, QPointF p) {
    const QPointF c = box.center();
    // A flat box gets a half-axis of 1, which avoids a division by zero.
    const double a = box.width() > 0 ? box.width() / 2 : 1.0;
    const double b = box.height() > 0 ? box.height() / 2 : 1.0;
    // Scaling each offset by its half-axis turns the ellipse into a circle. In a box 200 wide and
    // 100 high, a point 100 right of and 50 above the centre gives 45 degrees, though the ray
    // itself rises by only about 27. The minus is there because device y grows downward.
    return std::atan2(-(p.y() - c.y()) / b, (p.x() - c.x()) / a) * 180.0 / std::numbers::pi;
}

QPainterPath ArcPath(const QRectF& box, QPointF start, QPointF end) {
    const double from = EllipseAngle(box, start);
    // The added 720 keeps the operand of fmod positive, as the two angles can differ by as much as
    // -360. From 170 to -170 degrees, -340 + 720 = 380 leaves a sweep of 20. Equal angles leave 0,
    // which is drawn as the whole ellipse.
    double sweep = std::fmod(EllipseAngle(box, end) - from + 720.0, 360.0);
    if (sweep == 0.0)
        sweep = 360.0;
    QPainterPath path;
    path.arcMoveTo(box, from);
    path.arcTo(box, from, sweep);
    return path;
}
} // namespace

// The painter is borrowed and must outlive this object. The save here is paired with the restore
// in the destructor, so saves and restores made in between must balance.
CDC::CDC(QPainter* painter, bool printing) : m_pPainter(painter), m_bPrinting(printing) {
    m_pPainter->save();
    if (!m_bPrinting) {
        m_pPainter->setRenderHint(QPainter::Antialiasing, false);
        m_pPainter->setRenderHint(QPainter::TextAntialiasing, false);
        m_pPainter->setRenderHint(QPainter::SmoothPixmapTransform, false);
    }
    const QPaintDevice* device = m_pPainter->device();
    const double ratio = device->devicePixelRatioF();
    m_rcDevice = CRect(0, 0, Round(device->width() / ratio), Round(device->height() / ratio));
    m_rcClipDevice = m_rcDevice;
    // A clip already on the painter is kept as an outer bound, which SetClipDeviceRect can narrow
    // but not exceed.
    if (m_pPainter->hasClipping()) {
        m_rgnPainterClip = m_pPainter->clipRegion();
        m_bPainterClip = true;
        m_rcClipDevice.IntersectRect(m_rcDevice, FromQRect(m_rgnPainterClip.boundingRect()));
    }
    m_font = CLogFont::FromPointSize(12, QStringLiteral("Arial"));
    // Besides the font, this sets m_pWidths, which TextWidth dereferences without a check.
    RealizeFont();
}

CDC::~CDC() {
    m_pPainter->restore();
}

// At 96 pixels per inch a logical unit is 0.96 pixels. The font is realized again because its
// pixel size follows m_dScaleY.
void CDC::SetMapModeLoEnglish(double pixelsPerInchX, double pixelsPerInchY) {
    m_bLoEnglish = true;
    m_dScaleX = pixelsPerInchX / kLogicalPerInch;
    m_dScaleY = pixelsPerInchY / kLogicalPerInch;
    RealizeFont();
}

void CDC::SetMapModeText() {
    m_bLoEnglish = false;
    m_dScaleX = 1.0;
    m_dScaleY = 1.0;
    RealizeFont();
}

CPoint CDC::SetWindowOrg(CPoint org) {
    return std::exchange(m_ptWindowOrg, org);
}
CPoint CDC::SetViewportOrg(CPoint org) {
    return std::exchange(m_ptViewportOrg, org);
}

// In the LoEnglish mode y grows upward: with both origins at 0 and a scale of 0.96, (100, 100)
// maps to (96, -96). The viewport origin is in pixels and is added after scaling and rounding.
CPoint CDC::LPtoDP(CPoint p) const {
    const double dy = m_bLoEnglish ? m_ptWindowOrg.y - p.y : p.y - m_ptWindowOrg.y;
    return {Round((p.x - m_ptWindowOrg.x) * m_dScaleX) + m_ptViewportOrg.x,
            Round(dy * m_dScaleY) + m_ptViewportOrg.y};
}

// Inverts LPtoDP only up to rounding. At a scale below 1, neighbouring logical points can share a
// pixel and come back as the same point.
CPoint CDC::DPtoLP(CPoint p) const {
    const int32_t dy = Round((p.y - m_ptViewportOrg.y) / m_dScaleY);
    return {Round((p.x - m_ptViewportOrg.x) / m_dScaleX) + m_ptWindowOrg.x,
            m_bLoEnglish ? m_ptWindowOrg.y - dy : m_ptWindowOrg.y + dy};
}

// When the mapping flips y, a rectangle with top below bottom in value comes out the other way
// round, so callers that need ordered edges normalize the result.
CRect CDC::LPtoDP(const CRect& r) const {
    return {LPtoDP(r.TopLeft()), LPtoDP(r.BottomRight())};
}
CRect CDC::DPtoLP(const CRect& r) const {
    return {DPtoLP(r.TopLeft()), DPtoLP(r.BottomRight())};
}
// A size has no position, so neither the origins nor the y flip apply.
CSize CDC::LPtoDP(CSize s) const {
    return {Round(s.cx * m_dScaleX), Round(s.cy * m_dScaleY)};
}

double CDC::PixelsPerLogicalY() const {
    return m_dScaleY;
}

QPointF CDC::Map(CPoint p) const {
    const CPoint d = LPtoDP(p);
    return {static_cast<double>(d.x), static_cast<double>(d.y)};
}

QRect CDC::DeviceRect(const CRect& logical) const {
    return ToQRect(Normalized(LPtoDP(logical)));
}

// The box a pen outline runs along, so that a 1-pixel pen covers exactly the device rectangle and leaves
// its right and bottom edge out. Half a pixel in from those edges is where Qt's aliased curves reach the
// last pixel inside without spilling over, for ellipses as for rectangles.
QRectF CDC::MapRect(const CRect& r) const {
    const QRect d = DeviceRect(r);
    // For a rectangle 10 pixels wide the outline box is 9.5 wide; the lower bound of 0 keeps an
    // empty rectangle from getting a negative size.
    return {static_cast<double>(d.x()), static_cast<double>(d.y()), std::max(0.0, d.width() - 0.5),
            std::max(0.0, d.height() - 0.5)};
}

// Replaces the previous clip instead of narrowing it further, apart from the painter's original
// region.
void CDC::SetClipDeviceRect(const CRect& deviceRect) {
    QRegion region(ToQRect(Normalized(deviceRect)));
    if (m_bPainterClip)
        region &= m_rgnPainterClip;
    m_pPainter->setClipRegion(region);
    m_rcClipDevice.SetRectEmpty();
    // Keeps only the bounding box, so with an irregular region RectVisible may report a rectangle
    // that is in fact clipped away, but does not miss a visible one.
    m_rcClipDevice.IntersectRect(m_rcDevice, FromQRect(region.boundingRect()));
}

CRect CDC::GetClipBox() const {
    return Normalized(DPtoLP(m_rcClipDevice));
}

bool CDC::RectVisible(const CRect& logical) const {
    CRect common;
    return common.IntersectRect(Normalized(LPtoDP(Normalized(logical))), m_rcClipDevice);
}

// Like the other setters that return a value, this hands back the previous setting so that the
// caller can put it back afterwards.
int CDC::SetROP2(int rop) {
    return std::exchange(m_nRop, rop);
}

CPen CDC::SelectPen(const CPen& pen) {
    return std::exchange(m_pen, pen);
}

CPen CDC::SelectStockPen(EStockObject stock) {
    Q_ASSERT(stock == BLACK_PEN || stock == NULL_PEN);
    CPen pen;
    pen.null = stock == NULL_PEN;
    return SelectPen(pen);
}

CBrush CDC::SelectBrush(const CBrush& brush) {
    return std::exchange(m_brush, brush);
}

CBrush CDC::SelectStockBrush(EStockObject stock) {
    Q_ASSERT(stock == WHITE_BRUSH || stock == LTGRAY_BRUSH || stock == BLACK_BRUSH || stock == HOLLOW_BRUSH);
    CBrush brush;
    brush.color = stock == LTGRAY_BRUSH  ? kLightGray
                  : stock == BLACK_BRUSH ? QColor(Qt::black)
                                         : QColor(Qt::white);
    brush.hollow = stock == HOLLOW_BRUSH;
    return SelectBrush(brush);
}

CLogFont CDC::SelectFont(const CLogFont& font) {
    CLogFont old = std::exchange(m_font, font);
    RealizeFont();
    return old;
}

// Must run after every change of font or vertical scale, since m_qFont, m_metrics and m_pWidths
// have to describe the same font. Widths are cached per realized font, so selecting an earlier
// font again finds the texts already measured.
void CDC::RealizeFont() {
    m_qFont = m_font.ToQFont(m_dScaleY);
    if (!m_bPrinting)
        m_qFont.setStyleStrategy(QFont::NoAntialias);
    m_metrics = QFontMetrics(m_qFont, m_pPainter->device());
    const auto known = std::find_if(m_TextWidths.begin(), m_TextWidths.end(),
                                    [this](const TextWidths& w) { return w.font == m_qFont; });
    // The pointer is set anew on each call, to the entry found or to the one just added.
    m_pWidths = known != m_TextWidths.end() ? &known->widths
                                            : &m_TextWidths.emplace_back(TextWidths{m_qFont, {}}).widths;
}

int CDC::TextWidth(const QString& text) const {
    const auto known = m_pWidths->constFind(text);
    if (known != m_pWidths->cend())
        return *known;
    const int width = m_metrics.horizontalAdvance(text);
    m_pWidths->insert(text, width);
    return width;
}

// Builds a font without selecting it. For 120 tenths of a point at 96 dpi, 96 * 120 / 720 is 16
// pixels, and at a scale of 0.96 that is 17 logical units, so lfHeight becomes -17. A negative
// height means the character height, not the cell height.
CLogFont CDC::PointFont(int tenthsOfPoint, const QString& face) const {
    const double dpi = m_bLoEnglish ? m_dScaleY * kLogicalPerInch : m_pPainter->device()->logicalDpiY();
    const int32_t pixels = Round(dpi * tenthsOfPoint / kTenthsPerInch);
    CLogFont font;
    font.lfHeight = -std::abs(Round(pixels / m_dScaleY));
    font.SetFaceName(face);
    return font;
}

QColor CDC::SetTextColor(QColor c) {
    return std::exchange(m_textColor, c);
}
QColor CDC::SetBkColor(QColor c) {
    return std::exchange(m_bkColor, c);
}
int CDC::SetBkMode(int mode) {
    return std::exchange(m_nBkMode, mode);
}

// Needed before each drawing, because fills and earlier calls leave their own composition mode on
// the painter. With R2_NOTXORPEN, drawing the same shape twice restores the pixels beneath it;
// when printing, the mode is ignored and shapes are drawn normally.
void CDC::ApplyRop() {
    if (m_bPrinting || m_nRop != R2_NOTXORPEN) {
        m_pPainter->setCompositionMode(QPainter::CompositionMode_SourceOver);
        return;
    }
    // Partly covered pixels would be blended, and blended pixels do not come back when drawn again.
    m_pPainter->setRenderHint(QPainter::Antialiasing, false);
    m_pPainter->setCompositionMode(QPainter::RasterOp_NotSourceXorDestination);
}

void CDC::ApplyPen() {
    if (m_pen.null) {
        m_pPainter->setPen(Qt::NoPen);
        return;
    }
    QPen pen(m_pen.color);
    if (m_pen.width <= 1) {
        // Width 0 is Qt's one-pixel cosmetic pen; styles exist only for it, as wider pens are solid.
        pen.setWidth(0);
        pen.setStyle(m_pen.style == PS_DOT ? Qt::DotLine : Qt::SolidLine);
        pen.setCapStyle(Qt::FlatCap);
        pen.setJoinStyle(Qt::MiterJoin);
    } else {
        // The width goes to the painter unscaled, so it counts in the device pixels to which the
        // points are already mapped.
        pen.setWidth(m_pen.width);
        // Round caps would reach into the gaps between the dashes.
        pen.setCapStyle(m_pen.style == PS_DASH ? Qt::FlatCap : Qt::RoundCap);
        pen.setJoinStyle(Qt::RoundJoin);
    }
    // Comes after both branches so that a dash applies to thin and wide pens alike, whereas a
    // dotted style is kept only for thin ones.
    if (m_pen.style == PS_DASH)
        pen.setStyle(Qt::DashLine);
    m_pPainter->setPen(pen);
}

void CDC::ApplyBrush() {
    m_pPainter->setBrush(m_brush.hollow ? QBrush(Qt::NoBrush) : QBrush(m_brush.color));
}

// An unwanted pen or brush is switched off explicitly, as the painter still holds the one from the
// previous drawing.
void CDC::DrawPath(const QPainterPath& path, bool stroke, bool fill) {
    ApplyRop();
    if (stroke)
        ApplyPen();
    else
        m_pPainter->setPen(Qt::NoPen);
    if (fill)
        ApplyBrush();
    else
        m_pPainter->setBrush(Qt::NoBrush);
    m_pPainter->drawPath(path);
}

// Ignores the selected raster operation, pen and brush; the colour simply replaces what is there
// if it is opaque.
void CDC::CopyFill(const QRect& device, QColor c) {
    m_pPainter->setCompositionMode(QPainter::CompositionMode_SourceOver);
    m_pPainter->fillRect(device, c);
}

// The current point is kept in logical units, so a change of mapping before the next LineTo
// affects where the line starts.
CPoint CDC::MoveTo(CPoint p) {
    if (m_bInPath)
        m_path.moveTo(Map(p));
    return std::exchange(m_ptCurrent, p);
}

void CDC::LineTo(CPoint p) {
    if (m_bInPath) {
        // A path begun without MoveTo starts at the current point left from before BeginPath.
        if (m_path.elementCount() == 0)
            m_path.moveTo(Map(m_ptCurrent));
        m_path.lineTo(Map(p));
    } else {
        QPainterPath line(Map(m_ptCurrent));
        line.lineTo(Map(p));
        DrawPath(line, true, false);
    }
    m_ptCurrent = p;
}

// Draws from its own first point, and neither uses nor moves the current point. Fewer than two
// points draw nothing.
void CDC::Polyline(const CPoint* points, int count) {
    if (count < 2)
        return;
    QPainterPath path(Map(points[0]));
    for (int i = 1; i < count; ++i)
        path.lineTo(Map(points[i]));
    if (m_bInPath)
        m_path.addPath(path);
    else
        DrawPath(path, true, false);
}

void CDC::Polygon(const CPoint* points, int count) {
    if (count < 2)
        return;
    QPolygonF polygon;
    polygon.reserve(count);
    for (int i = 0; i < count; ++i)
        polygon << Map(points[i]);
    if (m_bInPath) {
        m_path.addPolygon(polygon);
        m_path.closeSubpath();
        return;
    }
    // The painter fills and outlines a polygon as it does the closed path of its points, without making one.
    ApplyRop();
    ApplyPen();
    ApplyBrush();
    m_pPainter->drawPolygon(polygon);
}

void CDC::BeginPath() {
    m_path = QPainterPath();
    m_bInPath = true;
}

// Only stops the collecting; the figures stay in m_path until StrokePath or StrokeAndFillPath uses
// them or BeginPath discards them.
void CDC::EndPath() {
    m_bInPath = false;
}

void CDC::StrokeAndFillPath() {
    // Filling closes every figure, and the stroke follows the closed outline.
    QPainterPath closed;
    // Each figure is flattened to a polygon, curves included, and closed separately, so that
    // separate figures are not joined by a line.
    for (const QPolygonF& figure : m_path.toSubpathPolygons()) {
        closed.addPolygon(figure);
        closed.closeSubpath();
    }
    m_bInPath = false;
    m_path = QPainterPath();
    DrawPath(closed, true, true);
}

// Open figures stay open here, unlike in StrokeAndFillPath. The exchange empties m_path, so a
// second call has nothing left to draw.
void CDC::StrokePath() {
    m_bInPath = false;
    DrawPath(std::exchange(m_path, QPainterPath()), true, false);
}

// The arc runs counter-clockwise as seen, from start to end. The two points only give directions
// from the centre and need not lie on the ellipse.
void CDC::Arc(const CRect& box, CPoint start, CPoint end) {
    const QPainterPath arc = ArcPath(MapRect(box), Map(start), Map(end));
    if (m_bInPath)
        m_path.addPath(arc);
    else
        DrawPath(arc, true, false);
}

void CDC::Ellipse(const CRect& box) {
    QPainterPath path;
    path.addEllipse(MapRect(box));
    if (m_bInPath)
        m_path.addPath(path);
    else
        DrawPath(path, true, true);
}

void CDC::Rectangle(const CRect& r) {
    QPainterPath path;
    path.addRect(MapRect(r));
    if (m_bInPath)
        m_path.addPath(path);
    else
        DrawPath(path, true, true);
}

void CDC::FillSolidRect(const CRect& r, QColor c) {
    CopyFill(DeviceRect(r), c);
}

// Colours one device pixel whatever the scale.
void CDC::SetPixel(CPoint p, QColor c) {
    const CPoint d = LPtoDP(p);
    CopyFill(QRect(d.x, d.y, 1, 1), c);
}

// One pixel each, in one call to the painter: a grid has tens of thousands of them.
void CDC::SetPixels(const std::vector<CPoint>& points, QColor c) {
    QPolygon device;
    device.reserve(static_cast<qsizetype>(points.size()));
    for (const CPoint p : points) {
        const CPoint d = LPtoDP(p);
        device << QPoint(d.x, d.y);
    }
    m_pPainter->setCompositionMode(QPainter::CompositionMode_SourceOver);
    // Width 0 is the one-pixel cosmetic pen. It stays on the painter afterwards, which does no
    // harm to later shapes because they set their own pen first.
    m_pPainter->setPen(QPen(c, 0));
    m_pPainter->drawPoints(device);
}

// The point is the top left corner of the text, whereas the painter wants the baseline, hence the
// added ascent. In OPAQUE mode the background box is filled first, under the same raster operation
// as the text.
void CDC::TextOut(CPoint p, const QString& text) {
    const CPoint d = LPtoDP(p);
    ApplyRop();
    if (m_nBkMode == OPAQUE)
        m_pPainter->fillRect(QRect(d.x, d.y, TextWidth(text), m_metrics.height()), m_bkColor);
    m_pPainter->setFont(m_qFont);
    m_pPainter->setPen(m_textColor);
    m_pPainter->drawText(QPoint(d.x, d.y + m_metrics.ascent()), text);
}

void CDC::TextOutTurned(CPoint p, const QString& text, double degrees) {
    if (degrees == 0.0) {
        TextOut(p, text);
        return;
    }
    const QFontMetrics metrics(m_qFont, m_pPainter->device());
    const CPoint d = LPtoDP(p);
    ApplyRop();
    // The saved state confines the shift and rotation to this text; otherwise they would also move
    // what is drawn next.
    m_pPainter->save();
    m_pPainter->translate(d.x, d.y);
    // A positive angle turns the text counter-clockwise about its top left corner; the sign is
    // reversed because the painter's rotation is clockwise.
    m_pPainter->rotate(-degrees);
    if (m_nBkMode == OPAQUE)
        m_pPainter->fillRect(QRect(0, 0, metrics.horizontalAdvance(text), metrics.height()), m_bkColor);
    m_pPainter->setFont(m_qFont);
    m_pPainter->setPen(m_textColor);
    m_pPainter->drawText(QPoint(0, metrics.ascent()), text);
    m_pPainter->restore();
}

// Measures in pixels with the realized font and converts back to logical units, so a width of 48
// pixels at a scale of 0.96 gives 50. The height is that of the font, even for an empty text.
CSize CDC::GetTextExtent(const QString& text) const {
    return {Round(TextWidth(text) / m_dScaleX), Round(m_metrics.height() / m_dScaleY)};
}
