/*
 * Checks the property dialogs for joints, member materials, forces and rollers: what they show,
 * which text they refuse and which values they give back. Most tests only show a dialog, put text
 * in its fields and call SaveFields, which returns nothing when all fields pass, or else a refusal
 * with the message and the offending field. The last three run the dialogs modally through
 * CQtUserInteraction, where the clicks must be queued with WhenModal before the call that blocks.
 * Either way, the controls are looked up by resource number.
 */
#include "dialogs/ForceDlg.h"
#include "dialogs/JointDlg.h"
#include "dialogs/MaterDlg.h"
#include "dialogs/QtUserInteraction.h"
#include "dialogs/RollerDlg.h"
#include "document/ElementProperties.h"
#include "res/ResourceIds.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <ostream>

namespace {

constexpr double kPi = 3.141592653589793;

// A control's object name is its resource number in decimal. The result is null if the number or
// the type doesn't match, and the helpers below use it unchecked, so a wrong id crashes the test.
template <class T> T* Control(QWidget* dialog, unsigned id) {
    return dialog->findChild<T*>(QString::number(id));
}
QLineEdit* Edit(QWidget* dialog, unsigned id) {
    return Control<QLineEdit>(dialog, id);
}
QString UnitText(QWidget* dialog, unsigned id) {
    return Control<QLabel>(dialog, id)->text();
}

void Click(QWidget* dialog, unsigned buttonId) {
    Control<QPushButton>(dialog, buttonId)->click();
}

// Runs the check on the first modal window that comes up while the caller's dialog runs.
void WhenModal(std::function<void(QWidget*)> check) {
    // The timer runs inside the modal window's event loop, so what the check captures by reference
    // must live until the blocking call returns. Calls can nest: a check may queue another one for
    // a message box that its own click brings up.
    QTimer::singleShot(0, [check = std::move(check)] {
        QWidget* modal = QApplication::activeModalWidget();
        ASSERT_NE(modal, nullptr);
        check(modal);
    });
}

// All fields start out valid, so a case that changes one field is judged by that field alone. The
// joint's own name A isn't among the taken names, which is why keeping A is accepted.
std::unique_ptr<CFieldDlg> MakeJointDlg() {
    auto dialog = std::make_unique<CJointDlg>();
    dialog->SetCoordinates(1.5, -2.0);
    dialog->SetName(QStringLiteral("A"));
    dialog->SetTakenNames({QStringLiteral("B"), QStringLiteral("TOP")});
    return dialog;
}

std::unique_ptr<CFieldDlg> MakeMaterDlg() {
    auto dialog = std::make_unique<CMaterDlg>();
    dialog->SetProperties(29500000.0, 10.0);
    return dialog;
}

// No values are set here, so the accepted cases also show that the untouched fields pass as
// constructed.
std::unique_ptr<CFieldDlg> MakeForceDlg() {
    return std::make_unique<CForceDlg>();
}
std::unique_ptr<CFieldDlg> MakeRollerDlg() {
    return std::make_unique<CRollerDlg>();
}

// One row of the table: which dialog to build, which field to fill and what SaveFields should say.
// The maker is a function pointer, so rows stay copyable and a run of the test builds a dialog of
// its own.
struct FieldCase {
    const char* dialog;
    std::unique_ptr<CFieldDlg> (*make)();
    unsigned id;
    QString text;
    QString message; // empty: the text is accepted
    // GoogleTest finds this friend by argument lookup and names a failing row by dialog, control
    // number and quoted text instead of raw bytes.
    friend void PrintTo(const FieldCase& c, std::ostream* os) {
        *os << c.dialog << ' ' << c.id << " \"" << c.text.toStdString() << '"';
    }
};

class FieldCheckTest : public ::testing::TestWithParam<FieldCase> {};

TEST_P(FieldCheckTest, RefusesWithTheStandardMessageOrAccepts) {
    const FieldCase& c = GetParam();
    std::unique_ptr<CFieldDlg> dialog = c.make();
    dialog->show();
    Edit(dialog.get(), c.id)->setText(c.text);
    const auto refusal = dialog->SaveFields();
    if (c.message.isEmpty()) {
        // The streamed text is evaluated only when the expectation fails, that is, when a refusal
        // exists, so the dereference never meets an empty optional.
        EXPECT_FALSE(refusal.has_value()) << refusal->message.toStdString();
        return;
    }
    ASSERT_TRUE(refusal.has_value());
    EXPECT_EQ(refusal->message, c.message);
    // The refusal must also point to the very field that was filled, since the dialog uses it to
    // place the focus.
    EXPECT_EQ(refusal->edit, Edit(dialog.get(), c.id));
}

// Expected for text that isn't wholly a finite number. That covers a decimal comma, a trailing
// unit as in "1000 lb", and "nan" and "inf", which number parsers often accept.
const QString kNaN = QStringLiteral("Please enter a number.");

// The bounds are inclusive: 10000 passes and 10000.5 doesn't. Blanks around a number are ignored,
// so " -2.5e3 " reads as -2500, while a name made of blanks counts as empty. A modulus may be 0
// but an area may not, as its range starts at 0.0001. The name "top" clashes with the taken TOP
// because case doesn't count, and the message quotes the name in capitals. The bounds in the
// messages show large values in full up to 10000000000 but 1e40 as 1e+40.
INSTANTIATE_TEST_SUITE_P(
    Fields, FieldCheckTest,
    ::testing::Values(
        FieldCase{"joint", MakeJointDlg, IDC_JOINT_X, "10000", ""},
        FieldCase{"joint", MakeJointDlg, IDC_JOINT_X, "-10000", ""},
        FieldCase{"joint", MakeJointDlg, IDC_JOINT_X, "10000.5",
                  "Please enter a number between -10000 and 10000."},
        FieldCase{"joint", MakeJointDlg, IDC_JOINT_Y, "-10001",
                  "Please enter a number between -10000 and 10000."},
        FieldCase{"joint", MakeJointDlg, IDC_JOINT_X, "abc", kNaN},
        FieldCase{"joint", MakeJointDlg, IDC_JOINT_X, "", kNaN},
        FieldCase{"joint", MakeJointDlg, IDC_JOINT_X, "1,5", kNaN},
        FieldCase{"joint", MakeJointDlg, IDC_JOINT_Y, "nan", kNaN},
        FieldCase{"joint", MakeJointDlg, IDC_JOINT_Y, "inf", kNaN},
        FieldCase{"joint", MakeJointDlg, IDC_JOINT_Y, " -2.5e3 ", ""},
        FieldCase{"joint", MakeJointDlg, IDC_JOINT_NAME, "ABCDEFGH", ""},
        FieldCase{"joint", MakeJointDlg, IDC_JOINT_NAME, "", "Please enter a name for the joint."},
        FieldCase{"joint", MakeJointDlg, IDC_JOINT_NAME, "  ", "Please enter a name for the joint."},
        FieldCase{"joint", MakeJointDlg, IDC_JOINT_NAME, "top",
                  "Another joint is already named TOP. Please enter another name."},
        FieldCase{"joint", MakeJointDlg, IDC_JOINT_NAME, "A", ""},
        FieldCase{"member", MakeMaterDlg, IDC_MODULUS, "0", ""},
        FieldCase{"member", MakeMaterDlg, IDC_MODULUS, "1e40", ""},
        FieldCase{"member", MakeMaterDlg, IDC_MODULUS, "-1", "Please enter a number between 0 and 1e+40."},
        FieldCase{"member", MakeMaterDlg, IDC_MODULUS, "2e40", "Please enter a number between 0 and 1e+40."},
        FieldCase{"member", MakeMaterDlg, IDC_AREA, "0", "Please enter a number between 0.0001 and 1000."},
        FieldCase{"member", MakeMaterDlg, IDC_AREA, "0.0001", ""},
        FieldCase{"member", MakeMaterDlg, IDC_AREA, "1000.01",
                  "Please enter a number between 0.0001 and 1000."},
        FieldCase{"member", MakeMaterDlg, IDC_AREA, "ten", kNaN},
        FieldCase{"force", MakeForceDlg, IDC_FORCE_X, "-1e10", ""},
        FieldCase{"force", MakeForceDlg, IDC_FORCE_X, "1.5e10",
                  "Please enter a number between -10000000000 and 10000000000."},
        FieldCase{"force", MakeForceDlg, IDC_FORCE_Y, "-10000000001",
                  "Please enter a number between -10000000000 and 10000000000."},
        FieldCase{"force", MakeForceDlg, IDC_FORCE_Y, "1000 lb", kNaN},
        FieldCase{"roller", MakeRollerDlg, IDC_ROLLER_ANGLE, "0", ""},
        FieldCase{"roller", MakeRollerDlg, IDC_ROLLER_ANGLE, "360", ""},
        FieldCase{"roller", MakeRollerDlg, IDC_ROLLER_ANGLE, "360.001",
                  "Please enter a number between 0 and 360."},
        FieldCase{"roller", MakeRollerDlg, IDC_ROLLER_ANGLE, "-0.5",
                  "Please enter a number between 0 and 360."},
        FieldCase{"roller", MakeRollerDlg, IDC_ROLLER_ANGLE, "ninety", kNaN}));

TEST(PropertyDialogs, FieldsAreCheckedInTheirOrder) {
    CJointDlg joint;
    // Nine letters set by the program get past the limit that stops typing at eight, so SaveFields
    // has to check the length itself. The bad Y hides this fault at first; once Y reads 0, the
    // name is the next to be refused.
    joint.SetName(QString(9, 'N'));
    joint.show();
    Edit(&joint, IDC_JOINT_Y)->setText(QStringLiteral("x"));
    auto refusal = joint.SaveFields();
    ASSERT_TRUE(refusal.has_value());
    EXPECT_EQ(refusal->edit, Edit(&joint, IDC_JOINT_Y));
    Edit(&joint, IDC_JOINT_Y)->setText(QStringLiteral("0"));
    refusal = joint.SaveFields();
    ASSERT_TRUE(refusal.has_value());
    EXPECT_EQ(refusal->message, QStringLiteral("Please enter no more than 8 characters."));

    // The member's area comes before its modulus.
    CMaterDlg member;
    member.show();
    Edit(&member, IDC_MODULUS)->setText(QStringLiteral("x"));
    Edit(&member, IDC_AREA)->setText(QStringLiteral("x"));
    refusal = member.SaveFields();
    ASSERT_TRUE(refusal.has_value());
    EXPECT_EQ(refusal->edit, Edit(&member, IDC_AREA));
}

TEST(PropertyDialogs, ShowTheirValuesWithFifteenDigitsAndTheirUnits) {
    CJointDlg joint;
    joint.SetUnitString(QStringLiteral("ft"));
    // In binary 0.1 + 0.2 is 0.30000000000000004. Fifteen significant digits hide that tail and
    // give 0.3, and they cut a third after its fifteenth 3.
    joint.SetCoordinates(1.0 / 3.0, 0.1 + 0.2);
    joint.show();
    EXPECT_EQ(Edit(&joint, IDC_JOINT_X)->text(), QStringLiteral("0.333333333333333"));
    EXPECT_EQ(Edit(&joint, IDC_JOINT_Y)->text(), QStringLiteral("0.3"));
    EXPECT_EQ(UnitText(&joint, IDC_JOINT_X_UNIT), QStringLiteral("ft"));
    EXPECT_EQ(UnitText(&joint, IDC_JOINT_Y_UNIT), QStringLiteral("ft"));

    CMaterDlg member;
    // The units are there from construction, before any setter runs and before the dialog is
    // shown.
    EXPECT_EQ(UnitText(&member, IDC_MODULUS_UNIT), QStringLiteral("psi"));
    EXPECT_EQ(UnitText(&member, IDC_AREA_UNIT), QStringLiteral("in^2"));
    member.SetUnitStrings(QStringLiteral("MPa"), QStringLiteral("mm^2"));
    member.SetProperties(200000.0, 1e-3);
    member.show();
    EXPECT_EQ(UnitText(&member, IDC_MODULUS_UNIT), QStringLiteral("MPa"));
    EXPECT_EQ(UnitText(&member, IDC_AREA_UNIT), QStringLiteral("mm^2"));
    EXPECT_EQ(Edit(&member, IDC_MODULUS)->text(), QStringLiteral("200000"));
    EXPECT_EQ(Edit(&member, IDC_AREA)->text(), QStringLiteral("0.001"));

    CForceDlg force;
    force.SetUnitString(QStringLiteral("kN"));
    // The second component lies far outside the range of plus or minus 1e10, yet it is shown:
    // setters don't check ranges, only SaveFields does. With thirteen digits it still fits into
    // fifteen, so no exponent appears.
    force.SetComponents(-1000.0, 2.5e12);
    force.show();
    EXPECT_EQ(UnitText(&force, IDC_FORCE_X_UNIT), QStringLiteral("kN"));
    EXPECT_EQ(UnitText(&force, IDC_FORCE_Y_UNIT), QStringLiteral("kN"));
    EXPECT_EQ(Edit(&force, IDC_FORCE_X)->text(), QStringLiteral("-1000"));
    EXPECT_EQ(Edit(&force, IDC_FORCE_Y)->text(), QStringLiteral("2500000000000"));
}

TEST(JointDlg, NameComesBackInUpperCaseAndTakesNoNinthCharacter) {
    CJointDlg dialog;
    dialog.show();
    QLineEdit* name = Edit(&dialog, IDC_JOINT_NAME);
    // Key events pass through the field's length limit as a user's typing does, so the letters i
    // and j are dropped.
    QTest::keyClicks(name, QStringLiteral("abcdefghij"));
    EXPECT_EQ(name->text(), QStringLiteral("abcdefgh"));
    name->setText(QStringLiteral("ab"));
    // GetName returns the typed name only after SaveFields has taken it from the field, and the
    // capitals appear at that point.
    ASSERT_FALSE(dialog.SaveFields().has_value());
    EXPECT_EQ(dialog.GetName(), QStringLiteral("AB"));
    // Upper-casing knows letters beyond ASCII.
    dialog.SetName(QStringLiteral("\u00e9t\u00e9"));
    EXPECT_EQ(dialog.GetName(), QStringLiteral("\u00c9T\u00c9"));
}

TEST(RollerDlg, ShowsTheNormalsAngleInTheRollersUnit) {
    CRollerDlg degrees;
    degrees.SetAngleUnit(9001);
    // The dialog stores the roller's angle in radians but shows the direction of its normal, a
    // quarter turn further. So 0 appears as 90 degrees, or as 1.5707963267949 in radians: fifteen
    // digits of pi/2 with the last zero dropped.
    degrees.SetAngle(0.0);
    degrees.show();
    EXPECT_EQ(Edit(&degrees, IDC_ROLLER_ANGLE)->text(), QStringLiteral("90"));
    EXPECT_TRUE(Control<QRadioButton>(&degrees, IDC_ROLLER_DEGREES)->isChecked());

    CRollerDlg radians;
    // The unit codes are 9001 for degrees and 9000 for radians.
    radians.SetAngleUnit(9000);
    radians.SetAngle(0.0);
    radians.show();
    EXPECT_EQ(Edit(&radians, IDC_ROLLER_ANGLE)->text(), QStringLiteral("1.5707963267949"));
    EXPECT_TRUE(Control<QRadioButton>(&radians, IDC_ROLLER_RADIANS)->isChecked());

    // Any code but degrees counts as radians.
    CRollerDlg other;
    other.SetAngleUnit(1234);
    other.show();
    EXPECT_TRUE(Control<QRadioButton>(&other, IDC_ROLLER_RADIANS)->isChecked());
}

TEST(RollerDlg, ReadsTheAngleInTheUnitChosenWhenOkIsPressed) {
    CRollerDlg dialog;
    dialog.SetAngleUnit(9001);
    dialog.SetAngle(0.0);
    dialog.show();
    Edit(&dialog, IDC_ROLLER_ANGLE)->setText(QStringLiteral("360"));
    ASSERT_FALSE(dialog.SaveFields().has_value());
    // The way back takes the quarter turn off again: 360 degrees less 90 is 270, which is 3 pi /
    // 2. The stored value is in radians whatever unit the field uses.
    EXPECT_DOUBLE_EQ(dialog.GetAngle(), 3.0 * kPi / 2.0);
    EXPECT_EQ(dialog.GetAngleUnit(), 9001);

    // The 90 shown in degrees is not converted by the click: it is read as 90 radians.
    Edit(&dialog, IDC_ROLLER_ANGLE)->setText(QStringLiteral("90"));
    QTest::mouseClick(Control<QRadioButton>(&dialog, IDC_ROLLER_RADIANS), Qt::LeftButton);
    EXPECT_EQ(Edit(&dialog, IDC_ROLLER_ANGLE)->text(), QStringLiteral("90"));
    ASSERT_FALSE(dialog.SaveFields().has_value());
    EXPECT_EQ(dialog.GetAngleUnit(), 9000);
    // Ninety radians is more than fourteen turns but is accepted, and the result, about 88.43,
    // isn't brought back into one turn.
    EXPECT_EQ(dialog.GetAngle(), 90.0 - kPi / 2.0);
}

// Through the program's user-interaction service, as the drawing view uses the dialogs.
TEST(PropertyDialogs, ConfirmedValuesComeBackThroughTheService) {
    CQtUserInteraction ui;
    JointProperties joint{QStringLiteral("in."), 10.0, 0.0, QStringLiteral("B"), {}};
    QStringList shown;
    // The texts are recorded before they are overwritten, which shows that the service filled the
    // dialog from the struct. The X field is left alone, so its 10 must survive the trip through
    // text and back.
    WhenModal([&](QWidget* dialog) {
        shown << UnitText(dialog, IDC_JOINT_X_UNIT) << Edit(dialog, IDC_JOINT_X)->text()
              << Edit(dialog, IDC_JOINT_NAME)->text();
        Edit(dialog, IDC_JOINT_Y)->setText(QStringLiteral("-4.25"));
        Edit(dialog, IDC_JOINT_NAME)->setText(QStringLiteral("top"));
        Click(dialog, IDOK_BUTTON);
    });
    // True means OK was pressed and the struct now holds the new values, the name in capitals.
    ASSERT_TRUE(ui.EditJointProperties(joint));
    EXPECT_EQ(shown, QStringList({"in.", "10", "B"}));
    EXPECT_EQ(joint.dX, 10.0);
    EXPECT_EQ(joint.dY, -4.25);
    EXPECT_EQ(joint.strName, QStringLiteral("TOP"));

    RollerProperties roller{9001, 0.0};
    WhenModal([&](QWidget* dialog) {
        // The unit is switched first and the text typed afterwards, though either order would do,
        // since the unit is read on OK. Pi for the normal becomes pi/2 for the roller.
        Control<QRadioButton>(dialog, IDC_ROLLER_RADIANS)->click();
        Edit(dialog, IDC_ROLLER_ANGLE)->setText(QStringLiteral("3.141592653589793"));
        Click(dialog, IDOK_BUTTON);
    });
    ASSERT_TRUE(ui.EditRollerAngle(roller));
    EXPECT_EQ(roller.nAngleUnit, 9000);
    EXPECT_DOUBLE_EQ(roller.dAngle, kPi / 2.0);
}

TEST(PropertyDialogs, RefusedFieldKeepsTheDialogOpenWithTheFocusOnIt) {
    CQtUserInteraction ui;
    ForceProperties force{QStringLiteral("lb"), 1000.0, -50.0, std::nullopt};
    QString refusal;
    bool stillOpen = false;
    bool focused = false;
    WhenModal([&](QWidget* dialog) {
        Edit(dialog, IDC_FORCE_X)->setText(QStringLiteral("0"));
        Edit(dialog, IDC_FORCE_Y)->setText(QStringLiteral("-2e10"));
        // Queued before the click because the message box runs its loop inside Click, which
        // returns only when the box has closed.
        WhenModal([&](QWidget* box) {
            refusal = static_cast<QMessageBox*>(box)->text();
            static_cast<QMessageBox*>(box)->accept();
        });
        Click(dialog, IDOK_BUTTON);
        // Both are read before Cancel: afterwards the dialog is closed and would tell nothing
        // about the refusal.
        stillOpen = dialog->isVisible();
        focused = dialog->focusWidget() == Edit(dialog, IDC_FORCE_Y);
        // The refused dialog is still running. Without this click EditForceComponents would never
        // return.
        Click(dialog, IDCANCEL_BUTTON);
    });
    EXPECT_FALSE(ui.EditForceComponents(force));
    EXPECT_EQ(refusal, QStringLiteral("Please enter a number between -10000000000 and 10000000000."));
    EXPECT_TRUE(stillOpen);
    EXPECT_TRUE(focused);
    // The 0 typed for X was valid on its own, but cancelling leaves the whole struct as it was.
    EXPECT_EQ(force.dFx, 1000.0);
    EXPECT_EQ(force.dFy, -50.0);
}

TEST(PropertyDialogs, CancelAfterInvalidTextClosesWithoutAMessage) {
    CQtUserInteraction ui;
    MaterialProperties material{QStringLiteral("psi"), QStringLiteral("in^2"), 29500000.0, 10.0};
    bool messageShown = false;
    WhenModal([&](QWidget* dialog) {
        Edit(dialog, IDC_AREA)->setText(QStringLiteral("none"));
        // A message box would run its own loop inside the click; this closes it and tells.
        QTimer::singleShot(0, [&] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                messageShown = true;
                box->accept();
            }
        });
        Click(dialog, IDCANCEL_BUTTON);
    });
    EXPECT_FALSE(ui.EditMaterialProperties(material));
    // With no message box, the queued timer may still be waiting when the dialog has gone. Running
    // it here makes the check below meaningful and keeps it from firing after messageShown has
    // gone out of scope.
    QApplication::processEvents();
    EXPECT_FALSE(messageShown);
    EXPECT_EQ(material.dArea, 10.0);
}

} // namespace
