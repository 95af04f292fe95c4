/*
 * Edits the spacing, scale, limits and units of the drawing grid as one page of a property sheet.
 * SetFields copies the settings into the page's members, LoadFields shows them, SaveFields checks
 * the edits and takes them back, and GetFields writes the members into a settings record. OnApply
 * sends such a record to the document and then adopts the grid values that come back. The radio
 * buttons decide the unit shown beside resolution and limits, while the scale follows the sheet's
 * length unit, which the page reads through a reference.
 */
#include "dialogs/GridPage.h"

#include "dialogs/DataExchange.h"
#include "document/KestranaDoc.h"
#include "model/Units.h"
#include "res/ResourceIds.h"
#include "res/StringTable.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>
#include <array>

namespace {

// The bounds apply to the number as typed, whatever unit is chosen: a limit of 20 to 200 holds for
// inches and millimetres alike.
constexpr double kMinResolution = 0.05;
constexpr double kMaxResolution = 1.0;
constexpr double kMinLimit = 20.0;
constexpr double kMaxLimit = 200.0;
constexpr double kMinScale = 0.001;
constexpr double kMaxScale = 1000.0;

// One radio button: its resource id, its caption, the short form for the unit labels and the code
// kept in the settings. The position in the table serves as the button's id.
struct DrawingUnit {
    unsigned id;
    const char* text;
    const char* abbreviation;
    int32_t code;
};

// In radio-index order; an index or a code outside the table is taken as inches.
constexpr std::array<DrawingUnit, 3> kDrawingUnits{{
    {IDC_DRAWING_INCHES, "Inches", "in.", Units::INCHES},
    {IDC_DRAWING_CENTIMETERS, "Centimeters", "cm", Units::CENTIMETERS},
    {IDC_DRAWING_MILLIMETERS, "Millimeters", "mm", Units::MILLIMETERS},
}};

// QButtonGroup::checkedId gives -1 when nothing is checked, so the index is tested before the cast
// to size_t, which would turn -1 into a huge number.
const DrawingUnit& DrawingUnitAt(int index) {
    return index >= 0 && index < static_cast<int>(kDrawingUnits.size())
               ? kDrawingUnits[static_cast<size_t>(index)]
               : kDrawingUnits.front();
}

// The reverse of DrawingUnitAt: Units::MILLIMETERS gives 2. An unknown code gives 0, so after
// SetFields and GetFields the record holds inches in its place.
int DrawingUnitIndex(int32_t code) {
    for (size_t i = 0; i < kDrawingUnits.size(); ++i) {
        if (kDrawingUnits[i].code == code)
            return static_cast<int>(i);
    }
    return 0;
}

// Separate from the drawing-unit table because the grid scale can also be in feet or metres, which
// the radio buttons don't offer. Inches and unknown codes share the default.
QString LengthUnitAbbreviation(int32_t lengthUnit) {
    switch (lengthUnit) {
    case Units::FEET:
        return QStringLiteral("ft");
    case Units::METERS:
        return QStringLiteral("m");
    case Units::CENTIMETERS:
        return QStringLiteral("cm");
    case Units::MILLIMETERS:
        return QStringLiteral("mm");
    default:
        return QStringLiteral("in.");
    }
}

} // namespace

// The length unit is kept as a reference, not a copy, so the page sees a later change of it. The
// variable must therefore outlive the page.
CGridPage::CGridPage(CKestranaDoc& doc, const int32_t& sheetLengthUnit, QWidget* parent)
    : CPropertyPage(QStringLiteral("Drawing Aids"), parent), m_doc(doc), m_nSheetLengthUnit(sheetLengthUnit) {
}

// Changes the members only; the widgets follow when LoadFields runs.
void CGridPage::SetFields(const TrussSettings& settings) {
    m_bSnapToGrid = settings.bSnapToGrid;
    m_bShowGrid = settings.bShowGrid;
    m_dGridResolution = settings.dGridResolution;
    m_nDrawingUnits = DrawingUnitIndex(settings.nDrawingUnits);
    m_dLimitX = settings.dLimitX;
    m_dLimitY = settings.dLimitY;
    m_dGridScale = settings.dGridScale;
}

void CGridPage::GetFields(TrussSettings& settings) const {
    // Snap and visibility have no widget on this page. They are carried through so that a record
    // filled here keeps the state given to SetFields.
    settings.bSnapToGrid = m_bSnapToGrid;
    settings.bShowGrid = m_bShowGrid;
    settings.dGridResolution = m_dGridResolution;
    settings.nDrawingUnits = DrawingUnitAt(m_nDrawingUnits).code;
    settings.dLimitX = m_dLimitX;
    settings.dLimitY = m_dLimitY;
    settings.dGridScale = m_dGridScale;
}

QLineEdit* CGridPage::MakeEdit(unsigned id) {
    auto* edit = new QLineEdit(this);
    edit->setObjectName(ResourceName(id));
    // Room for ten digits plus 12 pixels, measured in the edit's own font.
    edit->setFixedWidth(edit->fontMetrics().horizontalAdvance(QStringLiteral("0000000000")) + 12);
    return edit;
}

QLabel* CGridPage::MakeUnitLabel(unsigned id) {
    auto* label = new QLabel(this);
    label->setObjectName(ResourceName(id));
    // Wider than any single abbreviation, so the column keeps its width when the unit changes.
    label->setMinimumWidth(label->fontMetrics().horizontalAdvance(QStringLiteral("in.mm")));
    return label;
}

// Creates the widgets that the other methods use; the pointers to them are null until this has
// run.
void CGridPage::OnInitDialog() {
    auto* units = new QGroupBox(QStringLiteral("Drawing Units"), this);
    auto* unitsLayout = new QVBoxLayout(units);
    m_pDrawingUnits = new QButtonGroup(this);
    for (size_t i = 0; i < kDrawingUnits.size(); ++i) {
        auto* radio = new QRadioButton(QString::fromLatin1(kDrawingUnits[i].text), units);
        radio->setObjectName(ResourceName(kDrawingUnits[i].id));
        // With the table index as button id, checkedId and button() convert directly to and from
        // m_nDrawingUnits.
        m_pDrawingUnits->addButton(radio, static_cast<int>(i));
        unitsLayout->addWidget(radio);
    }
    // idClicked comes from a user's click and not from setChecked, so LoadFields doesn't mark the
    // page modified.
    connect(m_pDrawingUnits, &QButtonGroup::idClicked, this, [this] {
        ShowDrawingUnits();
        SetModified();
    });

    m_pResolution = MakeEdit(IDC_GRID_RESOLUTION);
    m_pLimitX = MakeEdit(IDC_LIMIT_X);
    m_pLimitY = MakeEdit(IDC_LIMIT_Y);
    m_pScale = MakeEdit(IDC_GRID_SCALE);
    // Only the resolution marks the page modified; the other edits are read and applied all the same.
    connect(m_pResolution, &QLineEdit::textEdited, this, [this] { SetModified(); });

    // Each group holds rows of a label, an edit and the edit's unit.
    const auto group = [this](const QString& title) {
        auto* box = new QGroupBox(title, this);
        return std::pair{box, new QGridLayout(box)};
    };
    const auto row = [this](QGridLayout* grid, const QString& text, QLineEdit* edit, unsigned unitId) {
        // Read before anything is added, so each new row lands below the previous ones in its
        // group.
        const int r = grid->rowCount();
        auto* label = new QLabel(text, this);
        label->setBuddy(edit);
        grid->addWidget(label, r, 0);
        grid->addWidget(edit, r, 1);
        // No pointer to the unit label is kept; it is found again later by the object name made
        // from unitId.
        grid->addWidget(MakeUnitLabel(unitId), r, 2);
    };
    auto [resolution, resolutionGrid] = group(QStringLiteral("Grid Resolution"));
    row(resolutionGrid, QStringLiteral("One Grid Point Every"), m_pResolution, IDC_RESOLUTION_UNITS);
    auto [scale, scaleGrid] = group(QStringLiteral("Grid Scale"));
    row(scaleGrid, QStringLiteral("One Grid Space Equals"), m_pScale, IDC_SCALE_UNITS);
    auto [limits, limitsGrid] = group(QStringLiteral("Drawing Limits"));
    row(limitsGrid, QStringLiteral("Horizontal Limit"), m_pLimitX, IDC_LIMIT_X_UNITS);
    row(limitsGrid, QStringLiteral("Vertical Limit"), m_pLimitY, IDC_LIMIT_Y_UNITS);

    auto* layout = new QGridLayout(this);
    // The units box spans two rows on the left, beside resolution and scale; the limits run across
    // both columns below.
    layout->addWidget(units, 0, 0, 2, 1);
    layout->addWidget(resolution, 0, 1);
    layout->addWidget(scale, 1, 1);
    layout->addWidget(limits, 2, 0, 1, 2);
}

void CGridPage::LoadFields() {
    m_pResolution->setText(DataExchange::FormatDouble(m_dGridResolution));
    m_pLimitX->setText(DataExchange::FormatDouble(m_dLimitX));
    m_pLimitY->setText(DataExchange::FormatDouble(m_dLimitY));
    // button() returns null for an id without a radio button, so the index must be 0 to 2.
    // SetFields keeps it there through DrawingUnitIndex.
    m_pDrawingUnits->button(m_nDrawingUnits)->setChecked(true);
    m_pScale->setText(DataExchange::FormatDouble(m_dGridScale));
}

// Checks resolution, horizontal limit, vertical limit and scale in that order and stops at the
// first refusal. Fields accepted before it stay stored: with a resolution of 0.5 and a horizontal
// limit of 10, the 0.5 is taken and the limit is refused for being under 20.
std::optional<CPropertyPage::Refusal> CGridPage::SaveFields() {
    struct Field {
        QLineEdit* edit;
        double minimum;
        double maximum;
        double* value;
    };
    const auto check = [](const Field& f) -> std::optional<Refusal> {
        if (auto message = DataExchange::CheckDouble(f.edit->text(), f.minimum, f.maximum, *f.value))
            return Refusal{*message, f.edit};
        return std::nullopt;
    };
    for (const Field& f : {Field{m_pResolution, kMinResolution, kMaxResolution, &m_dGridResolution},
                           Field{m_pLimitX, kMinLimit, kMaxLimit, &m_dLimitX},
                           Field{m_pLimitY, kMinLimit, kMaxLimit, &m_dLimitY}}) {
        if (auto refusal = check(f))
            return refusal;
    }
    // Taken before the scale is checked, so a refused scale still leaves the new unit index in the
    // member.
    m_nDrawingUnits = m_pDrawingUnits->checkedId();
    return check(Field{m_pScale, kMinScale, kMaxScale, &m_dGridScale});
}

// Reads the checked button rather than m_nDrawingUnits, which changes only on saving, so the
// labels follow a click at once. The scale's label is left out because it has a different unit.
void CGridPage::ShowDrawingUnits() {
    const QString abbreviation =
        QString::fromLatin1(DrawingUnitAt(m_pDrawingUnits->checkedId()).abbreviation);
    for (unsigned id : {IDC_RESOLUTION_UNITS, IDC_LIMIT_Y_UNITS, IDC_LIMIT_X_UNITS})
        findChild<QLabel*>(ResourceName(id))->setText(abbreviation);
}

void CGridPage::OnSetActive() {
    CPropertyPage::OnSetActive();
    ShowDrawingUnits();
    // Set on each activation, because the length unit may have been changed on another page since
    // the last one.
    findChild<QLabel*>(ResourceName(IDC_SCALE_UNITS))->setText(LengthUnitAbbreviation(m_nSheetLengthUnit));
}

// Starts from a copy of the document's settings, so that whatever this page doesn't hold goes back
// as it was. The values taken back afterwards matter because GetFields would otherwise hand over
// the declined grid again.
void CGridPage::OnApply() {
    TrussSettings aids = m_doc.Model().Settings();
    GetFields(aids);
    m_doc.ApplyDrawingAids(aids);
    // When the user kept the old grid the page takes its values back; the edits still show what was typed.
    m_dGridResolution = aids.dGridResolution;
    m_dGridScale = aids.dGridScale;
    CPropertyPage::OnApply();
}
