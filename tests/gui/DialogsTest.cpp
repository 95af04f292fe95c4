/*
 * Tests the student record form, the progress window and the solution error box as real Qt
 * widgets. Some tests show a dialog without a modal loop and call its methods directly. Others run
 * it modally, directly or through CQtUserInteraction, and let WhenModal act on it from inside that
 * loop. Controls are found by object name, which is their resource id in decimal.
 */
#include "dialogs/ProgressDlg.h"
#include "dialogs/QtUserInteraction.h"
#include "dialogs/SolutionErrorDlg.h"
#include "dialogs/UserIdDlg.h"
#include "model/StudentInfo.h"
#include "res/ResourceIds.h"

#include <QApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>
#include <functional>
#include <ostream>

namespace {

// Gives null if the dialog has no such edit; the callers use the result without a test.
QLineEdit* Edit(QWidget* dialog, unsigned id) { return dialog->findChild<QLineEdit*>(QString::number(id)); }

// Runs the check on the first modal window that comes up while the caller's dialog runs.
void WhenModal(std::function<void(QWidget*)> check) {
    // Must be called before the dialog is run, as that call blocks. The check is moved into the
    // timer's lambda because this function returns before it is used. Locals that a check captures
    // by reference stay alive since the test is still waiting in the dialog.
    QTimer::singleShot(0, [check = std::move(check)] {
        QWidget* modal = QApplication::activeModalWidget();
        ASSERT_NE(modal, nullptr);
        check(modal);
    });
}

struct FieldCase {
    unsigned id;
    QString text;
    QString message;
    // GoogleTest finds this friend by the argument's type and uses it to describe the parameter in
    // its output.
    friend void PrintTo(const FieldCase& c, std::ostream* os) { *os << c.id << " \"" << c.text.toStdString() << '"'; }
};

class UserIdDlgTest : public ::testing::TestWithParam<FieldCase> {};

TEST_P(UserIdDlgTest, RefusesTheFieldWithTheStandardMessage) {
    CUserIdDlg dialog;
    // All three parts start out valid, so a refusal can come only from the field changed below.
    dialog.m_nIdPart1 = 123;
    dialog.m_nIdPart2 = 45;
    dialog.m_nIdPart3 = 6789;
    dialog.show();
    Edit(&dialog, GetParam().id)->setText(GetParam().text);
    const auto refusal = dialog.SaveFields();
    ASSERT_TRUE(refusal.has_value());
    EXPECT_EQ(refusal->message, GetParam().message);
    // The refusal also names the edit at fault, so that a caller can lead the user back to it.
    EXPECT_EQ(refusal->edit, Edit(&dialog, GetParam().id));
}

// The numbers lie just outside the ranges: -1 below 0, and 1000, 100 and 10000 one above the
// largest value of their part. Text that is no integer, the empty one included, gets the message
// without a range.
INSTANTIATE_TEST_SUITE_P(
    Fields, UserIdDlgTest,
    ::testing::Values(FieldCase{IDC_USER_ID1, "1000", "Please enter an integer between 0 and 999."},
                      FieldCase{IDC_USER_ID1, "-1", "Please enter an integer between 0 and 999."},
                      FieldCase{IDC_USER_ID1, "12a", "Please enter an integer."},
                      FieldCase{IDC_USER_ID1, "", "Please enter an integer."},
                      FieldCase{IDC_USER_ID2, "100", "Please enter an integer between 0 and 99."},
                      FieldCase{IDC_USER_ID3, "10000", "Please enter an integer between 0 and 9999."}));

// A record from a file may hold more than the edit lets anyone type; such a text is refused, not cut.
TEST(UserIdDlg, OverlongTextsAreRefusedAndTypingStopsAtFifty) {
    CUserIdDlg dialog;
    // One character over the limit of 50.
    dialog.m_strCourse = QString(51, 'c');
    dialog.show();
    const auto refusal = dialog.SaveFields();
    ASSERT_TRUE(refusal.has_value());
    EXPECT_EQ(refusal->message, QStringLiteral("Please enter no more than 50 characters."));
    EXPECT_EQ(refusal->edit, Edit(&dialog, IDC_COURSE_ID));
    QLineEdit* name = Edit(&dialog, IDC_USER_NAME);
    // Emptied first, so that the name already shown does not count towards the limit.
    name->clear();
    // Of the 55 keystrokes the last five have no effect.
    QTest::keyClicks(name, QString(55, 'n'));
    EXPECT_EQ(name->text().size(), 50);
}

TEST(UserIdDlg, IdentifierPartsAreCheckedBeforeTheTexts) {
    CUserIdDlg dialog;
    dialog.m_strName = QString(51, 'n');
    dialog.show();
    // Two fields are now wrong, the name by length and the second part by content. The refusal
    // must point to the part.
    Edit(&dialog, IDC_USER_ID2)->setText(QStringLiteral("x"));
    const auto refusal = dialog.SaveFields();
    ASSERT_TRUE(refusal.has_value());
    EXPECT_EQ(refusal->edit, Edit(&dialog, IDC_USER_ID2));
}

TEST(UserIdDlg, LeadingZerosAreDropped) {
    CUserIdDlg dialog;
    dialog.show();
    // Read as decimal, so 007 is 7. Blanks around a number are ignored, and 0 is the lowest value
    // accepted.
    Edit(&dialog, IDC_USER_ID1)->setText(QStringLiteral("007"));
    Edit(&dialog, IDC_USER_ID2)->setText(QStringLiteral(" 5 "));
    Edit(&dialog, IDC_USER_ID3)->setText(QStringLiteral("0"));
    EXPECT_FALSE(dialog.SaveFields().has_value());
    EXPECT_EQ(dialog.m_nIdPart1, 7);
    EXPECT_EQ(dialog.m_nIdPart2, 5);
    EXPECT_EQ(dialog.m_nIdPart3, 0);
}

TEST(UserIdDlg, ShowsTheRecordAndStoresWhatSolveAccepts) {
    CQtUserInteraction ui;
    CStudentInfo info;
    QStringList shown;
    WhenModal([&](QWidget* dialog) {
        // The edits are read before any is changed, so shown holds what the fresh record put into
        // the form.
        for (unsigned id : {IDC_USER_NAME, IDC_USER_ID1, IDC_USER_ID2, IDC_USER_ID3, IDC_COURSE_ID, IDC_PROBLEM_ID})
            shown.append(Edit(dialog, id)->text());
        Edit(dialog, IDC_USER_ID1)->setText(QStringLiteral("007"));
        Edit(dialog, IDC_PROBLEM_ID)->setText(QStringLiteral("4.12"));
        dialog->findChild<QPushButton*>(QString::number(IDOK_BUTTON))->click();
    });
    ASSERT_TRUE(ui.EditStudentInfo(info));
    EXPECT_EQ(shown, QStringList({"Your Name Here", "123", "45", "6789", "ZELK 2003 Statics", ""}));
    int p1 = 0, p2 = 0, p3 = 0;
    info.GetIdParts(p1, p2, p3);
    EXPECT_EQ(p1, 7);
    // The parts are joined without padding, so 7 does not come back as 007.
    EXPECT_EQ(info.GetIdString(), QStringLiteral("7-45-6789"));
    EXPECT_EQ(info.GetProblem(), QStringLiteral("4.12"));
}

TEST(UserIdDlg, RefusedFieldKeepsTheDialogOpenAndCancelChangesNothing) {
    CQtUserInteraction ui;
    CStudentInfo info;
    QString refusal;
    bool stillOpen = false;
    WhenModal([&](QWidget* dialog) {
        Edit(dialog, IDC_USER_ID1)->setText(QStringLiteral("1000"));
        // A valid change beside the invalid one, to show at the end that neither reaches the
        // record.
        Edit(dialog, IDC_USER_NAME)->setText(QStringLiteral("Someone Else"));
        // Set before OK is clicked, because the message box runs its own modal loop inside that
        // click. Accepting the box lets the click return to this lambda.
        WhenModal([&](QWidget* box) {
            refusal = static_cast<QMessageBox*>(box)->text();
            static_cast<QMessageBox*>(box)->accept();
        });
        dialog->findChild<QPushButton*>(QString::number(IDOK_BUTTON))->click();
        stillOpen = dialog->isVisible();
        // Ends the dialog's loop; after the refused OK it would otherwise stay open and
        // EditStudentInfo would not return.
        dialog->findChild<QPushButton*>(QString::number(IDCANCEL_BUTTON))->click();
    });
    EXPECT_FALSE(ui.EditStudentInfo(info));
    EXPECT_EQ(refusal, QStringLiteral("Please enter an integer between 0 and 999."));
    EXPECT_TRUE(stillOpen);
    EXPECT_EQ(info.GetName(), QStringLiteral("Your Name Here"));
    EXPECT_EQ(info.GetIdString(), QStringLiteral("123-45-6789"));
}

TEST(ProgressDlg, FiveStepsFillTheBar) {
    CProgressDlg dialog;
    dialog.ShowNow();
    dialog.SetRange(0, 5);
    dialog.SetStep(1);
    dialog.SetText(QStringLiteral("Deleting Truss Elements...  Please Wait!"));
    QProgressBar* bar = dialog.findChild<QProgressBar*>(QString::number(IDC_PROGRESS));
    ASSERT_NE(bar, nullptr);
    // Setting range and step does not advance the bar; StepIt does, by the step of 1.
    EXPECT_EQ(bar->value(), 0);
    for (int i = 1; i <= 5; ++i) {
        dialog.StepIt();
        EXPECT_EQ(bar->value(), i);
    }
    EXPECT_EQ(bar->value(), bar->maximum());
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Processing..."));
}

TEST(SolutionErrorDlg, ShowsTheMessageReadOnly) {
    CSolutionErrorDlg dialog;
    // Set before exec so that the text is there when the window comes up.
    dialog.m_strMessage = QStringLiteral("An intermediate value exceeded the numerical limits");
    QString shown;
    bool readOnly = false;
    WhenModal([&](QWidget* modal) {
        auto* text = modal->findChild<QPlainTextEdit*>(QString::number(IDC_SOLUTION_ERROR_TEXT));
        shown = text->toPlainText();
        readOnly = text->isReadOnly();
        modal->findChild<QPushButton*>(QString::number(IDOK_BUTTON))->click();
    });
    // Blocks until the check above clicks OK.
    dialog.exec();
    EXPECT_EQ(shown, dialog.m_strMessage);
    EXPECT_TRUE(readOnly);
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Solution Error"));
}

} // namespace
