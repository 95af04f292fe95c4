/*
 * Edits a joint's position and name, and refuses a name that is blank or belongs to another joint.
 * The setters supply coordinates, unit, name and the taken names before the dialog is shown;
 * LoadFields displays them and SaveFields takes the edits back. The name is stored as typed and
 * becomes upper case only when GetName hands it out, while the comparison with the taken names
 * already uses the upper-case form.
 */
#include "dialogs/JointDlg.h"

#include "dialogs/DataExchange.h"
#include "res/ResourceIds.h"
#include "res/StringTable.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

CJointDlg::CJointDlg(QWidget* parent) : CFieldDlg(IDD_JOINT, QStringLiteral("Joint Properties"), parent) {
    m_pX = MakeEdit(IDC_JOINT_X);
    m_pY = MakeEdit(IDC_JOINT_Y);
    m_pName = MakeEdit(IDC_JOINT_NAME);
    m_pXUnit = MakeStatic(IDC_JOINT_X_UNIT);
    m_pYUnit = MakeStatic(IDC_JOINT_Y_UNIT);

    auto* grid = new QGridLayout;
    AddRow(grid, 0, "X Coordinate", m_pX, m_pXUnit);
    AddRow(grid, 1, "Y Coordinate", m_pY, m_pYUnit);
    AddRow(grid, 2, "Joint Name", m_pName);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addWidget(MakeButtons());
}

void CJointDlg::SetCoordinates(double x, double y) {
    m_dX = x;
    m_dY = y;
}

void CJointDlg::GetCoordinates(double& x, double& y) const {
    x = m_dX;
    y = m_dY;
}

// Not const, since it rewrites the stored name: "a1" typed by the user is kept and returned as
// "A1".
QString CJointDlg::GetName() {
    m_strName = m_strName.toUpper();
    return m_strName;
}

void CJointDlg::LoadFields() {
    m_pXUnit->setText(m_strUnit);
    m_pYUnit->setText(m_strUnit);
    m_pX->setText(DataExchange::FormatDouble(m_dX));
    m_pY->setText(DataExchange::FormatDouble(m_dY));
    m_pName->setText(m_strName);
    DataExchange::LimitText(m_pName, kMaxNameChars);
}

// Each accepted coordinate is stored before the next check, so a refused name leaves both new
// coordinates in the members.
std::optional<CFieldDlg::Refusal> CJointDlg::SaveFields() {
    if (auto refusal = SaveNumber(m_pX, -kCoordinateLimit, kCoordinateLimit, m_dX))
        return refusal;
    if (auto refusal = SaveNumber(m_pY, -kCoordinateLimit, kCoordinateLimit, m_dY))
        return refusal;
    if (auto message = DataExchange::CheckMaxChars(m_pName->text(), kMaxNameChars))
        return Refusal{*message, m_pName};
    // Every joint is known by its name in the lists, the reports and the tables.
    const QString name = m_pName->text().toUpper();
    // Trimming serves this test alone: a name of blanks is refused, but spaces around other text
    // stay in the name.
    if (name.trimmed().isEmpty())
        return Refusal{StringTable::Load(IDS_JOINT_NAME_EMPTY), m_pName};
    // The list is searched case-sensitively for the upper-case name, so SetTakenNames needs
    // upper-case entries. With "B" in the list, typing "b" is refused.
    if (m_TakenNames.contains(name))
        return Refusal{StringTable::Load(IDS_JOINT_NAME_TAKEN).arg(name), m_pName};
    m_strName = m_pName->text();
    return std::nullopt;
}
