/*
 * Puts the program's questions to the user in modal Qt dialogs parented to m_pParent. The edit
 * methods share one course: fill a dialog from the caller's record, run it, and copy the values
 * back only after OK, so a cancelled edit returns false and leaves the record as it was. An arrow
 * cursor is held for the length of each modal call. BeginProgress differs: its window is modeless
 * and lives as long as the object it returns.
 */
#include "dialogs/QtUserInteraction.h"

#include "dialogs/ForceDlg.h"
#include "dialogs/JointDlg.h"
#include "dialogs/MaterDlg.h"
#include "dialogs/OptionsDlg.h"
#include "dialogs/ProgressDlg.h"
#include "dialogs/RollerDlg.h"
#include "dialogs/SolutionErrorDlg.h"
#include "dialogs/UserIdDlg.h"
#include "document/ElementProperties.h"
#include "model/StudentInfo.h"
#include "platform/LogFont.h"
#include "res/StringTable.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QFontDialog>
#include <QGuiApplication>
#include <QMessageBox>
#include <cstdlib>

namespace {

// A point is 1/72 inch and the screen is taken as 96 dpi, so 16 pixels make 16 * 0.75 = 12 points.
constexpr double kScreenPointsPerPixel = 72.0 / 96.0;

QString Caption() { return StringTable::TemplateField(0); }

// A modal window shows the arrow even while a long operation keeps the busy cursor up.
class CArrowWhileModal {
public:
    // Qt stacks override cursors. The arrow is pushed only over an existing one, and m_bPushed
    // remembers it, so the destructor pops exactly what was pushed here and the busy cursor
    // returns.
    CArrowWhileModal() : m_bPushed(QGuiApplication::overrideCursor() != nullptr) {
        if (m_bPushed)
            QGuiApplication::setOverrideCursor(Qt::ArrowCursor);
    }
    ~CArrowWhileModal() {
        if (m_bPushed)
            QGuiApplication::restoreOverrideCursor();
    }
    // A copy would pop the cursor stack a second time for a single push.
    CArrowWhileModal(const CArrowWhileModal&) = delete;
    CArrowWhileModal& operator=(const CArrowWhileModal&) = delete;

private:
    bool m_bPushed;
};

// Shows the dialog modally with the arrow cursor: true when it ended with OK.
bool RunModal(QDialog& dialog) {
    CArrowWhileModal arrow;
    return dialog.exec() == QDialog::Accepted;
}

// Ties the progress window to the object's lifetime: constructing it shows the window, destroying
// it takes the window away.
class CDialogProgress : public IProgress {
public:
    CDialogProgress(QWidget* parent, const QString& text, int range) : m_dialog(parent) {
        m_dialog.ShowNow();
        m_dialog.SetRange(0, range);
        // Replaces the dialog's default step of 10, so the caller's range is simply the number of
        // Step calls expected.
        m_dialog.SetStep(1);
        m_dialog.SetText(text);
    }
    void Step() override { m_dialog.StepIt(); }

private:
    CProgressDlg m_dialog;
};

} // namespace

int CQtUserInteraction::MessageBox(const QString& text, unsigned type) {
    QMessageBox box(m_pParent);
    box.setWindowTitle(Caption());
    box.setText(text);
    // The buttons in their order on the box; MB_DEFBUTTON2 names the second one.
    QList<QMessageBox::StandardButton> buttons;
    // The bits under MB_TYPEMASK choose the buttons and the icon; a type not listed gets a lone
    // OK.
    switch (type & MB_TYPEMASK) {
    case MB_OKCANCEL:
        box.setIcon(QMessageBox::Warning);
        buttons = {QMessageBox::Ok, QMessageBox::Cancel};
        break;
    case MB_YESNOCANCEL:
        box.setIcon(QMessageBox::Question);
        buttons = {QMessageBox::Yes, QMessageBox::No, QMessageBox::Cancel};
        break;
    case MB_YESNO:
        box.setIcon(QMessageBox::Question);
        buttons = {QMessageBox::Yes, QMessageBox::No};
        break;
    default:
        box.setIcon(QMessageBox::Warning);
        buttons = {QMessageBox::Ok};
        break;
    }
    for (QMessageBox::StandardButton b : buttons)
        box.addButton(b);
    // MB_YESNO with MB_DEFBUTTON2 takes index 1, the No button. With a single button, value(1)
    // yields no button instead of reading past the list.
    box.setDefaultButton(buttons.value((type & MB_DEFBUTTON2) != 0 ? 1 : 0));
    CArrowWhileModal arrow;
    switch (box.exec()) {
    case QMessageBox::Cancel:
        return IDCANCEL;
    case QMessageBox::Yes:
        return IDYES;
    case QMessageBox::No:
        return IDNO;
    case QMessageBox::Ok:
        return IDOK;
    default:
        // Closing the box with its title-bar button answers Cancel where there is one.
        return (type & MB_TYPEMASK) == MB_OK ? IDOK : IDCANCEL;
    }
}

void CQtUserInteraction::FatalMessage(const QString& text) {
    CArrowWhileModal arrow;
    QMessageBox::critical(m_pParent, Caption(), text);
    // Ends at once: nothing is saved, no handler runs.
    std::_Exit(EXIT_FAILURE);
}

bool CQtUserInteraction::EditStudentInfo(CStudentInfo& info) {
    CUserIdDlg dialog(m_pParent);
    dialog.m_strName = info.GetName();
    info.GetIdParts(dialog.m_nIdPart1, dialog.m_nIdPart2, dialog.m_nIdPart3);
    dialog.m_strCourse = info.GetCourse();
    dialog.m_strProblem = info.GetProblem();
    CArrowWhileModal arrow;
    if (dialog.exec() != QDialog::Accepted)
        return false;
    info.SetName(dialog.m_strName);
    info.SetIdParts(dialog.m_nIdPart1, dialog.m_nIdPart2, dialog.m_nIdPart3);
    info.SetCourse(dialog.m_strCourse);
    info.SetProblem(dialog.m_strProblem);
    return true;
}

bool CQtUserInteraction::EditOptions(CKestranaDoc& doc, TrussSettings& settings) {
    COptionsDlg sheet(doc, m_pParent);
    sheet.SetOptions(settings);
    CArrowWhileModal arrow;
    if (sheet.exec() != QDialog::Accepted)
        return false;
    sheet.GetOptions(settings);
    return true;
}

bool CQtUserInteraction::ChooseFont(CLogFont& font) {
    // The record describes a font for a 96-dpi screen in pixels; the dialog speaks points.
    QFont initial = font.ToQFont(1.0);
    // A QFont holds either a pixel or a point size, and setting points drops the pixels. A
    // 20-pixel font opens in the dialog at 15 points. This relies on ToQFont setting pixels,
    // because pixelSize() is -1 for a font sized in points.
    initial.setPointSizeF(initial.pixelSize() * kScreenPointsPerPixel);
    bool ok = false;
    CArrowWhileModal arrow;
    const QFont chosen = QFontDialog::getFont(&ok, initial, m_pParent, QStringLiteral("Font"));
    if (!ok)
        return false;
    font = CLogFont::FromQFont(chosen, 1.0);
    return true;
}

std::optional<QString> CQtUserInteraction::GetSaveFileName(const QString& proposedName,
                                                           const QString& defaultExtension) {
    // The dialog opens in the folder of the proposed name; a bare file name gives ".", the current
    // directory.
    QFileDialog dialog(m_pParent, QStringLiteral("Save As"), QFileInfo(proposedName).path());
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    // startsWith counts as 1 or 0 characters to remove, so ".txt" and "txt" both become "txt". The
    // suffix is added when the user types a name without one.
    dialog.setDefaultSuffix(QString(defaultExtension).remove(0, defaultExtension.startsWith(QLatin1Char('.'))));
    dialog.selectFile(QFileInfo(proposedName).fileName());
    CArrowWhileModal arrow;
    // The overwrite question stays on; the platform asks before an existing file is replaced.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    return dialog.selectedFiles().constFirst();
}

void CQtUserInteraction::ShowSolutionError(const QString& text) {
    CSolutionErrorDlg dialog(m_pParent);
    // Must precede exec, because the dialog copies the message into its text box while being
    // shown.
    dialog.m_strMessage = text;
    CArrowWhileModal arrow;
    dialog.exec();
}

std::unique_ptr<IProgress> CQtUserInteraction::BeginProgress(const QString& text, int range) {
    return std::make_unique<CDialogProgress>(m_pParent, text, range);
}

bool CQtUserInteraction::EditJointProperties(JointProperties& joint) {
    CJointDlg dialog(m_pParent);
    dialog.SetUnitString(joint.strUnit);
    dialog.SetCoordinates(joint.dX, joint.dY);
    dialog.SetName(joint.strName);
    dialog.SetTakenNames(joint.takenNames);
    if (!RunModal(dialog))
        return false;
    // Only the coordinates and the name come back; the unit and the taken names are input for the
    // dialog.
    dialog.GetCoordinates(joint.dX, joint.dY);
    joint.strName = dialog.GetName();
    return true;
}

bool CQtUserInteraction::EditMaterialProperties(MaterialProperties& material) {
    CMaterDlg dialog(m_pParent);
    dialog.SetProperties(material.dModulus, material.dArea);
    dialog.SetUnitStrings(material.strModulusUnit, material.strAreaUnit);
    if (!RunModal(dialog))
        return false;
    dialog.GetProperties(material.dModulus, material.dArea);
    return true;
}

bool CQtUserInteraction::EditForceComponents(ForceProperties& force) {
    CForceDlg dialog(m_pParent);
    dialog.SetUnitString(force.strUnit);
    dialog.SetComponents(force.dFx, force.dFy);
    dialog.SetDrawnAngle(force.drawnAngle);
    if (!RunModal(dialog))
        return false;
    // The drawn angle is passed in but not read back; the components are the whole result.
    dialog.GetComponents(force.dFx, force.dFy);
    return true;
}

bool CQtUserInteraction::EditRollerAngle(RollerProperties& roller) {
    CRollerDlg dialog(m_pParent);
    // The unit goes first because SetAngle converts with it. In the other order an angle of 0
    // would become 90 under the default degrees and then be shown as 90 radians.
    dialog.SetAngleUnit(roller.nAngleUnit);
    dialog.SetAngle(roller.dAngle);
    if (!RunModal(dialog))
        return false;
    // The unit is kept with the angle, so the next edit opens in the unit the user last accepted.
    roller.nAngleUnit = dialog.GetAngleUnit();
    roller.dAngle = dialog.GetAngle();
    return true;
}
