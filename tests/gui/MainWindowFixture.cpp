/*
 * Starts the real application for each test and supplies the steps the tests share. Trusses are
 * built in a separate document, saved to the temporary folder and handed to the window as files,
 * so the window's document is filled by loading. Clicks are real mouse events at positions asked
 * of the widgets.
 */
#include "MainWindowFixture.h"

#include "document/TrussBuilder.h"
#include "model/Member.h"
#include "model/TrussModel.h"
#include "model/Units.h"
#include "platform/DC.h"
#include "views/KestranaTabbedListView.h"
#include "views/KestranaView.h"
#include "views/ListCtrl.h"

#include <QApplication>
#include <QTabBar>
#include <QTest>

MainWindowFixture::MainWindowFixture() {
    // The switch is shared by the whole process, so it is set before InitInstance and set back
    // once the application is gone.
    CStartupSplash::AllowSplash(false);
    app = std::make_unique<CKestranaApp>(&ui);
    app->InitInstance({QStringLiteral("kestrana")});
    Frame()->activateWindow();
    // Focus and shortcut tests need an active window, which the window system grants with a delay.
    EXPECT_TRUE(QTest::qWaitForWindowActive(Frame()));
}

MainWindowFixture::~MainWindowFixture() {
    app.reset();
    CStartupSplash::AllowSplash(true);
}

QString MainWindowFixture::SaveModel(const QString& name, const std::function<void(CKestranaDoc&)>& build,
                                     int32_t unitSystem) {
    CScriptedInteraction quiet;
    CKestranaDoc doc(quiet);
    doc.OnNewDocument();
    TrussSettings settings = doc.Model().Settings();
    settings.nUnitSystem = unitSystem;
    // The length unit is derived from the system, so the two always agree in the saved file.
    settings.nLengthUnit = Units::LengthUnitOf(unitSystem);
    doc.Model().SetSettings(settings);
    build(doc);
    const QString path = dir.filePath(name);
    const CFileResult saved = doc.OnSaveDocument(path);
    EXPECT_TRUE(saved.ok) << saved.message.toStdString();
    return path;
}

void MainWindowFixture::OpenLoadedBridge() {
    Frame()->resize(1800, 900);
    Open(SaveModel("bridge.trs", [](CKestranaDoc& doc) {
        CTrussBuilder b(doc);
        // Six panels of 10 end at x = 60, where the roller goes; the loop loads x = 10 to 50.
        b.AddPrattBridge(6, 10, 10);
        b.AddHinge(0, 0);
        b.AddRoller(60, 0, 0.0);
        for (int i = 1; i < 6; ++i)
            b.AddForce(10 * i, 0, 0, -10);
    }));
}

QColor MainWindowFixture::MemberMiddleColor(const char* name) const {
    // Paints first, so that the pixel shows the present state.
    DrawingView()->UpdateNow();
    for (const auto& m : Doc().Model().Members()) {
        if (m->GetName() != QLatin1String(name))
            continue;
        const CPoint a = m->GetEnd1();
        const CPoint b = m->GetEnd2();
        // LPtoDP gives device-independent pixels, while the buffer is addressed in physical ones:
        // at a ratio of 2, (300, 200) is read at (600, 400).
        const CPoint d = DrawingView()->GetPreparedDC()->LPtoDP(CPoint((a.x + b.x) / 2, (a.y + b.y) / 2));
        return DrawingView()->BackBuffer().pixelColor(QPoint(d.x, d.y) *
                                                      DrawingView()->BackBuffer().devicePixelRatio());
    }
    ADD_FAILURE() << "no member " << name;
    return {};
}

QString MainWindowFixture::SaveWorkedExample() {
    return SaveModel(
        QStringLiteral("worked.trs"),
        [](CKestranaDoc& doc) {
            CTrussBuilder builder(doc);
            builder.AddMember(0, 0, 10, 0);
            builder.AddHinge(0, 0);
            builder.AddRoller(10, 0, 0.0);
            builder.AddForce(10, 0, 1000, 0);
        },
        Units::INCHES_POUNDS);
}

void MainWindowFixture::Open(const QString& path) {
    // A failed ASSERT leaves this helper, not the calling test.
    ASSERT_TRUE(app->OpenDocumentFile(path)) << ui.messages.join('\n').toStdString();
    QApplication::processEvents();
}

void MainWindowFixture::ClickRow(CListCtrl* list, int row) {
    // The rectangle is in viewport coordinates, so the click must go to the viewport and the row
    // must be in view.
    const QRect cell = list->visualRect(list->model()->index(row, 0));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, cell.center());
}

void MainWindowFixture::ClickTab(int tab) {
    QTabBar* tabs = ListView()->TabCtrl();
    QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(tab).center());
}

QStringList MainWindowFixture::RowTexts(CListCtrl* list, int row) const {
    QStringList texts;
    for (int column = 0; column < list->model()->columnCount(); ++column)
        texts.append(list->GetItemText(row, column));
    return texts;
}
