#pragma once

#include "dialogs/FieldDlg.h"

#include <QString>
#include <QStringList>

class QLabel;
class QLineEdit;

// "Joint Properties": a joint's physical coordinates and its name.
class CJointDlg : public CFieldDlg {
    Q_OBJECT
public:
    static constexpr double kCoordinateLimit = 10000.0;
    static constexpr int kMaxNameChars = 8;

    explicit CJointDlg(QWidget* parent = nullptr);

    // The length unit shown beside both coordinates.
    void SetUnitString(const QString& unit) { m_strUnit = unit; }
    void SetCoordinates(double x, double y);
    void SetName(const QString& name) { m_strName = name; }
    // Names the joint may not take: those of the other joints.
    void SetTakenNames(const QStringList& names) { m_TakenNames = names; }
    void GetCoordinates(double& x, double& y) const;
    // Turns the name to upper case, keeps it so and returns it.
    QString GetName();

    std::optional<Refusal> SaveFields() override;

protected:
    void LoadFields() override;

private:
    QString m_strUnit;
    double m_dX = 0.0;
    double m_dY = 0.0;
    QString m_strName;
    QStringList m_TakenNames;

    QLineEdit* m_pX;
    QLineEdit* m_pY;
    QLineEdit* m_pName;
    QLabel* m_pXUnit;
    QLabel* m_pYUnit;
};
