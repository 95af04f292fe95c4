#include "support/ScriptedInteraction.h"
#include "app/KestranaApp.h"
#include "app/MainFrame.h"
#include "app/StartupSplash.h"
#include "res/Pictures.h"
#include "views/KestranaTabbedListView.h"
#include "views/KestranaView.h"

#include <QApplication>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Counts the key presses that reach the view and the button releases that reach its viewport.
class CInputCounter : public QObject {
public:
    int keys = 0;
    int releases = 0;
    QObject* view = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        keys += watched == view && event->type() == QEvent::KeyPress;
        releases += watched != view && event->type() == QEvent::MouseButtonRelease;
        return false;
    }
};

class SplashTest : public ::testing::Test {
protected:
    SplashTest() {
        app.InitInstance({QStringLiteral("kestrana")});
        view = app.MainFrame()->GetDrawingView();
        counter.view = view;
        view->installEventFilter(&counter);
        view->viewport()->installEventFilter(&counter);
        app.MainFrame()->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(app.MainFrame()));
        view->setFocus();
    }

    CScriptedInteraction ui;
    CKestranaApp app{&ui};
    CKestranaView* view = nullptr;
    CInputCounter counter;
};

TEST_F(SplashTest, ShowsItsPictureOverTheNewWindow) {
    CStartupSplash* splash = CStartupSplash::Current();
    ASSERT_NE(splash, nullptr);
    EXPECT_TRUE(splash->isVisible());
    EXPECT_EQ(splash->size(), QSize(Pictures::kSplashWidth, Pictures::kSplashHeight));
    QTRY_VERIFY_WITH_TIMEOUT(CStartupSplash::Current() == nullptr, 4000);
}

TEST_F(SplashTest, FirstKeyPressOnlyClosesTheSplash) {
    ASSERT_NE(CStartupSplash::Current(), nullptr);
    QTest::keyClick(view, Qt::Key_A);
    EXPECT_EQ(CStartupSplash::Current(), nullptr);
    EXPECT_EQ(counter.keys, 0);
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
    ASSERT_EQ(app.MainFrame()->ActivePane(), view);
    QTest::keyClick(view, Qt::Key_F6);
    EXPECT_EQ(CStartupSplash::Current(), nullptr);
    EXPECT_EQ(app.MainFrame()->ActivePane(), view);
    QTest::keyClick(view, Qt::Key_F6);
    EXPECT_EQ(app.MainFrame()->ActivePane(), static_cast<QWidget*>(app.MainFrame()->GetListView()));
}

} // namespace
