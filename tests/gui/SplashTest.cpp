/*
 * Starts the real application with its splash up and checks that the first key press or click is
 * used up by closing the splash, while the next one works normally. The fixture fixes how long the
 * splash lasts, starts the app, and puts a counter on the drawing view and its viewport to see
 * which input gets through. The duration is a static setting, so it has to be set before the start
 * and put back afterwards.
 */
#include "support/ScriptedInteraction.h"
#include "app/KestranaApp.h"
#include "app/MainFrame.h"
#include "app/StartupSplash.h"
#include "res/CommandIds.h"
#include "res/Pictures.h"
#include "views/KestranaTabbedListView.h"
#include "views/KestranaView.h"

#include <QApplication>
#include <QTest>
#include <QToolBar>
#include <QToolButton>
#include <gtest/gtest.h>
#include <memory>

namespace {

// Counts the key presses that reach the view and the button releases that reach its viewport.
class CInputCounter : public QObject {
public:
    // Both counts start at zero and are never reset, so a test compares running totals: 0 after
    // the first input, 1 after the second.
    int keys = 0;
    int releases = 0;
    QObject* view = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        // The comparison yields a bool that adds 0 or 1. The filter sits on two objects, so a
        // watched object that is not the view is its viewport.
        keys += watched == view && event->type() == QEvent::KeyPress;
        releases += watched != view && event->type() == QEvent::MouseButtonRelease;
        // Returning false lets the event go on to its receiver, so counting does not change how
        // the view behaves.
        return false;
    }
};

// The splash gets the time the test gives it: long enough not to go on its own while a test presses keys,
// or short, to see it go.
class SplashTest : public ::testing::Test {
protected:
    // Ten minutes, far longer than a test runs.
    static constexpr int kLongMilliseconds = 600000;

    // The duration is shared by the whole process; without this, a later test would inherit the
    // one set here.
    ~SplashTest() override { CStartupSplash::SetShowMilliseconds(CStartupSplash::kShowMilliseconds); }

    // Virtual so that a derived fixture can shorten the time. SetUp runs after construction, so
    // its call reaches the override, which a call from the constructor would not.
    virtual int SplashMilliseconds() const { return kLongMilliseconds; }

    void SetUp() override {
        CStartupSplash::SetShowMilliseconds(SplashMilliseconds());
        app = std::make_unique<CKestranaApp>(&ui);
        app->InitInstance({QStringLiteral("kestrana")});
        view = app->MainFrame()->GetDrawingView();
        // Set before the filters go in, since the counter tells the view from the viewport by this
        // pointer.
        counter.view = view;
        view->installEventFilter(&counter);
        view->viewport()->installEventFilter(&counter);
        app->MainFrame()->activateWindow();
        // Keyboard focus needs an active window, and window systems activate asynchronously, hence
        // the wait before setFocus.
        EXPECT_TRUE(QTest::qWaitForWindowActive(app->MainFrame()));
        view->setFocus();
    }

    // Declared before app and so destroyed after it, because the app holds a pointer to it.
    CScriptedInteraction ui;
    std::unique_ptr<CKestranaApp> app;
    CKestranaView* view = nullptr;
    CInputCounter counter;
};

TEST_F(SplashTest, ShowsItsPictureOverTheNewWindowAndStaysWhileItsTimeLasts) {
    CStartupSplash* splash = CStartupSplash::Current();
    ASSERT_NE(splash, nullptr);
    EXPECT_TRUE(splash->isVisible());
    EXPECT_EQ(splash->size(), QSize(Pictures::kSplashWidth, Pictures::kSplashHeight));
    QTest::qWait(50);
    EXPECT_EQ(CStartupSplash::Current(), splash);
}

class ShortSplashTest : public SplashTest {
protected:
    int SplashMilliseconds() const override { return 20; }
};

// There is no check that the splash was up first: its 20 ms may already have run out while SetUp
// waited for the window. The 5000 ms are an upper limit, and the wait ends as soon as the splash
// is gone.
TEST_F(ShortSplashTest, GoesOnItsOwnWhenItsTimeIsUp) {
    EXPECT_TRUE(QTest::qWaitFor([] { return CStartupSplash::Current() == nullptr; }, 5000));
}

TEST_F(SplashTest, FirstKeyPressOnlyClosesTheSplash) {
    ASSERT_NE(CStartupSplash::Current(), nullptr);
    QTest::keyClick(view, Qt::Key_A);
    EXPECT_EQ(CStartupSplash::Current(), nullptr);
    EXPECT_EQ(counter.keys, 0);
    // The same key again must arrive, which also proves that the zero above did not come from a
    // counter that sees nothing.
    QTest::keyClick(view, Qt::Key_A);
    EXPECT_EQ(counter.keys, 1);
}

TEST_F(SplashTest, FirstButtonReleaseOnlyClosesTheSplash) {
    ASSERT_NE(CStartupSplash::Current(), nullptr);
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, QPoint(50, 50));
    EXPECT_EQ(CStartupSplash::Current(), nullptr);
    EXPECT_EQ(counter.releases, 0);
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, QPoint(50, 50));
    EXPECT_EQ(counter.releases, 1);
}

// F6 switches to the next pane; pressed on the splash it only closes the splash.
TEST_F(SplashTest, ShortcutPressedWhileTheSplashIsUpRunsNoCommand) {
    ASSERT_NE(CStartupSplash::Current(), nullptr);
    ASSERT_EQ(app->MainFrame()->ActivePane(), view);
    QTest::keyClick(view, Qt::Key_F6);
    EXPECT_EQ(CStartupSplash::Current(), nullptr);
    EXPECT_EQ(app->MainFrame()->ActivePane(), view);
    QTest::keyClick(view, Qt::Key_F6);
    EXPECT_EQ(app->MainFrame()->ActivePane(), static_cast<QWidget*>(app->MainFrame()->GetListView()));
}

TEST_F(SplashTest, AToolbarButtonClickedWhileTheSplashIsUpIsNotLeftPressed) {
    ASSERT_NE(CStartupSplash::Current(), nullptr);
    QToolBar* bar = app->MainFrame()->ToolBar();
    // The action carries its command number in decimal as its object name.
    QAction* solve = app->MainFrame()->findChild<QAction*>(QString::number(ID_SOLVE));
    ASSERT_NE(solve, nullptr);
    auto* button = qobject_cast<QToolButton*>(bar->widgetForAction(solve));
    ASSERT_NE(button, nullptr);
    // Press and release are sent separately so that the button can be looked at in between; a
    // button that got the press but not the release would stay drawn as down.
    QTest::mousePress(button, Qt::LeftButton);
    EXPECT_FALSE(button->isDown());
    QTest::mouseRelease(button, Qt::LeftButton);
    EXPECT_EQ(CStartupSplash::Current(), nullptr);
    EXPECT_FALSE(button->isDown());
    EXPECT_EQ(ui.studentDialogs, 0) << "the click only closed the splash";
}

} // namespace
