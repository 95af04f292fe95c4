/*
 * Runs the print, preview and page setup commands and checks page counts, orientation, report
 * text, undo state and messages. The print and preview commands open a modal dialog that blocks
 * the caller, so a test queues its answer with WhenModal first and then calls Run, which makes the
 * drawing the active pane and issues the command. One test skips the dialogs and hands its own
 * printer to the view. Most tests open the same two-page model.
 */
#include "MainWindowFixture.h"
#include "document/TrussBuilder.h"
#include "model/Joint.h"
#include "res/CommandIds.h"
#include "support/PdfText.h"
#include "views/KestranaView.h"

#include <QAction>
#include <QApplication>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QPrinterInfo>
#include <QTimer>
#include <functional>

namespace {

// Runs the check on the first modal window that comes up while the command runs.
void WhenModal(std::function<void(QWidget*)> check) {
    // The zero timer fires only when an event loop turns, which is the dialog's own loop once the
    // command has opened it. So queue this before the command, and let the check close the window,
    // or the command never returns. A failed ASSERT here leaves only the lambda; the test goes on.
    QTimer::singleShot(0, [check = std::move(check)] {
        QWidget* modal = QApplication::activeModalWidget();
        ASSERT_NE(modal, nullptr);
        check(modal);
    });
}

// A Qt message handler is a plain function that can't capture, so the warnings gather in a global.
QStringList g_warnings;
void CollectWarnings(QtMsgType type, const QMessageLogContext&, const QString& message) {
    if (type != QtDebugMsg && type != QtInfoMsg)
        g_warnings.append(message);
}

class PrintTest : public MainWindowFixture {
protected:
    // Two rows of twenty members: 42 joints, more than page 1 holds, so the report has two pages. The first
    // three joints are named so that their order by name differs from the list's.
    QString SaveTwoPageModel() {
        return SaveModel("rows.trs", [](CKestranaDoc& doc) {
            CTrussBuilder b(doc);
            for (int j = 0; j < 2; ++j) {
                // Neighbours share a joint: twenty members from x = 0 to x = 20 give 21 joints a
                // row.
                for (int i = 0; i < 20; ++i)
                    b.AddMember(i, j, i + 1, j);
            }
            const char* names[] = {"b", "B", "a"};
            for (int i = 0; i < 3; ++i) {
                doc.Model().Joints()[i]->SetName(names[i]);
                doc.OnJointNameChanged(doc.Model().Joints()[i].get());
            }
        });
    }
    void Run(unsigned id) {
        Frame()->SetActivePane(DrawingView());
        Frame()->RunCommand(id);
    }
};

TEST_F(PrintTest, PrintCommandsAreOfferedWhileTheDrawingIsTheActivePane) {
    Frame()->SetActivePane(DrawingView());
    Frame()->UpdateCommandUI();
    EXPECT_TRUE(Frame()->Action(ID_FILE_PRINT)->isEnabled());
    EXPECT_TRUE(Frame()->Action(ID_FILE_PRINT_PREVIEW)->isEnabled());
}

TEST_F(PrintTest, PreviewShowsEveryPageInLandscapeWhateverThePrinterWasSetTo) {
    Open(SaveTwoPageModel());
    app->Printer().setPageOrientation(QPageLayout::Portrait);
    // Both starting values would fail the checks below, so a callback that never ran can't pass
    // unnoticed.
    int pages = 0;
    QPageLayout::Orientation orientation = QPageLayout::Portrait;
    WhenModal([&](QWidget* modal) {
        auto* preview = qobject_cast<QPrintPreviewDialog*>(modal);
        ASSERT_NE(preview, nullptr);
        pages = preview->findChild<QPrintPreviewWidget*>()->pageCount();
        orientation = preview->printer()->pageLayout().orientation();
        preview->reject();
    });
    Run(ID_FILE_PRINT_PREVIEW);
    EXPECT_EQ(pages, 2);
    EXPECT_EQ(orientation, QPageLayout::Landscape);
}

// Printing changes nothing: the report sorts copies of the lists.
TEST_F(PrintTest, PrintWritesTheReportToAPdfFileAndTheDocumentKeepsItsOrder) {
    Open(SaveTwoPageModel());
    QStringList names;
    for (const auto& joint : Doc().Model().Joints())
        names.append(joint->GetName());
    const QString pdf = dir.filePath("rows.pdf");
    // An output file name ending in .pdf makes QPrinter write a PDF, so no real printer is needed.
    app->Printer().setOutputFileName(pdf);
    bool dialog = false;
    WhenModal([&](QWidget* modal) {
        dialog = qobject_cast<QPrintDialog*>(modal) != nullptr;
        qobject_cast<QDialog*>(modal)->accept();
    });
    Run(ID_FILE_PRINT);
    ASSERT_TRUE(dialog);
    EXPECT_EQ(PdfPageCount(pdf), 2);
    const QString text = PdfText(pdf);
    const qsizetype title = text.indexOf("Coordinates of Joints");
    ASSERT_GE(title, 0) << text.toStdString();
    // The expected order is B, a, b, by character code; the list holds b, B, a. Searching from the
    // title skips earlier mentions.
    const qsizetype upper = text.indexOf("Joint B:", title);
    const qsizetype a = text.indexOf("Joint a:", title);
    const qsizetype b = text.indexOf("Joint b:", title);
    EXPECT_TRUE(upper >= 0 && upper < a && a < b) << text.toStdString();
    QStringList after;
    for (const auto& joint : Doc().Model().Joints())
        after.append(joint->GetName());
    EXPECT_EQ(after, names);
    EXPECT_FALSE(Doc().IsModified());
}

TEST_F(PrintTest, PreviewKeepsTheUndoHistory) {
    Open(SaveTwoPageModel());
    // Adding, committing and undoing one step leaves something to redo and nothing to undo, so a
    // preview that touched the history would show.
    CTrussBuilder(Doc()).AddMember(0, 5, 1, 5);
    ASSERT_TRUE(Doc().CommitStep());
    Run(ID_EDIT_UNDO);
    WhenModal([](QWidget* modal) { qobject_cast<QDialog*>(modal)->reject(); });
    Run(ID_FILE_PRINT_PREVIEW);
    EXPECT_TRUE(Frame()->Action(ID_EDIT_REDO)->isEnabled());
    EXPECT_FALSE(Frame()->Action(ID_EDIT_UNDO)->isEnabled());
    EXPECT_FALSE(Doc().IsModified());
}

TEST_F(PrintTest, AJobPrintsOnlyThePagesOfItsRange) {
    Open(SaveTwoPageModel());
    QPrinter printer(QPrinter::HighResolution);
    const QString pdf = dir.filePath("page2.pdf");
    printer.setOutputFileName(pdf);
    printer.setPrintRange(QPrinter::PageRange);
    // The range runs past the report's end: of pages 2 to 5 only page 2 exists, so one page comes
    // out.
    printer.setFromTo(2, 5);
    DrawingView()->PrintPages(printer);
    EXPECT_EQ(PdfPageCount(pdf), 1);
    const QString text = PdfText(pdf);
    EXPECT_TRUE(text.contains("Forces in Members")) << text.toStdString();
    EXPECT_FALSE(text.contains("Coordinates of Joints"));
}

TEST_F(PrintTest, PrintSetupWithoutAPrinterExplainsAndWritesNothingToTheConsole) {
    if (!QPrinterInfo::availablePrinters().isEmpty())
        GTEST_SKIP() << "a printer is installed: the page setup dialog would come up";
    g_warnings.clear();
    const QtMessageHandler previous = qInstallMessageHandler(CollectWarnings);
    Frame()->RunCommand(ID_FILE_PRINT_SETUP);
    // The former handler goes back before the checks, so that a failing ASSERT can't leave the
    // collector installed for later tests.
    qInstallMessageHandler(previous);
    EXPECT_TRUE(g_warnings.isEmpty()) << g_warnings.join('\n').toStdString();
    ASSERT_EQ(ui.messages.size(), 1);
    EXPECT_TRUE(ui.messages[0].contains("PDF"));
}

} // namespace
