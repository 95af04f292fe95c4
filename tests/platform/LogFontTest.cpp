/*
 * Pins the conversions between point sizes, CLogFont and QFont. FromPointSize gives a negative
 * lfHeight measured on a 96-dpi screen, ToQFont scales that height by the pixels per logical unit
 * into a whole pixel size, and FromQFont has to bring it back. The last test chains both
 * directions, so a changed rounding in either one shows there.
 */
#include "platform/LogFont.h"

#include <QFontInfo>
#include <gtest/gtest.h>

TEST(LogFont, DefaultLabelFontIsTwelvePointArialOnA96DpiScreen) {
    CLogFont expected;
    // 12 points at 96 dpi are 12 * 96 / 72 = 16 pixels; the minus sign marks a character height,
    // not a cell height.
    expected.lfHeight = -16;
    expected.lfWeight = 400;
    expected.lfFaceName = QStringLiteral("Arial");
    const CLogFont font = CLogFont::FromPointSize(12, QStringLiteral("Arial"));
    EXPECT_EQ(font, expected);
    EXPECT_EQ(font.lfWidth, 0);
    EXPECT_EQ(font.lfCharSet, 0);
    EXPECT_EQ(font.lfPitchAndFamily, 0);
}

TEST(LogFont, FaceNamesAreCutTo31Characters) {
    CLogFont font;
    const QString name31 = QString(31, QLatin1Char('n'));
    font.SetFaceName(name31 + QStringLiteral("xyz"));
    EXPECT_EQ(font.lfFaceName, name31);
    font.SetFaceName(name31);
    EXPECT_EQ(font.lfFaceName, name31);
    font.SetFaceName(QStringLiteral("Arial"));
    EXPECT_EQ(font.lfFaceName, QStringLiteral("Arial"));
}

// Depends on the fonts installed on the machine: QFontInfo reports the family that was matched,
// not the one requested.
TEST(LogFont, ArialResolvesToLiberationSans) {
    const QFont font = CLogFont::FromPointSize(12, QStringLiteral("Arial")).ToQFont(1.0);
    EXPECT_EQ(QFontInfo(font).family(), QStringLiteral("Liberation Sans"));
    EXPECT_EQ(font.pixelSize(), 16);
}

TEST(LogFont, QFontCarriesHeightAndStyleForTheDevice) {
    CLogFont lf = CLogFont::FromPointSize(12, QStringLiteral("Arial"));
    // 16 units at 0.96 pixels per unit (a 96-dpi screen in hundredths of an inch) = 15.36 pixels.
    EXPECT_EQ(lf.ToQFont(0.96).pixelSize(), 15);
    // A 600-dpi printer: 6 pixels per unit.
    EXPECT_EQ(lf.ToQFont(6.0).pixelSize(), 96);

    lf.lfWeight = 700;
    lf.lfItalic = 1;
    lf.lfUnderline = 1;
    lf.lfStrikeOut = 1;
    const QFont font = lf.ToQFont(1.0);
    EXPECT_EQ(font.weight(), QFont::Bold);
    EXPECT_TRUE(font.italic());
    EXPECT_TRUE(font.underline());
    EXPECT_TRUE(font.strikeOut());

    // A zero weight asks for the normal one; a tiny height still makes a readable pixel.
    lf.lfWeight = 0;
    // One unit at 0.5 is half a pixel, and QFont accepts no pixel size of 0, so the result must
    // not drop below 1.
    lf.lfHeight = -1;
    EXPECT_EQ(lf.ToQFont(0.5).weight(), QFont::Normal);
    EXPECT_EQ(lf.ToQFont(0.5).pixelSize(), 1);
}

TEST(LogFont, FontDialogResultRoundTrips) {
    // What the dialog gives, a point size, is measured like FromPointSize: on a 96-dpi screen.
    QFont chosen(QStringLiteral("Arial"));
    chosen.setPointSize(12);
    chosen.setWeight(QFont::DemiBold);
    chosen.setItalic(true);
    CLogFont expected = CLogFont::FromPointSize(12, QStringLiteral("Arial"));
    expected.lfWeight = 600;
    expected.lfItalic = 1;
    EXPECT_EQ(CLogFont::FromQFont(chosen, 1.0), expected);

    // 10 points are 13.3, so 13 units. At 0.96 they become 12.48, hence 12 pixels, and 12 / 0.96 =
    // 12.5 must round back up to 13.
    for (const double pixelsPerLogical : {1.0, 0.96, 6.0}) {
        CLogFont lf = CLogFont::FromPointSize(10, QStringLiteral("Arial"));
        lf.lfUnderline = 1;
        EXPECT_EQ(CLogFont::FromQFont(lf.ToQFont(pixelsPerLogical), pixelsPerLogical), lf)
            << pixelsPerLogical;
    }

    QFont longName(QString(40, QLatin1Char('f')));
    longName.setPixelSize(20);
    EXPECT_EQ(CLogFont::FromQFont(longName, 1.0).lfFaceName.size(), CLogFont::kMaxFaceName);
}
