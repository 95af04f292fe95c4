#pragma once

#include "dialogs/FieldDlg.h"

#include <cstdint>

class QLineEdit;
class QRadioButton;

// "Roller Support Angle ": the directional angle of a roller support. The roller keeps its angle t in
// radians; the dialog shows Theta, the angle of the rolling surface's normal, t plus a quarter turn, in
// degrees or radians.
class CRollerDlg : public CFieldDlg {
    Q_OBJECT
public:
    static constexpr double kMaxTheta = 360.0;

    explicit CRollerDlg(QWidget* parent = nullptr);

    // Set the unit first: SetAngle converts with the unit in force.
    void SetAngleUnit(uint16_t unit) { m_nAngleUnit = unit; }
    void SetAngle(double t);
    uint16_t GetAngleUnit() const { return m_nAngleUnit; }
    double GetAngle() const;

    std::optional<Refusal> SaveFields() override;

protected:
    void LoadFields() override;

private:
    uint16_t m_nAngleUnit;
    double m_dTheta = 0.0;

    QRadioButton* m_pDegrees;
    QRadioButton* m_pRadians;
    QLineEdit* m_pTheta;
};
