/*
 * Lets the user type the two components of a force as plain numbers. The values live in the
 * dialog's own doubles: the setters fill them, LoadFields formats them into the edits when the
 * dialog comes up, SaveFields reads them back on OK, and GetComponents returns them. Unit and
 * drawn angle take the same path inward but never come back, so they have to be set before the
 * dialog is shown.
 */
#include "dialogs/ForceDlg.h"

#include "dialogs/DataExchange.h"
#include "res/ResourceIds.h"
#include "res/StringTable.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

CForceDlg::CForceDlg(QWidget* parent) : CFieldDlg(IDD_FORCE, QStringLiteral("Force Components"), parent) {
    m_pHorizontal = MakeEdit(IDC_FORCE_X);
    m_pVertical = MakeEdit(IDC_FORCE_Y);
    m_pHorizontalUnit = MakeStatic(IDC_FORCE_X_UNIT);
    m_pVerticalUnit = MakeStatic(IDC_FORCE_Y_UNIT);
    m_pDirection = MakeStatic(IDC_FORCE_DIRECTION);
    // A long line would stretch the dialog across the screen.
    m_pDirection->setWordWrap(true);

    auto* grid = new QGridLayout;
    AddRow(grid, 0, "Horizontal Component", m_pHorizontal, m_pHorizontalUnit);
    AddRow(grid, 1, "Vertical Component", m_pVertical, m_pVerticalUnit);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_pDirection);
    layout->addLayout(grid);
    layout->addWidget(MakeButtons());
}

void CForceDlg::SetComponents(double horizontal, double vertical) {
    m_dHorizontal = horizontal;
    m_dVertical = vertical;
}

void CForceDlg::GetComponents(double& horizontal, double& vertical) const {
    horizontal = m_dHorizontal;
    vertical = m_dVertical;
}

void CForceDlg::LoadFields() {
    m_pHorizontalUnit->setText(m_strUnit);
    m_pVerticalUnit->setText(m_strUnit);
    m_pHorizontal->setText(DataExchange::FormatDouble(m_dHorizontal));
    m_pVertical->setText(DataExchange::FormatDouble(m_dVertical));
    // A hidden label takes no room in the layout, so without a drawn angle the components move up
    // to the top.
    m_pDirection->setVisible(m_drawnAngle.has_value());
    // Precision 0 rounds to whole degrees: 44.6 is shown as 45.
    if (m_drawnAngle)
        m_pDirection->setText(StringTable::Load(IDS_FORCE_DRAWN).arg(*m_drawnAngle, 0, 'f', 0));
    // The line's height depends on its text and the width it wraps to.
    adjustSize();
}

std::optional<CFieldDlg::Refusal> CForceDlg::SaveFields() {
    // The horizontal value is stored before the vertical one is checked. With 5 and 2e10 typed, 5
    // is taken and the vertical edit is refused, since 2e10 lies above 1e10.
    if (auto refusal = SaveNumber(m_pHorizontal, -kComponentLimit, kComponentLimit, m_dHorizontal))
        return refusal;
    return SaveNumber(m_pVertical, -kComponentLimit, kComponentLimit, m_dVertical);
}
