/*
 * Turns the truss's picture into SVG or PDF bytes and writes them to a file. Both formats take the
 * same path: the picture is measured in logical units of a hundredth of an inch, placed on a page
 * in device pixels, then drawn through a context whose mapping carries that placement. They differ
 * just in the paint device and in the drawing groups, which the PDF does without. The extent must
 * come first, since page size, scale and origin all derive from it.
 */
#include "reports/PictureExport.h"

#include "document/KestranaDoc.h"
#include "platform/DC.h"
#include "platform/SafeFileWriter.h"
#include "platform/SvgDevice.h"
#include "reports/TrussPicture.h"

#include <QBuffer>
#include <QFileInfo>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <cmath>

namespace {

// Device pixels per inch of both formats: pens and text come out as wide as on a common screen.
constexpr int kDotsPerInch = 96;
constexpr double kMarginInches = 0.5;

// Where the picture goes on its page, in device pixels, and at what scale.
struct Placement {
    QSize page;
    QPoint offset;
    double scale;
};

// The extent is measured once at the drawing's own size: logical sizes do not change with the scale.
CRect MeasureExtent(const CTrussPicture& picture) {
    QImage probe(1, 1, QImage::Format_RGB32);
    QPainter painter(&probe);
    CDC dc(&painter, true);
    dc.SetMapModeLoEnglish(kDotsPerInch, kDotsPerInch);
    return picture.Extent(dc);
}

Placement Place(const CRect& extent, const PictureLayout& layout) {
    const QSizeF inches(extent.Width() / 100.0, extent.Height() / 100.0);
    if (!layout.bFitToPage) {
        // Without fitting, the page hugs the drawing with no margin: an extent 250 wide at scale
        // 1.0 gives 2.5 inches, so 240 pixels. Rounding up avoids losing a partial pixel, and the
        // minimum of 1 keeps an empty extent from making an empty page.
        const QSize size(
            std::max(1, static_cast<int>(std::ceil(inches.width() * layout.dScale * kDotsPerInch))),
            std::max(1, static_cast<int>(std::ceil(inches.height() * layout.dScale * kDotsPerInch))));
        return {size, QPoint(0, 0), layout.dScale};
    }
    QSizeF page = QPageSize(layout.ePage).size(QPageSize::Inch);
    // Turns the page when its orientation differs from the drawing's; a square drawing counts as
    // upright.
    if ((inches.width() > inches.height()) != (page.width() > page.height()))
        page.transpose();
    const double scale = CTrussPicture::FitScale(CSize(extent.Width(), extent.Height()), page, kMarginInches);
    const QSize size(static_cast<int>(std::lround(page.width() * kDotsPerInch)),
                     static_cast<int>(std::lround(page.height() * kDotsPerInch)));
    const QSize drawn(static_cast<int>(inches.width() * scale * kDotsPerInch),
                      static_cast<int>(inches.height() * scale * kDotsPerInch));
    // Half the leftover goes on each side: a drawing 720 pixels wide on a page of 816 starts at
    // 48.
    return {size, QPoint((size.width() - drawn.width()) / 2, (size.height() - drawn.height()) / 2), scale};
}

// A context whose logical picture extent lands on the placement: copy mode, the label font.
void DrawOn(const CKestranaDoc& doc, const CTrussPicture& picture, const CRect& extent,
            const Placement& place, QPainter& painter, IDrawingGroups* groups) {
    CDC dc(&painter, false);
    dc.SetMapModeLoEnglish(kDotsPerInch * place.scale, kDotsPerInch * place.scale);
    dc.SetROP2(R2_COPYPEN);
    dc.SelectFont(doc.GetLabelFont());
    // Logical y grows upward here, so the extent's bottom, its larger y, is the upper edge on the
    // page and must land on the offset.
    dc.SetWindowOrg(CPoint(extent.left, extent.bottom));
    dc.SetViewportOrg(CPoint(place.offset.x(), place.offset.y()));
    picture.Draw(dc, groups);
}

} // namespace

PictureLayout::EFormat CPictureExport::FormatOf(const QString& path) {
    return QFileInfo(path).suffix().compare(QLatin1String("pdf"), Qt::CaseInsensitive) == 0
               ? PictureLayout::EFormat::Pdf
               : PictureLayout::EFormat::Svg;
}

QByteArray CPictureExport::Svg() const {
    const CTrussPicture picture(m_doc, m_layout.bLabelAllJoints);
    const CRect extent = MeasureExtent(picture);
    const Placement place = Place(extent, m_layout);
    CSvgDevice svg(place.page, kDotsPerInch, m_doc.GetTitle());
    QPainter painter(&svg);
    DrawOn(m_doc, picture, extent, place, painter, &svg);
    // Painting has to end before the result is read, because the device completes its output then.
    painter.end();
    return svg.Document();
}

QByteArray CPictureExport::Pdf() const {
    const CTrussPicture picture(m_doc, m_layout.bLabelAllJoints);
    const CRect extent = MeasureExtent(picture);
    const Placement place = Place(extent, m_layout);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter writer(&buffer);
    writer.setResolution(kDotsPerInch);
    // The size already has its final orientation, so Portrait keeps width and height as given, and
    // ExactMatch prevents snapping to a similar standard size.
    writer.setPageLayout(QPageLayout(
        QPageSize(QSizeF(place.page) / kDotsPerInch, QPageSize::Inch, QString(), QPageSize::ExactMatch),
        QPageLayout::Portrait, QMarginsF()));
    writer.setTitle(m_doc.GetTitle());
    writer.setCreator(m_doc.GetVersion());
    QPainter painter(&writer);
    DrawOn(m_doc, picture, extent, place, painter, nullptr);
    painter.end();
    return bytes;
}

bool CPictureExport::Write(const QString& path, QString* error) const {
    QString reason;
    if (CSafeFileWriter::Write(path, m_layout.eFormat == PictureLayout::EFormat::Pdf ? Pdf() : Svg(), &reason))
        return true;
    if (error != nullptr)
        *error = QStringLiteral("Cannot write %1: %2.").arg(path, reason);
    return false;
}
