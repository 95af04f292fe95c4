/*
 * Lets the user pick a unit system in two steps, a family button and then a radio of that family.
 * The table kRadios drives it all: it creates the radios, turns a clicked id into unit codes and
 * turns a stored code back into a radio. SetFields fills the three public codes, clicks change
 * them, and OnApply hands them to the document. The length unit is also copied to a variable
 * shared with the sheet, before anything is applied.
 */
#include "dialogs/UnitsPage.h"

#include "document/KestranaDoc.h"
#include "model/Units.h"
#include "res/ResourceIds.h"
#include "res/StringTable.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <array>

namespace {

// One radio button: its resource id and label, with the codes that choosing it stores. The length
// unit is kept beside the system so that the two change together.
struct UnitRadio {
    unsigned id;
    const char* text;
    int32_t family;
    int32_t system;
    int32_t lengthUnit;
};

// The English group's radios come first; each group's first radio is the one a family button falls back to.
constexpr std::array<UnitRadio, 10> kRadios{{
    {IDC_FEET_POUNDS, "Feet, Pounds", Units::ENGLISH, Units::FEET_POUNDS, Units::FEET},
    {IDC_INCHES_POUNDS, "Inches, Pounds", Units::ENGLISH, Units::INCHES_POUNDS, Units::INCHES},
    {IDC_FEET_KIPS, "Feet, Kips", Units::ENGLISH, Units::FEET_KIPS, Units::FEET},
    {IDC_INCHES_KIPS, "Inches, Kips", Units::ENGLISH, Units::INCHES_KIPS, Units::INCHES},
    {IDC_METERS_NEWTONS, "Meters, Newtons", Units::SI, Units::METERS_NEWTONS, Units::METERS},
    {IDC_CENTIMETERS_NEWTONS, "Centimeters, Newtons", Units::SI, Units::CENTIMETERS_NEWTONS,
     Units::CENTIMETERS},
    {IDC_MILLIMETERS_NEWTONS, "Millimeters, Newtons", Units::SI, Units::MILLIMETERS_NEWTONS,
     Units::MILLIMETERS},
    {IDC_METERS_KN, "Meters, kN", Units::SI, Units::METERS_KN, Units::METERS},
    {IDC_CENTIMETERS_KN, "Centimeters, kN", Units::SI, Units::CENTIMETERS_KN, Units::CENTIMETERS},
    {IDC_MILLIMETERS_KN, "Millimeters, kN", Units::SI, Units::MILLIMETERS_KN, Units::MILLIMETERS},
}};

// Gives null for an id outside the table, including the -1 that a button group reports when
// nothing is checked.
const UnitRadio* RadioWithId(int id) {
    for (const UnitRadio& r : kRadios) {
        if (static_cast<int>(r.id) == id)
            return &r;
    }
    return nullptr;
}

// A code outside the table shows as "Feet, Pounds".
const UnitRadio& RadioOfSystem(int32_t system) {
    for (const UnitRadio& r : kRadios) {
        if (r.system == system)
            return r;
    }
    return kRadios.front();
}

} // namespace

// Keeps references to the document and the length-unit variable, so both must outlive the page.
// The controls are created in OnInitDialog.
CUnitsPage::CUnitsPage(CKestranaDoc& doc, int32_t& sheetLengthUnit, QWidget* parent)
    : CPropertyPage(QStringLiteral("Physical Units"), parent), m_doc(doc),
      m_nSheetLengthUnit(sheetLengthUnit) {}

// Changes the codes alone; the radios follow at the next OnSetActive.
void CUnitsPage::SetFields(const TrussSettings& settings) {
    m_nUnitFamily = settings.nUnitFamily;
    m_nUnitSystem = settings.nUnitSystem;
    m_nLengthUnit = settings.nLengthUnit;
}

void CUnitsPage::GetFields(TrussSettings& settings) const {
    settings.nUnitSystem = m_nUnitSystem;
    settings.nUnitFamily = m_nUnitFamily;
    settings.nLengthUnit = m_nLengthUnit;
}

// Builds the box of one family from the matching table rows and hands its button group back
// through radios. Table order becomes both the order on screen and the order in the group, which
// OnFamilyButton relies on.
QGroupBox* CUnitsPage::MakeGroup(unsigned id, const QString& title, int32_t family, QButtonGroup*& radios) {
    auto* group = new QGroupBox(title, this);
    group->setObjectName(ResourceName(id));
    radios = new QButtonGroup(this);
    auto* layout = new QVBoxLayout(group);
    for (const UnitRadio& r : kRadios) {
        if (r.family != family)
            continue;
        auto* radio = new QRadioButton(QString::fromLatin1(r.text), group);
        // OnSetActive finds the radio again by this name.
        radio->setObjectName(ResourceName(r.id));
        // The resource id doubles as the button id, so idClicked delivers what RadioWithId looks
        // up.
        radios->addButton(radio, static_cast<int>(r.id));
        layout->addWidget(radio);
    }
    layout->addStretch(1);
    connect(radios, &QButtonGroup::idClicked, this, &CUnitsPage::OnUnitRadio);
    return group;
}

void CUnitsPage::OnInitDialog() {
    auto* english = new QPushButton(QStringLiteral("English Units"), this);
    english->setObjectName(ResourceName(IDC_ENGLISH_UNITS));
    // Keeps Enter in the dialog from pressing a family button.
    english->setAutoDefault(false);
    auto* si = new QPushButton(QStringLiteral("SI Units"), this);
    si->setObjectName(ResourceName(IDC_SI_UNITS));
    si->setAutoDefault(false);
    connect(english, &QPushButton::clicked, this, [this] { OnFamilyButton(Units::ENGLISH); });
    connect(si, &QPushButton::clicked, this, [this] { OnFamilyButton(Units::SI); });
    m_pEnglishGroup =
        MakeGroup(IDC_ENGLISH_GROUP, QStringLiteral("English Units"), Units::ENGLISH, m_pEnglishRadios);
    m_pSIGroup = MakeGroup(IDC_SI_GROUP, QStringLiteral("SI Units"), Units::SI, m_pSIRadios);

    auto* layout = new QGridLayout(this);
    layout->addWidget(english, 0, 0);
    layout->addWidget(si, 0, 1);
    layout->addWidget(m_pEnglishGroup, 1, 0);
    layout->addWidget(m_pSIGroup, 1, 1);
}

void CUnitsPage::EnableFamily(int32_t family) {
    // A family code outside the table is taken as English, as an unknown unit system is.
    const bool si = family == Units::SI;
    m_pEnglishGroup->setEnabled(!si);
    m_pSIGroup->setEnabled(si);
}

// Needs the controls from OnInitDialog. The enabled group follows the family code, the checked
// radio the system code.
void CUnitsPage::OnSetActive() {
    CPropertyPage::OnSetActive();
    EnableFamily(m_nUnitFamily);
    const UnitRadio& r = RadioOfSystem(m_nUnitSystem);
    // A radio checked from code does not emit idClicked, so showing the page neither alters the
    // codes nor marks it modified.
    findChild<QRadioButton*>(ResourceName(r.id))->setChecked(true);
}

bool CUnitsPage::OnKillActive() {
    m_nSheetLengthUnit = m_nLengthUnit;
    return CPropertyPage::OnKillActive();
}

// The id must be in the table, as the result is used without a null test. "Millimeters, kN", for
// example, sets the system to MILLIMETERS_KN and both length units to MILLIMETERS. The family is
// left alone, since OnFamilyButton sets it.
void CUnitsPage::OnUnitRadio(int id) {
    const UnitRadio* r = RadioWithId(id);
    m_nUnitSystem = r->system;
    m_nLengthUnit = r->lengthUnit;
    m_nSheetLengthUnit = r->lengthUnit;
    SetModified();
}

// Each family has its own button group, so switching away and back restores the radio last checked
// there. A family with none checked yet starts at its first: "Meters, Newtons" for SI.
void CUnitsPage::OnFamilyButton(int32_t family) {
    m_nUnitFamily = family;
    EnableFamily(family);
    QButtonGroup* radios = family == Units::SI ? m_pSIRadios : m_pEnglishRadios;
    if (radios->checkedButton() == nullptr)
        radios->buttons().front()->setChecked(true);
    // Called directly because setChecked emits no idClicked; without it the system and length unit
    // would still belong to the other family.
    OnUnitRadio(radios->checkedId());
}

void CUnitsPage::OnApply() {
    m_doc.ApplyPhysicalUnits(m_nUnitFamily, m_nUnitSystem, m_nLengthUnit);
    CPropertyPage::OnApply();
}
