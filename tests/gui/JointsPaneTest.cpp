/*
 * Drives the joint-by-joint walk through a real main window and checks what a student would see:
 * the pane's text, its buttons and the colours of the drawn members. Each test opens the loaded
 * bridge and then starts the walk, since the pane's pages are read only after the command has run.
 * Steps go through the pane's own controls, and pending events are processed before the result is
 * read.
 */
#include "views/JointsPane.h"

#include "MainWindowFixture.h"
#include "document/TrussBuilder.h"
#include "model/Member.h"
#include "model/TrussModel.h"
#include "platform/DC.h"
#include "reports/FreeBodyOverlay.h"
#include "reports/ResultsOverlay.h"
#include "res/ResourceIds.h"
#include "res/StringTable.h"
#include "views/KestranaView.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDockWidget>
#include <QPushButton>
#include <QTextBrowser>

namespace {

class JointsPane : public MainWindowFixture {
protected:
    void StartWalk() {
        // Set before the command runs; the empty body leaves the student details as they were
        // passed in.
        ui.studentAnswer = [](CStudentInfo&) {};
        Frame()->RunCommand(ID_METHOD_OF_JOINTS);
        QApplication::processEvents();
    }
    CJointsPane* Pane() const { return Frame()->GetJointsPane(); }
    // The lookup goes by Qt object name and gives null when no child of type T bears it, so T must
    // match the control's real class.
    template <class T> T* Control(unsigned id) const { return Pane()->findChild<T*>(ResourceName(id)); }
    QString Text() const { return Control<QTextBrowser>(IDC_JOINTS_TEXT)->toPlainText(); }
    void Next() {
        Control<QPushButton>(IDC_JOINTS_NEXT)->click();
        QApplication::processEvents();
    }
};

TEST_F(JointsPane, TheCommandSolvesAndWalksTheBridgeFromTheWorkingToTheChecks) {
    OpenLoadedBridge();
    ASSERT_TRUE(Frame()->Action(ID_METHOD_OF_JOINTS)->isEnabled());
    StartWalk();
    ASSERT_TRUE(Frame()->JointsDock()->isVisible());
    EXPECT_TRUE(Text().contains("Zero-force members by inspection")) << Text().toStdString();
    EXPECT_TRUE(Text().contains(QString::fromUtf8("\u03a3M_A = 0:  60.000 G_y")));
    EXPECT_EQ(Pane()->PageCount(), 13);
    Next();
    EXPECT_TRUE(Text().startsWith("Step 1: joint A (unknown: F_AB, F_AH)")) << Text().toStdString();
    // The sign is U+2212, the true minus, so an ASCII hyphen here would not match.
    EXPECT_TRUE(Text().contains(QString::fromUtf8("F_AH = \u221235.355 lb: compression")))
        << Text().toStdString();
    // At joint B, the members found so far take the colour of their force; C-D, found later, is plain.
    Next();
    EXPECT_EQ(MemberMiddleColor("A-B"), CResultsOverlay::ColorOf(CResultsOverlay::ESense::Tension));
    EXPECT_EQ(MemberMiddleColor("A-H"), CResultsOverlay::ColorOf(CResultsOverlay::ESense::Compression));
    EXPECT_EQ(MemberMiddleColor("C-D"), CMember::BodyColor());
    // Hidden, the pane leaves the drawing to itself.
    Frame()->JointsDock()->hide();
    QApplication::processEvents();
    EXPECT_EQ(MemberMiddleColor("A-B"), CMember::BodyColor());
    Frame()->JointsDock()->show();
    QApplication::processEvents();
    // The walk's end is read from the button, which must become disabled on the last page for the
    // loop to stop.
    while (Control<QPushButton>(IDC_JOINTS_NEXT)->isEnabled())
        Next();
    EXPECT_TRUE(Text().startsWith("Checks: the joints left over")) << Text().toStdString();
    EXPECT_TRUE(Text().contains("Every force agrees with the stiffness solution."));
}

TEST_F(JointsPane, TheStudentPicksTheNextJointAndTheWalkFollows) {
    OpenLoadedBridge();
    StartWalk();
    auto* next = Control<QComboBox>(IDC_JOINTS_NEXT_JOINT);
    ASSERT_TRUE(next->isEnabled());
    ASSERT_EQ(next->count(), 2);
    EXPECT_EQ(next->currentText(), "A");
    next->setCurrentIndex(1);
    // Qt emits activated only for a user's choice, not for setCurrentIndex, so the test sends it
    // itself.
    emit next->activated(1);
    QApplication::processEvents();
    EXPECT_TRUE(Text().startsWith("Step 1: joint G")) << Text().toStdString();
}

TEST_F(JointsPane, AnEditEndsTheWalkAndThePaneSaysSo) {
    OpenLoadedBridge();
    StartWalk();
    Next();
    CTrussBuilder(Doc()).AddMember(0, 0, 0, 10);
    // The member was added straight through the builder, not by a frame command, so the update is
    // requested by hand before the pane is read.
    Frame()->UpdateCommandUI();
    EXPECT_TRUE(Text().contains("The truss changed since it was solved.")) << Text().toStdString();
    EXPECT_FALSE(Control<QPushButton>(IDC_JOINTS_NEXT)->isEnabled());
}

} // namespace
