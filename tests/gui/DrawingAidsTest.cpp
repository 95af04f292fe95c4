// What helps a student draw: templates, zoom and pan, the quick guide and the first start's hint, and the
// print commands while the list has the focus.
#include "MainWindowFixture.h"
#include "dialogs/TemplatePreview.h"
#include "document/TrussBuilder.h"
#include "document/TrussTemplate.h"
#include "model/Force.h"
#include "model/Joint.h"
#include "model/Member.h"
#include "res/ResourceIds.h"
#include "res/StringTable.h"
#include "views/KestranaTabbedListView.h"
#include "views/KestranaView.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollBar>
#include <QSettings>
#include <QTextBrowser>
#include <QTimer>
#include <QWheelEvent>

namespace {

// Queues the act for the next pass of the event loop. A modal dialog runs a loop of its own, so
// the timer fires while the command that opened the dialog is still waiting. Call this before that
// command: afterwards would be too late, as the command returns once the dialog has closed.
void WhenModal(std::function<void(QWidget*)> act) {
    QTimer::singleShot(0, [act = std::move(act)] {
        QWidget* modal = QApplication::activeModalWidget();
        // A failed assertion here leaves the lambda alone: the act is skipped and the test that
        // queued it goes on.
        ASSERT_NE(modal, nullptr);
        act(modal);
    });
}

// Finds a child by type and by the object name that ResourceName makes of its id. A miss is
// recorded with the id, but null still goes back to the caller, so T has to be the widget's class
// or a base of it.
template <class T> T* Control(QWidget* dialog, unsigned id) {
    T* control = dialog->findChild<T*>(ResourceName(id));
    EXPECT_NE(control, nullptr) << id;
    return control;
}

class DrawingAidsTest : public MainWindowFixture {
protected:
    // The tests below measure against the pane, so the window gets a fixed size and the event loop
    // a turn to lay it out before coordinates are taken.
    DrawingAidsTest() {
        Frame()->resize(1200, 900);
        QApplication::processEvents();
    }

    QWidget* Pane() const { return DrawingView()->viewport(); }
    // Sends a rectangle without extent through ToDevice, so the result follows the current zoom
    // and scroll position. A point kept from before a zoom or scroll no longer names the same
    // place in the drawing.
    QPoint Device(CPoint logical) const {
        const CRect d = DrawingView()->ToDevice(CRect(logical, logical));
        return {d.left, d.top};
    }
    // sendEvent delivers at once, so the view has handled the event by the time this returns and
    // the event can live on the stack.
    void Send(QEvent::Type type, QPoint at, Qt::MouseButton button, Qt::MouseButtons held) {
        QMouseEvent event(type, QPointF(at), Pane()->mapToGlobal(QPointF(at)), button, held, {});
        QApplication::sendEvent(Pane(), &event);
    }
    // One whole left-button gesture. As Qt reports it, a move carries the button as held and not
    // as its cause, and the release no longer counts it as held.
    void Sketch(QPoint from, QPoint to) {
        Send(QEvent::MouseButtonPress, from, Qt::LeftButton, Qt::LeftButton);
        Send(QEvent::MouseMove, (from + to) / 2, Qt::NoButton, Qt::LeftButton);
        Send(QEvent::MouseMove, to, Qt::NoButton, Qt::LeftButton);
        Send(QEvent::MouseButtonRelease, to, Qt::LeftButton, Qt::NoButton);
    }
    // The right and bottom edges of a CRect lie one past its last pixel, so they may equal the
    // pane's width and height.
    bool InPane(const CRect& logical) const {
        const CRect d = DrawingView()->ToDevice(logical);
        return d.left >= 0 && d.top >= 0 && d.right <= Pane()->width() && d.bottom <= Pane()->height();
    }
    CRect TrussBounds() const {
        CRect all;
        for (CElement* e : Doc().DrawList())
            all.UnionRect(all, e->GetBoundingRect());
        return all;
    }
    // Looked up afresh at each call, because the first-start test replaces the app and a pointer
    // kept from before would belong to the old window.
    QLabel* MessagePane() const { return Frame()->findChild<QLabel*>(ResourceName(ID_INDICATOR_MESSAGE)); }
};

TEST_F(DrawingAidsTest, AtEveryZoomAClickHitsTheJointAndASketchSnapsExactly) {
    // A joint off the grid, so that only the hit square can bring a sketch to it.
    CTrussBuilder builder(Doc());
    // With the grid at every 20 units, 1005 and -3007 both fall between grid lines.
    Doc().SetOrigin(CPoint(1005, -3007));
    builder.AddMember(0, 0, 10, 0);
    const CPoint joint = Doc().Model().Joints()[0]->GetPos();
    const int g = Doc().GetGridSpacing();
    // Gives each zoom its own grid point to the right of the last, so the three members fan out
    // from the joint and none lies on another.
    int step = 0;
    for (double zoom : {0.25, 1.0, 4.0}) {
        SCOPED_TRACE(zoom);
        ++step;
        // Brings the joint near the top-left corner of the pane: 100 units in from the left and,
        // as y falls towards the bottom, 100 units down.
        DrawingView()->ScrollToPosition(CPoint(joint.x - 100, joint.y + 100));
        // Taken before the zoom, in pixels, as the place on screen that the zoom must hold still.
        const QPoint anchor = Device(joint);
        DrawingView()->SetZoom(zoom, CPoint(anchor.x(), anchor.y()));
        EXPECT_EQ(DrawingView()->GetZoom(), zoom);
        // The anchor of the zoom stays under the pointer.
        EXPECT_LE((Device(joint) - anchor).manhattanLength(), 2);
        // The way back from pixel to logical point may round, yet it must still land inside the
        // joint's square at a quarter of the size.
        EXPECT_EQ(
            DrawingView()->ElementAt(DrawingView()->ToLogical(CPoint(Device(joint).x(), Device(joint).y()))),
            Doc().Model().Joints()[0].get());
        // In the first pass (1045, -3067) snaps to (1040, -3060), and the next two end at x = 1080
        // and 1120.
        const CPoint grid = DrawingView()->SnapToGrid(CPoint(joint.x + 2 * step * g, joint.y - 3 * g));
        // A pixel or so beside the grid point: the sketch ends on it all the same.
        Sketch(Device(joint), Device(grid) + QPoint(1, 0));
        // A sketched member goes to the end of the list, so the last one is the one just drawn.
        const CMember* m = Doc().Model().Members().back().get();
        EXPECT_EQ(m->GetJoint1()->GetPos(), joint);
        EXPECT_EQ(m->GetJoint2()->GetPos(), grid);
        // The middles of the three members lie at x = 1022, 1042 and 1062 on the same height, far
        // enough apart for the hit test to tell the newest from its neighbours.
        const CPoint middle((joint.x + grid.x) / 2, (joint.y + grid.y) / 2);
        EXPECT_EQ(DrawingView()->ElementAt(
                      DrawingView()->ToLogical(CPoint(Device(middle).x(), Device(middle).y()))),
                  m);
    }
}

TEST_F(DrawingAidsTest, ZoomCommandsStepTheWheelZoomsAtThePointerAndFitShowsTheTruss) {
    EXPECT_EQ(DrawingView()->GetZoom(), 1.0);
    Frame()->RunCommand(ID_VIEW_ZOOM_IN);
    EXPECT_EQ(DrawingView()->GetZoom(), 1.25);
    // Two steps down from 1.25 pass 1.0 and reach 0.75, so the commands go by quarters here. The
    // wheel below multiplies instead: 0.75 × 1.25 = 0.9375.
    Frame()->RunCommand(ID_VIEW_ZOOM_OUT);
    Frame()->RunCommand(ID_VIEW_ZOOM_OUT);
    EXPECT_EQ(DrawingView()->GetZoom(), 0.75);

    const QPoint at(300, 200);
    const CPoint before = DrawingView()->ToLogical(CPoint(at.x(), at.y()));
    // An angle delta of 120 is one notch of a common wheel. Control makes it a zoom, and the empty
    // pixel delta leaves the angle as the one measure of the turn.
    QWheelEvent wheel(QPointF(at), Pane()->mapToGlobal(QPointF(at)), QPoint(), QPoint(0, 120), Qt::NoButton,
                      Qt::ControlModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(Pane(), &wheel);
    EXPECT_DOUBLE_EQ(DrawingView()->GetZoom(), 0.75 * 1.25);
    const CPoint after = DrawingView()->ToLogical(CPoint(at.x(), at.y()));
    // The point under the pointer may shift by a few logical units, since scroll positions are
    // whole pixels.
    EXPECT_LE(std::abs(after.x - before.x) + std::abs(after.y - before.y), 4);

    CTrussBuilder b(Doc());
    Doc().SetOrigin(CPoint(2000, -4000));
    b.AddPrattBridge(6, 10, 10);
    Frame()->RunCommand(ID_VIEW_ZOOM_FIT);
    // ToDevice depends on zoom and scroll position, so the device rectangle is worked out after
    // the fit.
    const CRect truss = TrussBounds();
    const CRect d = DrawingView()->ToDevice(truss);
    EXPECT_TRUE(InPane(truss)) << d.left << "," << d.top << " " << d.right << "," << d.bottom << " zoom "
                               << DrawingView()->GetZoom() << " pane " << Pane()->width() << "x"
                               << Pane()->height();
    // Wider than high: the span fills most of the pane's width.
    EXPECT_GT(d.Width(), Pane()->width() * 3 / 4);
    EXPECT_NEAR(d.CenterPoint().x, Pane()->width() / 2, 2);
    EXPECT_NEAR(d.CenterPoint().y, Pane()->height() / 2, 2);
    // A new document starts at 100 % again.
    Doc().SetModifiedFlag(false);
    // With the modified flag cleared above, the bridge no longer counts as unsaved work when the
    // new document replaces it.
    Frame()->RunCommand(ID_FILE_NEW);
    EXPECT_EQ(DrawingView()->GetZoom(), 1.0);
}

TEST_F(DrawingAidsTest, TheMiddleButtonPansWithoutDrawing) {
    DrawingView()->ScrollToPosition(CPoint(2000, -2000));
    // Starts away from the corner so that both scroll bars have room to move.
    const int h = DrawingView()->horizontalScrollBar()->value();
    const int v = DrawingView()->verticalScrollBar()->value();
    Send(QEvent::MouseButtonPress, {400, 400}, Qt::MiddleButton, Qt::MiddleButton);
    EXPECT_TRUE(DrawingView()->IsPanning());
    Send(QEvent::MouseMove, {350, 380}, Qt::NoButton, Qt::MiddleButton);
    Send(QEvent::MouseButtonRelease, {350, 380}, Qt::MiddleButton, Qt::NoButton);
    EXPECT_FALSE(DrawingView()->IsPanning());
    // The drawing follows the hand: 50 pixels left and 20 up raise the scroll values by the same
    // numbers, so one scroll step is one pixel.
    EXPECT_EQ(DrawingView()->horizontalScrollBar()->value(), h + 50);
    EXPECT_EQ(DrawingView()->verticalScrollBar()->value(), v + 20);
    EXPECT_TRUE(Doc().Model().Members().empty());
}

TEST_F(DrawingAidsTest, ATemplateIsDrawnInFourActionsFittedAndUndoneInOneStep) {
    // File > New from Template..., tick the load, OK: the defaults are the six-panel Pratt of 60 by 10.
    WhenModal([](QWidget* dialog) {
        EXPECT_EQ(dialog->objectName(), ResourceName(IDD_TEMPLATE));
        EXPECT_EQ(Control<QLineEdit>(dialog, IDC_TEMPLATE_SPAN)->text(), "60");
        EXPECT_EQ(Control<QLabel>(dialog, IDC_TEMPLATE_SPAN_UNIT)->text(), "ft");
        const auto* preview = Control<CTemplatePreview>(dialog, IDC_TEMPLATE_PREVIEW);
        ASSERT_TRUE(preview->Template().has_value());
        // Six panels have seven bottom and five top joints, and 2 × 12 - 3 = 21 members make such
        // a truss statically determinate.
        EXPECT_EQ(preview->Template()->Members().size(), 21u);
        // An odd number of panels has no preview and no OK, and says why.
        Control<QLineEdit>(dialog, IDC_TEMPLATE_PANELS)->setText("5");
        EXPECT_FALSE(preview->Template().has_value());
        EXPECT_FALSE(Control<QPushButton>(dialog, IDOK_BUTTON)->isEnabled());
        EXPECT_EQ(Control<QLabel>(dialog, IDC_TEMPLATE_MESSAGE)->text(),
                  "A Pratt truss has an even number of panels.");
        // An even number brings the template back; without it there would be no load value to read
        // below and OK would stay disabled.
        Control<QLineEdit>(dialog, IDC_TEMPLATE_PANELS)->setText("6");
        Control<QCheckBox>(dialog, IDC_TEMPLATE_LOADED)->setChecked(true);
        EXPECT_TRUE(preview->Template()->LoadValue().has_value());
        Control<QPushButton>(dialog, IDOK_BUTTON)->click();
    });
    // Returns after the queued act has clicked OK, so the checks that follow see the finished
    // truss.
    Frame()->RunCommand(ID_FILE_NEW_TEMPLATE);
    EXPECT_EQ(Doc().Model().Members().size(), 21u);
    // One load for each of the five inner panel points of six panels.
    EXPECT_EQ(Doc().Model().Forces().size(), 5u);
    EXPECT_EQ(Doc().Model().Forces()[0]->GetKind(), KIND_FORCE_TAIL);
    EXPECT_TRUE(InPane(TrussBounds()));
    EXPECT_TRUE(Doc().IsModified());
    Frame()->UpdateCommandUI();
    EXPECT_EQ(Frame()->Action(ID_EDIT_UNDO)->text(), "Undo New from Template\tCtrl+Z");
    Frame()->RunCommand(ID_EDIT_UNDO);
    EXPECT_TRUE(Doc().Model().Members().empty());

    // A roof: the pitch gives the rise, and the dialog keeps the last choices.
    WhenModal([](QWidget* dialog) {
        auto* kind = Control<QComboBox>(dialog, IDC_TEMPLATE_KIND);
        kind->setCurrentIndex(kind->findText("Fink roof"));
        EXPECT_FALSE(Control<QLineEdit>(dialog, IDC_TEMPLATE_PANELS)->isEnabled());
        Control<QLineEdit>(dialog, IDC_TEMPLATE_SPAN)->setText("24");
        QLineEdit* pitch = Control<QLineEdit>(dialog, IDC_TEMPLATE_PITCH);
        pitch->setText("45");
        // setText raises textChanged but not textEdited, which Qt keeps for typing by the user.
        // The signal is sent by hand so that the dialog takes the pitch as typed.
        emit pitch->textEdited("45");
        // The rise is half the span times the tangent of the pitch: 12 × tan 45° = 12.
        EXPECT_EQ(Control<QLineEdit>(dialog, IDC_TEMPLATE_HEIGHT)->text(), "12");
        Control<QPushButton>(dialog, IDOK_BUTTON)->click();
    });
    Frame()->RunCommand(ID_FILE_NEW_TEMPLATE);
    EXPECT_EQ(Doc().Model().Members().size(), 11u);
    // The load was not ticked this time, so the forces also show that the tick from the first run
    // was kept.
    EXPECT_EQ(Doc().Model().Forces().size(), 3u);
}

TEST_F(DrawingAidsTest, PrintAndZoomStayEnabledWhileTheListHasTheFocus) {
    Frame()->RunCommand(ID_NEXT_PANE);
    // Without the focus in the list the checks below would pass and prove nothing.
    ASSERT_EQ(Frame()->ActivePane(), static_cast<QWidget*>(ListView()));
    Frame()->UpdateCommandUI();
    for (unsigned id : {ID_FILE_PRINT, ID_FILE_PRINT_PREVIEW, ID_VIEW_ZOOM_IN, ID_VIEW_ZOOM_FIT})
        EXPECT_TRUE(Frame()->Action(id)->isEnabled()) << id;
    Frame()->RunCommand(ID_VIEW_ZOOM_IN);
    EXPECT_EQ(DrawingView()->GetZoom(), 1.25);
}

TEST_F(DrawingAidsTest, TheQuickGuideIsAPageOfTheProgram) {
    Frame()->RunCommand(ID_HELP_QUICK_GUIDE);
    QWidget* guide = Frame()->findChild<QWidget*>(ResourceName(IDD_QUICK_GUIDE));
    ASSERT_NE(guide, nullptr);
    // findChild also finds hidden widgets, so being shown is checked apart.
    EXPECT_TRUE(guide->isVisible());
    const QString text = Control<QTextBrowser>(guide, IDC_QUICK_GUIDE_TEXT)->toPlainText();
    for (const char* step : {"Draw", "Support", "Load", "Solve", "Print"})
        EXPECT_TRUE(text.contains(QString::fromLatin1(step))) << step;
    // Asked again, the same page comes to the front.
    Frame()->RunCommand(ID_HELP_QUICK_GUIDE);
    EXPECT_EQ(Frame()->findChildren<QWidget*>(ResourceName(IDD_QUICK_GUIDE)).size(), 1);
}

TEST_F(DrawingAidsTest, TheFirstStartSaysWhereToBeginUntilTheFirstJoint) {
    EXPECT_EQ(MessagePane()->text(), "Ready");
    // The old app goes before the new one is built. Assigning straight away would construct the
    // new one while the old still lived.
    app.reset();
    // Without this entry the next start counts as the first.
    QSettings(QStringLiteral("Kestrana"), QStringLiteral("Kestrana")).remove(QStringLiteral("Started"));
    app = std::make_unique<CKestranaApp>(&ui);
    app->InitInstance({QStringLiteral("kestrana")});
    EXPECT_EQ(MessagePane()->text(), StringTable::Load(IDS_FIRST_START_HINT));
    CTrussBuilder(Doc()).AddMember(0, 0, 10, 0);
    // The hint gives way when the command states are refreshed, not at the moment the model
    // changes.
    Frame()->UpdateCommandUI();
    EXPECT_EQ(MessagePane()->text(), "Ready");
    // The next start is no first start.
    app.reset();
    app = std::make_unique<CKestranaApp>(&ui);
    app->InitInstance({QStringLiteral("kestrana")});
    EXPECT_EQ(MessagePane()->text(), "Ready");
}

} // namespace
