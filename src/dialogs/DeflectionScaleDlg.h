#pragma once

#include "dialogs/FieldDlg.h"
#include "document/ResultsDisplay.h"

class QRadioButton;

// "Deflection Scale": true scale, a magnification the user types, or the automatic one.
class CDeflectionScaleDlg : public CFieldDlg {
    Q_OBJECT
public:
    static constexpr double kMaxMagnification = 1e6;

    explicit CDeflectionScaleDlg(QWidget* parent);

    std::optional<Refusal> SaveFields() override;

    ResultsDisplay::EDeflectionScale m_eScale = ResultsDisplay::EDeflectionScale::TrueScale;
    double m_dMagnification = 100.0;

protected:
    void LoadFields() override;

private:
    QRadioButton* m_pTrueScale;
    QRadioButton* m_pMagnified;
    QRadioButton* m_pAutomatic;
    QLineEdit* m_pMagnification;
};
