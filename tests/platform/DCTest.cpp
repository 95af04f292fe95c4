#include "platform/DC.h"

#include <QImage>
#include <QPainter>
#include <functional>
#include <gtest/gtest.h>
#include <vector>

namespace {
const QRgb kWhite = qRgb(255, 255, 255);
const QRgb kBlack = qRgb(0, 0, 0);

QImage Blank(int w, int h, QRgb fill = kWhite, QImage::Format format = QImage::Format_RGB32) {
    QImage image(w, h, format);
    image.fill(fill);
    return image;
}

// A background where every pixel differs from its neighbours, so an inverting mark touches many values.
QImage Speckled(int w, int h, QImage::Format format) {
    QImage image(w, h, format);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x)
            image.setPixel(x, y, qRgb((x * 37 + y * 11) % 256, (x * 5 + y * 71) % 256, (x * y * 13) % 256));
    }
    return image;
}

// Draws through a fresh context, as the view does for every immediate drawing. At 100 dpi one logical
// unit is one pixel, so pixel positions can be read off the logical coordinates (y negated).
void Draw(QImage& image, const std::function<void(CDC&)>& draw, double dpi = 100.0, bool printing = false) {
    QPainter painter(&image);
    CDC dc(&painter, printing);
    dc.SetMapModeLoEnglish(dpi, dpi);
    draw(dc);
}

int CountPixels(const QImage& image, QRgb colour, const QRect& area) {
    int n = 0;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x)
            n += image.pixel(x, y) == colour ? 1 : 0;
    }
    return n;
}

QRect InkBox(const QImage& image, QRgb background) {
    QRect box;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (image.pixel(x, y) != background)
                box |= QRect(x, y, 1, 1);
        }
    }
    return box;
}
} // namespace

TEST(DC, LoEnglishMapsPointsWithBothOrigins) {
    struct Case {
        double dpi;
        CPoint windowOrg, viewportOrg, device;
    };
    // Logical (100, -200): 1 and 2 inches from the origin, right and down.
    const Case cases[] = {
        {96, {0, 0}, {0, 0}, {96, 192}},
        {120, {0, 0}, {0, 0}, {120, 240}},
        // (100 - 10) * 0.96 = 86.4 -> 86, + 5; (-20 - -200) * 0.96 = 172.8 -> 173, + 7.
        {96, {10, -20}, {5, 7}, {91, 180}},
        // A view scrolled by 50 and 30 pixels.
        {96, {0, 0}, {-50, -30}, {46, 162}},
    };
    QImage image = Blank(10, 10);
    QPainter painter(&image);
    for (const Case& c : cases) {
        CDC dc(&painter);
        dc.SetMapModeLoEnglish(c.dpi, c.dpi);
        dc.SetWindowOrg(c.windowOrg);
        dc.SetViewportOrg(c.viewportOrg);
        EXPECT_TRUE(dc.IsLoEnglish());
        EXPECT_EQ(dc.LPtoDP(CPoint(100, -200)), c.device) << c.dpi << " dpi";
        EXPECT_EQ(dc.DPtoLP(c.device), CPoint(100, -200)) << c.dpi << " dpi";
    }
}

TEST(DC, RectanglesAndSizesConvertCornerByCorner) {
    QImage image = Blank(10, 10);
    QPainter painter(&image);
    CDC dc(&painter);
    dc.SetMapModeLoEnglish(96, 96);
    // y flips, so a normalized logical rectangle comes out upside down and is left so.
    EXPECT_EQ(dc.LPtoDP(CRect(0, -200, 100, 0)), CRect(0, 192, 96, 0));
    EXPECT_EQ(dc.DPtoLP(CRect(0, 0, 96, 192)), CRect(0, 0, 100, -200));
    // Sizes scale by magnitude and keep their sign: 25 * 0.96 = 24, 20 * 0.96 = 19.2.
    EXPECT_EQ(dc.LPtoDP(CSize(-25, 20)), CSize(-24, 19));
    EXPECT_DOUBLE_EQ(dc.PixelsPerLogicalY(), 0.96);

    // Without a mapping logical units are pixels with y down; the origins still shift.
    dc.SetMapModeText();
    dc.SetWindowOrg({10, 20});
    dc.SetViewportOrg({5, 7});
    EXPECT_FALSE(dc.IsLoEnglish());
    EXPECT_EQ(dc.LPtoDP(CPoint(100, -200)), CPoint(95, -213));
    EXPECT_EQ(dc.DPtoLP(CPoint(95, -213)), CPoint(100, -200));
}

TEST(DC, NotXorDrawnTwiceRestoresEveryPixel) {
    const CPoint zigzag[] = {{10, -10}, {60, -80}, {90, -15}, {30, -50}, {100, -100}};
    const CPoint triangle[] = {{15, -100}, {100, -20}, {105, -105}};
    struct Primitive {
        const char* name;
        std::function<void(CDC&)> draw;
    };
    const std::vector<Primitive> primitives = {
        {"line",
         [](CDC& dc) {
             dc.MoveTo({5, -5});
             dc.LineTo({110, -70});
             dc.LineTo({20, -110});
         }},
        {"polyline", [&](CDC& dc) { dc.Polyline(zigzag, 5); }},
        {"polygon", [&](CDC& dc) { dc.Polygon(zigzag, 5); }},
        {"stroked and filled path",
         [&](CDC& dc) {
             dc.SelectBrush({QColor(175, 175, 255), false});
             dc.BeginPath();
             dc.MoveTo(zigzag[0]);
             dc.Polyline(zigzag, 5);
             dc.EndPath();
             dc.StrokeAndFillPath();
         }},
        {"stroked path",
         [&](CDC& dc) {
             dc.BeginPath();
             dc.MoveTo(triangle[0]);
             dc.LineTo(triangle[1]);
             dc.LineTo(triangle[2]);
             dc.EndPath();
             dc.StrokePath();
         }},
        {"arc",
         [](CDC& dc) {
             dc.Arc(CRect(10, -10, 110, -80), {110, -45}, {10, -80});
         }},
        {"whole ellipse as arc",
         [](CDC& dc) {
             dc.Arc(CRect(20, -20, 24, -24), {22, -20}, {22, -20});
         }},
        {"ellipse",
         [](CDC& dc) {
             dc.SelectStockBrush(LTGRAY_BRUSH);
             dc.Ellipse(CRect(10, -30, 100, -90));
         }},
        {"rectangle",
         [](CDC& dc) {
             dc.SelectBrush({QColor(200, 255, 200), false});
             dc.Rectangle(CRect(12, -12, 95, -70));
         }},
        {"hollow rectangle with a dotted pen",
         [](CDC& dc) {
             dc.SelectPen({PS_DOT, 1, Qt::black, false});
             dc.SelectStockBrush(HOLLOW_BRUSH);
             dc.Rectangle(CRect(12, -12, 95, -70));
         }},
        {"wide red line",
         [](CDC& dc) {
             dc.SelectPen({PS_SOLID, 4, QColor(255, 0, 0), false});
             dc.MoveTo({10, -100});
             dc.LineTo({100, -30});
         }},
        {"transparent text",
         [](CDC& dc) {
             dc.SetBkMode(TRANSPARENT);
             dc.SelectFont(CLogFont::FromPointSize(20, QStringLiteral("Arial")));
             dc.TextOut({5, -40}, QStringLiteral("Joint AB"));
         }},
        {"opaque text",
         [](CDC& dc) {
             dc.SetBkColor(QColor(250, 250, 90));
             dc.TextOut({5, -40}, QStringLiteral("Wg"));
         }},
    };
    for (const QImage::Format format : {QImage::Format_RGB32, QImage::Format_ARGB32_Premultiplied}) {
        const QImage original = Speckled(120, 120, format);
        for (const Primitive& primitive : primitives) {
            QImage image = original;
            const auto drawNotXor = [&](CDC& dc) {
                dc.SetROP2(R2_NOTXORPEN);
                primitive.draw(dc);
            };
            Draw(image, drawNotXor);
            EXPECT_NE(image, original) << primitive.name << " drew nothing";
            Draw(image, drawNotXor);
            EXPECT_EQ(image, original) << primitive.name << " in format " << format;
        }
    }
}

TEST(DC, NotXorInvertsUnderABlackPen) {
    // Not-xor with black turns white into black and black into white; a plain xor would leave white alone.
    QImage image = Blank(40, 20);
    for (int y = 0; y < 20; ++y) {
        for (int x = 20; x < 40; ++x)
            image.setPixel(x, y, kBlack);
    }
    Draw(image, [](CDC& dc) {
        EXPECT_EQ(dc.SetROP2(R2_NOTXORPEN), R2_COPYPEN);
        dc.MoveTo({0, -10});
        dc.LineTo({40, -10});
    });
    EXPECT_EQ(image.pixel(5, 10), kBlack);
    EXPECT_EQ(image.pixel(30, 10), kWhite);
    EXPECT_EQ(image.pixel(5, 11), kWhite);
}

TEST(DC, RasterOutputHasNoBlendedPixels) {
    QImage image = Blank(120, 60);
    QPainter painter(&image);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
    {
        CDC dc(&painter);
        dc.SetMapModeLoEnglish(96, 96);
        dc.SelectStockBrush(BLACK_BRUSH);
        dc.Ellipse(CRect(5, -5, 50, -40));
        dc.MoveTo({60, -5});
        dc.LineTo({115, -50});
        dc.SelectFont(CLogFont::FromPointSize(14, QStringLiteral("Arial")));
        dc.TextOut({60, -10}, QStringLiteral("Aw"));
    }
    painter.end();
    EXPECT_EQ(CountPixels(image, kBlack, image.rect()) + CountPixels(image, kWhite, image.rect()), 120 * 60);
    EXPECT_GT(CountPixels(image, kBlack, image.rect()), 0);
}

TEST(DC, CopyModeFillsShapesInsideTheirBoxes) {
    const QRgb blue = qRgb(175, 175, 255);
    QImage image = Blank(60, 60);
    Draw(image, [](CDC& dc) {
        dc.SelectBrush({QColor(175, 175, 255), false});
        dc.Rectangle(CRect(10, -10, 20, -20));
    });
    // The pen runs along the left and top edge and one pixel inside the right and bottom one.
    EXPECT_EQ(image.pixel(10, 15), kBlack);
    EXPECT_EQ(image.pixel(19, 15), kBlack);
    EXPECT_EQ(image.pixel(15, 10), kBlack);
    EXPECT_EQ(image.pixel(15, 19), kBlack);
    EXPECT_EQ(CountPixels(image, blue, QRect(11, 11, 8, 8)), 64);
    EXPECT_EQ(image.pixel(20, 15), kWhite);
    EXPECT_EQ(image.pixel(15, 20), kWhite);

    // A path filled from an open polyline is closed first: the side from the last point back to the first
    // is stroked too.
    image = Blank(60, 60);
    const CPoint open[] = {{10, -10}, {50, -10}, {50, -50}};
    Draw(image, [&](CDC& dc) {
        dc.SelectStockBrush(LTGRAY_BRUSH);
        dc.BeginPath();
        dc.MoveTo(open[0]);
        dc.Polyline(open, 3);
        dc.EndPath();
        dc.StrokeAndFillPath();
    });
    EXPECT_EQ(image.pixel(45, 20), qRgb(192, 192, 192));
    EXPECT_EQ(image.pixel(30, 30), kBlack);
    EXPECT_EQ(image.pixel(20, 40), kWhite);

    // Hollow and black stock brushes; the ellipse stays inside its box.
    image = Blank(60, 60);
    Draw(image, [](CDC& dc) {
        dc.SelectStockBrush(HOLLOW_BRUSH);
        dc.Rectangle(CRect(5, -5, 25, -25));
        dc.SelectStockBrush(BLACK_BRUSH);
        dc.Ellipse(CRect(30, -30, 50, -50));
    });
    EXPECT_EQ(image.pixel(15, 15), kWhite);
    EXPECT_EQ(image.pixel(40, 40), kBlack);
    EXPECT_EQ(image.pixel(30, 30), kWhite);
    EXPECT_EQ(InkBox(image.copy(28, 28, 30, 30), kWhite), QRect(2, 2, 20, 20));
}

TEST(DC, FillSolidRectAndSetPixelIgnoreTheRasterOperation) {
    QImage image = Blank(200, 200, kBlack);
    Draw(
        image,
        [](CDC& dc) {
            dc.SetROP2(R2_NOTXORPEN);
            dc.SetViewportOrg({-50, -30});
            // (10, -10)..(30, -30) at 0.96 pixels per unit, shifted by the viewport origin.
            dc.FillSolidRect(CRect(10, -10, 30, -30), QColor(Qt::white));
            // (100, -200) lands on (96 - 50, 192 - 30).
            dc.SetPixel({100, -200}, QColor(Qt::white));
            dc.SetPixel({100, -100}, QColor(Qt::black));
        },
        96.0);
    EXPECT_EQ(InkBox(image.copy(0, 0, 40, 20), kBlack), QRect());
    EXPECT_EQ(CountPixels(image, kWhite, image.rect()), 1);
    EXPECT_EQ(image.pixel(46, 162), kWhite);

    image = Blank(60, 60, kBlack);
    Draw(image, [](CDC& dc) {
        dc.SetROP2(R2_NOTXORPEN);
        dc.FillSolidRect(CRect(10, -10, 30, -40), QColor(Qt::white));
    });
    EXPECT_EQ(InkBox(image, kBlack), QRect(10, 10, 20, 30));
}

TEST(DC, ClipBoxAndVisibleRectangles) {
    QImage image = Blank(200, 100);
    QPainter painter(&image);
    {
        CDC dc(&painter);
        dc.SetMapModeLoEnglish(100, 100);
        EXPECT_EQ(dc.GetClipBox(), CRect(0, -100, 200, 0));
        dc.SetClipDeviceRect(CRect(150, 80, 50, 20));
        EXPECT_EQ(dc.GetClipBox(), CRect(50, -80, 150, -20));
        struct Case {
            CRect logical;
            bool visible;
        };
        const Case cases[] = {
            {{0, 0, 10, -10}, false},      // above and left of the clip
            {{140, -30, 160, -40}, true},  // overlaps its right edge, not normalized
            {{150, -30, 160, -40}, false}, // touches the right edge only
            {{60, -19, 70, -21}, true},    // one pixel row inside the top
            {{60, -30, 60, -40}, false},   // no width
        };
        for (const Case& c : cases)
            EXPECT_EQ(dc.RectVisible(c.logical), c.visible) << c.logical.left << "," << c.logical.top;

        dc.FillSolidRect(CRect(0, 0, 200, -100), QColor(Qt::black));
        EXPECT_EQ(InkBox(image, kWhite), QRect(50, 20, 100, 60));

        // At 96 dpi with the origins the box is the device clip mapped back.
        dc.SetMapModeLoEnglish(96, 96);
        dc.SetViewportOrg({-50, -30});
        EXPECT_EQ(dc.GetClipBox(), CRect(104, -115, 208, -52));
    }
    EXPECT_FALSE(painter.hasClipping());

    // A clip the painter already has stays in force under a device clip.
    painter.setClipRect(QRect(0, 0, 100, 100));
    image.fill(kWhite);
    {
        CDC dc(&painter);
        EXPECT_EQ(dc.GetClipBox(), CRect(0, 0, 100, 100));
        dc.SetClipDeviceRect(CRect(50, 20, 150, 80));
        EXPECT_EQ(dc.GetClipBox(), CRect(50, 20, 100, 80));
        EXPECT_FALSE(dc.RectVisible(CRect(120, 30, 130, 40)));
        dc.FillSolidRect(CRect(0, 0, 200, 100), QColor(Qt::black));
    }
    painter.end();
    EXPECT_EQ(InkBox(image, kWhite), QRect(50, 20, 50, 60));
}

TEST(DC, ArcRunsCounterClockwiseAndMeetsTheRays) {
    // Box 200 x 100 pixels; from the ray at 45 degrees up-right to the ray at 135 degrees up-left. On this
    // ellipse the ray toward (150, 0) meets the curve 45 pixels right of the centre.
    QImage image = Blank(220, 120);
    Draw(image, [](CDC& dc) { dc.Arc(CRect(0, 0, 200, -100), {150, 0}, {50, 0}); });
    const QRect ink = InkBox(image, kWhite);
    EXPECT_NEAR(ink.left(), 99.5 - 45, 2);
    EXPECT_NEAR(ink.right(), 99.5 + 45, 2);
    EXPECT_EQ(ink.top(), 0);
    EXPECT_LT(ink.bottom(), 10);

    // Equal points draw the whole ellipse.
    image = Blank(220, 120);
    Draw(image, [](CDC& dc) { dc.Arc(CRect(0, 0, 200, -100), {150, 0}, {150, 0}); });
    EXPECT_EQ(InkBox(image, kWhite), QRect(0, 0, 200, 100));
}

TEST(DC, CurrentPositionFollowsMoveToAndLineToOnly) {
    QImage image = Blank(50, 50);
    QPainter painter(&image);
    CDC dc(&painter);
    EXPECT_EQ(dc.MoveTo({3, 4}), CPoint(0, 0));
    dc.LineTo({10, 4});
    const CPoint points[] = {{20, 20}, {30, 30}};
    dc.Polyline(points, 2);
    dc.Arc(CRect(0, 0, 10, 10), {10, 5}, {10, 5});
    EXPECT_EQ(dc.MoveTo({0, 0}), CPoint(10, 4));
}

TEST(DC, TextStandsUprightWithItsTopLeftAtThePoint) {
    QImage image = Blank(120, 60);
    CSize extent;
    Draw(image, [&](CDC& dc) {
        dc.SetBkMode(TRANSPARENT);
        dc.SetTextColor(QColor(0, 0, 255));
        dc.SelectFont(CLogFont::FromPointSize(24, QStringLiteral("Arial")));
        dc.TextOut({10, -10}, QStringLiteral("T"));
        extent = dc.GetTextExtent(QStringLiteral("T"));
    });
    const QRect ink = InkBox(image, kWhite);
    ASSERT_FALSE(ink.isEmpty());
    EXPECT_TRUE(QRect(10, 10, extent.cx, extent.cy).contains(ink));
    EXPECT_EQ(image.pixel(ink.center()), qRgb(0, 0, 255));
    // The bar of the T is at its top: the upper rows carry more ink than the lower ones.
    const int barRow = ink.top() + 1;
    EXPECT_GT(CountPixels(image, qRgb(0, 0, 255), QRect(ink.left(), barRow, ink.width(), 1)),
              CountPixels(image, qRgb(0, 0, 255), QRect(ink.left(), ink.bottom() - 1, ink.width(), 1)));

    // An opaque background fills the whole text cell, a transparent one leaves it.
    for (const int mode : {OPAQUE, TRANSPARENT}) {
        image = Blank(120, 60);
        Draw(image, [&](CDC& dc) {
            dc.SetBkMode(mode);
            dc.SetBkColor(QColor(255, 0, 0));
            dc.TextOut({10, -10}, QStringLiteral("."));
            extent = dc.GetTextExtent(QStringLiteral("."));
        });
        EXPECT_EQ(image.pixel(10, 10), mode == OPAQUE ? qRgb(255, 0, 0) : kWhite);
        EXPECT_EQ(image.pixel(10 + extent.cx - 1, 10 + extent.cy - 1) == qRgb(255, 0, 0), mode == OPAQUE);
        EXPECT_EQ(image.pixel(10 + extent.cx, 10), kWhite);
    }
}

TEST(DC, TextExtentFollowsTheFontHeight) {
    QImage image = Blank(10, 10);
    QPainter painter(&image);
    CDC dc(&painter);
    dc.SetMapModeLoEnglish(96, 96);
    CLogFont font = CLogFont::FromPointSize(12, QStringLiteral("Arial"));
    dc.SelectFont(font);
    const CSize small = dc.GetTextExtent(QStringLiteral("ABCDE"));
    // A negative height is the character height; the cell adds the leading above and below.
    EXPECT_GE(small.cy, 16);
    EXPECT_LE(small.cy, 21);
    EXPECT_GT(small.cx, 3 * 16);

    font.lfHeight = -32;
    dc.SelectFont(font);
    const CSize large = dc.GetTextExtent(QStringLiteral("ABCDE"));
    EXPECT_NEAR(large.cy, 2 * small.cy, 2);
    EXPECT_NEAR(large.cx, 2 * small.cx, 4);

    // A width other than zero sets the average character width.
    font.lfHeight = -16;
    font.lfWidth = 20;
    dc.SelectFont(font);
    EXPECT_GT(dc.GetTextExtent(QStringLiteral("ABCDE")).cx, 2 * small.cx);
    font.lfWidth = 3;
    dc.SelectFont(font);
    EXPECT_LT(dc.GetTextExtent(QStringLiteral("ABCDE")).cx, small.cx * 2 / 3);
    font.lfWidth = 0;

    // A positive height is the cell height itself.
    font.lfHeight = 40;
    dc.SelectFont(font);
    EXPECT_NEAR(dc.GetTextExtent(QStringLiteral("ABCDE")).cy, 40, 1);
    EXPECT_EQ(dc.GetTextExtent(QString()).cx, 0);
    EXPECT_EQ(dc.GetFont(), font);
}

TEST(DC, PointFontsAreSizedForTheDevice) {
    QImage image = Blank(10, 10);
    QPainter painter(&image);
    CDC dc(&painter);
    // Without a mapping the image's 96 dpi count: 12 points are 16 pixels.
    EXPECT_EQ(dc.PointFont(120, QStringLiteral("Arial")),
              CLogFont::FromPointSize(12, QStringLiteral("Arial")));
    struct Case {
        double dpi;
        int tenths;
        int32_t height;
    };
    // 600 dpi: 10 pt = 83.3 -> 83 pixels = 13.8 -> 14 units; 12.5 pt = 104.2 -> 104 = 17.3 -> 17.
    // 96 dpi: 10 pt = 13.3 -> 13 pixels = 13.5 -> 14 units.
    const Case cases[] = {{600, 100, -14}, {600, 125, -17}, {96, 100, -14}};
    for (const Case& c : cases) {
        dc.SetMapModeLoEnglish(c.dpi, c.dpi);
        EXPECT_EQ(dc.PointFont(c.tenths, QStringLiteral("Arial")).lfHeight, c.height)
            << c.dpi << " " << c.tenths;
    }
}

TEST(DC, PrintingDrawsInCopyModeOnly) {
    QImage image = Blank(60, 60);
    const auto line = [](CDC& dc) {
        EXPECT_TRUE(dc.IsPrinting());
        dc.SetROP2(R2_NOTXORPEN);
        dc.MoveTo({0, -30});
        dc.LineTo({60, -30});
    };
    Draw(image, line, 100.0, true);
    Draw(image, line, 100.0, true);
    EXPECT_EQ(CountPixels(image, kBlack, QRect(0, 30, 60, 1)), 60);

    QPainter painter(&image);
    EXPECT_FALSE(CDC(&painter).IsPrinting());
}

TEST(DC, StockObjectsAndSelectionsReturnThePrevious) {
    QImage image = Blank(10, 10);
    QPainter painter(&image);
    CDC dc(&painter);
    const CPen red{PS_SOLID, 2, QColor(255, 0, 0), false};
    EXPECT_EQ(dc.SelectPen(red), CPen());
    EXPECT_EQ(dc.SelectStockPen(NULL_PEN), red);
    EXPECT_TRUE(dc.SelectStockPen(BLACK_PEN).null);
    EXPECT_EQ(dc.SelectStockBrush(LTGRAY_BRUSH), CBrush());
    EXPECT_EQ(dc.SelectStockBrush(HOLLOW_BRUSH), (CBrush{QColor(192, 192, 192), false}));
    EXPECT_TRUE(dc.SelectStockBrush(BLACK_BRUSH).hollow);
    EXPECT_EQ(dc.SelectStockBrush(WHITE_BRUSH).color, QColor(Qt::black));
    EXPECT_EQ(dc.SetTextColor(QColor(1, 2, 3)), QColor(Qt::black));
    EXPECT_EQ(dc.GetTextColor(), QColor(1, 2, 3));
    EXPECT_EQ(dc.SetBkMode(TRANSPARENT), OPAQUE);
    EXPECT_EQ(dc.SetBkColor(QColor(4, 5, 6)), QColor(Qt::white));
}
