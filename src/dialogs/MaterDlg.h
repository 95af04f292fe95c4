/*
 * Declares a dialog that holds its numbers and unit texts apart from its widgets, so a caller can
 * set them before it is shown and read the numbers after it closes.
 */
#pragma once

#include "dialogs/FieldDlg.h"

#include <QString>

class QLabel;
class QLineEdit;

// "Member Material Properties": a member's Young's modulus and cross-sectional area.
class CMaterDlg : public CFieldDlg {
    Q_OBJECT
public:
    // The bounds limit the typed number in whatever unit is displayed; the modulus has 0 as its
    // lower bound, set in SaveFields.
    static constexpr double kMaxModulus = 1e40;
    static constexpr double kMinArea = 0.0001;
    static constexpr double kMaxArea = 1000.0;

    explicit CMaterDlg(QWidget* parent = nullptr);

    void SetProperties(double modulus, double area);
    void SetUnitStrings(const QString& modulusUnit, const QString& areaUnit);
    void GetProperties(double& modulus, double& area) const;

    std::optional<Refusal> SaveFields() override;

protected:
    void LoadFields() override;

private:
    double m_dModulus = 0.0;
    double m_dArea = 0.0;
    // Shown unless SetUnitStrings replaces them.
    QString m_strModulusUnit = QStringLiteral("psi");
    QString m_strAreaUnit = QStringLiteral("in^2");

    QLineEdit* m_pModulus;
    QLineEdit* m_pArea;
    QLabel* m_pModulusUnit;
    QLabel* m_pAreaUnit;
};
