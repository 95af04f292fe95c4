#pragma once

#include "dialogs/FieldDlg.h"

#include <QString>

class QLabel;
class QLineEdit;

// "Force Components": a force's horizontal and vertical components.
class CForceDlg : public CFieldDlg {
    Q_OBJECT
public:
    static constexpr double kComponentLimit = 1e10;

    explicit CForceDlg(QWidget* parent = nullptr);

    // The force unit shown beside both components.
    void SetUnitString(const QString& unit) { m_strUnit = unit; }
    void SetComponents(double horizontal, double vertical);
    void GetComponents(double& horizontal, double& vertical) const;

    std::optional<Refusal> SaveFields() override;

protected:
    void LoadFields() override;

private:
    QString m_strUnit;
    double m_dHorizontal = 0.0;
    double m_dVertical = 0.0;

    QLineEdit* m_pHorizontal;
    QLineEdit* m_pVertical;
    QLabel* m_pHorizontalUnit;
    QLabel* m_pVerticalUnit;
};
