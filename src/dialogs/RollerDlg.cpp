/*
 * Converts a roller's angle to the number the user edits and back. m_dTheta is held in the unit
 * that m_nAngleUnit names, so neither means anything without the other: the unit and then the
 * angle are set, LoadFields shows both, and GetAngle converts whatever number and unit stand after
 * OK.
 */
#include "dialogs/RollerDlg.h"

#include "dialogs/DataExchange.h"
#include "model/RollerSupport.h"
#include "res/Pictures.h"
#include "res/ResourceIds.h"
#include "res/StringTable.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {
constexpr double kPi = 3.141592653589793;
} // namespace

CRollerDlg::CRollerDlg(QWidget* parent)
    : CFieldDlg(IDD_ROLLER, QStringLiteral("Roller Support Angle "), parent), m_nAngleUnit(ANGLE_DEGREES) {
    auto* group = new QGroupBox(QStringLiteral("Angle"), this);
    m_pDegrees = new QRadioButton(QStringLiteral("Degrees"), group);
    m_pDegrees->setObjectName(ResourceName(IDC_ROLLER_DEGREES));
    m_pRadians = new QRadioButton(QStringLiteral("Radians"), group);
    m_pRadians->setObjectName(ResourceName(IDC_ROLLER_RADIANS));
    // Only the unit changes: the number in the edit is read in the unit chosen when OK is pressed.
    connect(m_pDegrees, &QRadioButton::clicked, this, [this] { m_nAngleUnit = ANGLE_DEGREES; });
    connect(m_pRadians, &QRadioButton::clicked, this, [this] { m_nAngleUnit = ANGLE_RADIANS; });
    auto* units = new QVBoxLayout(group);
    units->addWidget(m_pDegrees);
    units->addWidget(m_pRadians);

    m_pTheta = MakeEdit(IDC_ROLLER_ANGLE);
    auto* grid = new QGridLayout;
    AddRow(grid, 0, "Directional Angle", m_pTheta);

    auto* text = new QLabel(QStringLiteral("Angle Theta is measured CCW from the X axis to the normal.\n"
                                           "0 <= Theta < 360 degrees"),
                            this);
    text->setAlignment(Qt::AlignCenter);
    auto* picture = new QLabel(this);
    picture->setPixmap(QPixmap::fromImage(Pictures::RollerAnglePicture()));
    picture->setAlignment(Qt::AlignCenter);

    auto* top = new QHBoxLayout;
    top->addWidget(group);
    top->addLayout(grid);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(text);
    layout->addWidget(picture);
    layout->addWidget(MakeButtons());
}

// An angle t of 0 gives 90 degrees or about 1.571 radians; a t of pi/2 gives 180 degrees.
void CRollerDlg::SetAngle(double t) {
    m_dTheta = m_nAngleUnit == ANGLE_DEGREES ? t * 180.0 / kPi + 90.0 : t + kPi / 2.0;
}

// Undoes SetAngle without wrapping the result, so a Theta under a quarter turn gives a negative t:
// 0 degrees becomes -pi/2.
double CRollerDlg::GetAngle() const {
    return m_nAngleUnit == ANGLE_DEGREES ? (m_dTheta - 90.0) * kPi / 180.0 : m_dTheta - kPi / 2.0;
}

// Checking a button from code does not emit clicked, so filling the controls leaves m_nAngleUnit
// alone.
void CRollerDlg::LoadFields() {
    (m_nAngleUnit == ANGLE_DEGREES ? m_pDegrees : m_pRadians)->setChecked(true);
    m_pTheta->setText(DataExchange::FormatDouble(m_dTheta));
}

std::optional<CFieldDlg::Refusal> CRollerDlg::SaveFields() {
    // The number is kept as typed, in the chosen unit; conversion waits for GetAngle.
    return SaveNumber(m_pTheta, 0.0, kMaxTheta, m_dTheta);
}
