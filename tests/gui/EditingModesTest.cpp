// The mouse in the drawing view of the real main window: sketching, snapping, selecting and the odd
// sequences of presses and releases that must leave the drawing and the model sound.
#include "MainWindowFixture.h"
#include "model/EditLabel.h"
#include "model/FixedSupport.h"
#include "model/Force.h"
#include "model/Joint.h"
#include "model/Member.h"
#include "model/RollerSupport.h"
#include "platform/DC.h"
#include "res/CommandIds.h"
#include "views/ElementFactory.h"
#include "views/KestranaTabbedListView.h"
#include "views/KestranaView.h"
#include "views/EditMode.h"
#include "views/ListCtrl.h"

#include <QApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QScrollBar>
#include <QWheelEvent>
#include <QTest>
#include <cmath>

namespace {

// Feeds mouse events in logical coordinates to the real view and then looks at the model and the
// back buffer. Comparing Picture with Repainted is the common check for leftovers: an outline or a
// mark drawn straight into the picture and not removed would make the two differ.
class EditingModesTest : public MainWindowFixture {
protected:
    EditingModesTest() {
        Frame()->resize(1600, 1300);
        QApplication::processEvents();
        UseDrawing(0.2, true);
    }

    // A drawing area of 20 by 20 inches with the grid at the given spacing, scrolled to its top-left corner.
    void UseDrawing(double resolution, bool snap) {
        // The window can show the whole area of 2000 by 2000 units only in part, so the tests keep
        // most of their points near the top-left corner, where the view is scrolled.
        TrussSettings settings = Doc().Model().Settings();
        settings.dLimitX = 20.0;
        settings.dLimitY = 20.0;
        settings.dGridResolution = resolution;
        settings.bSnapToGrid = snap;
        Doc().Model().SetSettings(settings);
        Doc().RefreshDrawingAids();
        DrawingView()->ScrollToPosition(CPoint(0, 0));
        DrawingView()->InvalidateAll();
        DrawingView()->UpdateNow();
    }

    QWidget* Pane() const { return DrawingView()->viewport(); }

    // Takes no account of the scroll position, so it is right while the view stands at its
    // top-left corner. At 96 dots per inch 300 units become pixel 288.
    QPoint Device(CPoint p) const {
        const double scale = DrawingView()->PixelsPerInch() / 100.0;
        return {static_cast<int>(std::lround(p.x * scale)), static_cast<int>(std::lround(-p.y * scale))};
    }

    // The point is rounded to a whole pixel before it is sent, so the view may read back a logical
    // point slightly off the one given. The event has been handled when this returns.
    void Send(QEvent::Type type, CPoint p, Qt::MouseButton button, Qt::MouseButtons held,
              Qt::KeyboardModifiers keys = {}) {
        const QPointF local = Device(p);
        QMouseEvent event(type, local, Pane()->mapToGlobal(local), button, held, keys);
        QApplication::sendEvent(Pane(), &event);
    }
    void Press(CPoint p, Qt::KeyboardModifiers keys = {}) {
        Send(QEvent::MouseButtonPress, p, Qt::LeftButton, Qt::LeftButton, keys);
    }
    // Differs from Hover by the held left button alone, and that is how the view tells a sketch
    // under way from a pointer passing over.
    void Drag(CPoint p) { Send(QEvent::MouseMove, p, Qt::NoButton, Qt::LeftButton); }
    void Hover(CPoint p) { Send(QEvent::MouseMove, p, Qt::NoButton, Qt::NoButton); }
    void Release(CPoint p, Qt::KeyboardModifiers keys = {}) {
        Send(QEvent::MouseButtonRelease, p, Qt::LeftButton, Qt::NoButton, keys);
    }
    // The stop halfway makes the view draw an outline and replace it, as it would under a moving
    // hand.
    void Sketch(CPoint from, CPoint to) {
        Press(from);
        Drag(CPoint((from.x + to.x) / 2, (from.y + to.y) / 2));
        Drag(to);
        Release(to);
    }
    void Command(unsigned id) { Frame()->RunCommand(id); }

    QImage Picture() const { return DrawingView()->BackBuffer().convertToFormat(QImage::Format_RGB32); }
    // The picture the still drawing gives when it is painted anew.
    QImage Repainted() const {
        // Paints the whole pane again from the model, which discards anything drawn straight into
        // the back buffer.
        DrawingView()->InvalidateAll();
        DrawingView()->UpdateNow();
        return Picture();
    }

    // Asks for the exact position, not the hit square, and returns null if no joint stands there.
    // A test that uses the result without a check relies on the joint being there.
    CJoint* JointAt(CPoint p) const {
        for (const auto& j : Doc().Model().Joints()) {
            if (j->GetPos() == p)
                return j.get();
        }
        return nullptr;
    }
    // Keeps the model's order, so a comparison also checks where new and split members end up.
    QStringList MemberNames() const {
        QStringList names;
        for (const auto& m : Doc().Model().Members())
            names.append(m->GetName());
        return names;
    }
};

TEST_F(EditingModesTest, FirstMemberMakesTwoJointsAndAMemberFromItsEndMakesOneMore) {
    Press({100, -500});
    // The cross cursor lasts from the press to the release.
    EXPECT_EQ(Pane()->cursor().shape(), Qt::CrossCursor);
    Drag({300, -500});
    Release({300, -500});
    EXPECT_EQ(Pane()->cursor().shape(), Qt::ArrowCursor);
    ASSERT_EQ(Doc().Model().Joints().size(), 2u);
    EXPECT_EQ(JointAt({100, -500})->GetName(), "A");
    EXPECT_EQ(JointAt({300, -500})->GetName(), "B");
    EXPECT_EQ(MemberNames(), QStringList{"A-B"});
    // The first press fixed the origin: A is at physical (0, 0), B two inches (ten spaces) away.
    EXPECT_EQ(Doc().GetOrigin(), CPoint(100, -500));
    EXPECT_TRUE(JointAt({300, -500})->AreCoordsSet());
    // 200 units from the origin at 20 units a space make 10.0.
    EXPECT_EQ(JointAt({300, -500})->GetX(), 10.0);

    // Starts five units right of and above B, inside its square, so the member takes B as its end
    // and no fourth joint appears.
    Sketch({305, -495}, {300, -300});
    ASSERT_EQ(Doc().Model().Joints().size(), 3u);
    EXPECT_EQ(JointAt({300, -300})->GetName(), "C");
    EXPECT_EQ(MemberNames(), (QStringList{"A-B", "B-C"}));
    EXPECT_EQ(JointAt({300, -300})->GetY(), 10.0);
    EXPECT_TRUE(Doc().IsModified());
}

TEST_F(EditingModesTest, AClickWithoutMovementMakesNothing) {
    Press({200, -200});
    Release({200, -200});
    Press({200, -200});
    // The pointer goes far off and comes back to (205, -205), which snaps to the starting grid
    // point. What counts is where the sketch ends, not how far it went.
    Drag({400, -400});
    Drag({205, -205});
    Release({205, -205});
    EXPECT_TRUE(Doc().Model().Members().empty());
    EXPECT_TRUE(Doc().Model().Joints().empty());
    EXPECT_EQ(Picture(), Repainted()) << "no outline may stay behind";
}

TEST_F(EditingModesTest, SnappingTakesGridPointsAndJointsAsTheyAre) {
    // The start rounds to (100, -500). At the end 296 goes to 300, and 389 / 20 = 19.45 goes down
    // to 19 spaces, which is 380.
    Sketch({103, -497}, {296, -389});
    ASSERT_EQ(Doc().Model().Members().size(), 1u);
    EXPECT_EQ(Doc().Model().Members()[0]->GetEnd1(), CPoint(100, -500));
    EXPECT_EQ(Doc().Model().Members()[0]->GetEnd2(), CPoint(300, -380));

    // A joint off the grid is taken where it is, at either end of a sketch.
    Doc().SetModifiedFlag(false);
    Open(SaveModel(QStringLiteral("offgrid.trs"), [](CKestranaDoc& doc) {
        auto member = std::make_unique<CMember>(107, -503, 213, -503, 7);
        doc.AddElement(std::move(member));
    }));
    // The opened file brought its own settings along, so the fixture's area and grid are set once
    // more.
    UseDrawing(0.2, true);
    // (110, -500) lies within the square of the joint at (107, -503), so the joint wins over the
    // nearest grid point.
    Sketch({110, -500}, {100, -300});
    // Here the start snaps to the grid at (400, -300) and the end is caught by the joint at (213,
    // -503).
    Sketch({400, -303}, {215, -505});
    ASSERT_EQ(Doc().Model().Members().size(), 3u);
    EXPECT_EQ(Doc().Model().Members()[1]->GetEnd1(), CPoint(107, -503));
    EXPECT_EQ(Doc().Model().Members()[2]->GetEnd1(), CPoint(400, -300));
    EXPECT_EQ(Doc().Model().Members()[2]->GetEnd2(), CPoint(213, -503));
}

TEST_F(EditingModesTest, WithoutSnappingTheSketchEndsWhereThePointerIs) {
    UseDrawing(0.2, false);
    Sketch({103, -497}, {296, -389});
    ASSERT_EQ(Doc().Model().Members().size(), 1u);
    // The expected end goes through the same pixel as the event. At 96 dots per inch 296 becomes
    // pixel 284, about 295.8 units, so a comparison with 296 itself would depend on rounding.
    const QPoint device = Device({296, -389});
    EXPECT_EQ(Doc().Model().Members()[0]->GetEnd2(),
              DrawingView()->ToLogical(CPoint(device.x(), device.y())));
    // 296 logical units are 14 whole grid spaces of 20 from the origin at the corner.
    EXPECT_EQ(DrawingView()->GetReadoutX(), 14.0) << "the readouts follow the pointer, snapping or not";
}

TEST_F(EditingModesTest, ReadoutsShowZeroAtTheOriginAndTheUnit) {
    Press({200, -200});
    Drag({400, -200});
    // The indicators are written when the command states are refreshed, so this has to come
    // between a move and the reading of the text.
    Frame()->UpdateCommandUI();
    EXPECT_EQ(Frame()->Pane(ID_INDICATOR_X)->text(), "X = 10.00 ft");
    // Back at the origin the text must read a plain zero, without a minus sign.
    Drag({200, -200});
    Frame()->UpdateCommandUI();
    EXPECT_EQ(Frame()->Pane(ID_INDICATOR_X)->text(), "X = 0.00 ft");
    EXPECT_EQ(Frame()->Pane(ID_INDICATOR_Y)->text(), "Y = 0.00 ft");
    // Down counts as negative: 60 units below the origin are three spaces, hence -3.00.
    Drag({200, -260});
    Release({200, -260});
    Frame()->UpdateCommandUI();
    EXPECT_EQ(Frame()->Pane(ID_INDICATOR_Y)->text(), "Y = -3.00 ft");
}

TEST_F(EditingModesTest, ANewEndOnAMemberSplitsIt) {
    Sketch({100, -500}, {500, -500});
    // Starts in the middle of A-B. The joint made there becomes C and the far end D, and A-B is
    // replaced by A-C and B-C.
    Sketch({300, -500}, {300, -300});
    // The new member stays; the one it touches gives way to its two halves at the end of the list.
    EXPECT_EQ(MemberNames(), (QStringList{"C-D", "A-C", "B-C"}));
}

// With a 0.05-inch grid a short sketch from empty space ends inside the square of the joint its start
// would make. No member may join a joint to itself.
TEST_F(EditingModesTest, ASketchEndingOnItsOwnStartJointMakesNothing) {
    UseDrawing(0.05, true);
    ASSERT_EQ(Doc().GetGridSpacing(), 5);
    // The ends are two different grid points, so their distance alone would allow a member; the
    // start joint's square is what catches the end.
    Sketch({200, -200}, {205, -200});
    EXPECT_TRUE(Doc().Model().Members().empty());
    EXPECT_TRUE(Doc().Model().Joints().empty());
    Sketch({200, -200}, {300, -200});
    // The same case with a joint that already exists: (305, -205) lies in the square of the joint
    // at (300, -200) where the sketch began.
    Sketch({300, -200}, {305, -205});
    EXPECT_EQ(Doc().Model().Members().size(), 1u);
    EXPECT_EQ(Doc().Model().Joints().size(), 2u);
    // Saving and reading back shows that the file holds the one proper member and can be opened
    // again.
    const QString path = dir.filePath(QStringLiteral("fine.trs"));
    ASSERT_TRUE(Doc().OnSaveDocument(path).ok);
    Open(path);
    EXPECT_EQ(Doc().Model().Members().size(), 1u);
}

TEST_F(EditingModesTest, SupportsAndForcesStartOnlyOnSuitableJoints) {
    Sketch({200, -500}, {400, -500});
    // The counts are totals after the row's sketch, so the order of the rows matters. A row that
    // repeats the counts of the one before is a sketch that must be refused.
    struct Case {
        unsigned command;
        CPoint from;
        CPoint to;
        size_t hinges, rollers, forces;
    };
    // The second hinge starts at (202, -498), inside the square of the joint that already has one.
    // The same joint may not take a second roller or a second force, while the joint at (200,
    // -500) accepts a force beside its hinge.
    const Case cases[] = {
        {ID_ADD_HINGE, {600, -600}, {600, -700}, 0, 0, 0}, // no joint
        {ID_ADD_HINGE, {200, -500}, {200, -600}, 1, 0, 0},
        {ID_ADD_HINGE, {202, -498}, {200, -600}, 1, 0, 0}, // a second hinge
        {ID_ADD_ROLLER, {400, -500}, {400, -600}, 1, 1, 0},
        {ID_ADD_ROLLER, {400, -500}, {400, -600}, 1, 1, 0},
        {ID_FORCE_HEAD, {400, -500}, {400, -300}, 1, 1, 1},
        {ID_FORCE_TAIL, {400, -500}, {500, -500}, 1, 1, 1},
        {ID_FORCE_TAIL, {200, -500}, {200, -300}, 1, 1, 2},
    };
    for (const Case& c : cases) {
        Command(c.command);
        // The pointer reaches the joint before the button goes down, as with a real mouse, so any
        // mark from hovering is up when the sketch starts.
        Hover(c.from);
        Sketch(c.from, c.to);
        EXPECT_EQ(Doc().Model().Hinges().size(), c.hinges) << c.command;
        EXPECT_EQ(Doc().Model().Rollers().size(), c.rollers) << c.command;
        EXPECT_EQ(Doc().Model().Forces().size(), c.forces) << c.command;
    }
    // The joint and its support must also refer to each other's objects, not merely stand at the
    // same point.
    EXPECT_EQ(JointAt({200, -500})->GetHinge(), Doc().Model().Hinges()[0].get());
    EXPECT_EQ(JointAt({400, -500})->GetRoller(), Doc().Model().Rollers()[0].get());
    EXPECT_EQ(Picture(), Repainted());
}

TEST_F(EditingModesTest, ClicksAndRectanglesSelectAndToggle) {
    Sketch({100, -100}, {300, -100});
    Sketch({100, -300}, {300, -300});
    Sketch({100, -500}, {300, -500});
    // These pointers hold for the whole test, because nothing after this adds or removes a member.
    CMember* top = Doc().Model().Members()[0].get();
    CMember* middle = Doc().Model().Members()[1].get();
    CMember* bottom = Doc().Model().Members()[2].get();
    Command(ID_EDIT_SELECT);
    Press({200, -100});
    Release({200, -100});
    EXPECT_EQ(Doc().Selection(), CKestranaDoc::ElementList{top});
    // A plain click replaces the selection, so the top member drops out.
    Press({200, -300});
    Release({200, -300});
    EXPECT_EQ(Doc().Selection(), CKestranaDoc::ElementList{middle});
    Press({200, -100}, Qt::ShiftModifier);
    Release({200, -100}, Qt::ShiftModifier);
    EXPECT_EQ(Doc().Selection().size(), 2u);
    // The middle member is already selected, and a click with Control takes it out again.
    Press({200, -300}, Qt::ControlModifier);
    Release({200, -300}, Qt::ControlModifier);
    EXPECT_EQ(Doc().Selection(), CKestranaDoc::ElementList{top});
    EXPECT_TRUE(top->IsSelected());
    EXPECT_FALSE(middle->IsSelected());
    // Nothing lies here; a plain click on empty space clears the selection.
    Press({600, -600});
    Release({600, -600});
    EXPECT_TRUE(Doc().Selection().empty());

    // A rectangle over the middle and bottom members, then one with Shift over all three: the first two
    // toggle off and the top one on.
    Press({50, -250});
    // The corners (50, -250) and (350, -550) enclose the members at y = -300 and -500 completely
    // and leave out the one at -100.
    Drag({350, -550});
    Release({350, -550});
    EXPECT_TRUE(middle->IsSelected() && bottom->IsSelected());
    EXPECT_FALSE(top->IsSelected());
    Press({50, -50}, Qt::ShiftModifier);
    Drag({350, -550});
    Release({350, -550}, Qt::ShiftModifier);
    EXPECT_EQ(Doc().Selection(), CKestranaDoc::ElementList{top});
    // Without a key the old selection goes first.
    Press({50, -250});
    Drag({350, -350});
    Release({350, -350});
    EXPECT_EQ(Doc().Selection(), CKestranaDoc::ElementList{middle});
    EXPECT_EQ(Picture(), Repainted()) << "the rectangle must be gone";
}

TEST_F(EditingModesTest, EscapeCancelsASketchAndASelectionRectangle) {
    Sketch({100, -100}, {300, -100});
    // Taken before the gestures, as the picture that both cancelled ones have to give back.
    const QImage still = Repainted();
    Press({100, -300});
    Drag({300, -300});
    QTest::keyClick(DrawingView(), Qt::Key_Escape);
    // The button is still down when Escape arrives, so the release comes after the sketch has
    // ended and must not finish it.
    Release({300, -300});
    EXPECT_EQ(Doc().Model().Members().size(), 1u);
    EXPECT_EQ(Picture(), still);

    Command(ID_EDIT_SELECT);
    Press({50, -50});
    Drag({350, -350});
    // Cancelling must leave the selection empty although the rectangle already covered the member.
    QTest::keyClick(DrawingView(), Qt::Key_Escape);
    Release({350, -350});
    EXPECT_TRUE(Doc().Selection().empty());
    EXPECT_EQ(Picture(), still);
}

// Presses and releases in different modes, a right click mid-drag, a release far outside the pane: none
// may leave an outline behind or an element half made.
TEST_F(EditingModesTest, OddMouseSequencesLeaveTheDrawingAndModelSound) {
    Sketch({100, -100}, {300, -100});
    const QImage still = Repainted();
    Press({100, -300});
    Drag({300, -300});
    // The mode changes with the button still down. The rest of the drag and its release then reach
    // the select mode, which never saw the press.
    Command(ID_EDIT_SELECT);
    Drag({320, -300});
    Release({320, -300});
    EXPECT_EQ(Doc().Model().Members().size(), 1u);
    EXPECT_EQ(Picture(), still);

    Press({50, -50});
    Drag({350, -350});
    // The other way round: the add mode gets a release for a rectangle it did not start and must
    // not make a member of it.
    Command(ID_ADD_MEMBER);
    Drag({360, -360});
    Release({360, -360});
    EXPECT_EQ(Picture(), still);

    Press({100, -300});
    Drag({300, -300});
    // Qt reports the second button as a press with both held. It gives the sketch up, so the left
    // button's remaining moves and release have nothing to act on.
    Send(QEvent::MouseButtonPress, {300, -300}, Qt::RightButton, Qt::LeftButton | Qt::RightButton);
    Send(QEvent::MouseButtonRelease, {300, -300}, Qt::RightButton, Qt::LeftButton);
    Drag({320, -300});
    Release({320, -300});
    EXPECT_EQ(Doc().Model().Members().size(), 1u);
    EXPECT_EQ(Picture(), still);

    // A change of the add kind mid-sketch gives the sketch up.
    Command(ID_ADD_MEMBER);
    Press({100, -300});
    Drag({300, -300});
    // The mode stays the adding one and just the kind of element differs, so neither a member nor
    // a force may come of the sketch.
    Command(ID_FORCE_HEAD);
    Drag({320, -300});
    Release({320, -300});
    EXPECT_EQ(Doc().Model().Members().size(), 1u);
    EXPECT_TRUE(Doc().Model().Forces().empty());
    EXPECT_EQ(Picture(), still);
    Command(ID_ADD_MEMBER);

    // Far outside the pane and the drawing: the sketch ends on the drawing's edge.
    Press({100, -300});
    Drag({-5000, 3000});
    // x = -5000 and y = 3000 both lie outside the area and are brought to its edges, which gives
    // the corner (0, 0).
    Release({-5000, 3000});
    ASSERT_EQ(Doc().Model().Members().size(), 2u);
    EXPECT_EQ(Doc().Model().Members()[1]->GetEnd2(), CPoint(0, 0));
    Command(ID_EDIT_SELECT);
    // Dragging outside the pane can scroll it, so the view returns to the corner before the
    // pictures are compared.
    DrawingView()->ScrollToPosition(CPoint(0, 0));
    EXPECT_EQ(Picture(), Repainted());
}

// The modes are called directly here: the scripted user throws, and exceptions may not cross Qt's event
// delivery.
TEST_F(EditingModesTest, UnknownModeAndKindCodesEndTheProgram) {
    Doc().SetMode(1234);
    // This reference stands for the unknown mode code; after the code changes below, the mode is
    // fetched anew.
    CEditMode& unknown = DrawingView()->CurrentMode();
    EXPECT_THROW(unknown.OnPress(SMouse{}), CFatalError);
    // value gives an empty string for an index out of range, so a message that did not come shows
    // as a failed comparison and not as a crash.
    EXPECT_EQ(ui.fatalMessages.value(0), "Internal Error: Bad document mode code! Press OK to terminate Kestrana");
    EXPECT_THROW(unknown.OnRelease(SMouse{}), CFatalError);
    EXPECT_EQ(ui.fatalMessages.value(1),
              "Internal Error: Bad program mode passed to the left mouse button release handler.\n");
    // Hovering and dragging in an unknown mode do nothing. The count after them stays at the two
    // messages from the press and the release.
    unknown.OnHover(SMouse{});
    unknown.OnDrag(SMouse{});
    EXPECT_EQ(ui.fatalMessages.size(), 2);
    EXPECT_THROW(CreateElement(1234, CPoint(0, 0), CPoint(10, 10), ui), CFatalError);
    EXPECT_EQ(ui.fatalMessages.value(2), "Internal Error: Bad Element Code.");
    // An add kind outside the table is the same error as a bad mode.
    Doc().SetMode(MODE_ADD);
    Doc().SetAddKind(1234);
    // The press fails before an element is made, with the same text as the first message.
    EXPECT_THROW(DrawingView()->CurrentMode().OnPress(SMouse{}), CFatalError);
    EXPECT_EQ(ui.fatalMessages.value(3), ui.fatalMessages.value(0));
}

TEST_F(EditingModesTest, HoverMarksJointsButNeverThroughALabel) {
    Sketch({200, -200}, {400, -200});
    Hover({200, -200});
    EXPECT_FALSE(DrawingView()->JointHighlight().IsOnScreen()) << "members do not mark joints";
    Command(ID_EDIT_SELECT);
    // Five units off in both directions is still inside the joint's square.
    Hover({205, -195});
    EXPECT_TRUE(DrawingView()->JointHighlight().IsOnScreen());
    EXPECT_EQ(DrawingView()->JointHighlight().GetRect(), JointAt({200, -200})->GetBox());
    // Leaving the joint takes the mark away, with no click needed.
    Hover({300, -300});
    EXPECT_FALSE(DrawingView()->JointHighlight().IsOnScreen());

    Command(ID_VIEW_SHOW_LABELS);
    CEditLabel* label = Doc().Model().Labels().back().get();
    ASSERT_EQ(label->GetJoint(), JointAt({200, -200}));
    CRect box = label->GetBoundingRect();
    // Logical y runs upwards, so the edges are put in order before they are compared and moved
    // inwards.
    box.NormalizeRect();
    // The label sits just beside its joint, clear of the member; its corner nearest the joint is inside the
    // joint's square.
    const CPoint joint = JointAt({200, -200})->GetPos();
    // Picks in each direction the label edge nearer the joint and steps one or two units inside.
    // The point is then surely on the label and as close to the joint as the label allows.
    const CPoint onBoth(
        std::abs(box.left - joint.x) < std::abs(box.right - joint.x) ? box.left + 1 : box.right - 2,
        std::abs(box.top - joint.y) < std::abs(box.bottom - joint.y) ? box.top + 1 : box.bottom - 1);
    // The point must be on the joint as well, or the missing mark below would say nothing about
    // which of the two comes first.
    ASSERT_TRUE(JointAt({200, -200})->ContainsPoint(onBoth.x, onBoth.y));
    Hover(onBoth);
    EXPECT_FALSE(DrawingView()->JointHighlight().IsOnScreen());
}

TEST_F(EditingModesTest, ADraggedLabelKeepsItsPlaceThroughSaveAndOpen) {
    Sketch({200, -200}, {400, -200});
    Command(ID_VIEW_SHOW_LABELS);
    Command(ID_EDIT_SELECT);
    CJoint* a = JointAt({200, -200});
    // A zero offset stands for a label that has not been moved by hand, although the label itself
    // is already drawn beside the joint.
    EXPECT_EQ(a->GetLabelOffset(), CPoint()) << "never dragged";
    CEditLabel* label = Doc().Model().Labels().back().get();
    ASSERT_EQ(label->GetJoint(), a);
    // Where the label was placed, clear of the member.
    const CPoint before = label->GetTextPos() - a->GetPos();
    CRect box = label->GetBoundingRect();
    box.NormalizeRect();
    // The centre is a sure grip on the label and keeps clear of the joint's square beside it.
    const CPoint grip = box.CenterPoint();
    Doc().SetModifiedFlag(false);
    Press(grip);
    Drag(grip + CPoint(50, -25));
    Drag(grip + CPoint(100, -50));
    Release(grip + CPoint(100, -50));
    EXPECT_TRUE(Doc().IsModified());
    const CPoint moved = a->GetLabelOffset();
    // The offset is measured from the joint, so it grows by the distance dragged. Two units are
    // allowed for the rounding to whole pixels.
    EXPECT_NEAR(moved.x - before.x, 100, 2);
    EXPECT_NEAR(moved.y - before.y, -50, 2);
    EXPECT_EQ(Picture(), Repainted());

    const QString path = dir.filePath(QStringLiteral("label.trs"));
    ASSERT_TRUE(Doc().OnSaveDocument(path).ok);
    // Opening replaces the model, so the joint and label pointers from above must not be used
    // after this. The label is fetched again below.
    Open(path);
    EXPECT_EQ(Doc().Model().Joints()[0]->GetLabelOffset(), moved);

    // Escape puts a label back and leaves the document as it was.
    Command(ID_VIEW_SHOW_LABELS);
    Command(ID_EDIT_SELECT);
    label = Doc().Model().Labels().back().get();
    box = label->GetBoundingRect();
    box.NormalizeRect();
    const CPoint offset = label->GetJoint()->GetLabelOffset();
    // Cleared so that the last check can tell a cancelled drag from a finished one.
    Doc().SetModifiedFlag(false);
    Press(box.CenterPoint());
    Drag(box.CenterPoint() + CPoint(50, 50));
    // No release has been sent yet: Escape alone must put the offset back.
    QTest::keyClick(DrawingView(), Qt::Key_Escape);
    EXPECT_EQ(label->GetJoint()->GetLabelOffset(), offset);
    EXPECT_FALSE(Doc().IsModified());
}

// Marking a joint draws only its box into the picture: nothing else of the pane is painted again.
TEST_F(EditingModesTest, HoverRepaintsNothingButTheMark) {
    Sketch({200, -200}, {400, -200});
    Command(ID_EDIT_SELECT);
    DrawingView()->UpdateNow();
    {
        // The inner block gives the device context back before the picture is read.
        std::unique_ptr<CDC> dc = DrawingView()->GetPreparedDC();
        dc->FillSolidRect(CRect(0, 0, 1200, -1000), QColor(255, 0, 0));
    }
    const QImage junk = Picture();
    Hover({200, -200});
    // If hovering had marked more of the pane as out of date, this would paint over the red and
    // the last comparison would fail.
    DrawingView()->UpdateNow();
    const QImage marked = Picture();
    EXPECT_NE(marked, junk);
    Hover({300, -300});
    DrawingView()->UpdateNow();
    // Taking the mark off brings the red back exactly, with no help from the model, because
    // inverting the same pixels twice restores them.
    EXPECT_EQ(Picture(), junk);
}

TEST_F(EditingModesTest, ASketchLeavingThePaneScrollsItAlongAndTheWheelScrolls) {
    // A narrow window, so that the sketch can leave the pane while it is still inside the drawing.
    Frame()->resize(700, 600);
    QApplication::processEvents();
    DrawingView()->ScrollToPosition(CPoint(0, 0));
    const int width = Pane()->width();
    const double scale = DrawingView()->PixelsPerInch() / 100.0;
    // A point 60 pixels past the right edge, turned back into logical units: for a pane 400 wide
    // at 96 dots per inch, 460 / 0.96 gives 479.
    const int beyond = static_cast<int>((width + 60) / scale);
    Press({100, -100});
    Drag({beyond / 2, -100});
    // The view scrolls during the drag itself, before any release.
    Drag({beyond, -100});
    EXPECT_GT(DrawingView()->horizontalScrollBar()->value(), 0);
    // The outline reached the part that came into view.
    const QImage during = Picture();
    QTest::keyClick(DrawingView(), Qt::Key_Escape);
    Release({beyond, -100});
    EXPECT_TRUE(Doc().Model().Members().empty());
    // The outline was in the picture during the drag and is gone after Escape.
    EXPECT_NE(during, Picture());
    EXPECT_EQ(Picture(), Repainted());

    const int before = DrawingView()->verticalScrollBar()->value();
    // One notch towards the user without a key: the same wheel that zooms with Control scrolls the
    // drawing down here.
    QWheelEvent wheel(QPointF(50, 50), Pane()->mapToGlobal(QPointF(50, 50)), QPoint(), QPoint(0, -120),
                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(Pane(), &wheel);
    EXPECT_GT(DrawingView()->verticalScrollBar()->value(), before);
}

TEST_F(EditingModesTest, ViewDeflectedAndBackLeavesNoTrace) {
    // A thin bar, so that the roller visibly slides: about 11 logical units under 1000 lb.
    TrussSettings settings = Doc().Model().Settings();
    // Stretch grows as the cross-section shrinks, so a small area turns a modest load into a
    // movement of several pixels.
    settings.dDefaultArea = 1e-5;
    Doc().Model().SetSettings(settings);
    Sketch({200, -400}, {400, -400});
    Command(ID_ADD_HINGE);
    Hover({200, -400});
    Sketch({200, -400}, {200, -500});
    Command(ID_ADD_ROLLER);
    Hover({400, -400});
    Sketch({400, -400}, {400, -500});
    Command(ID_FORCE_TAIL);
    Hover({400, -400});
    Sketch({400, -400}, {500, -400});
    // Back to members before the reference picture is taken, so that both pictures are made in the
    // same mode and with the same kind.
    Command(ID_ADD_MEMBER);
    ASSERT_EQ(Doc().Model().Forces().size(), 1u);
    // A sketched force has no components until its dialog gives them.
    Doc().Model().Forces()[0]->SetComponents(1000, 0);
    CJoint* sliding = JointAt({400, -400});
    // Taken before the truss is solved, as the picture the view has to return to at the end.
    const QImage normal = Repainted();
    Doc().SolveTruss();
    ASSERT_TRUE(Doc().Model().IsSolved());
    // Brings the command states up to date with the solved truss before the deflected view is
    // asked for.
    Frame()->UpdateCommandUI();
    Command(ID_VIEW_DEFLECTED);
    EXPECT_EQ(Doc().GetMode(), MODE_DEFLECTED);
    DrawingView()->UpdateNow();
    // The deflected view moves the joints themselves, so GetPos gives the shifted place. From 400
    // the roller should reach about 411, and 405 leaves a margin.
    EXPECT_GT(sliding->GetPos().x, 405);
    const QImage deflected = Picture();
    EXPECT_NE(deflected, normal);
    EXPECT_EQ(deflected, Repainted()) << "what the command repainted is what a whole repaint shows";
    Command(ID_VIEW_NORMAL);
    DrawingView()->UpdateNow();
    // The mode from before comes back too, not merely the shape.
    EXPECT_EQ(Doc().GetMode(), MODE_ADD);
    EXPECT_EQ(Picture(), normal);
}

TEST_F(EditingModesTest, DeflectedModeIgnoresTheMouse) {
    Sketch({200, -200}, {400, -200});
    // Set directly, without a solved truss, because only the handling of the mouse matters here.
    Doc().SetMode(MODE_DEFLECTED);
    Sketch({200, -400}, {400, -400});
    Hover({200, -200});
    EXPECT_EQ(Doc().Model().Members().size(), 1u);
    EXPECT_FALSE(DrawingView()->JointHighlight().IsOnScreen());
}

TEST_F(EditingModesTest, APickWhereTwoMembersCrossJoinsThemThere) {
    Sketch({100, -300}, {500, -300});
    Sketch({300, -100}, {300, -200});
    // This member falls 200 units for each 100 to the right, so it crosses the level one at
    // exactly (300, -300). The upright one at x = 300 stops at -200 and has no part in it.
    Sketch({200, -100}, {400, -500});
    Command(ID_ADD_JOINT_AT_INTERSECTION);
    // There is just one member at this point, so the pick changes nothing.
    Press({150, -300});
    Release({150, -300});
    EXPECT_EQ(Doc().Model().Members().size(), 3u);
    Press({300, -300});
    Release({300, -300});
    EXPECT_TRUE(Doc().Selection().empty());
    // Six ends and the new joint G at the crossing.
    ASSERT_EQ(Doc().Model().Joints().size(), 7u);
    EXPECT_EQ(Doc().Model().Joints().back()->GetPos(), CPoint(300, -300));
    QStringList names;
    for (const auto& m : Doc().Model().Members())
        names.append(m->GetName());
    // The two crossing members are each replaced by two halves at the end of the list: 3 - 2 + 4 =
    // 5. The upright C-D keeps its place and so comes first.
    EXPECT_EQ(names, QStringList({"C-D", "E-G", "F-G", "A-G", "B-G"}));
    // The mode stays on after a pick, ready for the next crossing.
    EXPECT_EQ(Doc().GetMode(), MODE_INTERSECTION);
}

} // namespace

TEST_F(EditingModesTest, UndoAndRedoBringTheListsAndTheDrawingBackStepByStep) {
    Doc().CommitStep(); // the drawing area this fixture set up
    // What the window shows: the list rows, the drawing at the middle of each member sketched, the caption.
    struct Seen {
        QStringList members, joints;
        std::vector<QRgb> middles;
        QString undoCaption;
    };
    auto rows = [](CListCtrl* list) {
        QStringList names;
        for (int row = 0; row < list->GetItemCount(); ++row)
            names.append(list->GetItemText(row, 0));
        return names;
    };
    // Gives pending events a turn, then moves the pointer to an empty spot so that no joint mark
    // gets into the picture. The captions are refreshed and the pane painted anew before anything
    // is read.
    auto see = [&] {
        QApplication::processEvents();
        Hover({1500, -1500});
        Frame()->UpdateCommandUI();
        const QImage picture = Repainted();
        std::vector<QRgb> middles;
        // The middles of the three sides sketched below. Lines meet at the corners, so a pixel
        // there could not tell which side is present.
        for (CPoint p : {CPoint(200, -500), CPoint(300, -400), CPoint(200, -400)})
            middles.push_back(picture.pixel(Device(p)));
        return Seen{rows(ListView()->MembersList()), rows(ListView()->JointsList()), middles,
                    Frame()->Action(ID_EDIT_UNDO)->text()};
    };
    auto expectSeen = [](const Seen& now, const Seen& then, const char* what, std::size_t step) {
        EXPECT_EQ(now.members, then.members) << what << " " << step;
        EXPECT_EQ(now.joints, then.joints) << what << " " << step;
        EXPECT_EQ(now.middles, then.middles) << what << " " << step;
        EXPECT_EQ(now.undoCaption, then.undoCaption) << what << " " << step;
    };
    // Entry i is what the window showed after i steps, with the empty drawing as entry 0. The undo
    // and redo loops rely on this numbering.
    std::vector<Seen> seen{see()};
    Sketch({100, -500}, {300, -500});
    seen.push_back(see());
    Sketch({300, -500}, {300, -300});
    seen.push_back(see());
    Sketch({300, -300}, {100, -500});
    seen.push_back(see());
    Command(ID_VIEW_SHOW_LABELS);
    seen.push_back(see());
    // Changing to select and picking a member add no entry here, since neither is a step to undo.
    // If one became a step, the undo loop would fall out of line with the entries.
    Command(ID_EDIT_SELECT);
    Press({200, -500});
    Release({200, -500});
    Command(ID_EDIT_DELETE);
    seen.push_back(see());
    // A-B is gone. The other two keep their joints, and the third stays A-C although it was drawn
    // from C to A.
    ASSERT_EQ(seen.back().members, (QStringList{"B-C", "A-C"}));
    EXPECT_NE(seen[0].middles, seen[3].middles) << "the members show at their middles";
    EXPECT_EQ(seen.back().undoCaption, QStringLiteral("Undo Delete\tCtrl+Z"));
    EXPECT_EQ(seen[3].undoCaption, QStringLiteral("Undo Add Member\tCtrl+Z"));
    EXPECT_EQ(seen[4].undoCaption, QStringLiteral("Undo Show Labels\tCtrl+Z"));

    // Entry 5 is on screen at first, so undoing step i must show entry i - 1, down to the empty
    // drawing.
    for (std::size_t i = seen.size() - 1; i > 0; --i) {
        Command(ID_EDIT_UNDO);
        expectSeen(see(), seen[i - 1], "undo", i);
    }
    // Redo runs the same entries forwards, which also shows that looking at the window in between
    // did not throw the redo steps away.
    for (std::size_t i = 1; i < seen.size(); ++i) {
        Command(ID_EDIT_REDO);
        expectSeen(see(), seen[i], "redo", i);
    }
    // With nothing left to redo, the caption names no step.
    EXPECT_EQ(Frame()->Action(ID_EDIT_REDO)->text(), QStringLiteral("Redo\tCtrl+Y"));
}

namespace {

// Adds typed coordinates and a ready loaded bar to the mouse helpers. The fixture's scripted ui
// answers the force dialog through forceAnswer, so a test can give values, or decline to, without
// a window.
class DrawingHelpTest : public EditingModesTest {
protected:
    void Type(const QString& keys) {
        // Each character goes as a key press to the view itself, not to its viewport, and has to
        // be a Latin-1 character.
        for (QChar c : keys)
            QTest::keyClick(DrawingView(), c.toLatin1());
    }
    void Enter() { QTest::keyClick(DrawingView(), Qt::Key_Return); }
    // A member from (100, -500) to (300, -500), a hinge at its left end and 1000 lb down at its right end.
    void LoadedBar() {
        Sketch({100, -500}, {300, -500});
        Command(ID_ADD_HINGE);
        Sketch({100, -500}, {100, -600});
        // Stands in for the user at the force dialog; returning true accepts the values filled in
        // here.
        ui.forceAnswer = [](ForceProperties& f) {
            f.dFy = -1000.0;
            f.dFx = 0.0;
            return true;
        };
        Command(ID_FORCE_TAIL);
        Sketch({300, -500}, {300, -600});
        // The answer is meant for this one load, so it is taken away again before the test goes
        // on.
        ui.forceAnswer = nullptr;
        // Closes the step for the bar and its load, so the next change can be undone without
        // taking them along.
        Doc().CommitStep();
    }
};

TEST_F(DrawingHelpTest, ADraggedJointTakesItsMembersSupportsAndLoadsAlongInOneUndoStep) {
    LoadedBar();
    ASSERT_EQ(Doc().Model().Forces().size(), 1u);
    CPoint tail;
    CPoint head;
    // The arrow's ends are kept for the comparison after the undo, where a force that came back in
    // another place would show.
    Doc().Model().Forces()[0]->GetEndPoints(tail, head);
    Command(ID_EDIT_SELECT);
    // The right end, with its load, goes up two grid spaces and right one.
    Press({300, -500});
    Drag({310, -470});
    Drag({322, -462});
    Release({322, -462});
    // The drop at (322, -462) snaps to (320, -460). From the origin at (100, -500) that is 220 /
    // 20 = 11 spaces right and 40 / 20 = 2 up.
    CJoint* moved = JointAt({320, -460});
    ASSERT_NE(moved, nullptr);
    EXPECT_EQ(moved->GetX(), 11.0);
    EXPECT_EQ(moved->GetY(), 2.0);
    EXPECT_EQ(Doc().Model().Members()[0]->GetEnd2(), CPoint(320, -460));
    EXPECT_EQ(Doc().Model().Forces()[0]->GetJointPoint(), CPoint(320, -460));
    EXPECT_EQ(Doc().Model().Hinges()[0]->GetJointPoint(), CPoint(100, -500)) << "the other end stays";
    EXPECT_EQ(Picture(), Repainted()) << "no outline may stay behind";
    Frame()->UpdateCommandUI();
    EXPECT_EQ(Frame()->Action(ID_EDIT_UNDO)->text(), QStringLiteral("Undo Move Joint\tCtrl+Z"));
    Command(ID_EDIT_UNDO);
    // After the undo everything is looked up in the model again and the pointer to the moved joint
    // is left alone, since undoing may have put other objects in place.
    ASSERT_NE(JointAt({300, -500}), nullptr);
    CPoint tailAfter;
    CPoint headAfter;
    Doc().Model().Forces()[0]->GetEndPoints(tailAfter, headAfter);
    EXPECT_EQ(tailAfter, tail);
    EXPECT_EQ(headAfter, head);
    EXPECT_EQ(Doc().Model().Members()[0]->GetEnd2(), CPoint(300, -500));
}

TEST_F(DrawingHelpTest, AJointDroppedOnAnotherMergesWithIt) {
    Sketch({100, -500}, {300, -500});
    Sketch({300, -300}, {500, -300});
    Command(ID_EDIT_SELECT);
    Press({300, -300});
    Drag({302, -400});
    // (303, -497) is within the square of the joint at (300, -500). The dragged joint disappears
    // into it, which takes four joints to three while both members stay.
    Drag({303, -497});
    Release({303, -497});
    EXPECT_EQ(Doc().Model().Joints().size(), 3u);
    EXPECT_EQ(Doc().Model().Members().size(), 2u);
    // A click on a joint without moving it still moves nothing.
    Press({500, -300});
    Release({500, -300});
    EXPECT_NE(JointAt({500, -300}), nullptr);
}

TEST_F(DrawingHelpTest, TypedCoordinatesPlaceJointsExactly) {
    Type("0, 0");
    Frame()->UpdateCommandUI();
    // The digits typed so far show in the status bar, because the view has no input field for
    // them.
    EXPECT_TRUE(Frame()->findChild<QLabel*>(QString::number(ID_INDICATOR_MESSAGE))->text().contains("0, 0"));
    Enter();
    // The first point alone makes no member; the second one completes it.
    Type("10.5, 0.25");
    Enter();
    ASSERT_EQ(Doc().Model().Members().size(), 1u);
    const CJoint* end = Doc().Model().Members()[0]->GetJoint2();
    // Neither value is a whole grid space, so typed points do not snap. Both are exact in binary,
    // which allows a comparison without tolerance.
    EXPECT_EQ(end->GetX(), 10.5);
    EXPECT_EQ(end->GetY(), 0.25);
    EXPECT_EQ(Doc().Model().Members()[0]->GetJoint1()->GetX(), 0.0);

    // A triangle, the blank form and the comma form alike; back at the start it closes on the first joint.
    Doc().SetModifiedFlag(false);
    Command(ID_FILE_NEW);
    // Each point after the first ends one member and starts the next, so four points make three
    // members. The last one falls on the first joint, and no fourth joint is made.
    for (const char* point : {"0 0", "10 0", "5, 8", "0,0"}) {
        Type(QString::fromLatin1(point));
        Enter();
    }
    EXPECT_EQ(Doc().Model().Members().size(), 3u);
    ASSERT_EQ(Doc().Model().Joints().size(), 3u);
    std::vector<std::pair<double, double>> coords;
    // The joints are in the order they were typed, so the list can be compared as it stands.
    for (const auto& j : Doc().Model().Joints())
        coords.emplace_back(j->GetX(), j->GetY());
    EXPECT_EQ(coords, (std::vector<std::pair<double, double>>{{0, 0}, {10, 0}, {5, 8}}));
    // Nonsense is refused with a word in the status bar and makes nothing.
    Type("7");
    // One number is half a point. The refusal must also leave the finished triangle unchanged.
    Enter();
    Frame()->UpdateCommandUI();
    EXPECT_TRUE(
        Frame()->findChild<QLabel*>(QString::number(ID_INDICATOR_MESSAGE))->text().startsWith("Type two"));
    EXPECT_EQ(Doc().Model().Members().size(), 3u);
}

TEST_F(DrawingHelpTest, APlacedForceAsksItsValueWithTheDirectionDrawn) {
    Sketch({100, -500}, {300, -500});
    std::vector<ForceProperties> asked;
    // Keeps what the dialog was offered before writing the answer over it, so both the proposal
    // and its effect can be checked.
    ui.forceAnswer = [&asked](ForceProperties& f) {
        asked.push_back(f);
        f.dFx = 0.0;
        f.dFy = -25.0;
        return true;
    };
    Command(ID_FORCE_TAIL);
    // Drawn straight down from the joint. Angles count counterclockwise from the right, so down is
    // 270 degrees and the proposed components are (0, -1).
    Sketch({300, -500}, {300, -700});
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].dFx, 0.0);
    EXPECT_EQ(asked[0].dFy, -1.0);
    ASSERT_TRUE(asked[0].drawnAngle.has_value());
    EXPECT_DOUBLE_EQ(*asked[0].drawnAngle, 270.0);
    ASSERT_EQ(Doc().Model().Forces().size(), 1u);
    // The answer decides the final value; the length of the drag does not enter.
    EXPECT_EQ(Doc().Model().Forces()[0]->GetFy(), -25.0);

    // Escape keeps the force as the drag gave it; a head on the joint points at it; a hand drawn 1.7 degrees
    // off the level proposes the level.
    ui.forceAnswer = [&asked](ForceProperties& f) {
        asked.push_back(f);
        return false;
    };
    Command(ID_FORCE_HEAD);
    // The head sits on the joint, so the force points from (0, -497) to (100, -500): three units
    // down over a hundred across. That is close enough to level to be proposed as exactly 0
    // degrees.
    Sketch({100, -500}, {0, -497});
    ASSERT_EQ(asked.size(), 2u);
    EXPECT_DOUBLE_EQ(*asked[1].drawnAngle, 0.0);
    EXPECT_EQ(asked[1].dFx, 1.0);
    // Declining the dialog does not take the placed force away.
    EXPECT_EQ(Doc().Model().Forces().size(), 2u);
}

TEST_F(DrawingHelpTest, AForceAlongAMemberIsSelectedEditedAndDeletedByItself) {
    Sketch({100, -500}, {400, -500});
    Command(ID_FORCE_TAIL);
    Sketch({100, -500}, {250, -500});
    ASSERT_EQ(Doc().Model().Forces().size(), 1u);
    CForce* force = Doc().Model().Forces()[0].get();
    // Thirty units along from the joint, on both the force's shaft and the member below it, so one
    // of the two has to win.
    const CPoint onShaft(100 + 30, -500);
    // The force comes first in the hit test; otherwise one that lies along a member could not be
    // picked on its shaft.
    EXPECT_EQ(DrawingView()->ElementAt(onShaft), force);
    Command(ID_EDIT_SELECT);
    Press(onShaft);
    Release(onShaft);
    ASSERT_EQ(Doc().Selection().size(), 1u);
    EXPECT_EQ(Doc().Selection()[0], force);
    Command(ID_EDIT_DELETE);
    EXPECT_TRUE(Doc().Model().Forces().empty());
    // The member under the force was not selected and outlives the deletion.
    EXPECT_EQ(Doc().Model().Members().size(), 1u);
}

} // namespace
