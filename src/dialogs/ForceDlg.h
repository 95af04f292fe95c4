#pragma once

#include "dialogs/FieldDlg.h"

#include <QString>
#include <optional>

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
    // The direction of a force just drawn, shown above the components; none for an edit.
    void SetDrawnAngle(std::optional<double> degrees) { m_drawnAngle = degrees; }
    void GetComponents(double& horizontal, double& vertical) const;

    std::optional<Refusal> SaveFields() override;

protected:
    void LoadFields() override;

private:
    QString m_strUnit;
    double m_dHorizontal = 0.0;
    double m_dVertical = 0.0;
    std::optional<double> m_drawnAngle;
    QLabel* m_pDirection;

    QLineEdit* m_pHorizontal;
    QLineEdit* m_pVertical;
    QLabel* m_pHorizontalUnit;
    QLabel* m_pVerticalUnit;
};
