#pragma once

#include <QFont>
#include <QString>
#include <cstdint>

// The fields of a logical font as the ".trs" file stores them. Heights are in the logical units of the
// device the font is made for; a negative height is the character height without internal leading.
struct CLogFont {
    static constexpr int kMaxFaceName = 31;

    int32_t lfHeight = 0;
    int32_t lfWidth = 0;
    int32_t lfEscapement = 0;
    int32_t lfOrientation = 0;
    int32_t lfWeight = 400;
    uint8_t lfItalic = 0;
    uint8_t lfUnderline = 0;
    uint8_t lfStrikeOut = 0;
    uint8_t lfCharSet = 0;
    uint8_t lfOutPrecision = 0;
    uint8_t lfClipPrecision = 0;
    uint8_t lfQuality = 0;
    uint8_t lfPitchAndFamily = 0;
    QString lfFaceName;

    // A point-size font as it is made for a 96-dpi screen.
    static CLogFont FromPointSize(int points, const QString& face);
    // Longer face names are cut to the record's 31 characters.
    void SetFaceName(const QString& face);
    // The font for a device where one logical unit is pixelsPerLogical pixels.
    QFont ToQFont(double pixelsPerLogical) const;
    static CLogFont FromQFont(const QFont& font, double pixelsPerLogical);

    bool operator==(const CLogFont&) const = default;
};
