/*
 * Turns QPainter calls into SVG text. The painter draws through the engine that paintEngine
 * returns: its shape methods build a QPainterPath and hand it to WriteShape, text goes through
 * drawTextItem, and both append to one string, m_strBody. BeginGroup and EndGroup append their
 * tags to the same string, so output order is call order and groups must be opened and closed in
 * pairs around the drawing they hold. Document puts the header and footer round the body and
 * leaves the body itself unchanged.
 */
#include "platform/SvgDevice.h"

#include <QPaintEngine>
#include <QPainterPath>
#include <QPen>
#include <QTextItem>
#include <cmath>

namespace {

// Coordinates to a hundredth of a pixel, without a negative zero.
QString Num(double v) {
    const double rounded = std::round(v * 100.0) / 100.0;
    // -0.004 rounds to -0.0, which compares equal to 0.0 and so prints as 0. Format 'g' drops
    // trailing zeros: 2.5 stays "2.5".
    return QString::number(rounded == 0.0 ? 0.0 : rounded, 'g', 12);
}

// The leading space lets calls be chained straight after a tag name. Escaping turns quotes,
// ampersands and angle brackets into entities, so a value cannot end the attribute early.
QString Attribute(const char* name, const QString& value) {
    return QLatin1Char(' ') + QLatin1String(name) + QStringLiteral("=\"") + value.toHtmlEscaped() +
           QLatin1Char('"');
}

QString Colour(const QColor& c) {
    return c.name(QColor::HexRgb);
}

// Qt stores a cubic curve as one CurveToElement followed by two CurveToDataElements. The first
// writes "C" and its point, the others a space and theirs, which together give the three points
// that SVG expects after one C. A line from the origin to (10, 5) gives "M0 0L10 5".
QString PathData(const QPainterPath& path) {
    QString d;
    for (int i = 0; i < path.elementCount(); ++i) {
        const QPainterPath::Element e = path.elementAt(i);
        switch (e.type) {
        case QPainterPath::MoveToElement:
            d += QLatin1Char('M');
            break;
        case QPainterPath::LineToElement:
            d += QLatin1Char('L');
            break;
        case QPainterPath::CurveToElement:
            d += QLatin1Char('C');
            break;
        case QPainterPath::CurveToDataElement:
            d += QLatin1Char(' ');
            break;
        }
        d += Num(e.x) + QLatin1Char(' ') + Num(e.y);
    }
    return d;
}

} // namespace

class CSvgDevice::CEngine : public QPaintEngine {
public:
    // The features taken out have no form in this output: WriteShape writes a brush as one plain
    // colour, and the six-number matrix of a text element cannot hold a perspective.
    explicit CEngine(int dotsPerInch)
        : QPaintEngine(AllFeatures & ~(PatternBrush | PerspectiveTransform | LinearGradientFill |
                                       RadialGradientFill | ConicalGradientFill | PorterDuff)),
          m_nDotsPerInch(dotsPerInch) {}

    bool begin(QPaintDevice*) override { return true; }
    bool end() override { return true; }
    Type type() const override { return User; }
    // Nothing is tracked here, because the draw methods read pen, brush and transform from the
    // engine's current state at each call.
    void updateState(const QPaintEngineState&) override {}

    void drawPath(const QPainterPath& path) override { WriteShape(path, true); }

    void drawPolygon(const QPointF* points, int count, PolygonDrawMode mode) override {
        if (count <= 0)
            return;
        // The first point is read before the loop, hence the test for an empty polygon above.
        QPainterPath path(points[0]);
        for (int i = 1; i < count; ++i)
            path.lineTo(points[i]);
        const bool closed = mode != PolylineMode;
        if (closed) {
            path.closeSubpath();
            // QPainterPath starts with the odd-even rule, so the winding modes have to set theirs.
            // A polyline skips this, as it is never filled.
            path.setFillRule(mode == OddEvenMode ? Qt::OddEvenFill : Qt::WindingFill);
        }
        WriteShape(path, closed);
    }

    void drawRects(const QRectF* rects, int count) override {
        for (int i = 0; i < count; ++i) {
            // Each rectangle gets its own path; in a shared one, overlapping rectangles would
            // cancel out under the odd-even rule.
            QPainterPath path;
            path.addRect(rects[i]);
            WriteShape(path, true);
        }
    }

    void drawEllipse(const QRectF& r) override {
        QPainterPath path;
        path.addEllipse(r);
        WriteShape(path, true);
    }

    void drawLines(const QLineF* lines, int count) override {
        for (int i = 0; i < count; ++i) {
            QPainterPath path(lines[i].p1());
            path.lineTo(lines[i].p2());
            // A line has no inside, so the current brush is ignored.
            WriteShape(path, false);
        }
    }

    void drawTextItem(const QPointF& p, const QTextItem& item) override {
        const QFont font = item.font();
        const QTransform t = state->transform();
        QString text = QStringLiteral("<text") + Attribute("x", Num(p.x())) + Attribute("y", Num(p.y()));
        // The position stays untransformed and the matrix goes into an attribute, unlike in
        // WriteShape: the glyphs themselves must turn and scale, not just their starting point.
        if (!t.isIdentity())
            text += Attribute("transform", QStringLiteral("matrix(%1 %2 %3 %4 %5 %6)")
                                               .arg(Num(t.m11()), Num(t.m12()), Num(t.m21()), Num(t.m22()),
                                                    Num(t.dx()), Num(t.dy())));
        // A font sized in points has no positive pixel size and is converted at the device's
        // resolution: 12 points at 96 dots per inch give 12 * 96 / 72 = 16 units.
        const double size =
            font.pixelSize() > 0 ? font.pixelSize() : font.pointSizeF() * m_nDotsPerInch / 72.0;
        text += Attribute("font-family", font.family()) + Attribute("font-size", Num(size)) +
                Attribute("fill", Colour(state->pen().color()));
        if (font.weight() >= QFont::DemiBold)
            text += Attribute("font-weight", QStringLiteral("bold"));
        if (font.italic())
            text += Attribute("font-style", QStringLiteral("italic"));
        if (font.underline())
            text += Attribute("text-decoration", QStringLiteral("underline"));
        m_strBody += text + QLatin1Char('>') + item.text().toHtmlEscaped() + QStringLiteral("</text>\n");
    }

    void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}

    void Append(const QString& text) { m_strBody += text; }
    const QString& Body() const { return m_strBody; }

private:
    // Writes one path element from the current pen and brush. Shapes that would show neither fill
    // nor stroke are left out.
    void WriteShape(const QPainterPath& path, bool fillable) {
        const QPen pen = state->pen();
        const QBrush brush = state->brush();
        const bool fill = fillable && brush.style() != Qt::NoBrush;
        const bool stroke = pen.style() != Qt::NoPen;
        if (!fill && !stroke)
            return;
        // Points are mapped to device pixels here, so the element needs no transform attribute.
        const QPainterPath mapped = state->transform().map(path);
        QString shape = QStringLiteral("<path") + Attribute("d", PathData(mapped));
        if (fill) {
            shape += Attribute("fill", Colour(brush.color()));
            // SVG fills by the nonzero rule unless told otherwise, so only odd-even has to be
            // named.
            if (path.fillRule() == Qt::OddEvenFill)
                shape += Attribute("fill-rule", QStringLiteral("evenodd"));
        } else {
            // Without this attribute SVG would fill the shape black.
            shape += Attribute("fill", QStringLiteral("none"));
        }
        if (stroke) {
            // Qt draws a pen of width 0 as a one-pixel line, while a stroke width of 0 in SVG
            // draws nothing.
            const double width = pen.widthF() > 0.0 ? pen.widthF() : 1.0;
            shape += Attribute("stroke", Colour(pen.color())) + Attribute("stroke-width", Num(width));
            if (pen.style() != Qt::SolidLine) {
                QStringList dashes;
                for (const qreal dash : pen.dashPattern())
                    dashes << Num(dash * width);
                shape += Attribute("stroke-dasharray", dashes.join(QLatin1Char(' ')));
            }
            if (pen.capStyle() == Qt::RoundCap)
                shape += Attribute("stroke-linecap", QStringLiteral("round"));
            if (pen.joinStyle() == Qt::RoundJoin)
                shape += Attribute("stroke-linejoin", QStringLiteral("round"));
        }
        m_strBody += shape + QStringLiteral("/>\n");
    }

    QString m_strBody;
    int m_nDotsPerInch;
};

CSvgDevice::CSvgDevice(QSize size, int dotsPerInch, const QString& title)
    : m_size(size), m_nDotsPerInch(dotsPerInch), m_strTitle(title),
      m_pEngine(std::make_unique<CEngine>(dotsPerInch)) {}

// Defined here, where CEngine is complete; the unique_ptr cannot delete it from the header's
// forward declaration.
CSvgDevice::~CSvgDevice() = default;

QPaintEngine* CSvgDevice::paintEngine() const {
    return m_pEngine.get();
}

void CSvgDevice::BeginGroup(const QString& id, const QString& kind) {
    QString group = QStringLiteral("<g");
    if (!id.isEmpty())
        group += Attribute("id", id);
    // The id is left out when empty, but the class is written in either case.
    m_pEngine->Append(group + Attribute("class", kind) + QStringLiteral(">\n"));
}

void CSvgDevice::EndGroup() {
    m_pEngine->Append(QStringLiteral("</g>\n"));
}

// The size in inches sets the printed scale and the viewBox keeps drawing in pixels: 960 pixels at
// 96 dots per inch give width "10in" over 960 units.
QByteArray CSvgDevice::Document() const {
    const QString inches = QStringLiteral("%1in");
    const QString head =
        QStringLiteral(
            "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<svg xmlns=\"http://www.w3.org/2000/svg\"") +
        Attribute("version", QStringLiteral("1.1")) +
        Attribute("width", inches.arg(Num(static_cast<double>(m_size.width()) / m_nDotsPerInch))) +
        Attribute("height", inches.arg(Num(static_cast<double>(m_size.height()) / m_nDotsPerInch))) +
        Attribute("viewBox", QStringLiteral("0 0 %1 %2").arg(m_size.width()).arg(m_size.height())) +
        QStringLiteral(">\n<title>") + m_strTitle.toHtmlEscaped() + QStringLiteral("</title>\n");
    return (head + m_pEngine->Body() + QStringLiteral("</svg>\n")).toUtf8();
}

int CSvgDevice::metric(PaintDeviceMetric metric) const {
    switch (metric) {
    case PdmWidth:
        return m_size.width();
    case PdmHeight:
        return m_size.height();
    case PdmWidthMM:
        // Millimetres are cut to whole numbers: 100 pixels at 96 dots per inch are 26.46 mm and
        // report 26.
        return static_cast<int>(m_size.width() * 25.4 / m_nDotsPerInch);
    case PdmHeightMM:
        return static_cast<int>(m_size.height() * 25.4 / m_nDotsPerInch);
    case PdmDpiX:
    case PdmDpiY:
    case PdmPhysicalDpiX:
    case PdmPhysicalDpiY:
        return m_nDotsPerInch;
    case PdmDepth:
        return 32;
    case PdmNumColors:
        return 0xffffff;
    case PdmDevicePixelRatio:
        return 1;
    case PdmDevicePixelRatioScaled:
        // The same ratio of 1, in the fixed-point scale that Qt uses for this metric.
        return static_cast<int>(devicePixelRatioFScale());
    }
    return 0;
}
