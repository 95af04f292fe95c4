/*
 * Tests the right-click menus of the drawing view: which popup a point gives, what the popup
 * holds, and what its entries do to the model, the lists and the mode. The fixture builds a
 * one-member truss, and tests either ask the menu class directly or send mouse events through
 * RunAt. A popup runs its own event loop inside the click, so a timer set beforehand has to
 * operate it. Property dialogs are answered by callbacks on ui, which edit the offered values in
 * place. Element pointers kept by the fixture stay usable only while the model still holds those
 * elements.
 */
#include "views/ContextMenu.h"

#include "MainWindowFixture.h"
#include "analysis/SolveOutcome.h"
#include "document/ElementProperties.h"
#include "document/TrussBuilder.h"
#include "model/EditLabel.h"
#include "model/FixedSupport.h"
#include "model/Force.h"
#include "model/Joint.h"
#include "model/Member.h"
#include "model/RollerSupport.h"
#include "platform/CmdUI.h"
#include "platform/DC.h"
#include "platform/FixedText.h"
#include "res/CommandIds.h"
#include "res/ResourceIds.h"
#include "views/ElementCommands.h"
#include "views/KestranaTabbedListView.h"
#include "views/KestranaView.h"
#include "views/ListCtrl.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QStatusBar>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <cmath>
#include <functional>

namespace {

constexpr double kPi = 3.141592653589793;

// The worked example in feet on the default grid (20 logical units a foot): A at (0, 0) on a hinge, B at
// (10, 0) on a roller with 1000 lb upward, and the member A-B between them.
class ContextMenuTest : public MainWindowFixture {
protected:
    // The joints come into being with the member, so they are looked up by name after the builder
    // has run. The view is painted once so that hit tests, coordinate conversion and pixel counts
    // have a prepared drawing. The modified flag is cleared last, so that a later IsModified
    // reports the test's own edit and not this setup.
    ContextMenuTest() {
        CTrussBuilder builder(Doc());
        member = builder.AddMember(0, 0, 10, 0);
        hinge = builder.AddHinge(0, 0);
        roller = builder.AddRoller(10, 0, 0.0);
        force = builder.AddForce(10, 0, 0, 1000);
        a = Joint("A");
        b = Joint("B");
        DrawingView()->OnInitialUpdate();
        DrawingView()->UpdateNow();
        Doc().SetModifiedFlag(false);
    }

    // Gives null when no joint bears the name, which tests use to show that a joint is gone. The
    // model keeps ownership of the joint returned.
    CJoint* Joint(const char* name) const {
        for (const auto& j : Doc().Model().Joints()) {
            if (j->GetName() == QLatin1String(name))
                return j.get();
        }
        return nullptr;
    }
    QStringList MemberNames() const {
        QStringList names;
        for (const auto& m : Doc().Model().Members())
            names << m->GetName();
        return names;
    }

    // The menu is found as a QObject child of the view and dereferenced at once, so it has to
    // exist before this is called.
    CContextMenu& Menu() const { return *DrawingView()->findChild<CContextMenu*>(); }
    CElement* At(CPoint p) const { return DrawingView()->ElementAt(p); }
    // A point inside the support's symbol below its joint, outside the joint's hit square.
    static CPoint BelowJoint(CSupport* support) {
        // Logical y grows upward (y = -3 ft lies at -60), so after normalizing, top is the
        // smallest y and thus the edge farthest below the joint. Three units in from it is still
        // on the symbol but well away from the joint.
        CRect box = support->GetBoundingRect();
        box.NormalizeRect();
        return {(box.left + box.right) / 2, box.top + 3};
    }
    int CountPixels(QColor colour) const {
        // RGB32 makes pixel() report full alpha, as rgb() does for a colour, so the two values can
        // be compared directly.
        const QImage image = DrawingView()->BackBuffer().convertToFormat(QImage::Format_RGB32);
        int count = 0;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x)
                count += image.pixel(x, y) == colour.rgb();
        }
        return count;
    }
    // Mouse events need device pixels, while the tests reckon in the logical units of the drawing.
    QPoint Device(CPoint logical) const {
        const CPoint p = DrawingView()->GetPreparedDC()->LPtoDP(logical);
        return {p.x, p.y};
    }
    // Runs the popup entry at the logical point as a right click there and a click on the entry would.
    void RunAt(CPoint p, unsigned id) {
        QString title;
        // Set before the click, because the click does not return until the popup closes. The
        // captures by reference hold since this function is still running when the timer fires. A
        // failed ASSERT in here leaves only the lambda, not the test.
        QTimer::singleShot(0, [&] {
            auto* popup = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            ASSERT_NE(popup, nullptr);
            title = popup->title();
            QAction* action = popup->findChild<QAction*>(QString::number(id));
            ASSERT_NE(action, nullptr);
            // The entry is made current and then chosen with Return, so no position inside the
            // popup has to be worked out.
            popup->setActiveAction(action);
            QTest::keyClick(popup, Qt::Key_Return);
        });
        QTest::mouseClick(DrawingView()->viewport(), Qt::RightButton, {}, Device(p));
        // Copied to the fixture after the popup has closed; the title was read while the menu was
        // still open.
        lastTitle = title;
    }

    CMember* member = nullptr;
    CFixedSupport* hinge = nullptr;
    CRollerSupport* roller = nullptr;
    CForce* force = nullptr;
    CJoint* a = nullptr;
    CJoint* b = nullptr;
    QString lastTitle;
};

TEST_F(ContextMenuTest, PopupFollowsWhatLiesUnderThePointer) {
    const CPoint pa = a->GetPos();
    const CPoint pb = b->GetPos();
    // The joint wins over the member, the hinge and the roller that overlap its hit square.
    EXPECT_EQ(CContextMenu::PopupFor(At(pa)), POPUP_JOINT);
    // Near a corner of the hit square, to show that the joint answers for more than its exact
    // position.
    EXPECT_EQ(CContextMenu::PopupFor(At(pb + CPoint(9, -9))), POPUP_JOINT);
    EXPECT_EQ(CContextMenu::PopupFor(At(CPoint((pa.x + pb.x) / 2, pa.y))), POPUP_MEMBER);
    // The force at B points up and its arrow is 50 units long, so 30 above the joint is on the
    // arrow and clear of the hit square.
    EXPECT_EQ(CContextMenu::PopupFor(At(pb + CPoint(0, 30))), POPUP_FORCE);
    EXPECT_EQ(CContextMenu::PopupFor(At(BelowJoint(roller))), POPUP_ROLLER);
    EXPECT_EQ(CContextMenu::PopupFor(At(BelowJoint(hinge))), POPUP_FIXED);
    // Five feet to the right of A and five above it, clear of the member and of both supports.
    EXPECT_EQ(CContextMenu::PopupFor(At(pa + CPoint(100, 100))), POPUP_NONE);
}

TEST_F(ContextMenuTest, LabelsArePassedOverForWhatLiesBeneath) {
    Doc().OnViewShowLabels();
    ASSERT_FALSE(Doc().Model().Labels().empty());
    CEditLabel* label = Doc().Model().Labels().front().get();
    // Reads the box anew on each call, so it follows the label after MoveBy.
    const auto centre = [label] {
        CRect box = label->GetBoundingRect();
        box.NormalizeRect();
        return CPoint((box.left + box.right) / 2, (box.top + box.bottom) / 2);
    };
    // Dragged onto the middle of the member, then into empty space.
    const CPoint middle((a->GetPos().x + b->GetPos().x) / 2, a->GetPos().y);
    const CPoint from = centre();
    // MoveBy takes an offset, so the label's centre is subtracted from the target point.
    label->MoveBy(middle.x - from.x, middle.y - from.y);
    EXPECT_EQ(CContextMenu::PopupFor(At(centre())), POPUP_MEMBER);
    // A hundred units above the member nothing lies beneath the label, and the label itself earns
    // no popup.
    label->MoveBy(0, 100);
    EXPECT_EQ(CContextMenu::PopupFor(At(centre())), POPUP_NONE);
}

TEST_F(ContextMenuTest, EachPopupHasItsEntries) {
    // Writes a popup as text: a separator becomes a dash, another entry its object name, which is
    // the command id in decimal, followed by its caption. MakePopup hands over ownership, so the
    // menu is destroyed when the lambda returns.
    const auto ids = [this](EContextPopup position) {
        QStringList entries;
        const std::unique_ptr<QMenu> menu = Menu().MakePopup(position);
        for (QAction* action : menu->actions())
            entries << (action->isSeparator() ? QStringLiteral("-") : action->objectName() + ' ' + action->text());
        return entries;
    };
    EXPECT_EQ(ids(POPUP_MEMBER), QStringList({"32829 Delete", "-", "32814 Properties..."}));
    EXPECT_EQ(ids(POPUP_FORCE), QStringList({"32816 Delete", "-", "32817 Properties..."}));
    EXPECT_EQ(ids(POPUP_ROLLER), QStringList({"32818 Delete", "-", "32819 Properties..."}));
    EXPECT_EQ(ids(POPUP_JOINT), QStringList({"32830 Properties"}));
    EXPECT_EQ(ids(POPUP_FIXED), QStringList({"32831 Delete", "-", "32848 Properties..."}));
    EXPECT_EQ(ids(POPUP_NONE),
              QStringList({"32833 Redraw", "-", "32820 Member", "32821 Force (Head On Joint)",
                           "32822 Force (Tail On Joint)", "32823 Roller Support", "32824 Hinge Support", "-",
                           "32826 Select ", "32827 Delete", "32828 Properties"}));
    // The hinge has nothing to edit: its entry can never be chosen.
    EXPECT_FALSE(Menu().MakePopup(POPUP_FIXED)->findChild<QAction*>("32848")->isEnabled());
    EXPECT_EQ(Menu().MakePopup(POPUP_ROLLER)->findChild<QAction*>("32819")->statusTip(),
              QStringLiteral("Edit the properties of the roller support"));
}

// Pairs a command with the entries that must be checked in the popup afterwards.
struct ModeCase {
    unsigned command; // the main window's command that sets the mode
    QStringList checked;
};

TEST_F(ContextMenuTest, NonePopupChecksTheModeAndGreysDeleteWithoutASelection) {
    const ModeCase cases[] = {
        {ID_ADD_MEMBER, {"32820"}},  {ID_FORCE_HEAD, {"32821"}},   {ID_FORCE_TAIL, {"32822"}},
        {ID_ADD_ROLLER, {"32823"}},  {ID_ADD_HINGE, {"32824"}},    {ID_EDIT_SELECT, {"32826"}},
        {ID_PROPERTIES, {"32828"}},
    };
    for (const ModeCase& c : cases) {
        // Starts each case from the same mode, so the check mark must come from the case's own
        // command. For ID_FORCE_HEAD itself the command is sent twice, which shows that repeating
        // it keeps the mode and does not toggle it off.
        Doc().OnCommand(ID_FORCE_HEAD);
        Doc().OnCommand(c.command);
        QStringList checked;
        const std::unique_ptr<QMenu> menu = Menu().MakePopup(POPUP_NONE);
        for (QAction* action : menu->actions()) {
            if (action->isChecked())
                checked << action->objectName();
        }
        EXPECT_EQ(checked, c.checked) << c.command;
    }
    // The state is worked out when the popup is made, so a new popup is built after the selection
    // changes.
    EXPECT_FALSE(Menu().MakePopup(POPUP_NONE)->findChild<QAction*>("32827")->isEnabled());
    Doc().AddToSelection(member);
    EXPECT_TRUE(Menu().MakePopup(POPUP_NONE)->findChild<QAction*>("32827")->isEnabled());
}

TEST_F(ContextMenuTest, RightClickOpensThePopupAndItsDeleteActsAtTheClick) {
    RunAt(b->GetPos() + CPoint(0, 30), ID_FORCE_DELETE);
    EXPECT_EQ(lastTitle, QStringLiteral("force"));
    EXPECT_TRUE(Doc().Model().Forces().empty());
    // The joint must let go of the force as well, or it would keep a pointer to a deleted element.
    EXPECT_EQ(b->GetForce(), nullptr);
    EXPECT_TRUE(Doc().IsModified());

    RunAt(BelowJoint(hinge), ID_FIXED_DELETE);
    EXPECT_EQ(lastTitle, QStringLiteral("fixed"));
    EXPECT_TRUE(Doc().Model().Hinges().empty());
    // Deleting the hinge at A leaves the roller at B in place.
    EXPECT_EQ(Doc().Model().Rollers().size(), 1u);
}

TEST_F(ContextMenuTest, DeleteOfAnotherClassAtThePointDoesNothing) {
    // The point is computed before the member is deleted. Its two joints go with it, as no other
    // member uses them, so a and b must not be used after this line.
    RunAt(CPoint((a->GetPos().x + b->GetPos().x) / 2, a->GetPos().y), ID_MEMBER_DELETE);
    ASSERT_EQ(lastTitle, QStringLiteral("member"));
    // The menu's point stays; the entries of other popups find no element of their class there.
    for (unsigned id : {ID_FORCE_DELETE, ID_ROLLER_DELETE, ID_FIXED_DELETE, ID_JOINT_PROPERTIES})
        EXPECT_TRUE(Menu().OnCommand(id));
    EXPECT_TRUE(Doc().Model().Members().empty());
    EXPECT_TRUE(Doc().Model().Joints().empty());
    EXPECT_EQ(ui.propertyDialogs, 0);
}

TEST_F(ContextMenuTest, HoveredEntryShowsItsPromptInTheStatusBar) {
    QString prompt;
    // The callback must close the popup itself, since no entry is chosen here and the right click
    // below would otherwise not return.
    QTimer::singleShot(0, [&] {
        auto* popup = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        ASSERT_NE(popup, nullptr);
        // Making the entry current has the effect of hovering over it, which brings up its status
        // tip. The message is read before the popup closes.
        popup->setActiveAction(popup->findChild<QAction*>(QString::number(ID_POPUP_ADD_ROLLER)));
        prompt = Frame()->statusBar()->currentMessage();
        popup->close();
    });
    QTest::mouseClick(DrawingView()->viewport(), Qt::RightButton, {}, Device(a->GetPos() + CPoint(100, 100)));
    EXPECT_EQ(prompt, QStringLiteral("Add a roller support to the joint"));
}

TEST_F(ContextMenuTest, NoneEntriesSwitchTheMode) {
    RunAt(a->GetPos() + CPoint(100, 100), ID_POPUP_FORCE_TAIL);
    EXPECT_EQ(lastTitle, QStringLiteral("none"));
    EXPECT_EQ(Doc().GetMode(), MODE_ADD);
    EXPECT_EQ(Doc().GetAddKind(), KIND_FORCE_TAIL);
    RunAt(a->GetPos() + CPoint(100, 100), ID_POPUP_PROPERTIES);
    EXPECT_EQ(Doc().GetMode(), MODE_PROPERTIES);
    // The click lands on empty space while the force is selected, so this Delete acts on the
    // selection and not on the point clicked.
    Doc().AddToSelection(force);
    RunAt(a->GetPos() + CPoint(100, 100), ID_POPUP_DELETE);
    EXPECT_TRUE(Doc().Model().Forces().empty());
    // The selection must empty along with the model, or it would hold a pointer to the deleted
    // force.
    EXPECT_TRUE(Doc().Selection().empty());
}

TEST_F(ContextMenuTest, PopupsAreOfferedInTheDeflectedViewToo) {
    Doc().SetMode(MODE_DEFLECTED);
    // The callback receives the values that the dialog would show and may change them. Returning
    // true stands for OK.
    ui.materialAnswer = [](MaterialProperties& p) {
        p.dArea = 3.0;
        return true;
    };
    RunAt(CPoint((a->GetPos().x + b->GetPos().x) / 2, a->GetPos().y), ID_MEMBER_PROPERTIES);
    EXPECT_EQ(lastTitle, QStringLiteral("member"));
    EXPECT_EQ(member->GetArea(), 3.0);
    EXPECT_EQ(Doc().GetMode(), MODE_DEFLECTED);
}

TEST_F(ContextMenuTest, ForceComponentsBothZeroDeleteTheForce) {
    ForceProperties shown;
    ui.forceAnswer = [&](ForceProperties& p) {
        shown = p;
        p.dFx = 0.0;
        // Negative zero compares equal to zero, so it too must count as no force.
        p.dFy = -0.0;
        return true;
    };
    // Shows that the colour is there to begin with; without this the count of 0 at the end would
    // prove nothing.
    EXPECT_GT(CountPixels(CForce::BodyColor()), 0);
    RunAt(b->GetPos() + CPoint(0, 30), ID_FORCE_PROPERTIES);
    EXPECT_EQ(shown.strUnit, QStringLiteral("lb"));
    EXPECT_EQ(shown.dFy, 1000.0);
    EXPECT_TRUE(Doc().Model().Forces().empty());
    EXPECT_EQ(b->GetForce(), nullptr);
    EXPECT_TRUE(Doc().IsModified());
    // Where the arrow was is painted anew.
    DrawingView()->UpdateNow();
    EXPECT_EQ(CountPixels(CForce::BodyColor()), 0);
}

// OK in a property dialog changes what the results depend on, as an edit with the mouse does.
TEST_F(ContextMenuTest, OKInAPropertyDialogLeavesNoResultStanding) {
    ui.forceAnswer = [](ForceProperties& p) {
        p.dFy = 5000.0;
        return true;
    };
    ui.materialAnswer = [](MaterialProperties& p) {
        p.dArea = 4.0;
        return true;
    };
    ui.rollerAnswer = [](RollerProperties& p) {
        p.dAngle = 30.0;
        return true;
    };
    ui.jointAnswer = [](JointProperties& p) {
        p.dX = 10.5;
        return true;
    };
    // The points are worked out when an edit runs, not when the table is built, so they follow
    // earlier changes. The joint edit comes last because it moves B, and the roller is not clicked
    // again after it has been turned. The force keeps pointing up with 5000 lb, so the point 30
    // above B remains on its arrow.
    const std::pair<const char*, std::function<void()>> edits[] = {
        {"force", [&] { RunAt(b->GetPos() + CPoint(0, 30), ID_FORCE_PROPERTIES); }},
        {"member",
         [&] { RunAt(CPoint((a->GetPos().x + b->GetPos().x) / 2, a->GetPos().y), ID_MEMBER_PROPERTIES); }},
        {"roller", [&] { RunAt(BelowJoint(roller), ID_ROLLER_PROPERTIES); }},
        {"joint", [&] { RunAt(b->GetPos(), ID_JOINT_PROPERTIES); }},
    };
    for (const auto& [name, edit] : edits) {
        SCOPED_TRACE(name);
        // Solving anew in each round makes sure that the results were valid just before the edit,
        // so this edit and not an earlier one must have cleared them.
        ASSERT_EQ(Doc().SolveTruss(), ESolveOutcome::Solved);
        ASSERT_TRUE(Doc().AreResultsValid());
        edit();
        EXPECT_FALSE(Doc().AreResultsValid());
        EXPECT_EQ(ListView()->MembersList()->GetItemText(0, 1), QStringLiteral("Unknown"));
        CCmdUI deflected;
        deflected.m_nID = ID_VIEW_DEFLECTED;
        // The document sets the enabled state through the command object, the way a menu entry
        // asks for it. Without results there is no deflected shape to show.
        Doc().OnUpdateCommand(deflected);
        EXPECT_FALSE(deflected.m_bEnabled);
    }
    // The next Solve is of the truss as it is now: 5000 lb up at B on a roller turned by 30 degrees.
    Doc().SolveTruss();
    EXPECT_EQ(ListView()->MembersList()->GetItemText(0, 1).toStdString(),
              FixedText(Doc().Model().Members()[0]->GetForce(), 3).toStdString() + " lb");
    // The bound shows that both edits reached the solver. The roller's reaction carries 5000 lb
    // vertically and so pushes 5000 * tan 30 = 2887 lb along the level member. With the old 1000
    // lb it would be 577 lb, and with the roller unturned it would be 0.
    EXPECT_GT(std::fabs(Doc().Model().Members()[0]->GetForce()), 1000.0);
}

TEST_F(ContextMenuTest, PropertiesModeOpensTheDialogOfTheElementClicked) {
    Doc().OnCommand(ID_PROPERTIES);
    int opened = 0;
    ui.materialAnswer = [&](MaterialProperties& p) {
        ++opened;
        p.dArea = 4.0;
        return true;
    };
    QTest::mouseClick(DrawingView()->viewport(), Qt::LeftButton, {},
                      Device(CPoint((a->GetPos().x + b->GetPos().x) / 2, a->GetPos().y)));
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(member->GetArea(), 4.0);
    // A hinge has nothing to edit.
    QTest::mouseClick(DrawingView()->viewport(), Qt::LeftButton, {}, Device(BelowJoint(hinge)));
    // The count is still 1 from the member, so the click on the hinge opened no dialog.
    EXPECT_EQ(ui.propertyDialogs, 1);
}

TEST_F(ContextMenuTest, RightClickDuringASketchOpensNoPopupAndLeavesNoMember) {
    const size_t members = Doc().Model().Members().size();
    bool popupShown = false;
    // Watches for a popup and closes it if one appears, so that a failing run ends with a report
    // and does not hang in the menu's loop.
    QTimer::singleShot(0, [&] {
        if (QWidget* popup = QApplication::activePopupWidget()) {
            popupShown = true;
            popup->close();
        }
    });
    QWidget* pane = DrawingView()->viewport();
    // Both ends lie 200 units above the truss, so the sketch starts on empty space and meets no
    // existing joint.
    const QPoint start = Device(a->GetPos() + CPoint(0, 200));
    const QPoint end = Device(a->GetPos() + CPoint(200, 200));
    QTest::mousePress(pane, Qt::LeftButton, {}, start);
    QTest::mouseMove(pane, end);
    // The right click comes while the left button is still down, which is the case under test.
    QTest::mouseClick(pane, Qt::RightButton, {}, end);
    QTest::mouseRelease(pane, Qt::LeftButton, {}, end);
    // If no popup loop ran, the timer may still be pending. It has to fire before popupShown is
    // read and before that local goes out of scope.
    QApplication::processEvents();
    EXPECT_FALSE(popupShown);
    EXPECT_EQ(Doc().Model().Members().size(), members);
}

TEST_F(ContextMenuTest, ForceComponentsTurnTheArrowAndCancelChangesNothing) {
    const CPoint freeBefore = force->GetFreePoint();
    // No answer has been set, so the dialog is counted but ends as cancelled, and the force, its
    // arrow and the modified flag stay as they were.
    RunAt(b->GetPos() + CPoint(0, 30), ID_FORCE_PROPERTIES);
    EXPECT_EQ(ui.propertyDialogs, 1);
    EXPECT_EQ(force->GetFy(), 1000.0);
    EXPECT_EQ(force->GetFreePoint(), freeBefore);
    EXPECT_FALSE(Doc().IsModified());

    ui.forceAnswer = [](ForceProperties& p) {
        p.dFx = 500.0;
        p.dFy = 0.0;
        return true;
    };
    RunAt(b->GetPos() + CPoint(0, 30), ID_FORCE_PROPERTIES);
    EXPECT_EQ(force->GetFx(), 500.0);
    EXPECT_EQ(force->GetFy(), 0.0);
    // A tail on the joint: the arrow now leaves B to the right, as long as before.
    EXPECT_EQ(force->GetFreePoint(), b->GetPos() + CPoint(50, 0));
    EXPECT_TRUE(Doc().IsModified());
}

TEST_F(ContextMenuTest, MemberMaterialIsStoredAndTheListShowsIt) {
    MaterialProperties shown;
    ui.materialAnswer = [&](MaterialProperties& p) {
        // The copy is taken before the fields are overwritten, so it holds what the dialog was
        // offered: here the defaults of a new member.
        shown = p;
        p.dModulus = 10000000.0;
        p.dArea = 2.5;
        return true;
    };
    RunAt(CPoint((a->GetPos().x + b->GetPos().x) / 2, a->GetPos().y), ID_MEMBER_PROPERTIES);
    EXPECT_EQ(shown.strModulusUnit, QStringLiteral("psi"));
    EXPECT_EQ(shown.strAreaUnit, QStringLiteral("in^2"));
    EXPECT_EQ(shown.dModulus, 29500000.0);
    EXPECT_EQ(shown.dArea, 10.0);
    EXPECT_EQ(member->GetModulus(), 10000000.0);
    EXPECT_EQ(member->GetArea(), 2.5);
    EXPECT_TRUE(Doc().IsModified());
    // Stiffness and area bear on the results, so a change of material calls for a new solve.
    EXPECT_TRUE(Doc().Model().NeedsSolve());
}

TEST_F(ContextMenuTest, RollerTakesTheAngleAndItsUnit) {
    ui.rollerAnswer = [](RollerProperties& p) {
        EXPECT_EQ(p.nAngleUnit, 9001);
        EXPECT_EQ(p.dAngle, 0.0);
        // Unit and angle are changed together and stored as given: the roller ends up with exactly
        // the number entered here.
        p.nAngleUnit = 9000;
        p.dAngle = kPi / 4.0;
        return true;
    };
    RunAt(BelowJoint(roller), ID_ROLLER_PROPERTIES);
    EXPECT_EQ(lastTitle, QStringLiteral("roller"));
    EXPECT_EQ(roller->GetAngleUnit(), 9000);
    EXPECT_EQ(roller->GetAngle(), kPi / 4.0);
    EXPECT_TRUE(roller->IsAngleSet());
    EXPECT_TRUE(Doc().IsModified());
}

TEST_F(ContextMenuTest, RenamedJointRenamesItsMembersAndRows) {
    ui.jointAnswer = [](JointProperties& p) {
        p.strName = QStringLiteral("AB");
        return true;
    };
    RunAt(b->GetPos(), ID_JOINT_PROPERTIES);
    EXPECT_EQ(lastTitle, QStringLiteral("joint"));
    EXPECT_EQ(b->GetName(), QStringLiteral("AB"));
    // The initial name outlives a rename; only the displayed one changes.
    EXPECT_EQ(b->GetInitialName(), QStringLiteral("B"));
    // The member was not edited itself: its name follows from those of its joints.
    EXPECT_EQ(MemberNames(), QStringList({"A-AB"}));
    const auto names = [](CListCtrl* list) {
        QStringList rows;
        for (int row = 0; row < list->GetItemCount(); ++row)
            rows << list->GetItemText(row, 0);
        // Sorted so that the comparison does not depend on the row order of the list.
        rows.sort();
        return rows;
    };
    EXPECT_EQ(names(ListView()->JointsList()), QStringList({"A", "AB"}));
    EXPECT_EQ(names(ListView()->MembersList()), QStringList({"A-AB"}));
}

TEST_F(ContextMenuTest, UnchangedJointStillMarksTheDocumentModified) {
    JointProperties shown;
    ui.jointAnswer = [&](JointProperties& p) {
        // Nothing is changed, yet returning true is enough to mark the document modified and in
        // need of solving.
        shown = p;
        return true;
    };
    const CPoint before = b->GetPos();
    RunAt(b->GetPos(), ID_JOINT_PROPERTIES);
    EXPECT_EQ(shown.strUnit, QStringLiteral("ft"));
    EXPECT_EQ(shown.dX, 10.0);
    EXPECT_EQ(shown.dY, 0.0);
    EXPECT_EQ(shown.strName, QStringLiteral("B"));
    EXPECT_EQ(b->GetPos(), before);
    EXPECT_TRUE(Doc().IsModified());
    EXPECT_TRUE(Doc().Model().NeedsSolve());
}

TEST_F(ContextMenuTest, EditedCoordinatesMoveTheJointWithWhatHangsOnIt) {
    ui.jointAnswer = [](JointProperties& p) {
        p.dX = 12.5;
        p.dY = -3.0;
        return true;
    };
    const CPoint before = b->GetPos();
    // The arrow's offset from its joint, to show below that the force is shifted as a whole and
    // neither stretched nor turned.
    const CPoint forceOffset = force->GetFreePoint() - before;
    RunAt(b->GetPos(), ID_JOINT_PROPERTIES);
    // 20 logical units a foot from the origin at A: trunc(12.5 * 20) = 250, -3 * 20 = -60.
    const CPoint expected = a->GetPos() + CPoint(250, -60);
    EXPECT_EQ(b->GetPos(), expected);
    // The hit area must move along with the position, or the joint could no longer be clicked
    // where it is drawn.
    EXPECT_TRUE(b->ContainsPoint(expected.x, expected.y));
    EXPECT_EQ(member->GetEnd2(), expected);
    EXPECT_EQ(force->GetJointPoint(), expected);
    EXPECT_EQ(force->GetFreePoint() - expected, forceOffset);
    EXPECT_EQ(roller->GetJointPoint(), expected);
    // The coordinate is kept as entered and not read back from the drawing.
    EXPECT_EQ(b->GetX(), 12.5);
    EXPECT_TRUE(b->AreCoordsSet());
}

TEST_F(ContextMenuTest, JointEditedOntoAnotherJointsCoordinatesTakesItOver) {
    // A-B, plus C-D apart from it; D is moved onto A, which it takes over with its hinge.
    CTrussBuilder builder(Doc());
    // Creates C at (0, 10) and D at (10, 10), which share no joint with A-B.
    builder.AddMember(0, 10, 10, 10);
    CJoint* d = Joint("D");
    ASSERT_NE(d, nullptr);
    ui.jointAnswer = [](JointProperties& p) {
        p.dX = 0.0;
        p.dY = 0.0;
        return true;
    };
    RunAt(d->GetPos(), ID_JOINT_PROPERTIES);
    // From here on the fixture's a refers to a joint that has left the model.
    EXPECT_EQ(Joint("A"), nullptr);
    ASSERT_EQ(Joint("D"), d);
    // A, B, C and D less A, which was absorbed.
    EXPECT_EQ(Doc().Model().Joints().size(), 3u);
    EXPECT_EQ(d->GetHinge(), hinge);
    EXPECT_EQ(hinge->GetJointPoint(), d->GetPos());
    QStringList names = MemberNames();
    names.sort();
    // The former A-B reads B-D although D is its first joint, as checked below: the name does not
    // follow the order of the ends.
    EXPECT_EQ(names, QStringList({"B-D", "C-D"}));
    EXPECT_EQ(member->GetJoint1(), d);
    EXPECT_EQ(member->GetEnd1(), d->GetPos());
}

TEST_F(ContextMenuTest, JointEditedOntoItsOnlyNeighbourLeavesNoTrussAndNoDanglingParts) {
    ui.jointAnswer = [](JointProperties& p) {
        // B lands on A at (0, 0), so A-B would join a joint to itself. It has to go, and with it
        // both joints, as they have no other member.
        p.dX = 0.0;
        return true;
    };
    RunAt(b->GetPos(), ID_JOINT_PROPERTIES);
    EXPECT_TRUE(Doc().Model().Joints().empty());
    EXPECT_TRUE(Doc().Model().Members().empty());
    // An entry left in the draw list would point to a deleted element.
    EXPECT_TRUE(Doc().DrawList().empty());
    const CFileResult saved = Doc().OnSaveDocument(dir.filePath(QStringLiteral("empty.trs")));
    EXPECT_TRUE(saved.ok);
}

// Coordinates that differ but fall on one logical point: the member would have no length on the drawing, so it
// goes with the supports and loads of its two joints.
TEST_F(ContextMenuTest, MemberWhoseEndsMeetOnTheDrawingGoesWithItsJointsAttachments) {
    CTrussBuilder builder(Doc());
    // Gives B a second member, so B outlives the loss of A-B while A does not.
    builder.AddMember(10, 0, 20, 0);
    ui.jointAnswer = [](JointProperties& p) {
        // 0.01 ft * 20 = 0.2 units, which truncates to 0. B is drawn exactly on A although their
        // coordinates differ, so this is not a takeover as when both coordinates are equal.
        p.dX = 0.01;
        return true;
    };
    RunAt(b->GetPos(), ID_JOINT_PROPERTIES);
    EXPECT_EQ(Joint("A"), nullptr);
    EXPECT_TRUE(Doc().Model().Hinges().empty());
    // The hinge belonged to A, the roller and the force to B. B loses both although the joint
    // itself stays.
    EXPECT_TRUE(Doc().Model().Rollers().empty());
    EXPECT_TRUE(Doc().Model().Forces().empty());
    EXPECT_EQ(MemberNames(), QStringList({"B-C"}));
    ASSERT_EQ(Joint("B"), b);
    // ToLogical converts feet to drawing units, so this is the point at which A used to lie.
    EXPECT_EQ(b->GetPos(), CTrussBuilder(Doc()).ToLogical(0, 0));
}

} // namespace
