/*
 * Draws the paginated report into a PDF and commits the file only when opening and painting have
 * both succeeded; one flag carries that success from step to step.
 */
#include "cli/PdfReport.h"

#include "document/KestranaDoc.h"
#include "platform/DC.h"
#include "platform/SafeFileWriter.h"
#include "reports/PrintReport.h"

#include <QFileInfo>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

namespace {

// A printer context prepared as the drawing view prepares one: MM_LOENGLISH at the device's resolution.
void PrintAllPages(const CKestranaDoc& doc, QPdfWriter& writer, QPainter& painter,
                   std::unique_ptr<IReportAppendix> appendix) {
    CDC dc(&painter, true);
    dc.SetMapModeLoEnglish(writer.logicalDpiX(), writer.logicalDpiY());
    CPrintReport report(doc, dc);
    // The appendix has to be added before Paginate, so that its pages are in the count.
    report.Append(std::move(appendix));
    const int pages = report.Paginate();
    for (int page = 1; page <= pages; ++page) {
        // The PDF writer starts on its first page, so a new page is asked for only between pages.
        if (page > 1)
            writer.newPage();
        report.PrintPage(page);
    }
}

} // namespace

bool WritePdfReport(const CKestranaDoc& doc, const QString& path, QString* error,
                    std::unique_ptr<IReportAppendix> appendix) {
    CSafeFileWriter file(path);
    bool written = file.Open();
    if (written) {
        // This scope ends the painter and the PDF writer before the commit, so neither can still
        // write to the file.
        QPdfWriter writer(&file);
        writer.setPageSize(QPageSize(QPageSize::Letter));
        CPrintReport::SetPageLayout(writer);
        writer.setTitle(QFileInfo(path).completeBaseName());
        writer.setCreator(doc.GetVersion());
        QPainter painter;
        written = painter.begin(&writer);
        if (written) {
            PrintAllPages(doc, writer, painter, std::move(appendix));
            written = painter.end();
        }
    }
    written = written && file.Commit();
    if (!written && error != nullptr)
        *error = QStringLiteral("Cannot write %1: %2.").arg(path, file.ErrorString());
    return written;
}
