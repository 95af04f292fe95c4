/*
 * Lets the user type one member's elastic modulus and cross-sectional area beside their unit
 * texts. Numbers and unit strings wait in members until LoadFields puts them on screen, and
 * SaveFields brings back the numbers alone. Nothing is converted here: a number belongs to
 * whichever unit string the caller supplied with it.
 */
#include "dialogs/MaterDlg.h"

#include "dialogs/DataExchange.h"
#include "res/ResourceIds.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

CMaterDlg::CMaterDlg(QWidget* parent)
    : CFieldDlg(IDD_MATERIAL, QStringLiteral("Member Material Properties"), parent) {
    m_pModulus = MakeEdit(IDC_MODULUS);
    m_pArea = MakeEdit(IDC_AREA);
    m_pModulusUnit = MakeStatic(IDC_MODULUS_UNIT, m_strModulusUnit);
    m_pAreaUnit = MakeStatic(IDC_AREA_UNIT, m_strAreaUnit);

    auto* grid = new QGridLayout;
    AddRow(grid, 0, "Youngs Modulus:", m_pModulus, m_pModulusUnit);
    AddRow(grid, 1, "Cross Sectional Area:", m_pArea, m_pAreaUnit);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addWidget(MakeButtons());
}

void CMaterDlg::SetProperties(double modulus, double area) {
    m_dModulus = modulus;
    m_dArea = area;
}

// Only the members change; the labels pick up the new texts in LoadFields, so this must be called
// before the dialog is shown.
void CMaterDlg::SetUnitStrings(const QString& modulusUnit, const QString& areaUnit) {
    m_strModulusUnit = modulusUnit;
    m_strAreaUnit = areaUnit;
}

void CMaterDlg::GetProperties(double& modulus, double& area) const {
    modulus = m_dModulus;
    area = m_dArea;
}

void CMaterDlg::LoadFields() {
    m_pModulusUnit->setText(m_strModulusUnit);
    m_pAreaUnit->setText(m_strAreaUnit);
    m_pModulus->setText(DataExchange::FormatDouble(m_dModulus));
    m_pArea->setText(DataExchange::FormatDouble(m_dArea));
}

// The area is checked first although it is the second row, so with both edits wrong the focus goes
// to the area. A modulus of 0 passes because the bounds are included, while an area of 0 falls
// below 0.0001 and is refused.
std::optional<CFieldDlg::Refusal> CMaterDlg::SaveFields() {
    if (auto refusal = SaveNumber(m_pArea, kMinArea, kMaxArea, m_dArea))
        return refusal;
    return SaveNumber(m_pModulus, 0.0, kMaxModulus, m_dModulus);
}
