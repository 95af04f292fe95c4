/*
 * Edits the default modulus and area together with the unit of each. The two numbers and the two
 * units travel differently: a number stays in its edit until SaveFields checks and stores it,
 * while choosing a unit writes its code into the member at once. LoadFields therefore fills only
 * the edits, and OnSetActive selects the list entries that match the codes. SetFields and
 * GetFields exchange all four values with a settings record.
 */
#include "dialogs/MaterPage.h"

#include "dialogs/DataExchange.h"
#include "document/KestranaDoc.h"
#include "document/UserInteraction.h"
#include "model/Units.h"
#include "res/ResourceIds.h"
#include "res/StringTable.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>
#include <span>

namespace {

// The bounds hold for the number as typed, without regard to the unit: 1 is the smallest modulus
// in psi and in GPa alike.
constexpr double kMinModulus = 1.0;
constexpr double kMaxModulus = 1e30;
constexpr double kMinArea = 0.0001;
constexpr double kMaxArea = 1000.0;

struct UnitEntry {
    const char* text;
    int32_t code;
};

// The order is the order in the lists, so a list position is also an index into its table.
constexpr UnitEntry kModulusUnits[] = {
    {"psi", Units::PSI}, {"kPa", Units::KPA}, {"MPa", Units::MPA}, {"GPa", Units::GPA}};
constexpr UnitEntry kAreaUnits[] = {{"in^2", Units::SQ_INCHES},
                                    {"ft^2", Units::SQ_FEET},
                                    {"mm^2", Units::SQ_MILLIMETERS},
                                    {"cm^2", Units::SQ_CENTIMETERS},
                                    {"m^2", Units::SQ_METERS}};

// Any id other than the modulus list's gets the area units. The spans refer to constant tables
// that last for the whole program, so they may be kept.
std::span<const UnitEntry> EntriesOf(unsigned listId) {
    if (listId == IDC_MODULUS_UNITS)
        return kModulusUnits;
    return kAreaUnits;
}

// The list position of a code, or -1 when the list has no such unit.
int PositionOf(std::span<const UnitEntry> entries, int32_t code) {
    // With the modulus table, Units::MPA is found at position 2.
    for (size_t i = 0; i < entries.size(); ++i) {
        if (entries[i].code == code)
            return static_cast<int>(i);
    }
    return -1;
}

} // namespace

CMaterPage::CMaterPage(CKestranaDoc& doc, QWidget* parent)
    : CPropertyPage(QStringLiteral("Default Material Properties"), parent), m_doc(doc) {}

// Leaves the widgets alone: the edits are refreshed by LoadFields and the lists by OnSetActive.
void CMaterPage::SetFields(const TrussSettings& settings) {
    m_dDefaultModulus = settings.dDefaultModulus;
    m_nModulusUnit = settings.nModulusUnit;
    m_dDefaultArea = settings.dDefaultArea;
    m_nAreaUnit = settings.nAreaUnit;
}

void CMaterPage::GetFields(TrussSettings& settings) const {
    settings.dDefaultModulus = m_dDefaultModulus;
    settings.nModulusUnit = m_nModulusUnit;
    settings.dDefaultArea = m_dDefaultArea;
    settings.nAreaUnit = m_nAreaUnit;
}

// Fills a list from the table for its id and ties it to the given code. The reference is held by
// the connection for as long as the list exists, so it must name a member of the page and not a
// local variable.
QComboBox* CMaterPage::MakeList(unsigned id, int32_t& code) {
    auto* list = new QComboBox(this);
    list->setObjectName(ResourceName(id));
    const std::span<const UnitEntry> entries = EntriesOf(id);
    for (const UnitEntry& e : entries)
        list->addItem(QString::fromLatin1(e.text));
    // Only a starting display; the code is untouched, and OnSetActive later selects the entry that
    // belongs to it.
    list->setCurrentIndex(0);
    // Choosing an entry, even the one already shown, takes its code.
    connect(list, &QComboBox::activated, this, [this, entries, &code](int position) {
        // The number in the edit isn't converted: 200 with GPa changed to psi stays 200. The
        // signal comes only from a user's choice, so setCurrentIndex in OnSetActive doesn't write
        // a code.
        code = entries[static_cast<size_t>(position)].code;
        SetModified();
    });
    return list;
}

// Must run before LoadFields and OnSetActive, which use the widget pointers without testing them.
void CMaterPage::OnInitDialog() {
    m_pModulus = new QLineEdit(this);
    m_pModulus->setObjectName(ResourceName(IDC_DEFAULT_MODULUS));
    m_pArea = new QLineEdit(this);
    m_pArea->setObjectName(ResourceName(IDC_DEFAULT_AREA));
    // textEdited reports typing but not setText, so loading the values doesn't mark the page
    // modified.
    for (QLineEdit* edit : {m_pModulus, m_pArea})
        connect(edit, &QLineEdit::textEdited, this, [this] { SetModified(); });
    m_pModulusUnits = MakeList(IDC_MODULUS_UNITS, m_nModulusUnit);
    m_pAreaUnits = MakeList(IDC_AREA_UNITS, m_nAreaUnit);

    auto* group = new QGroupBox(QStringLiteral("Material Properties"), this);
    auto* grid = new QGridLayout(group);
    const auto row = [&](int r, const QString& text, QLineEdit* edit, QComboBox* list) {
        auto* label = new QLabel(text, group);
        label->setBuddy(edit);
        grid->addWidget(label, r, 0);
        grid->addWidget(edit, r, 1);
        grid->addWidget(list, r, 2);
    };
    row(0, QStringLiteral("Young's Modulus"), m_pModulus, m_pModulusUnits);
    row(1, QStringLiteral("Cross Sectional Area"), m_pArea, m_pAreaUnits);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(group);
    layout->addStretch(1);
}

void CMaterPage::LoadFields() {
    m_pModulus->setText(DataExchange::FormatDouble(m_dDefaultModulus));
    m_pArea->setText(DataExchange::FormatDouble(m_dDefaultArea));
}

// Brings both lists in line with the stored codes. A code missing from its table is reported to
// the user; should the call return, position -1 leaves that list with no selection.
void CMaterPage::OnSetActive() {
    CPropertyPage::OnSetActive();
    const int modulus = PositionOf(kModulusUnits, m_nModulusUnit);
    if (modulus < 0)
        m_doc.UI().FatalMessage(
            QStringLiteral("Internal Error:  Bad Units Code in the Youngs Modulus Combo Box"));
    m_pModulusUnits->setCurrentIndex(modulus);
    const int area = PositionOf(kAreaUnits, m_nAreaUnit);
    if (area < 0)
        m_doc.UI().FatalMessage(
            QStringLiteral("Internal Error:  Bad units code in the cross sectional area combo box."));
    m_pAreaUnits->setCurrentIndex(area);
}

// The area is checked before the modulus, so it gets the focus when both are wrong. An accepted
// area stays stored even if the modulus is then refused.
std::optional<CPropertyPage::Refusal> CMaterPage::SaveFields() {
    if (auto message = DataExchange::CheckDouble(m_pArea->text(), kMinArea, kMaxArea, m_dDefaultArea))
        return Refusal{*message, m_pArea};
    if (auto message =
            DataExchange::CheckDouble(m_pModulus->text(), kMinModulus, kMaxModulus, m_dDefaultModulus))
        return Refusal{*message, m_pModulus};
    return std::nullopt;
}
