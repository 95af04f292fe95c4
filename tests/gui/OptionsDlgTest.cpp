/*
 * Works the options sheet in two ways. Some tests show the fixture's own sheet and read its pages
 * directly; others call the document's OnOptions, which puts up a modal sheet and returns after it
 * closes. For the modal kind the user's steps are queued beforehand on a zero timer, which fires
 * inside the sheet's event loop. The results are then read from the document's settings and from
 * the messages the scripted user kept.
 */
#include "dialogs/OptionsDlg.h"

#include "dialogs/GridPage.h"
#include "dialogs/QtUserInteraction.h"
#include "dialogs/UnitsPage.h"
#include "document/KestranaDoc.h"
#include "document/TrussBuilder.h"
#include "res/CommandIds.h"
#include "res/ResourceIds.h"
#include "support/ScriptedInteraction.h"

#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTest>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>
#include <ostream>

namespace {

// Controls bear their resource id as object name. An id that is missing, or belongs to another
// widget type, gives null, which the helpers below do not test for.
template <class T> T* Control(QWidget* sheet, unsigned id) {
    return sheet->findChild<T*>(QString::number(id));
}
QLineEdit* Edit(QWidget* sheet, unsigned id) {
    return Control<QLineEdit>(sheet, id);
}
QString LabelText(QWidget* sheet, unsigned id) {
    return Control<QLabel>(sheet, id)->text();
}
// click() does nothing on a disabled button, so a control that is wrongly disabled shows up in the
// expectations that follow.
void Click(QWidget* sheet, unsigned id) {
    Control<QAbstractButton>(sheet, id)->click();
}
// Changing the index sends the same signal as a click on a tab, so the sheet may still refuse the
// change and go back.
void ClickTab(QWidget* sheet, int tab) {
    sheet->findChild<QTabBar*>(QStringLiteral("tabs"))->setCurrentIndex(tab);
}
// Sends real keys, so the sheet sees an edit as it would from a user. Selecting everything first
// makes the text replace the old one: "150" over "80" gives "150", not "80150".
void Type(QWidget* sheet, unsigned id, const QString& text) {
    QLineEdit* edit = Edit(sheet, id);
    edit->selectAll();
    QTest::keyClicks(edit, text);
}

// Answers the first message box that comes up with OK and keeps its text.
void AcceptNextBox(QString& text) {
    // Must be called before the step that raises the box, since that step does not return until
    // the box is closed. The text is held by reference and has to live until then.
    QTimer::singleShot(0, [&text] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        text = box->text();
        box->accept();
    });
}

// Runs the check on the sheet once it is up.
void WhenSheetUp(std::function<void(QWidget*)> check) {
    // The check is moved into the timer's callback because it runs after this function has
    // returned.
    QTimer::singleShot(0, [check = std::move(check)] {
        QWidget* sheet = QApplication::activeModalWidget();
        ASSERT_NE(sheet, nullptr);
        check(sheet);
    });
}

// A scripted user who works the program's own options sheet.
class CSheetUser : public CScriptedInteraction {
public:
    // Just the sheet is real here; message boxes raised by the document are still answered from
    // the script.
    bool EditOptions(CKestranaDoc& doc, TrussSettings& settings) override {
        return CQtUserInteraction().EditOptions(doc, settings);
    }
};

class OptionsSheet : public ::testing::Test {
protected:
    // Runs after all the members are built, so the sheet is older than the new document's
    // settings; tests that use it directly hand them over with SetOptions.
    OptionsSheet() { doc.OnNewDocument(); }

    // The order matters: the document is built on the user and the sheet on the document, and they
    // are destroyed the other way round.
    CSheetUser ui;
    CKestranaDoc doc{ui};
    COptionsDlg sheet{doc};
};

TEST_F(OptionsSheet, FamilyButtonsSwitchGroupsAndEachGroupKeepsItsRadio) {
    sheet.SetOptions(doc.Model().Settings());
    sheet.show();
    CUnitsPage* page = sheet.UnitsPage();
    EXPECT_TRUE(Control<QRadioButton>(&sheet, IDC_FEET_POUNDS)->isChecked());
    EXPECT_FALSE(Control<QGroupBox>(&sheet, IDC_SI_GROUP)->isEnabled());
    // Choosing the family is enough to change all three codes: the SI group brings its own checked
    // radio, so the system goes from 4000 to 5000 and the length unit from 6000 to 6020.
    Click(&sheet, IDC_SI_UNITS);
    EXPECT_TRUE(Control<QRadioButton>(&sheet, IDC_METERS_NEWTONS)->isChecked());
    EXPECT_FALSE(Control<QGroupBox>(&sheet, IDC_ENGLISH_GROUP)->isEnabled());
    EXPECT_TRUE(Control<QGroupBox>(&sheet, IDC_SI_GROUP)->isEnabled());
    EXPECT_EQ(page->m_nUnitFamily, 3010);
    EXPECT_EQ(page->m_nUnitSystem, 5000);
    EXPECT_EQ(page->m_nLengthUnit, 6020);
    EXPECT_TRUE(Control<QPushButton>(&sheet, ID_APPLY_NOW)->isEnabled());
    Click(&sheet, IDC_ENGLISH_UNITS);
    // Both radios are checked at once, since each group remembers its choice while disabled; the
    // family decides which one counts.
    EXPECT_TRUE(Control<QRadioButton>(&sheet, IDC_FEET_POUNDS)->isChecked());
    EXPECT_TRUE(Control<QRadioButton>(&sheet, IDC_METERS_NEWTONS)->isChecked());
    EXPECT_EQ(page->m_nUnitFamily, 3000);
    EXPECT_EQ(page->m_nUnitSystem, 4000);
    EXPECT_EQ(page->m_nLengthUnit, 6000);
}

TEST_F(OptionsSheet, DrawingAidsLabelTheChosenUnitsWithoutConvertingTheNumbers) {
    sheet.SetOptions(doc.Model().Settings());
    sheet.show();
    Click(&sheet, IDC_SI_UNITS);
    Click(&sheet, IDC_METERS_KN);
    ClickTab(&sheet, 1);
    ASSERT_EQ(sheet.GetActivePage(), sheet.GridPage());
    // The unit chosen on the first page has reached the sheet by the time the second page is
    // active.
    EXPECT_EQ(sheet.m_nLengthUnit, 6020);
    // The scale is labelled by the length unit, now metres, while the resolution and the limits go
    // by the drawing unit, which is still inches.
    EXPECT_EQ(LabelText(&sheet, IDC_SCALE_UNITS), QStringLiteral("m"));
    EXPECT_EQ(LabelText(&sheet, IDC_RESOLUTION_UNITS), QStringLiteral("in."));
    Click(&sheet, IDC_DRAWING_CENTIMETERS);
    for (unsigned id : {IDC_RESOLUTION_UNITS, IDC_LIMIT_X_UNITS, IDC_LIMIT_Y_UNITS})
        EXPECT_EQ(LabelText(&sheet, id), QStringLiteral("cm"));
    // Only the labels changed: 0.2 and 80 were in inches and are now read as centimetres. The
    // modulus further down also keeps its number.
    EXPECT_EQ(Edit(&sheet, IDC_GRID_RESOLUTION)->text(), QStringLiteral("0.2"));
    EXPECT_EQ(Edit(&sheet, IDC_LIMIT_X)->text(), QStringLiteral("80"));
    EXPECT_EQ(Edit(&sheet, IDC_GRID_SCALE)->text(), QStringLiteral("1"));
    ClickTab(&sheet, 2);
    EXPECT_EQ(Edit(&sheet, IDC_DEFAULT_MODULUS)->text(), QStringLiteral("29500000"));
    TrussSettings out;
    sheet.GetOptions(out);
    EXPECT_EQ(out.nDrawingUnits, 6030);
    EXPECT_EQ(out.dGridResolution, 0.2);
    EXPECT_EQ(out.nUnitSystem, 5030);
}

struct FieldCase {
    int tab;
    unsigned id;
    QString text;
    QString message;
    // Lets a failing case be reported by its id and text instead of as raw bytes.
    friend void PrintTo(const FieldCase& c, std::ostream* os) {
        *os << c.id << " \"" << c.text.toStdString() << '"';
    }
};

class OptionsField : public OptionsSheet, public ::testing::WithParamInterface<FieldCase> {};

// A refused number keeps the page up, with the focus on its edit; the sheet's OK refuses it the same way.
TEST_P(OptionsField, IsRefusedWithTheStandardMessage) {
    sheet.SetOptions(doc.Model().Settings());
    sheet.show();
    ClickTab(&sheet, GetParam().tab);
    Edit(&sheet, GetParam().id)->setText(GetParam().text);
    QString message;
    // Queued first, because leaving the page raises the box inside the ClickTab call below.
    AcceptNextBox(message);
    ClickTab(&sheet, 0);
    EXPECT_EQ(message, GetParam().message);
    // The tab bar had already moved to tab 0 when the check failed, so the sheet must set it back.
    EXPECT_EQ(sheet.findChild<QTabBar*>(QStringLiteral("tabs"))->currentIndex(), GetParam().tab);
    EXPECT_EQ(sheet.focusWidget(), Edit(&sheet, GetParam().id));
}

// Two refusals are told apart: text that is no finite number, and a number outside the range.
// "nan" belongs to the first although number parsers accept it, and an empty field is not read as
// 0. Values such as 0.04 against 0.05 and 200.5 against 200 lie just past a limit.
INSTANTIATE_TEST_SUITE_P(
    Numbers, OptionsField,
    ::testing::Values(
        FieldCase{1, IDC_GRID_RESOLUTION, "1.5", "Please enter a number between 0.05 and 1."},
        FieldCase{1, IDC_GRID_RESOLUTION, "0.04", "Please enter a number between 0.05 and 1."},
        FieldCase{1, IDC_LIMIT_X, "10", "Please enter a number between 20 and 200."},
        FieldCase{1, IDC_LIMIT_Y, "200.5", "Please enter a number between 20 and 200."},
        FieldCase{1, IDC_GRID_SCALE, "0", "Please enter a number between 0.001 and 1000."},
        FieldCase{1, IDC_GRID_SCALE, "one", "Please enter a number."},
        FieldCase{1, IDC_GRID_SCALE, "nan", "Please enter a number."},
        FieldCase{2, IDC_DEFAULT_AREA, "", "Please enter a number."},
        FieldCase{2, IDC_DEFAULT_AREA, "0.00001", "Please enter a number between 0.0001 and 1000."},
        FieldCase{2, IDC_DEFAULT_MODULUS, "1e31", "Please enter a number between 1 and 1e+30."}));

TEST_F(OptionsSheet, ApplyThenCancelKeepsUnitsAndDrawingAidsButNotTheMaterial) {
    WhenSheetUp([](QWidget* s) {
        Click(s, IDC_SI_UNITS);
        ClickTab(s, 1);
        Click(s, IDC_DRAWING_MILLIMETERS);
        Type(s, IDC_LIMIT_X, QStringLiteral("150"));
        ClickTab(s, 2);
        Type(s, IDC_DEFAULT_AREA, QStringLiteral("5"));
        // Apply hands the values to the document at once, so the Cancel that follows has something
        // to keep or drop: units and limits stay, while the area of 5 is dropped and the document
        // still has 10.
        Click(s, ID_APPLY_NOW);
        EXPECT_FALSE(Control<QPushButton>(s, ID_APPLY_NOW)->isEnabled());
        Click(s, IDCANCEL_BUTTON);
    });
    doc.OnOptions();
    EXPECT_EQ(doc.Model().Settings().nUnitFamily, 3010);
    EXPECT_EQ(doc.Model().Settings().nUnitSystem, 5000);
    EXPECT_EQ(doc.Model().Settings().nDrawingUnits, 6040);
    EXPECT_EQ(doc.Model().Settings().dLimitX, 150.0);
    // 150 mm are 590 hundredths of an inch, raised to the least extent of 1000.
    EXPECT_EQ(doc.GetExtent().cx, 1000);
    EXPECT_EQ(doc.Model().Settings().dDefaultArea, 10.0);
    // Cancel does not take back the mark, because Apply has already changed the document.
    EXPECT_TRUE(doc.IsModified());
}

TEST_F(OptionsSheet, AChosenAreaUnitIsStoredAndShownAgain) {
    WhenSheetUp([](QWidget* s) {
        ClickTab(s, 2);
        auto* list = Control<QComboBox>(s, IDC_AREA_UNITS);
        list->setFocus();
        // End goes to the last entry of the list, which the next line checks by name.
        QTest::keyClick(list, Qt::Key_End);
        EXPECT_EQ(list->currentText(), QStringLiteral("m^2"));
        Click(s, IDOK_BUTTON);
    });
    doc.OnOptions();
    EXPECT_EQ(doc.Model().Settings().nAreaUnit, 7040);
    QString shown;
    // A second sheet is opened to prove that the unit is read back from the document and not
    // remembered by the first one.
    WhenSheetUp([&shown](QWidget* s) {
        ClickTab(s, 2);
        shown = Control<QComboBox>(s, IDC_AREA_UNITS)->currentText();
        Click(s, IDCANCEL_BUTTON);
    });
    doc.OnOptions();
    EXPECT_EQ(shown, QStringLiteral("m^2"));
}

TEST_F(OptionsSheet, DecliningTheGridWarningKeepsTheGridAndTheSheetShowsWhatWasTyped) {
    // The grid question needs something already drawn, hence the member.
    CTrussBuilder(doc).AddMember(0, 0, 10, 0);
    ui.messageAnswers = {IDNO};
    QString typed;
    WhenSheetUp([&typed](QWidget* s) {
        ClickTab(s, 1);
        Type(s, IDC_GRID_RESOLUTION, QStringLiteral("0.5"));
        Type(s, IDC_LIMIT_Y, QStringLiteral("60"));
        Click(s, ID_APPLY_NOW);
        typed = Edit(s, IDC_GRID_RESOLUTION)->text();
        Click(s, IDOK_BUTTON);
    });
    doc.OnOptions();
    // Apply asked once; OK then found the page's values equal to the document's and did not ask again.
    EXPECT_EQ(ui.messages.size(), 2);
    EXPECT_EQ(typed, QStringLiteral("0.5"));
    // No holds back the resolution alone: the limit of 60 typed on the same page is still taken,
    // while the grid stays at 0.2.
    EXPECT_EQ(doc.Model().Settings().dGridResolution, 0.2);
    EXPECT_EQ(doc.Model().Settings().dLimitY, 60.0);
}

// A file may hold values the sheet would not accept: they are shown, kept by Cancel and refused by OK.
TEST_F(OptionsSheet, StoredValuesOutsideTheRangesAreShownAndOkAsksForValidOnes) {
    TrussSettings stored = doc.Model().Settings();
    // 5 is above the highest resolution of 1, and 1234 matches none of the drawing units, so the
    // page falls back to showing inches.
    stored.dGridResolution = 5.0;
    stored.nDrawingUnits = 1234;
    doc.Model().SetSettings(stored);
    QString shown;
    WhenSheetUp([&shown](QWidget* s) {
        ClickTab(s, 1);
        shown = Edit(s, IDC_GRID_RESOLUTION)->text();
        EXPECT_TRUE(Control<QRadioButton>(s, IDC_DRAWING_INCHES)->isChecked());
        Click(s, IDCANCEL_BUTTON);
    });
    doc.OnOptions();
    EXPECT_EQ(shown, QStringLiteral("5"));
    // Comparing all the settings shows that the inches shown for 1234 were not written back.
    EXPECT_EQ(doc.Model().Settings(), stored);
    EXPECT_FALSE(doc.IsModified());

    QString refusal;
    bool stillOpen = false;
    WhenSheetUp([&](QWidget* s) {
        ClickTab(s, 1);
        // Queued from inside the running check, so it fires in the event loop of the box that OK
        // raises.
        AcceptNextBox(refusal);
        Click(s, IDOK_BUTTON);
        stillOpen = s->isVisible();
        // The refused OK leaves the sheet up, and OnOptions would not return without this Cancel.
        Click(s, IDCANCEL_BUTTON);
    });
    doc.OnOptions();
    EXPECT_EQ(refusal, QStringLiteral("Please enter a number between 0.05 and 1."));
    EXPECT_TRUE(stillOpen);
    EXPECT_EQ(doc.Model().Settings(), stored);
}

// The grid warning's No is the default answer: Enter keeps the grid.
TEST(GridWarningBox, EnterAnswersTheDefaultSecondButton) {
    // Uses a real message box, since a scripted answer would not show which button Enter presses.
    CQtUserInteraction qt;
    QTimer::singleShot(0, [] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        QTest::keyClick(box, Qt::Key_Return);
    });
    EXPECT_EQ(qt.MessageBox(QStringLiteral("Keep the grid?"), MB_YESNO | MB_DEFBUTTON2), IDNO);
    // Without the flag the first button is the default, so the same key now means Yes.
    QTimer::singleShot(0, [] { QTest::keyClick(QApplication::activeModalWidget(), Qt::Key_Return); });
    EXPECT_EQ(qt.MessageBox(QStringLiteral("Keep the grid?"), MB_YESNO), IDYES);
}

TEST_F(OptionsSheet, AModulusUnitOutsideTheListEndsTheProgram) {
    TrussSettings settings = doc.Model().Settings();
    settings.nModulusUnit = 7055;
    sheet.SetOptions(settings);
    sheet.show();
    // Handing over and showing the bad code raises nothing; it is looked up when the material page
    // becomes active. The message reaches ui because the sheet's document was built on it.
    EXPECT_THROW(sheet.SetActivePage(2), CFatalError);
    EXPECT_EQ(ui.fatalMessages,
              QStringList{"Internal Error:  Bad Units Code in the Youngs Modulus Combo Box"});
}

} // namespace
