#include "platform/LogFont.h"

#include <QFontMetricsF>
#include <algorithm>
#include <cmath>

namespace {
// Files made on Windows name its core fonts; Linux has metric-compatible ones under other names.
void InstallSubstitutions() {
    static const bool installed = [] {
        QFont::insertSubstitution(QStringLiteral("Arial"), QStringLiteral("Liberation Sans"));
        QFont::insertSubstitution(QStringLiteral("Times New Roman"), QStringLiteral("Liberation Serif"));
        QFont::insertSubstitution(QStringLiteral("Courier New"), QStringLiteral("Liberation Mono"));
        return true;
    }();
    (void)installed;
}

// A screen font made for 96 dpi measures its heights in pixels of that screen.
constexpr double kScreenDpi = 96.0;
constexpr double kPointsPerInch = 72.0;
// Size at which a font's proportions are measured.
constexpr int kReferencePixels = 1000;

int ClampPixels(double pixels) {
    return std::max(1, static_cast<int>(std::lround(pixels)));
}

QFont BaseFont(const CLogFont& lf) {
    QFont font(lf.lfFaceName);
    font.setWeight(static_cast<QFont::Weight>(std::clamp(lf.lfWeight == 0 ? 400 : lf.lfWeight, 1, 1000)));
    font.setItalic(lf.lfItalic != 0);
    font.setUnderline(lf.lfUnderline != 0);
    font.setStrikeOut(lf.lfStrikeOut != 0);
    return font;
}

// The character height (em) that gives a cell height (ascent + descent) of cellPixels in this font.
double EmForCell(QFont font, double cellPixels) {
    font.setPixelSize(kReferencePixels);
    const double cell = QFontMetricsF(font).height();
    return cell > 0 ? cellPixels * kReferencePixels / cell : cellPixels;
}
} // namespace

CLogFont CLogFont::FromPointSize(int points, const QString& face) {
    CLogFont lf;
    lf.lfHeight = -static_cast<int32_t>(std::lround(points * kScreenDpi / kPointsPerInch));
    lf.SetFaceName(face);
    return lf;
}

void CLogFont::SetFaceName(const QString& face) {
    lfFaceName = face.left(kMaxFaceName);
}

QFont CLogFont::ToQFont(double pixelsPerLogical) const {
    InstallSubstitutions();
    QFont font = BaseFont(*this);
    // Zero asks for the default height, which is that of the default label font.
    const int32_t height = lfHeight == 0 ? FromPointSize(12, QString()).lfHeight : lfHeight;
    const double pixels = std::abs(static_cast<double>(height)) * pixelsPerLogical;
    font.setPixelSize(ClampPixels(height < 0 ? pixels : EmForCell(font, pixels)));
    if (lfWidth != 0) {
        const double average = QFontMetricsF(font).averageCharWidth();
        if (average > 0)
            font.setStretch(
                std::clamp(ClampPixels(100.0 * std::abs(lfWidth) * pixelsPerLogical / average), 1, 4000));
    }
    return font;
}

CLogFont CLogFont::FromQFont(const QFont& font, double pixelsPerLogical) {
    CLogFont lf;
    const double pixels =
        font.pixelSize() > 0 ? font.pixelSize() : font.pointSizeF() * kScreenDpi / kPointsPerInch;
    lf.lfHeight = -static_cast<int32_t>(std::lround(pixels / pixelsPerLogical));
    lf.lfWeight = font.weight();
    lf.lfItalic = font.italic() ? 1 : 0;
    lf.lfUnderline = font.underline() ? 1 : 0;
    lf.lfStrikeOut = font.strikeOut() ? 1 : 0;
    lf.SetFaceName(font.family());
    return lf;
}
