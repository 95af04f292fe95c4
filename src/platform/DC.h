#pragma once

#include "platform/LogFont.h"
#include "platform/Rect.h"

#include <QColor>
#include <QHash>
#include <QFont>
#include <QFontMetrics>
#include <QPainterPath>
#include <QRegion>
#include <QString>
#include <QTransform>
#include <deque>
#include <vector>

class QPainter;
class QPaintDevice;

// Raster operations of the pen: copy, and not-xor that draws a mark and removes it when drawn again.
enum ERasterOp { R2_NOTXORPEN = 10, R2_COPYPEN = 13 };
enum EStockObject { BLACK_PEN, NULL_PEN, WHITE_BRUSH, LTGRAY_BRUSH, BLACK_BRUSH, HOLLOW_BRUSH };
enum EPenStyle { PS_SOLID = 0, PS_DASH = 1, PS_DOT = 2 };
enum EBkMode { TRANSPARENT = 1, OPAQUE = 2 };

struct CPen {
    EPenStyle style = PS_SOLID;
    int width = 1; // device pixels; 0 and 1 are one pixel wide, and only these may be dotted
    QColor color = Qt::black;
    bool null = false;
    bool operator==(const CPen&) const = default;
};

struct CBrush {
    QColor color = Qt::white;
    bool hollow = false;
    bool operator==(const CBrush&) const = default;
};

// A device context on a QPainter. In MM_LOENGLISH one logical unit is 0.01 inch and y points up:
//   device.x = (x - windowOrg.x) * pixelsPerInchX / 100 + viewportOrg.x
//   device.y = (windowOrg.y - y) * pixelsPerInchY / 100 + viewportOrg.y
// Without a mapping (the default) logical units are device pixels, y down. Device coordinates are those of
// the painter, which should carry no world transform of its own. On raster targets nothing is antialiased,
// so not-xor marks drawn twice leave every pixel as it was.
class CDC {
public:
    // printing marks a printer or PDF context: copy mode only, no back buffer.
    // The painter's state, including a clip it already has, is kept and given back by the destructor.
    explicit CDC(QPainter* painter, bool printing = false);
    virtual ~CDC();
    CDC(const CDC&) = delete;
    CDC& operator=(const CDC&) = delete;

    QPainter* Painter() const { return m_pPainter; }
    bool IsPrinting() const { return m_bPrinting; }

    // Mapping.
    void SetMapModeLoEnglish(double pixelsPerInchX, double pixelsPerInchY);
    void SetMapModeText();
    bool IsLoEnglish() const { return m_bLoEnglish; }
    CPoint SetWindowOrg(CPoint org);
    CPoint SetViewportOrg(CPoint org);
    CPoint GetWindowOrg() const { return m_ptWindowOrg; }
    CPoint GetViewportOrg() const { return m_ptViewportOrg; }
    CPoint LPtoDP(CPoint p) const;
    CPoint DPtoLP(CPoint p) const;
    CRect LPtoDP(const CRect& r) const; // not normalized
    CRect DPtoLP(const CRect& r) const;
    CSize LPtoDP(CSize s) const; // magnitudes
    double PixelsPerLogicalY() const;

    // Clipping: the logical rectangle that can be drawn on (normalized), and whether a logical rectangle
    // shows in it. A device clip is laid over the clip the painter came with, replacing an earlier one.
    void SetClipDeviceRect(const CRect& deviceRect);
    CRect GetClipBox() const;
    bool RectVisible(const CRect& logical) const;

    // State.
    int SetROP2(int rop);
    int GetROP2() const { return m_nRop; }
    CPen SelectPen(const CPen& pen);
    CPen SelectStockPen(EStockObject stock);
    CBrush SelectBrush(const CBrush& brush);
    CBrush SelectStockBrush(EStockObject stock);
    CLogFont SelectFont(const CLogFont& font);
    const CLogFont& GetFont() const { return m_font; }
    // A font of tenthsOfPoint / 10 points for this device, its height in the current logical units.
    CLogFont PointFont(int tenthsOfPoint, const QString& face) const;
    QColor SetTextColor(QColor c);
    QColor GetTextColor() const { return m_textColor; }
    QColor SetBkColor(QColor c);
    QColor GetBkColor() const { return m_bkColor; }
    int SetBkMode(int mode);
    int GetBkMode() const { return m_nBkMode; }

    // Drawing, all in logical coordinates. Between BeginPath and EndPath the lines, polylines, polygons,
    // rectangles, ellipses and arcs go into the path instead of onto the device. Polyline, Polygon and Arc
    // neither use nor move the current position. Rectangle and Ellipse leave out the right and bottom edge
    // of their box. FillSolidRect, SetPixel and SetPixels paint in copy mode whatever the raster operation;
    // text and its opaque background follow it.
    CPoint MoveTo(CPoint p);
    void LineTo(CPoint p);
    void Polyline(const CPoint* points, int count);
    void Polygon(const CPoint* points, int count);
    void BeginPath();
    void EndPath();
    void StrokeAndFillPath();
    void StrokePath();
    // An elliptic arc counter-clockwise from the ray toward start to the ray toward end; equal points give
    // the whole ellipse.
    void Arc(const CRect& box, CPoint start, CPoint end);
    void Ellipse(const CRect& box);
    void Rectangle(const CRect& r);
    void FillSolidRect(const CRect& r, QColor c);
    void SetPixel(CPoint p, QColor c);
    void SetPixels(const std::vector<CPoint>& points, QColor c);
    // Virtual so that a test context can record what is written where.
    virtual void TextOut(CPoint p, const QString& text);
    CSize GetTextExtent(const QString& text) const;
    // Text turned counter-clockwise by degrees about p, its top-left corner before the turn; at 0 degrees it
    // is TextOut itself.
    void TextOutTurned(CPoint p, const QString& text, double degrees);

private:
    QPointF Map(CPoint p) const;
    QRectF MapRect(const CRect& r) const;
    QRect DeviceRect(const CRect& logical) const;
    void ApplyPen();
    void ApplyBrush();
    void ApplyRop();
    void RealizeFont();
    void CopyFill(const QRect& device, QColor c);
    int TextWidth(const QString& text) const;
    void DrawPath(const QPainterPath& path, bool stroke, bool fill);

    QPainter* m_pPainter;
    bool m_bPrinting;
    bool m_bLoEnglish = false;
    double m_dScaleX = 1.0;
    double m_dScaleY = 1.0;
    CPoint m_ptWindowOrg;
    CPoint m_ptViewportOrg;
    CRect m_rcDevice;
    CRect m_rcClipDevice;
    QRegion m_rgnPainterClip;
    bool m_bPainterClip = false;
    int m_nRop = R2_COPYPEN;
    CPen m_pen;
    CBrush m_brush;
    CLogFont m_font;
    QFont m_qFont;
    // The selected font's metrics on the device, made once per font: measuring is the hot part of laying
    // out long texts.
    QFontMetrics m_metrics{QFont()};
    // The device widths of the texts measured with each font realized so far: a report measures every text
    // to lay out its pages and again to print it on its background.
    struct TextWidths {
        QFont font;
        QHash<QString, int> widths;
    };
    std::deque<TextWidths> m_TextWidths;
    QHash<QString, int>* m_pWidths = nullptr;
    QColor m_textColor = Qt::black;
    QColor m_bkColor = Qt::white;
    int m_nBkMode = OPAQUE;
    CPoint m_ptCurrent;
    bool m_bInPath = false;
    QPainterPath m_path;
};
