/*
 * Lets the user describe a truss in fields and judges the whole description again after each
 * change. The handlers end in Refresh, which has ReadShape check the fields into a temporary shape
 * and then shows either the refusal or the preview, with OK enabled to match. Height and pitch are
 * two views of one value, and only the height goes into the shape. Units, drawing spaces and the
 * starting shape have to be set before the fields are loaded.
 */
#include "dialogs/TemplateDlg.h"

#include "dialogs/DataExchange.h"
#include "dialogs/TemplatePreview.h"
#include "document/CoreMessages.h"
#include "res/ResourceIds.h"
#include "res/StringTable.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// The limits apply to the number as typed, in whatever unit SetUnits named; nothing is converted.
constexpr double kLargestSize = 100000.0;
constexpr double kSmallestSize = 0.001;
constexpr double kLargestLoad = 1e10;
constexpr double kSteepestPitch = 80.0;

} // namespace

CTemplateDlg::CTemplateDlg(QWidget* parent)
    : CFieldDlg(IDD_TEMPLATE, StringTable::Load(IDS_TEMPLATE_CAPTION), parent) {
    m_pKind = new QComboBox(this);
    m_pKind->setObjectName(ResourceName(IDC_TEMPLATE_KIND));
    // Each item carries its kind as data, so the other methods look kinds up by value and do not
    // depend on the order of the list.
    for (const CTrussTemplate::KindInfo& k : CTrussTemplate::Kinds())
        m_pKind->addItem(QString::fromUtf8(k.title), static_cast<int>(k.kind));
    m_pSpan = MakeEdit(IDC_TEMPLATE_SPAN);
    m_pHeight = MakeEdit(IDC_TEMPLATE_HEIGHT);
    m_pPitch = MakeEdit(IDC_TEMPLATE_PITCH);
    m_pPanels = MakeEdit(IDC_TEMPLATE_PANELS);
    m_pLeft = MakeSupportCombo(IDC_TEMPLATE_LEFT);
    m_pRight = MakeSupportCombo(IDC_TEMPLATE_RIGHT);
    m_pLoaded = new QCheckBox(QStringLiteral("&Load on every panel joint"), this);
    m_pLoaded->setObjectName(ResourceName(IDC_TEMPLATE_LOADED));
    m_pLoad = MakeEdit(IDC_TEMPLATE_LOAD);
    m_pSpanUnit = MakeStatic(IDC_TEMPLATE_SPAN_UNIT);
    m_pHeightUnit = MakeStatic(IDC_TEMPLATE_HEIGHT_UNIT);
    m_pLoadUnit = MakeStatic(IDC_TEMPLATE_LOAD_UNIT);
    m_pMessage = MakeStatic(IDC_TEMPLATE_MESSAGE);
    m_pMessage->setWordWrap(true);
    m_pPreview = new CTemplatePreview(this);
    m_pPreview->setObjectName(ResourceName(IDC_TEMPLATE_PREVIEW));

    auto* grid = new QGridLayout;
    auto* kindLabel = new QLabel(QStringLiteral("&Truss"), this);
    kindLabel->setBuddy(m_pKind);
    grid->addWidget(kindLabel, 0, 0);
    grid->addWidget(m_pKind, 0, 1, 1, 2);
    AddRow(grid, 1, "&Span", m_pSpan, m_pSpanUnit);
    AddRow(grid, 2, "&Height", m_pHeight, m_pHeightUnit);
    AddRow(grid, 3, "P&itch", m_pPitch, new QLabel(QStringLiteral("degrees"), this));
    AddRow(grid, 4, "&Panels", m_pPanels);
    auto* supports = new QHBoxLayout;
    supports->addWidget(m_pLeft);
    supports->addWidget(m_pRight);
    auto* supportLabel = new QLabel(QStringLiteral("S&upports (left, right)"), this);
    supportLabel->setBuddy(m_pLeft);
    grid->addWidget(supportLabel, 5, 0);
    grid->addLayout(supports, 5, 1, 1, 2);
    grid->addWidget(m_pLoaded, 6, 0);
    grid->addWidget(m_pLoad, 6, 1);
    grid->addWidget(m_pLoadUnit, 6, 2);

    auto* top = new QHBoxLayout;
    top->addLayout(grid);
    top->addWidget(m_pPreview, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(m_pMessage);
    QDialogButtonBox* buttons = MakeButtons();
    // Picked out of the button box by object name, so that Refresh can switch it on and off.
    m_pOk = buttons->findChild<QPushButton*>(ResourceName(IDOK_BUTTON));
    layout->addWidget(buttons);

    // Connected last, because the handlers read nearly all the controls; a signal sent while the
    // combos were being filled would reach pointers not yet set.
    connect(m_pKind, &QComboBox::currentIndexChanged, this, &CTemplateDlg::OnKindChanged);
    // textEdited reports typing but not setText, so height and pitch can rewrite each other
    // without going round in a loop. The fields below use textChanged and so also refresh when
    // filled from code.
    connect(m_pHeight, &QLineEdit::textEdited, this, &CTemplateDlg::OnHeightEdited);
    connect(m_pPitch, &QLineEdit::textEdited, this, &CTemplateDlg::OnPitchEdited);
    for (QLineEdit* edit : {m_pSpan, m_pPanels, m_pLoad})
        connect(edit, &QLineEdit::textChanged, this, &CTemplateDlg::Refresh);
    for (QComboBox* combo : {m_pLeft, m_pRight})
        connect(combo, &QComboBox::currentIndexChanged, this, &CTemplateDlg::Refresh);
    connect(m_pLoaded, &QCheckBox::toggled, this, [this](bool on) {
        m_pLoad->setEnabled(on);
        Refresh();
    });
}

QComboBox* CTemplateDlg::MakeSupportCombo(unsigned id) {
    auto* combo = new QComboBox(this);
    combo->setObjectName(ResourceName(id));
    // LoadFields selects these by position, 0 for Pin and 1 for Roller, so the order of the two
    // items matters.
    combo->addItem(QStringLiteral("Pin"), static_cast<int>(CTrussTemplate::ESupport::Pin));
    combo->addItem(QStringLiteral("Roller"), static_cast<int>(CTrussTemplate::ESupport::Roller));
    return combo;
}

void CTemplateDlg::SetUnits(const QString& length, const QString& force) {
    m_strLength = length;
    m_strForce = force;
}

void CTemplateDlg::SetDrawingSpaces(int across, int up) {
    m_nSpacesAcross = across;
    m_nSpacesUp = up;
}

void CTemplateDlg::LoadFields() {
    m_pSpanUnit->setText(m_strLength);
    m_pHeightUnit->setText(m_strLength);
    m_pLoadUnit->setText(m_strForce);
    m_pKind->setCurrentIndex(m_pKind->findData(static_cast<int>(m_Shape.kind)));
    m_pSpan->setText(DataExchange::FormatDouble(m_Shape.span));
    m_pHeight->setText(DataExchange::FormatDouble(m_Shape.height));
    m_pPanels->setText(QString::number(m_Shape.panels));
    m_pLeft->setCurrentIndex(m_Shape.left == CTrussTemplate::ESupport::Pin ? 0 : 1);
    m_pRight->setCurrentIndex(m_Shape.right == CTrussTemplate::ESupport::Pin ? 0 : 1);
    m_pLoaded->setChecked(m_Shape.load.has_value());
    m_pLoad->setEnabled(m_Shape.load.has_value());
    // A shape without a load still puts 10 in the disabled edit, so ticking the box starts from a
    // usable number.
    m_pLoad->setText(DataExchange::FormatDouble(m_Shape.load.value_or(10.0)));
    // Called outright because setCurrentIndex sends no signal when the kind is already the current
    // one, and the enabled states would then not be set.
    OnKindChanged();
    OnHeightEdited();
}

bool CTemplateDlg::IsRoof() const {
    return CTrussTemplate::Info(static_cast<CTrussTemplate::EKind>(m_pKind->currentData().toInt())).roof;
}

void CTemplateDlg::OnKindChanged() {
    const CTrussTemplate::KindInfo& info =
        CTrussTemplate::Info(static_cast<CTrussTemplate::EKind>(m_pKind->currentData().toInt()));
    // ReadShape looks at this enabled state too: for a kind with fixed panels the field is neither
    // read nor checked.
    m_pPanels->setEnabled(!info.fixedPanels);
    m_pPitch->setEnabled(info.roof);
    // A cantilever hangs from its wall: both chords are pinned there.
    const bool ends = info.kind != CTrussTemplate::EKind::Cantilever;
    m_pLeft->setEnabled(ends);
    m_pRight->setEnabled(ends);
    // Fills the pitch when the new kind is a roof, clears it otherwise, and refreshes the dialog.
    OnHeightEdited();
}

// The pitch follows the height and the other way round; both are shown only for a roof.
void CTemplateDlg::OnHeightEdited() {
    double span = 0.0;
    double height = 0.0;
    // CheckDouble answers with a refusal, so the negation means the number was accepted. The pitch
    // needs both numbers and stays blank while either is unreadable or out of range.
    const bool known = !DataExchange::CheckDouble(m_pSpan->text(), kSmallestSize, kLargestSize, span) &&
                       !DataExchange::CheckDouble(m_pHeight->text(), kSmallestSize, kLargestSize, height);
    m_pPitch->setText(IsRoof() && known ? QString::number(CTrussTemplate::PitchForRise(span, height), 'f', 2)
                                        : QString());
    Refresh();
}

void CTemplateDlg::OnPitchEdited() {
    double span = 0.0;
    double pitch = 0.0;
    // With an unusable span, or a pitch below 1 or above 80 degrees, the height keeps its old
    // value and Refresh judges that one. Typing 35 passes through 3, so the height briefly matches
    // 3 degrees.
    if (!DataExchange::CheckDouble(m_pSpan->text(), kSmallestSize, kLargestSize, span) &&
        !DataExchange::CheckDouble(m_pPitch->text(), 1.0, kSteepestPitch, pitch))
        m_pHeight->setText(DataExchange::FormatDouble(CTrussTemplate::RiseForPitch(span, pitch)));
    Refresh();
}

// Stops at the first refusal and may leave the shape half filled, so callers pass a temporary and
// use it only when nothing is returned.
std::optional<CFieldDlg::Refusal> CTemplateDlg::ReadShape(CTrussTemplate::Shape& shape) const {
    shape.kind = static_cast<CTrussTemplate::EKind>(m_pKind->currentData().toInt());
    if (auto refusal = SaveNumber(m_pSpan, kSmallestSize, kLargestSize, shape.span))
        return refusal;
    if (auto refusal = SaveNumber(m_pHeight, kSmallestSize, kLargestSize, shape.height))
        return refusal;
    if (m_pPanels->isEnabled()) {
        if (auto message =
                DataExchange::CheckInteger(m_pPanels->text(), 1, CTrussTemplate::kMaxPanels, shape.panels))
            return Refusal{*message, m_pPanels};
    }
    shape.left = static_cast<CTrussTemplate::ESupport>(m_pLeft->currentData().toInt());
    shape.right = static_cast<CTrussTemplate::ESupport>(m_pRight->currentData().toInt());
    shape.load.reset();
    if (m_pLoaded->isChecked()) {
        double load = 0.0;
        // Unlike the sizes, a load may be zero or negative.
        if (auto refusal = SaveNumber(m_pLoad, -kLargestLoad, kLargestLoad, load))
            return refusal;
        shape.load = load;
    }
    // Comes after the single fields because it judges their combination; an empty string means
    // acceptance. The blame falls on the panels, or on the span when the panels field is disabled
    // and could not take the focus.
    if (const QString refusal = CTrussTemplate::Refusal(shape); !refusal.isEmpty())
        return Refusal{refusal, m_pPanels->isEnabled() ? m_pPanels : m_pSpan};
    // Reached only with a shape that has passed Refusal. No grid scale means the truss cannot fit
    // the drawing spaces, which is reported against the height.
    if (!CTrussTemplate::Make(shape).GridScaleFor(m_nSpacesAcross, m_nSpacesUp))
        return Refusal{CoreMessage(ECoreMessage::TemplateDoesNotFit), m_pHeight};
    return std::nullopt;
}

void CTemplateDlg::Refresh() {
    CTrussTemplate::Shape shape;
    const std::optional<Refusal> refusal = ReadShape(shape);
    m_pMessage->setText(refusal ? refusal->message : QString());
    // The truss is built only from an accepted shape; otherwise the preview is given none, so it
    // does not go on showing an earlier one.
    m_pPreview->SetTemplate(refusal ? std::nullopt
                                    : std::optional<CTrussTemplate>(CTrussTemplate::Make(shape)));
    if (m_pOk)
        m_pOk->setEnabled(!refusal);
}

// Reads the fields afresh into a local, so a refusal leaves m_Shape, and with it GetShape, at the
// last accepted shape.
std::optional<CFieldDlg::Refusal> CTemplateDlg::SaveFields() {
    CTrussTemplate::Shape shape;
    if (auto refusal = ReadShape(shape))
        return refusal;
    m_Shape = shape;
    return std::nullopt;
}
