/*
 * Chooses how far displacements are magnified in the drawing. The caller sets m_eScale and
 * m_dMagnification before showing the dialog and reads them after it is accepted; LoadFields and
 * SaveFields, called by the base class, carry them to and from the controls.
 */
#include "dialogs/DeflectionScaleDlg.h"

#include "dialogs/DataExchange.h"
#include "res/ResourceIds.h"
#include "res/StringTable.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

QRadioButton* MakeRadio(unsigned id, const char* text, QWidget* parent) {
    auto* button = new QRadioButton(QString::fromLatin1(text), parent);
    button->setObjectName(ResourceName(id));
    return button;
}

} // namespace

CDeflectionScaleDlg::CDeflectionScaleDlg(QWidget* parent)
    : CFieldDlg(IDD_DEFLECTION_SCALE, QStringLiteral("Deflection Scale"), parent) {
    m_pTrueScale = MakeRadio(IDC_SCALE_TRUE, "&True scale", this);
    m_pMagnified = MakeRadio(IDC_SCALE_MAGNIFIED, "&Magnify the displacements", this);
    m_pAutomatic =
        MakeRadio(IDC_SCALE_AUTOMATIC, "&Automatic: the largest displacement a twentieth of the truss", this);
    m_pMagnification = MakeEdit(IDC_MAGNIFICATION);
    // The number can be typed only while its own choice is selected.
    connect(m_pMagnified, &QRadioButton::toggled, m_pMagnification, &QLineEdit::setEnabled);

    auto* magnified = new QHBoxLayout;
    magnified->addWidget(m_pMagnified);
    magnified->addWidget(m_pMagnification);
    magnified->addWidget(new QLabel(QStringLiteral("times"), this));
    magnified->addStretch(1);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_pTrueScale);
    layout->addLayout(magnified);
    layout->addWidget(m_pAutomatic);
    layout->addWidget(MakeButtons());
}

void CDeflectionScaleDlg::LoadFields() {
    using EScale = ResultsDisplay::EDeflectionScale;
    m_pTrueScale->setChecked(m_eScale == EScale::TrueScale);
    m_pMagnified->setChecked(m_eScale == EScale::Magnified);
    m_pAutomatic->setChecked(m_eScale == EScale::Automatic);
    m_pMagnification->setText(DataExchange::FormatDouble(m_dMagnification));
    // Set directly as well, because toggled is not emitted when the button already had the state
    // it is given.
    m_pMagnification->setEnabled(m_eScale == EScale::Magnified);
}

std::optional<CFieldDlg::Refusal> CDeflectionScaleDlg::SaveFields() {
    using EScale = ResultsDisplay::EDeflectionScale;
    if (m_pMagnified->isChecked()) {
        // Saved before the scale is changed, so a number outside 1 to 1000000 leaves both members
        // as they were.
        if (auto refusal = SaveNumber(m_pMagnification, 1.0, kMaxMagnification, m_dMagnification))
            return refusal;
        m_eScale = EScale::Magnified;
    } else {
        // The number is neither read nor checked here; the previous magnification survives for the
        // next time.
        m_eScale = m_pAutomatic->isChecked() ? EScale::Automatic : EScale::TrueScale;
    }
    return std::nullopt;
}
