// The drawing view's printing: Print and Print Preview through Qt's dialogs, and the hooks every print job
// and preview pass runs. Both draw the printed report through a CDC on the printer.
#include "document/KestranaDoc.h"
#include "document/UserInteraction.h"
#include "platform/DC.h"
#include "platform/PrintInfo.h"
#include "platform/WaitCursor.h"
#include "reports/PrintReport.h"
#include "reports/ReportAppendix.h"
#include "res/CommandIds.h"
#include "views/KestranaView.h"

#include <QFileInfo>
#include <QPainter>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <algorithm>

bool CKestranaView::OnPrintCommand(unsigned id) {
    switch (id) {
    case ID_FILE_PRINT:
        OnFilePrint();
        return true;
    case ID_FILE_PRINT_PREVIEW:
        OnFilePrintPreview();
        return true;
    default:
        return false;
    }
}

bool CKestranaView::OnUpdatePrintCommand(CCmdUI& ui) const {
    if (ui.m_nID != ID_FILE_PRINT && ui.m_nID != ID_FILE_PRINT_PREVIEW)
        return false;
    ui.Enable(m_pPrinter != nullptr);
    return true;
}

// Every job and preview is landscape of all pages, whatever the printer was set to last; a file printed to
// PDF is proposed under the document's name.
void CKestranaView::OnPreparePrinting(QPrinter& printer) {
    CMyWaitCursor wait;
    CPrintReport::SetPageLayout(printer);
    printer.setPrintRange(QPrinter::AllPages);
    printer.setDocName(QFileInfo(GetDocument()->GetTitle()).completeBaseName());
}

// Printing leaves the model as it was: the report sorts copies of the lists, and a document sorted here would
// be an editing step that drops what Redo could bring back.
void CKestranaView::OnBeginPrinting(CDC& dc, CPrintInfo& info) {
    OnPrepareDC(dc);
    m_pReport = std::make_unique<CPrintReport>(*GetDocument(), dc);
    if (m_printAppendix)
        m_pReport->Append(m_printAppendix());
    info.m_nMaxPage = m_pReport->Paginate();
}

void CKestranaView::OnPrint(CDC&, CPrintInfo& info) {
    m_pReport->PrintPage(info.m_nCurPage);
}

void CKestranaView::OnEndPrinting() {
    m_pReport.reset();
}

void CKestranaView::PrintPages(QPrinter& printer) {
    QPainter painter;
    if (!painter.begin(&printer)) {
        GetDocument()->UI().MessageBox(QStringLiteral("Failed to start print job."));
        return;
    }
    CDC dc(&painter, true);
    CPrintInfo info;
    OnBeginPrinting(dc, info);
    int first = 1;
    int last = info.m_nMaxPage;
    if (printer.printRange() == QPrinter::PageRange) {
        first = std::max(first, printer.fromPage());
        last = std::min(last, printer.toPage());
    }
    for (int page = first; page <= last; ++page) {
        if (page > first)
            printer.newPage();
        info.m_nCurPage = page;
        OnPrint(dc, info);
    }
    OnEndPrinting();
}

// With no printer installed, Qt's dialog still offers printing to a PDF file.
void CKestranaView::OnFilePrint() {
    OnPreparePrinting(*m_pPrinter);
    QPrintDialog dialog(m_pPrinter, window());
    if (dialog.exec() == QDialog::Accepted)
        PrintPages(*m_pPrinter);
}

// The preview asks for all pages again whenever it needs them, each time as a job of its own.
void CKestranaView::OnFilePrintPreview() {
    OnPreparePrinting(*m_pPrinter);
    QPrintPreviewDialog preview(m_pPrinter, window());
    preview.resize(window()->size());
    connect(&preview, &QPrintPreviewDialog::paintRequested, this,
            [this](QPrinter* printer) { PrintPages(*printer); });
    preview.exec();
}
