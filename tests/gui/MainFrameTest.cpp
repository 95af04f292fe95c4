/*
 * Runs the whole main window against a scripted user and checks what its menus, toolbar, status
 * bar, title and lists show while trusses are opened, edited, saved and dropped. A command is
 * looked up by number, because each action bears its id as its object name, and is run through the
 * action, the frame's RunCommand or a real key event. Answers to message boxes are queued in
 * ui.messageAnswers before the step that asks, and the texts shown are read back from ui.messages.
 * Trusses come from files written by the fixture, so most checks on a filled document also pass
 * through the window's loading.
 */
#include "MainWindowFixture.h"

#include "document/TrussBuilder.h"
#include "model/Member.h"
#include "platform/Settings.h"
#include "res/ResourceIds.h"
#include "views/KestranaTabbedListView.h"
#include "views/KestranaView.h"
#include "views/ListCtrl.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QDropEvent>
#include <QFile>
#include <QLabel>
#include <QMenuBar>
#include <QMimeData>
#include <QStatusBar>
#include <QTest>
#include <QToolBar>
#include <QUrl>

namespace {

class MainFrameTest : public MainWindowFixture {
protected:
    // Searches everything below the frame for an object whose name is the decimal id. EXPECT_NE
    // records a failure but does not end the test, so an unknown id comes back as null; a caller
    // that dereferences the result at once relies on the id being there.
    QAction* Action(unsigned id) const {
        QAction* action = Frame()->findChild<QAction*>(QString::number(id));
        EXPECT_NE(action, nullptr) << id;
        return action;
    }
    // Hidden entries are skipped, and a separator takes a place of its own as "|", so positions in
    // the result count separators too. The menu must not be null.
    QStringList MenuTexts(const QMenu* menu) const {
        QStringList texts;
        for (QAction* a : menu->actions()) {
            if (a->isVisible())
                texts.append(a->isSeparator() ? QStringLiteral("|") : a->text());
        }
        return texts;
    }
    // The title is compared with its mnemonic mark: "&File" would match but "File" would not,
    // while "Truss" has no mark at all. A title that is not found fails the test and gives null.
    QMenu* TopMenu(const QString& title) const {
        for (QAction* a : Frame()->menuBar()->actions()) {
            if (a->text() == title)
                return a->menu();
        }
        ADD_FAILURE() << title.toStdString();
        return nullptr;
    }
};

TEST_F(MainFrameTest, MenusCarryTheirTextsAndIds) {
    // The whole list is compared, so a menu that is added, missing or out of order fails as well
    // as one with a changed title.
    const QStringList titles = {"&File", "&Edit", "&View", "Truss", "&Help"};
    QStringList shown;
    for (QAction* a : Frame()->menuBar()->actions())
        shown.append(a->text());
    EXPECT_EQ(shown, titles);

    struct Entry {
        unsigned id;
        const char* text;
    };
    // Texts are compared in full, the ampersand before the mnemonic letter and the shortcut after
    // the tab included. A changed shortcut label on New thus fails here even if the word itself
    // stays.
    const Entry entries[] = {
        {57600, "&New\tCtrl+N"}, {57601, "&Open...\tCtrl+O"}, {57603, "&Save\tCtrl+S"}, {57604, "Save &As..."},
        {57607, "&Print...\tCtrl+P"}, {57609, "Print Pre&view"}, {57606, "P&rint Setup..."},
        {32840, "Export Data..."}, {57665, "E&xit"}, {32801, "Select"}, {32802, "Delete"}, {32772, "Options..."},
        {32846, "Font..."}, {59392, "&Toolbar"}, {59393, "&Status Bar"}, {32833, "Redraw"},
        {32811, "Show Labels"}, {32808, "Properties..."}, {32782, "Add Member"}, {32804, "Head on Joint"},
        {32805, "Tail on Joint"}, {32791, "Hinge Support"}, {32792, "Roller Support"},
        {32842, "Add Joint At Member Intersection"}, {32779, "Solve"}, {32838, "View Normal"},
        {32836, "View Deflected"}, {32844, "Sort Members Alphabetically"}, {57664, "&About Kestrana..."},
    };
    for (const Entry& e : entries) {
        // A missing id has been reported by Action already; the test for null lets the loop go on
        // and report the remaining entries.
        if (QAction* action = Action(e.id)) {
            EXPECT_EQ(action->text(), QString::fromUtf8(e.text)) << e.id;
        }
    }
    QStringList truss = MenuTexts(TopMenu(QStringLiteral("Truss")));
    // Since MenuTexts would give a separator its own place, these four entries must stand next to
    // each other at the top of the menu, in this order.
    EXPECT_EQ(truss.mid(0, 4), QStringList({"Add Member", "Add Force", "Add Support", "Add Joint At Member Intersection"}));
}

TEST_F(MainFrameTest, ToolbarButtonsInOrderWithTipsAndPrompts) {
    QList<unsigned> ids;
    // A separator is written as 0 so that the grouping is compared along with the order. An object
    // name that is no number would also turn into 0 in toUInt, and so show up as a group break
    // where a button is expected.
    for (QAction* a : Frame()->ToolBar()->actions())
        ids.append(a->isSeparator() ? 0u : a->objectName().toUInt());
    const QList<unsigned> expected = {57600, 57601, 57603, 0,     57609, 57607, 0,     57643, 57644,
                                      0,     32801, 32808, 32844, 32802, 32833, 0,     32782, 32791,
                                      32792, 32804, 32805, 0,     32811, 0,     32779, 32920, 32836,
                                      32838, 0,     32842};
    EXPECT_EQ(ids, expected);
    EXPECT_EQ(Action(32833)->toolTip(), QStringLiteral("Redraw"));
    EXPECT_EQ(Action(32833)->statusTip(), QStringLiteral("Redraw the entire screen"));
    // The tip is not taken from the menu text: the same command reads "View Normal" in the menu.
    EXPECT_EQ(Action(32838)->toolTip(), QStringLiteral("View Undeflected"));
    EXPECT_EQ(Action(32842)->statusTip(),
              QStringLiteral("Add a joint at the intersection of two truss members."));
    EXPECT_EQ(Action(32779)->statusTip(), QStringLiteral("Solve the consistently dimensioned truss system"));
    for (QAction* a : Frame()->ToolBar()->actions()) {
        if (!a->isSeparator()) {
            // actualSize may return less than the requested size but never more, so equality means
            // that the icon can fill 16 by 15 pixels. A button without an icon yields an invalid
            // size and fails.
            EXPECT_EQ(a->icon().actualSize(QSize(16, 15)), QSize(16, 15)) << a->objectName().toStdString();
        }
    }
}

TEST_F(MainFrameTest, StatusBarPanesFitTheWidestCoordinate) {
    QLabel* x = Frame()->Pane(ID_INDICATOR_X);
    QLabel* y = Frame()->Pane(ID_INDICATOR_Y);
    ASSERT_TRUE(x && y);
    // The drawing view answers for the panes as soon as the commands are first updated.
    EXPECT_EQ(x->text(), QStringLiteral("X = 0.00 ft"));
    EXPECT_EQ(y->text(), QStringLiteral("Y = 0.00 ft"));
    // The width is measured in the label's own font, so the check holds whatever font the platform
    // picks. contentsRect leaves out the frame and margins, which the text cannot use, and the
    // text measured is much longer than the one shown now.
    EXPECT_GE(x->contentsRect().width(), x->fontMetrics().horizontalAdvance(QStringLiteral("X = 9999.99 Centimeters")));
    EXPECT_EQ(y->width(), x->width());
    // A temporary message would cover the ordinary labels of a status bar, so "Ready" has to stand
    // in a label and not be sent as a message.
    EXPECT_TRUE(Frame()->statusBar()->currentMessage().isEmpty());
    const QList<QLabel*> labels = Frame()->statusBar()->findChildren<QLabel*>();
    EXPECT_TRUE(std::any_of(labels.begin(), labels.end(), [](QLabel* l) { return l->text() == "Ready"; }));
}

TEST_F(MainFrameTest, EnablingAndCheckMarksFollowTheDocument) {
    // Start state: an empty, untitled document in the mode that adds members. Solve is enabled
    // even now, while Export Data waits for a solution.
    Frame()->UpdateCommandUI();
    EXPECT_EQ(Frame()->windowTitle(), QStringLiteral("Untitled - Kestrana"));
    EXPECT_TRUE(Action(ID_ADD_MEMBER)->isChecked());
    EXPECT_FALSE(Action(ID_FORCE_HEAD)->isEnabled()) << "no joint yet";
    EXPECT_FALSE(Action(ID_EDIT_DELETE)->isEnabled()) << "nothing selected";
    EXPECT_FALSE(Action(ID_EXPORT_DATA)->isEnabled()) << "not solved";
    EXPECT_TRUE(Action(ID_SOLVE)->isEnabled());
    EXPECT_TRUE(Action(ID_VIEW_TOOLBAR)->isChecked());
    EXPECT_TRUE(Action(ID_FILE_PRINT)->isEnabled());

    // The example supplies what was lacking: its one member brings two joints, so a force can be
    // placed. Delete still needs a selection and Export Data a solution, and both follow below.
    Open(SaveWorkedExample());
    EXPECT_EQ(Frame()->windowTitle(), QStringLiteral("worked.trs - Kestrana"));
    EXPECT_TRUE(Action(ID_FORCE_HEAD)->isEnabled());
    // Nothing updates the commands between the trigger and the checks, so choosing a mode must
    // itself move the check mark from the old mode to the new one.
    Action(ID_EDIT_SELECT)->trigger();
    EXPECT_TRUE(Action(ID_EDIT_SELECT)->isChecked());
    EXPECT_FALSE(Action(ID_ADD_MEMBER)->isChecked());
    ClickRow(ListView()->MembersList(), 0);
    QApplication::processEvents();
    EXPECT_TRUE(Action(ID_EDIT_DELETE)->isEnabled()) << "a click updates the commands";
    // The callback leaves the student information as it was handed over. It is set before Solve is
    // triggered, so that a request for the information finds an answer.
    ui.studentAnswer = [](CStudentInfo&) {};
    Action(ID_SOLVE)->trigger();
    EXPECT_TRUE(Action(ID_EXPORT_DATA)->isEnabled());
}

TEST_F(MainFrameTest, EntriesWithACheckMarkAreCheckableBeforeTheyAreFirstChecked) {
    Frame()->UpdateCommandUI();
    // The document adds members at first: the other modes have not been checked yet.
    const unsigned checkable[] = {ID_EDIT_SELECT, ID_FORCE_HEAD, ID_FORCE_TAIL, ID_ADD_HINGE, ID_ADD_ROLLER,
                                  ID_PROPERTIES, ID_ADD_JOINT_AT_INTERSECTION, ID_VIEW_DEFLECTED, ID_VIEW_NORMAL,
                                  ID_ADD_MEMBER, ID_VIEW_SHOW_LABELS, ID_VIEW_COLOR_BY_FORCE,
                                  ID_VIEW_MEMBER_FORCES, ID_VIEW_TOOLBAR, ID_VIEW_STATUS_BAR};
    // An action that is not checkable also reports itself as unchecked, so isChecked cannot tell a
    // mode that is merely off from a plain command. Only isCheckable shows the difference.
    for (unsigned id : checkable)
        EXPECT_TRUE(Action(id)->isCheckable()) << id;
    // These act once and have no state to show, so a check mark on them would be wrong.
    const unsigned plain[] = {ID_FILE_NEW, ID_EDIT_UNDO, ID_EDIT_DELETE, ID_VIEW_REDRAW, ID_SOLVE, ID_SORT_MEMBERS};
    for (unsigned id : plain)
        EXPECT_FALSE(Action(id)->isCheckable()) << id;
    EXPECT_FALSE(Action(ID_EDIT_SELECT)->isChecked());
}

TEST_F(MainFrameTest, DeleteKeyDeletesTheSelectionThroughTheAccelerator) {
    Open(SaveWorkedExample());
    ClickRow(ListView()->MembersList(), 0);
    // Lets the click's command update run before the key is sent: Qt does not fire the shortcut of
    // a disabled action, and Delete is disabled until something is selected.
    QApplication::processEvents();
    // The key goes to the drawing although the row was clicked in the list, so the selection must
    // be shared by both views and the shortcut must work from either.
    QTest::keyClick(DrawingView(), Qt::Key_Delete);
    EXPECT_TRUE(Doc().Model().Members().empty());
    EXPECT_EQ(ListView()->MembersList()->GetItemCount(), 0);
}

// The work being edited is not lost to a file that fails half-way.
TEST_F(MainFrameTest, DamagedFileLeavesTheOpenDocumentAsItWas) {
    Open(SaveWorkedExample());
    // The new member starts at (10, 0), where the example's member ends, and shares that joint.
    // The edited document therefore has two members and three joints, the numbers expected below.
    CTrussBuilder(Doc()).AddMember(10, 0, 10, 10);
    // Closes the edit as one step of the history; the undo at the end takes back exactly this
    // step.
    ASSERT_TRUE(Doc().CommitStep());
    // The bytes are compared after the failed opening, so a change anywhere in the saved state is
    // noticed and not just one in the counts.
    const QByteArray edited = Doc().TakeSnapshot().bytes;
    QFile bridge(QStringLiteral(KESTRANA_EXAMPLES "/bridge.trs"));
    ASSERT_TRUE(bridge.open(QIODevice::ReadOnly));
    const QString path = dir.filePath(QStringLiteral("damaged.trs"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // Only the first 300 bytes are copied, so reading starts on genuine data and runs out on the
    // way. This needs an example file longer than 300 bytes.
    file.write(bridge.read(300));
    // Closing writes out the buffered bytes; the application opens the file by its path and would
    // otherwise find less than intended.
    file.close();
    ui.messageAnswers = {IDNO}; // the changes are not saved first
    EXPECT_FALSE(app->OpenDocumentFile(path));
    // The first message is the question about unsaved changes, the second the report that the
    // opening failed. ASSERT is needed because the next line indexes the second one.
    ASSERT_EQ(ui.messages.size(), 2);
    EXPECT_TRUE(ui.messages[1].contains(path)) << ui.messages[1].toStdString();
    EXPECT_EQ(Doc().TakeSnapshot().bytes, edited);
    EXPECT_TRUE(Doc().IsModified());
    EXPECT_EQ(ListView()->MembersList()->GetItemCount(), 2);
    EXPECT_EQ(ListView()->JointsList()->GetItemCount(), 3);
    EXPECT_EQ(Frame()->windowTitle(), QStringLiteral("worked.trs - Kestrana"));

    // The history must survive as well as the model: undo removes the member added above and
    // leaves the example's single one.
    Doc().OnEditUndo();
    EXPECT_EQ(ListView()->MembersList()->GetItemCount(), 1) << "the history is the document's still";
    EXPECT_EQ(ui.messages.size(), 2) << "undoing raised no message";
}

TEST_F(MainFrameTest, UnsavedChangesAreOfferedForSavingAndCancelKeepsThem) {
    Open(SaveWorkedExample());
    // Sets the mark without an edit, which is enough for New to ask.
    Doc().SetModifiedFlag(true);
    ui.messageAnswers = {IDCANCEL};
    EXPECT_FALSE(app->OnFileNew());
    ASSERT_EQ(ui.messages.size(), 1);
    EXPECT_EQ(ui.messages[0], QStringLiteral("Save changes to worked.trs?"));
    EXPECT_EQ(Doc().Model().Members().size(), 1u);
    // Cancel made New return false and kept the member; No lets it go on without saving, and the
    // member is gone.
    ui.messageAnswers = {IDNO};
    EXPECT_TRUE(app->OnFileNew());
    EXPECT_TRUE(Doc().Model().Members().empty());
}

TEST_F(MainFrameTest, SaveWritesTheFileAndAFailureNamesIt) {
    Open(SaveWorkedExample());
    const QString copy = dir.filePath(QStringLiteral("copy.trs"));
    // Changing the path first makes the plain Save write to a new place, with no file dialog
    // involved.
    Doc().SetPathName(copy);
    EXPECT_TRUE(app->DoFileSave());
    EXPECT_TRUE(QFile::exists(copy));
    EXPECT_EQ(Frame()->windowTitle(), QStringLiteral("copy.trs - Kestrana"));

    // The folders are never created, so writing fails whatever rights the user running the tests
    // has.
    const QString unwritable = dir.filePath(QStringLiteral("no/such/folder/x.trs"));
    Doc().SetPathName(unwritable);
    EXPECT_FALSE(app->DoFileSave());
    // One message in all: the failed save raised it, and the successful one before it raised none.
    ASSERT_EQ(ui.messages.size(), 1);
    EXPECT_TRUE(ui.messages[0].contains(unwritable)) << ui.messages[0].toStdString();
}

TEST_F(MainFrameTest, DroppedFileIsOpened) {
    const QString path = SaveWorkedExample();
    // The events keep a pointer to this data, so it must outlive both of them.
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(path)});
    // The events are sent straight to the frame in the order of a real drag. The enter event has
    // to be accepted, since a real drag delivers its drop only to a widget that took the enter.
    QDragEnterEvent enter(QPoint(100, 100), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(Frame(), &enter);
    EXPECT_TRUE(enter.isAccepted());
    QDropEvent drop(QPointF(100, 100), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(Frame(), &drop);
    EXPECT_EQ(Doc().GetPathName(), path);
    EXPECT_EQ(ListView()->MembersList()->GetItemCount(), 1);
}

TEST_F(MainFrameTest, OpenedFilesAppearInTheRecentFileList) {
    const QString path = SaveWorkedExample();
    Open(path);
    Frame()->UpdateCommandUI();
    QAction* first = Action(ID_FILE_MRU_FILE1);
    EXPECT_TRUE(first->isEnabled());
    // Just the end is compared, because the entry starts with its number in the list, as in "1 "
    // before the path.
    EXPECT_TRUE(first->text().endsWith(path)) << first->text().toStdString();
    // value(0) gives an empty string for an empty list, so a missing entry shows up as a failed
    // comparison and not as a crash.
    EXPECT_EQ(CSettings().GetRecentFiles().value(0), path);
}

TEST_F(MainFrameTest, RecentFileThatNoLongerOpensLeavesTheList) {
    const QString gone = dir.filePath(QStringLiteral("gone.trs"));
    CSettings().AddRecentFile(gone);
    // The frame keeps its own copy of the list for the menu, so writing to the settings is not
    // enough to make the entry appear.
    Frame()->SetRecentFiles(CSettings().GetRecentFiles());
    Frame()->RunCommand(ID_FILE_MRU_FILE1);
    ASSERT_EQ(ui.messages.size(), 1);
    EXPECT_TRUE(ui.messages[0].contains(gone));
    // The entry has to go from both places, the stored settings and the menu text, or it would
    // come back from the one that kept it.
    EXPECT_FALSE(CSettings().GetRecentFiles().contains(gone));
    EXPECT_FALSE(Action(ID_FILE_MRU_FILE1)->text().contains(gone));
}

// The menus must not offer what the document refuses before the first update pass.
TEST_F(MainFrameTest, NewFrameShowsTheCommandStatesAtOnce) {
    // Stands in the application's place on the command route and answers for nothing, so About,
    // which no document or view handles, has to come out disabled.
    struct CNoCommands : CCmdTarget {
        bool OnCommand(unsigned) override { return false; }
        bool OnUpdateCommand(CCmdUI&) override { return false; }
    } noApp;
    // Locals are destroyed in reverse order: the frame goes first, while the document and the
    // command target it was built on still exist.
    CScriptedInteraction quiet;
    CKestranaDoc doc(quiet);
    CMainFrame frame(doc, noApp);
    // UpdateCommandUI is deliberately not called afterwards: the states checked below must come
    // from OnCreate.
    frame.OnCreate();
    EXPECT_FALSE(frame.Action(ID_EDIT_DELETE)->isEnabled()) << "nothing selected";
    EXPECT_FALSE(frame.Action(ID_EXPORT_DATA)->isEnabled()) << "not solved";
    EXPECT_FALSE(frame.Action(ID_APP_ABOUT)->isEnabled()) << "no one on the route answers for it";
    EXPECT_TRUE(frame.Action(ID_ADD_MEMBER)->isChecked());
}

TEST_F(MainFrameTest, AmpersandInARecentFileNameIsShownAsItIs) {
    // In a menu text a single ampersand marks a mnemonic, so "R&D.trs" put in unchanged would show
    // as "RD.trs". To be seen it has to be doubled, as "R&&D.trs".
    const QString path = SaveModel(QStringLiteral("R&D.trs"), [](CKestranaDoc& doc) {
        CTrussBuilder(doc).AddMember(0, 0, 10, 0);
    });
    Open(path);
    QAction* first = Action(ID_FILE_MRU_FILE1);
    // The text a menu shows, mnemonic marks taken out.
    EXPECT_EQ(first->iconText().toStdString(), ("1 " + QDir::toNativeSeparators(path)).toStdString());
    // New comes between, so that the path found at the end was set by the recent entry. It must be
    // the true path with one ampersand, not the text prepared for the menu.
    ASSERT_TRUE(app->OnFileNew());
    Frame()->RunCommand(ID_FILE_MRU_FILE1);
    EXPECT_EQ(Doc().GetPathName(), path);
}

TEST_F(MainFrameTest, NextPaneMovesTheCommandRouteToTheList) {
    EXPECT_EQ(Frame()->ActivePane(), DrawingView());
    Frame()->UpdateCommandUI();
    EXPECT_TRUE(Action(ID_VIEW_REDRAW)->isEnabled());
    Frame()->RunCommand(ID_NEXT_PANE);
    EXPECT_EQ(Frame()->ActivePane(), ListView());
    // No update is asked for after the pane change, so the command itself must refresh the states
    // along the new route.
    EXPECT_FALSE(Action(ID_VIEW_REDRAW)->isEnabled()) << "Redraw belongs to the drawing view";
    Frame()->RunCommand(ID_PREV_PANE);
    EXPECT_EQ(Frame()->ActivePane(), DrawingView());
}

TEST_F(MainFrameTest, TheDrawingHasTheFocusAtStartAndTheActivePaneFollowsTheFocus) {
    EXPECT_EQ(QApplication::focusWidget(), DrawingView());
    EXPECT_EQ(Frame()->ActivePane(), DrawingView());
    QTest::keyClick(DrawingView(), Qt::Key_F6);
    EXPECT_EQ(Frame()->ActivePane(), ListView());
    // isAncestorOf is false for the widget itself, so the focus must be on a control inside the
    // list view and not on the view.
    EXPECT_TRUE(ListView()->isAncestorOf(QApplication::focusWidget()));
    DrawingView()->setFocus();
    // Lets the frame handle the focus change before the active pane is read.
    QApplication::processEvents();
    EXPECT_EQ(Frame()->ActivePane(), DrawingView()) << "focus moved without a mouse press";
    ListView()->MembersList()->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(Frame()->ActivePane(), ListView());
}

TEST_F(MainFrameTest, LockPanesShowTheLitKeyboardLights) {
    QTemporaryDir leds;
    // Builds the layout Linux uses for its lights: a folder for each light, holding a brightness
    // file with a number and a newline. An ASSERT in here leaves just the lambda, not the test.
    auto light = [&leds](const QString& name, const char* brightness) {
        ASSERT_TRUE(QDir(leds.path()).mkpath(name));
        QFile file(leds.filePath(name + QStringLiteral("/brightness")));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(brightness);
    };
    // An empty folder gives no value at all, which keeps "unknown" apart from "all lights off".
    EXPECT_FALSE(CLockKeyLights::Read(leds.path()).has_value()) << "no lights, nothing known";
    // Caps Lock is 0 on input3 and 1 on input7, and one lit light is enough for true. Num Lock is
    // 0 on its single keyboard and stays false, even though the kana light beside it is lit.
    light(QStringLiteral("input3::capslock"), "0\n");
    light(QStringLiteral("input3::numlock"), "0\n");
    light(QStringLiteral("input3::scrolllock"), "1\n");
    light(QStringLiteral("input7::capslock"), "1\n");
    light(QStringLiteral("input3::kana"), "1\n");
    const std::optional<CLockKeyLights::State> keys = CLockKeyLights::Read(leds.path());
    ASSERT_TRUE(keys.has_value());
    EXPECT_TRUE(keys->caps) << "lit on one of two keyboards";
    EXPECT_FALSE(keys->num);
    EXPECT_TRUE(keys->scroll);

    Frame()->ShowLockKeys(*keys);
    EXPECT_EQ(Frame()->Pane(ID_INDICATOR_CAPS)->text(), QStringLiteral("CAP"));
    // An unlit key leaves its pane in place with an empty text.
    EXPECT_EQ(Frame()->Pane(ID_INDICATOR_NUM)->text(), QString());
    EXPECT_EQ(Frame()->Pane(ID_INDICATOR_SCRL)->text(), QStringLiteral("SCRL"));
}

} // namespace
