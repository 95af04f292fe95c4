/*
 * Drives the tabbed list of members, joints and supports through a real main window and checks its
 * rows against the document. The tests build a small truss, save it and open the file, then click
 * rows, run commands or send update hints, and compare the cell texts, the document's selection
 * and what other views are told. Results appear after a solve and return to Unknown when they no
 * longer hold, and support rows exist only once a solve has been run. The scripted interaction
 * stands in for the dialogs: without a student answer the student dialog counts as cancelled.
 */
#include "MainWindowFixture.h"
#include "document/TrussBuilder.h"
#include "model/Force.h"
#include "model/Joint.h"
#include "model/Member.h"
#include "model/Reaction.h"
#include "model/RollerSupport.h"
#include "res/ResourceIds.h"
#include "views/KestranaTabbedListView.h"
#include "views/KestranaView.h"
#include "views/ListCtrl.h"

#include <QApplication>
#include <QHeaderView>
#include <QRegularExpression>
#include <QSplitter>
#include <QTabBar>
#include <QTest>

namespace {

// A triangle A-B-C on a 10 ft base, hinged at A, on a roller at B, loaded at its apex C.
void BuildTriangle(CKestranaDoc& doc) {
    CTrussBuilder builder(doc);
    // Joints get their letters in the order in which their positions first appear, and members
    // that meet share one joint: six member ends here make three joints, A, B and C.
    builder.AddMember(0, 0, 10, 0);
    builder.AddMember(10, 0, 5, 5);
    // Drawn from C to A, yet the list names it A-C.
    builder.AddMember(5, 5, 0, 0);
    builder.AddHinge(0, 0);
    builder.AddRoller(10, 0, 0.0);
    // A negative y component points down.
    builder.AddForce(5, 5, 0, -1000);
}

class TabbedListTest : public MainWindowFixture {};

TEST_F(TabbedListTest, OpeningAFileFillsMembersAndJointsWithUnknownResults) {
    Open(SaveModel(QStringLiteral("triangle.trs"), BuildTriangle));
    CKestranaTabbedListView* list = ListView();
    ASSERT_EQ(list->MembersList()->GetItemCount(), 3);
    // Area and Young's modulus are input and known at once; force, stress and length wait for a
    // solve.
    EXPECT_EQ(RowTexts(list->MembersList(), 0),
              QStringList({"A-B", "Unknown", "Unknown", "10.000 in^2", "29500000.000 psi", "Unknown"}));
    EXPECT_EQ(list->MembersList()->GetItemText(1, 0), QStringLiteral("B-C"));
    EXPECT_EQ(list->MembersList()->GetItemText(2, 0), QStringLiteral("A-C"));
    ASSERT_EQ(list->JointsList()->GetItemCount(), 3);
    EXPECT_EQ(RowTexts(list->JointsList(), 0), QStringList({"A", "Unknown", "Unknown"}));
    EXPECT_EQ(RowTexts(list->JointsList(), 2), QStringList({"C", "Unknown", "Unknown"}));
    // The file has a hinge and a roller, but their rows do not appear before a solve.
    EXPECT_EQ(list->SupportsList()->GetItemCount(), 0);

    const QAbstractItemModel* members = list->MembersList()->model();
    const QStringList headers = {"Name", "Force", "Stress", "Cross Sectional Area", "Young's Modulus", "Length"};
    for (int column = 0; column < headers.size(); ++column)
        EXPECT_EQ(members->headerData(column, Qt::Horizontal).toString(), headers[column]);
    EXPECT_EQ(list->TabCtrl()->tabText(0), QStringLiteral("Members"));
    EXPECT_EQ(list->TabCtrl()->tabText(1), QStringLiteral("Joints"));
    EXPECT_EQ(list->TabCtrl()->tabText(2), QStringLiteral("Supports"));
}

// The worked example solved by hand: N = 1000 lb, sigma = N / A = 100 psi, u = N L / (E A) plus the roller's
// penalty spring, 1000 / 29.5e6 + 1000 / 2.95e12 = 3.3898644e-05 in; the hinge holds the load back.
TEST_F(TabbedListTest, SolveThroughTheDialogFillsResultsWithUnits) {
    Open(SaveWorkedExample());
    // Accepting the dialog is what lets the solve go on; the name itself is not checked here.
    ui.studentAnswer = [](CStudentInfo& info) { info.SetName(QStringLiteral("Ada")); };
    Frame()->RunCommand(ID_SOLVE);
    EXPECT_EQ(ui.studentDialogs, 1);
    EXPECT_TRUE(ui.solutionErrors.isEmpty());

    CListCtrl* members = ListView()->MembersList();
    ASSERT_EQ(members->GetItemCount(), 1);
    EXPECT_EQ(members->GetItemText(0, 1), QStringLiteral("1000.000 lb"));
    EXPECT_EQ(members->GetItemText(0, 2), QStringLiteral("100.000 psi"));
    // The length is filled in by the solve as well; before it, this column reads Unknown.
    EXPECT_EQ(members->GetItemText(0, 5), QStringLiteral("10.000 in."));

    CListCtrl* joints = ListView()->JointsList();
    EXPECT_EQ(RowTexts(joints, 0), QStringList({"A", "0.000000 in.", "0.000000 in."}));
    // 3.39e-05 in. rounded to six decimals gives 0.000034.
    EXPECT_EQ(joints->GetItemText(1, 1), QStringLiteral("0.000034 in."));
    // A zero that the solver computes as a tiny negative number reads as zero, without a minus sign.
    EXPECT_EQ(joints->GetItemText(1, 2), QStringLiteral("0.000000 in."));

    CListCtrl* supports = ListView()->SupportsList();
    ASSERT_EQ(supports->GetItemCount(), 2);
    EXPECT_EQ(supports->GetItemText(0, 0), QStringLiteral("Hinge Support at A"));
    // The load pulls B with +1000 lb along x, so the hinge answers with -1000 lb and the
    // horizontal forces add up to zero.
    EXPECT_EQ(supports->GetItemText(0, 1), QStringLiteral("-1000.000 lb"));
    EXPECT_EQ(supports->GetItemText(0, 2), QStringLiteral("0.000 lb"));
    EXPECT_EQ(supports->GetItemText(1, 0), QStringLiteral("Roller Support at B"));
    EXPECT_EQ(supports->GetItemText(1, 1), QStringLiteral("0.000 lb"));
}

// No studentAnswer is set, so the dialog opens once and is taken as cancelled, and the solver's
// results never reach the rows.
TEST_F(TabbedListTest, CancelledSolveLeavesTheResultsUnknown) {
    Open(SaveWorkedExample());
    Frame()->RunCommand(ID_SOLVE);
    EXPECT_EQ(ui.studentDialogs, 1);
    EXPECT_EQ(ListView()->MembersList()->GetItemText(0, 1), QStringLiteral("Unknown"));
    EXPECT_EQ(ListView()->SupportsList()->GetItemCount(), 0);
}

TEST_F(TabbedListTest, MemberRowClickSelectsTheMemberAndTellsTheDrawing) {
    Open(SaveModel(QStringLiteral("triangle.trs"), BuildTriangle));
    CSpyView spy;
    // Added after the file is open, so that updates from loading are not recorded, and removed
    // before the checks because the spy lives on the stack and the document would otherwise keep a
    // pointer to it.
    Doc().AddView(&spy);
    ClickRow(ListView()->MembersList(), 1);
    Doc().RemoveView(&spy);

    // Before any sorting, row 1 and Members()[1] are the same element, B-C.
    CMember* member = Doc().Model().Members()[1].get();
    ASSERT_EQ(Doc().Selection().size(), 1u);
    EXPECT_EQ(Doc().Selection().front(), member);
    EXPECT_TRUE(member->IsSelected());
    // Fatal, because back() on an empty vector is undefined.
    ASSERT_FALSE(spy.updates.empty());
    EXPECT_EQ(spy.updates.back().hint, HINT_ELEMENT);
    EXPECT_EQ(spy.updates.back().object, member);
}

TEST_F(TabbedListTest, SortingTakesTheHighlightAlongWithItsMember) {
    Open(SaveModel(QStringLiteral("triangle.trs"), BuildTriangle));
    CListCtrl* members = ListView()->MembersList();
    ClickRow(members, 1);
    // The element behind the row is kept from before the sort, since row numbers change and the
    // pointer does not.
    CElement* bc = members->GetItemData(1);
    ASSERT_EQ(members->GetItemText(1, 0), QStringLiteral("B-C"));
    // The order goes from A-B, B-C, A-C to A-B, A-C, B-C, so the selected member moves from row 1
    // to row 2. A highlight that stayed on its row number would end up on A-C.
    Doc().OnSortMembers();
    ASSERT_EQ(members->GetItemText(2, 0), QStringLiteral("B-C")) << "A-B, A-C, B-C";
    EXPECT_EQ(members->GetSelectedItem(), 2);
    EXPECT_EQ(members->GetItemData(members->GetSelectedItem()), bc);
    EXPECT_EQ(Doc().Selection(), CKestranaDoc::ElementList{bc});
}

TEST_F(TabbedListTest, JointRowClickMarksTheJointWithoutSelectingIt) {
    Open(SaveModel(QStringLiteral("triangle.trs"), BuildTriangle));
    CSpyView spy;
    Doc().AddView(&spy);
    // The joints list is hidden until its tab is chosen, and the click needs it on screen.
    ClickTab(1);
    ASSERT_TRUE(ListView()->JointsList()->isVisible());
    ClickRow(ListView()->JointsList(), 2);
    Doc().RemoveView(&spy);

    CJoint* joint = Doc().Model().Joints()[2].get();
    // A joint row sends a mark hint instead of changing the selection, so the drawing shows a
    // highlight round the joint's box while the selection stays empty.
    EXPECT_TRUE(Doc().Selection().empty());
    ASSERT_FALSE(spy.updates.empty());
    EXPECT_EQ(spy.updates.back().hint, HINT_MARK_JOINT);
    EXPECT_EQ(spy.updates.back().object, joint);
    EXPECT_TRUE(DrawingView()->JointHighlight().IsOnScreen());
    EXPECT_EQ(DrawingView()->JointHighlight().GetRect(), joint->GetBox());
}

TEST_F(TabbedListTest, SupportRowClickAddsTheSupportToTheSelection) {
    Open(SaveWorkedExample());
    ui.studentAnswer = [](CStudentInfo&) {};
    // Needed before the clicks, because the support row clicked below exists only after a solve.
    Frame()->RunCommand(ID_SOLVE);
    ClickRow(ListView()->MembersList(), 0);
    CMember* member = Doc().Model().Members()[0].get();
    ASSERT_EQ(Doc().Selection().size(), 1u);
    ClickTab(2);
    // Row 0 is the hinge and row 1 the roller.
    ClickRow(ListView()->SupportsList(), 1);
    CElement* roller = Doc().Model().Rollers().front().get();
    ASSERT_EQ(Doc().Selection().size(), 2u);
    // The newly added element goes to the front, with the earlier member behind it. A member row
    // click, by contrast, left a selection of one.
    EXPECT_EQ(Doc().Selection().front(), roller);
    EXPECT_EQ(Doc().Selection().back(), static_cast<CElement*>(member));
    EXPECT_TRUE(roller->IsSelected());
    EXPECT_TRUE(member->IsSelected());
}

TEST_F(TabbedListTest, DeletingTheSelectedRowLeavesNoRowSelected) {
    Open(SaveModel(QStringLiteral("triangle.trs"), BuildTriangle));
    CListCtrl* members = ListView()->MembersList();
    ClickRow(members, 1);
    ASSERT_EQ(members->GetSelectedItem(), 1);
    Doc().OnEditDelete();
    ASSERT_EQ(members->GetItemCount(), 2);
    EXPECT_TRUE(Doc().Selection().empty());
    // -1 stands for no selected row. The view's own current index is checked as well, because Qt
    // might otherwise move it to a neighbouring row after the removal.
    EXPECT_EQ(members->GetSelectedItem(), -1);
    EXPECT_FALSE(members->currentIndex().isValid());
}

// The document hands the list only members and joints to insert, and those or supports to remove.
TEST_F(TabbedListTest, ElementOfTheWrongKindIsReportedAndChangesNoRow) {
    Open(SaveWorkedExample());
    // A force is an element of the model but has no list of its own, which makes it a real pointer
    // of the wrong kind.
    CElement* force = Doc().Model().Forces().front().get();
    ListView()->InsertElement(force);
    ListView()->RemoveElement(force);
    ListView()->InsertElement(nullptr);
    ListView()->RemoveElement(nullptr);
    const QString insert = QStringLiteral("Internal Error: Bad Pointer passed to InsertElement function.");
    const QString remove = QStringLiteral("Internal Error: Bad Pointer passed to Remove Element function.");
    // Two rounds of insert and remove, first with the force and then with null, each give the same
    // pair of messages, in the order of the calls.
    EXPECT_EQ(ui.messages, QStringList({insert, remove, insert, remove}));
    EXPECT_EQ(ListView()->MembersList()->GetItemCount(), 1);
    EXPECT_EQ(ListView()->JointsList()->GetItemCount(), 2);
    EXPECT_EQ(ListView()->SupportsList()->GetItemCount(), 0);
}

TEST_F(TabbedListTest, ClickBelowTheLastRowClearsTheSelection) {
    Open(SaveModel(QStringLiteral("triangle.trs"), BuildTriangle));
    ClickRow(ListView()->MembersList(), 0);
    ASSERT_EQ(Doc().Selection().size(), 1u);
    CListCtrl* members = ListView()->MembersList();
    // Row 2 is the last of the three, so a point 30 pixels under its lower edge lies on no row.
    const QRect last = members->visualRect(members->model()->index(2, 0));
    QTest::mouseClick(members->viewport(), Qt::LeftButton, {}, QPoint(last.center().x(), last.bottom() + 30));
    EXPECT_TRUE(Doc().Selection().empty());
    EXPECT_FALSE(Doc().Model().Members()[0]->IsSelected());
}

TEST_F(TabbedListTest, ShowRowHintSwitchesToTheElementsTabAndSelectsItsRow) {
    Open(SaveModel(QStringLiteral("triangle.trs"), BuildTriangle));
    CJoint* joint = Doc().Model().Joints()[1].get();
    // The joint's tab is not the current one at this point, so the hint has to change the tab as
    // well as the row.
    Doc().UpdateAllViews(nullptr, HINT_SHOW_ROW, joint);
    EXPECT_EQ(ListView()->TabCtrl()->currentIndex(), 1);
    EXPECT_TRUE(ListView()->JointsList()->isVisible());
    EXPECT_FALSE(ListView()->MembersList()->isVisible());
    EXPECT_EQ(ListView()->JointsList()->GetSelectedItem(), 1);

    // Going back to a member shows that the switch works in both directions.
    CMember* member = Doc().Model().Members()[2].get();
    Doc().UpdateAllViews(nullptr, HINT_SHOW_ROW, member);
    EXPECT_EQ(ListView()->TabCtrl()->currentIndex(), 0);
    EXPECT_EQ(ListView()->MembersList()->GetSelectedItem(), 2);
}

TEST_F(TabbedListTest, SplitterWidthReachesTabsAndLists) {
    EXPECT_EQ(Frame()->GetListPaneWidth(), CMainFrame::kListPaneWidth);
    EXPECT_EQ(ListView()->MembersList()->width(), CMainFrame::kListPaneWidth);
    QSplitter* splitter = Frame()->Splitter();
    // The two sizes and the handle add up to the full splitter width, so Qt has nothing to
    // redistribute and the list pane gets exactly 340.
    splitter->setSizes({340, splitter->width() - 340 - splitter->handleWidth()});
    QApplication::processEvents();
    EXPECT_EQ(Frame()->GetListPaneWidth(), 340);
    // The element type is spelled out because the controls have different classes and the list
    // could not be deduced from them.
    for (QWidget* control : std::initializer_list<QWidget*>{ListView()->TabCtrl(), ListView()->MembersList(),
                                                            ListView()->JointsList(), ListView()->SupportsList()})
        EXPECT_EQ(control->width(), 340);
    EXPECT_EQ(ListView()->TabCtrl()->height(), CKestranaTabbedListView::kTabHeight);
    // The tabs take a strip of fixed height and the list gets what is left under it.
    EXPECT_EQ(ListView()->MembersList()->height(), ListView()->height() - CKestranaTabbedListView::kTabHeight);
}

TEST_F(TabbedListTest, AddingAMemberAfterASolutionShowsUnknownAgainOnRefresh) {
    Open(SaveWorkedExample());
    ui.studentAnswer = [](CStudentInfo&) {};
    Frame()->RunCommand(ID_SOLVE);
    ASSERT_EQ(ListView()->MembersList()->GetItemText(0, 1), QStringLiteral("1000.000 lb"));
    // The new member hangs on the existing joint B and adds its row at once. The old numbers
    // belong to a truss without it, so the refresh has to show Unknown for the first member again.
    CTrussBuilder(Doc()).AddMember(10, 0, 10, 5);
    ASSERT_EQ(ListView()->MembersList()->GetItemCount(), 2);
    Doc().UpdateAllViews(nullptr, HINT_ALL);
    EXPECT_EQ(ListView()->MembersList()->GetItemText(0, 1), QStringLiteral("Unknown"));
    EXPECT_EQ(ListView()->MembersList()->GetItemText(0, 2), QStringLiteral("Unknown"));
}

// A truss the supports do not hold: the rows show no numbers, and the dialog says how it can move.
TEST_F(TabbedListTest, AFailedSolveShowsEveryResultUnknown) {
    // One bar hinged at A and nothing holding B: the bar can turn about A, and the downward load
    // at B has no support to carry it.
    Open(SaveModel(QStringLiteral("free.trs"), [](CKestranaDoc& doc) {
        CTrussBuilder b(doc);
        b.AddMember(0, 0, 10, 0);
        b.AddHinge(0, 0);
        b.AddForce(10, 0, 0, -1000);
    }));
    ui.studentAnswer = [](CStudentInfo&) {};
    Frame()->RunCommand(ID_SOLVE);
    ASSERT_EQ(ui.solutionErrors.size(), 1);
    // Just the closing sentence is compared, which leaves the wording before it free to change.
    EXPECT_TRUE(ui.solutionErrors[0].endsWith(
        QStringLiteral("Joint B can move vertically: add a support or a member.")))
        << ui.solutionErrors[0].toStdString();
    // mid(1, 2) skips the name and takes the force and stress cells.
    EXPECT_EQ(RowTexts(ListView()->MembersList(), 0).mid(1, 2), QStringList({"Unknown", "Unknown"}));
    EXPECT_EQ(RowTexts(ListView()->JointsList(), 1).mid(1), QStringList({"Unknown", "Unknown"}));
    // The hinge still gets its row after a failed solve, but without numbers.
    ASSERT_EQ(ListView()->SupportsList()->GetItemCount(), 1);
    EXPECT_EQ(RowTexts(ListView()->SupportsList(), 0).mid(1), QStringList({"Unknown", "Unknown"}));
}

// A lattice of 10 000 members loaded hard at its top, so that forces, stresses and displacements run to many
// digits: after the Solve and after a change of units, once every row has been shown, every column is at
// least as wide as the item view itself says its widest text needs (all rows measured), so no text is cut.
TEST_F(TabbedListTest, ColumnsFitTheirLongestTextAfterASolveAndAUnitChange) {
    constexpr int kColumns = 100;
    constexpr int kRows = 33;
    Open(SaveModel("lattice.trs", [](CKestranaDoc& doc) {
        CTrussBuilder b(doc);
        // Both loops include their upper bound, giving 101 by 34 joints. The conditions inside
        // stop members from running past the right or top edge: 3400 horizontal, 3333 vertical and
        // 3300 diagonal members make 10033.
        for (int r = 0; r <= kRows; ++r) {
            for (int c = 0; c <= kColumns; ++c) {
                if (c < kColumns)
                    b.AddMember(c, r, c + 1, r);
                if (r < kRows)
                    b.AddMember(c, r, c, r + 1);
                if (c < kColumns && r < kRows)
                    b.AddMember(c, r, c + 1, r + 1);
            }
        }
        b.AddHinge(0, 0);
        b.AddRoller(kColumns, 0, 0.0);
        // Loads stand on every seventh top joint from 1 to 99, fifteen in all.
        for (int c = 1; c < kColumns; c += 7)
            b.AddForce(c, kRows, 123456.0, -987654.0);
    }));
    ASSERT_GE(Doc().Model().Members().size(), 10000u);
    const auto expectFit = [this](const char* when) {
        for (CListCtrl* list :
             {ListView()->MembersList(), ListView()->JointsList(), ListView()->SupportsList()}) {
            // With -1 Qt measures all rows; by default it looks at a limited number and could miss
            // the widest text.
            list->horizontalHeader()->setResizeContentsPrecision(-1);
            // Rows make their texts when first shown: scroll through them all, as a reader would.
            for (int row = 0; row < list->GetItemCount(); ++row)
                list->GetItemText(row, 0);
            // Lets any pending column updates happen before the widths are read.
            QApplication::processEvents();
            for (int c = 0; c < list->model()->columnCount(); ++c) {
                // Read before the resize below, which overwrites it.
                const int width = list->columnWidth(c);
                // Qt's own fit: the widest of the header and of every row's text as the view paints it.
                list->resizeColumnToContents(c);
                EXPECT_GE(width, list->columnWidth(c))
                    << when << ": " << list->objectName().toStdString() << " column " << c;
                // Puts the list's own width back, so that the second round judges what the list
                // chose and not what this measurement left behind.
                list->setColumnWidth(c, width);
            }
        }
    };
    ui.studentAnswer = [](CStudentInfo&) {};
    Frame()->RunCommand(ID_SOLVE);
    ASSERT_TRUE(ui.solutionErrors.isEmpty());
    expectFit("solved");
    // Applied, then the sheet cancelled: the units stay applied.
    ui.optionsAnswer = [](CKestranaDoc& d, TrussSettings&) {
        d.ApplyPhysicalUnits(3010, 5020, 6040);
        return false;
    };
    Frame()->RunCommand(ID_EDIT_OPTIONS);
    // The options answer returned false, so this makes sure the new units really are in force;
    // otherwise the second fit would just repeat the first.
    ASSERT_EQ(Doc().Model().Settings().nUnitSystem, 5020);
    expectFit("millimetres and newtons");
}

} // namespace
