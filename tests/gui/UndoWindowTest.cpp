// The undo history as the window keeps it: only editing steps enter it.
#include "MainWindowFixture.h"
#include "res/CommandIds.h"
#include "views/KestranaView.h"

#include <QAction>
#include <QApplication>
#include <QMouseEvent>
#include <QTest>

namespace {

// The mouse helpers take viewport pixels directly, since these tests need no particular joint to
// aim at.
class UndoWindowTest : public MainWindowFixture {
protected:
    void Mouse(QEvent::Type type, QPoint at, Qt::MouseButton button, Qt::MouseButtons held) {
        QWidget* pane = DrawingView()->viewport();
        QMouseEvent event(type, at, pane->mapToGlobal(at), button, held, {});
        QApplication::sendEvent(pane, &event);
        // Processing events after each one lets deferred work finish before the next, as it would
        // with a real hand.
        QApplication::processEvents();
    }
    void Click(QPoint at) {
        Mouse(QEvent::MouseButtonPress, at, Qt::LeftButton, Qt::LeftButton);
        Mouse(QEvent::MouseButtonRelease, at, Qt::LeftButton, Qt::NoButton);
    }
    // The action's text is as old as the last command update, so one is forced before reading it.
    QString UndoText() {
        QApplication::processEvents();
        Frame()->UpdateCommandUI();
        return Frame()->Action(ID_EDIT_UNDO)->text();
    }
};

// A click that makes nothing ends a step in the window: the model must be as the file had it.
TEST_F(UndoWindowTest, OpeningAFileLeavesNothingToUndo) {
    const QString bridge = QStringLiteral(KESTRANA_EXAMPLES "/bridge.trs");
    for (bool fromCommandLine : {true, false}) {
        SCOPED_TRACE(fromCommandLine);
        // The old application is destroyed first; assigning straight away would build the new one
        // while the old one still existed.
        app.reset();
        app = std::make_unique<CKestranaApp>(&ui);
        app->InitInstance(fromCommandLine ? QStringList{QStringLiteral("kestrana"), bridge}
                                          : QStringList{QStringLiteral("kestrana")});
        if (!fromCommandLine)
            Open(bridge);
        QApplication::processEvents();
        // An empty click still ends an editing step, so anything that loading had left unrecorded
        // would turn up now as an undo entry.
        Click({200, 200});
        EXPECT_EQ(UndoText(), QStringLiteral("Undo\tCtrl+Z"));
        EXPECT_FALSE(Doc().IsModified());
    }
}

TEST_F(UndoWindowTest, EscapeDuringADragOnAnEmptyDocumentLeavesNothingToUndo) {
    Mouse(QEvent::MouseButtonPress, {100, 100}, Qt::LeftButton, Qt::LeftButton);
    Mouse(QEvent::MouseMove, {150, 120}, Qt::NoButton, Qt::LeftButton);
    QTest::keyClick(DrawingView(), Qt::Key_Escape);
    // The release comes after Escape has ended the drag and must not complete the member after
    // all.
    Mouse(QEvent::MouseButtonRelease, {150, 120}, Qt::LeftButton, Qt::NoButton);
    EXPECT_EQ(UndoText(), QStringLiteral("Undo\tCtrl+Z"));
    EXPECT_FALSE(Doc().IsModified());
}

} // namespace
