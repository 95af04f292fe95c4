/*
 * Lets a student type hand-computed forces and marks them against a check of the whole document.
 * AddRows fills the table once, from the model and the answers stored in it. A press of Check
 * stores every row in the document first, then has the document checked, and ShowMarks spreads the
 * result over the table, the feedback text and the drawing. The result stays in m_pCheck, which
 * ShowHint reads together with the hint level, so hints follow the last completed check and not
 * what has been typed since. Editing a row clears only that row's mark.
 */
#include "dialogs/CheckAnswersDlg.h"

#include "analysis/AnswerCheck.h"
#include "analysis/AnswerKey.h"
#include "analysis/ForceEntry.h"
#include "document/AnswerSession.h"
#include "document/KestranaDoc.h"
#include "model/Joint.h"
#include "model/Member.h"
#include "model/NameOrder.h"
#include "res/ResourceIds.h"
#include "res/StringTable.h"
#include "views/KestranaView.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QHeaderView>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

// Each mark has its colour and its word; the word alone says it, for readers who do not tell the colours
// apart.
QColor MarkColor(EAnswerMark mark) {
    switch (mark) {
    case EAnswerMark::Correct:
        return {200, 230, 201};
    case EAnswerMark::Close:
        return {255, 245, 157};
    case EAnswerMark::WrongSense:
        return {255, 204, 128};
    case EAnswerMark::WrongUnits:
        return {179, 229, 252};
    case EAnswerMark::Wrong:
        return {239, 154, 154};
    // Falls through to white, so setting this mark also wipes the colour of an earlier one.
    case EAnswerMark::Unchecked:
        break;
    }
    return Qt::white;
}

// The position in this list is the combo box index that SenseIndex and SenseAt translate: 0 is no
// choice, 1 is T, 2 is C. A change of order here must be made in both functions too.
const QString kSenses[] = {QString(), QStringLiteral("T"), QStringLiteral("C")};

int SenseIndex(EAnswerSense sense) {
    return sense == EAnswerSense::Tension ? 1 : sense == EAnswerSense::Compression ? 2 : 0;
}

EAnswerSense SenseAt(int index) {
    return index == 1 ? EAnswerSense::Tension : index == 2 ? EAnswerSense::Compression : EAnswerSense::None;
}

QPushButton* MakeButton(unsigned id, const QString& text, QWidget* parent) {
    auto* button = new QPushButton(text, parent);
    button->setObjectName(ResourceName(id));
    // QDialog makes its push buttons auto-default, and Enter would then press one of them; with
    // this off, Enter typed while filling in the table starts neither a check nor a hint.
    button->setAutoDefault(false);
    return button;
}

} // namespace

CCheckAnswersDlg::CCheckAnswersDlg(CKestranaDoc& doc, CKestranaView* view, QWidget* parent)
    : QDialog(parent), m_doc(doc), m_pView(view) {
    setObjectName(ResourceName(IDD_CHECK_ANSWERS));
    setWindowTitle(QStringLiteral("Check My Answers"));
    auto* intro = new QLabel(
        QStringLiteral("Type the forces you worked out by hand, in %1 or with a unit after the number "
                       "(\"12.5 kN\"). Pick T or C for a member; give a reaction component its sign.")
            .arg(doc.GetForceUnitString()),
        this);
    intro->setWordWrap(true);
    m_pTable = new QTableWidget(0, 4, this);
    m_pTable->setObjectName(ResourceName(IDC_ANSWER_TABLE));
    m_pTable->setHorizontalHeaderLabels({QStringLiteral("Member or reaction"), QStringLiteral("Your value"),
                                         QStringLiteral("T or C"), QStringLiteral("Mark")});
    m_pTable->verticalHeader()->hide();
    m_pTable->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    m_pFeedback = new QLabel(this);
    m_pFeedback->setObjectName(ResourceName(IDC_ANSWER_FEEDBACK));
    m_pFeedback->setWordWrap(true);
    m_pHintText = new QLabel(this);
    m_pHintText->setObjectName(ResourceName(IDC_ANSWER_HINT_TEXT));
    m_pHintText->setWordWrap(true);

    auto* buttons = new QDialogButtonBox(this);
    QPushButton* check = MakeButton(IDC_ANSWER_CHECK, QStringLiteral("&Check"), this);
    m_pHint = MakeButton(IDC_ANSWER_HINT, QStringLiteral("&Hint"), this);
    // There is nothing to hint at before the first check; Check decides when the button comes
    // alive.
    m_pHint->setEnabled(false);
    QPushButton* close = MakeButton(IDCANCEL_BUTTON, QStringLiteral("Close"), this);
    buttons->addButton(check, QDialogButtonBox::ActionRole);
    buttons->addButton(m_pHint, QDialogButtonBox::ActionRole);
    buttons->addButton(close, QDialogButtonBox::RejectRole);
    connect(check, &QPushButton::clicked, this, &CCheckAnswersDlg::Check);
    connect(m_pHint, &QPushButton::clicked, this, &CCheckAnswersDlg::ShowHint);
    connect(close, &QPushButton::clicked, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(intro);
    layout->addWidget(m_pTable, 1);
    layout->addWidget(m_pFeedback);
    layout->addWidget(m_pHintText);
    layout->addWidget(buttons);
    AddRows();
    // Connected after AddRows, because each setItem there emits cellChanged too. The column test
    // also keeps ClearMark from calling itself: it changes the MARK cell, which raises this same
    // signal.
    connect(m_pTable, &QTableWidget::cellChanged, this, [this](int row, int column) {
        if (column == VALUE)
            ClearMark(row);
    });
    resize(560, 520);
}

// Defined here, where CAnswerCheck is a complete type; the header only declares it, and unique_ptr
// needs the full type to delete it.
CCheckAnswersDlg::~CCheckAnswersDlg() = default;

// Members by name, then both components of every support's reaction; what was entered before comes back.
void CCheckAnswersDlg::AddRows() {
    std::vector<const CMember*> members;
    for (const auto& m : m_doc.Model().Members())
        members.push_back(m.get());
    StableSortByName(members);
    std::vector<const CJoint*> supported;
    for (const auto& j : m_doc.Model().Joints()) {
        if (j->GetHinge() != nullptr || j->GetRoller() != nullptr)
            supported.push_back(j.get());
    }
    StableSortByName(supported);
    QStringList items;
    for (const CMember* m : members)
        items << m->GetName();
    // Taken before the reactions are appended, so it is the row where they begin. With 3 members
    // and 2 supports there are 3 + 2 * 2 = 7 rows: 0 to 2 are members, 3 to 6 reactions.
    const qsizetype memberCount = items.size();
    for (const CJoint* j : supported)
        items << CAnswerKey::ReactionItem(j->GetName(), false)
              << CAnswerKey::ReactionItem(j->GetName(), true);
    m_pTable->setRowCount(static_cast<int>(items.size()));
    for (int row = 0; row < items.size(); ++row) {
        // The item text is the key to the stored answers, and Entries writes the same text back,
        // so a row finds its entry whatever its position in the table.
        const AnswerEntry* stored = m_doc.Model().Answers().Find(items[row]);
        auto* item = new QTableWidgetItem(items[row]);
        // Without the editable flag the name can't be overwritten; it has to stay intact as the
        // key of the row.
        item->setFlags(Qt::ItemIsEnabled);
        m_pTable->setItem(row, ITEM, item);
        m_pTable->setItem(row, VALUE, new QTableWidgetItem(stored != nullptr ? stored->text : QString()));
        auto* mark = new QTableWidgetItem;
        mark->setFlags(Qt::ItemIsEnabled);
        m_pTable->setItem(row, MARK, mark);
        // A reaction carries its direction in its sign, so its sense cell is a disabled item
        // without a combo box. Entries recognises such a row by the missing widget.
        if (row >= memberCount) {
            auto* none = new QTableWidgetItem;
            none->setFlags(Qt::NoItemFlags);
            m_pTable->setItem(row, SENSE, none);
            continue;
        }
        auto* sense = new QComboBox(m_pTable);
        for (const QString& s : kSenses)
            sense->addItem(s);
        sense->setCurrentIndex(stored != nullptr ? SenseIndex(stored->sense) : 0);
        // Connected after the stored choice is set, so restoring it does not count as an edit. The
        // row number can be captured because no row is inserted, removed or sorted once the table
        // is filled.
        connect(sense, &QComboBox::currentIndexChanged, this, [this, row] { ClearMark(row); });
        m_pTable->setCellWidget(row, SENSE, sense);
    }
}

// Returns one entry per row in table order, blank rows included, with the blanks around each value
// trimmed. A reaction row keeps the default sense of AnswerEntry.
std::vector<AnswerEntry> CCheckAnswersDlg::Entries() const {
    std::vector<AnswerEntry> entries;
    for (int row = 0; row < m_pTable->rowCount(); ++row) {
        AnswerEntry e;
        e.item = m_pTable->item(row, ITEM)->text();
        e.text = m_pTable->item(row, VALUE)->text().trimmed();
        if (const auto* sense = qobject_cast<QComboBox*>(m_pTable->cellWidget(row, SENSE)))
            e.sense = SenseAt(sense->currentIndex());
        entries.push_back(e);
    }
    return entries;
}

// A blank value passes, so a student may check a few answers and leave the rest open.
int CCheckAnswersDlg::UnreadableRow() const {
    for (int row = 0; row < m_pTable->rowCount(); ++row) {
        const QString text = m_pTable->item(row, VALUE)->text().trimmed();
        if (!text.isEmpty() && !CForceEntry::Parse(text))
            return row;
    }
    return -1;
}

void CCheckAnswersDlg::Check() {
    // Tested before anything is stored: one unreadable value leaves the document's answers and the
    // previous marks as they were.
    if (const int row = UnreadableRow(); row >= 0) {
        QMessageBox::warning(this, StringTable::TemplateField(0),
                             QStringLiteral("The value of %1 is not a force: type a number, perhaps followed "
                                            "by lb, kip, N or kN.")
                                 .arg(m_pTable->item(row, ITEM)->text()));
        m_pTable->setCurrentCell(row, VALUE);
        // Opens the cell for editing, so the student can correct the value straight away.
        m_pTable->editItem(m_pTable->item(row, VALUE));
        return;
    }
    // Must come before the check, which gets only the document and not the table.
    m_doc.Model().Answers().SetEntries(Entries());
    std::optional<CAnswerCheck> check = CAnswerSession::Check(m_doc, QDateTime::currentDateTimeUtc());
    if (!check)
        return;
    m_pCheck = std::make_unique<CAnswerCheck>(std::move(*check));
    // A new result starts the hints over, from the least revealing one; the old hint text goes
    // with it.
    m_nHintLevel = 0;
    m_pHintText->clear();
    m_pHint->setEnabled(m_pCheck->GetHint().has_value());
    ShowMarks();
}

// Needs m_pCheck to be set and to stem from the entries now in the document, as it is when Check
// calls this.
void CCheckAnswersDlg::ShowMarks() {
    const QString unit = m_doc.GetForceUnitString();
    const std::vector<AnswerEntry>& entries = m_doc.Model().Answers().Entries();
    // Setting the text and background of a mark emits cellChanged for every row; the blocker
    // silences the table until the function returns.
    const QSignalBlocker quiet(m_pTable);
    for (int row = 0; row < m_pTable->rowCount(); ++row) {
        QTableWidgetItem* mark = m_pTable->item(row, MARK);
        const QString item = m_pTable->item(row, ITEM)->text();
        // Rows are matched by item text, not by number. Marks run parallel to the stored entries:
        // an item found at entries[4] takes Marks()[4]. An item without an entry shows as
        // unchecked.
        const auto at = std::find_if(entries.begin(), entries.end(),
                                     [&item](const AnswerEntry& e) { return e.item == item; });
        const EAnswerMark m = at == entries.end()
                                  ? EAnswerMark::Unchecked
                                  : m_pCheck->Marks()[static_cast<size_t>(at - entries.begin())];
        mark->setText(m == EAnswerMark::Unchecked ? QString() : CAnswerSession::MarkWord(m));
        mark->setBackground(MarkColor(m));
    }
    const QStringList lines = CAnswerSession::ImbalanceLines(*m_pCheck, unit);
    m_pFeedback->setText(lines.isEmpty() ? QStringLiteral("No joint is out of balance with your numbers.")
                                         : lines.join(QLatin1Char('\n')));
    // The dialog also works without a view; then the imbalances appear in the feedback text alone.
    if (m_pView == nullptr)
        return;
    std::vector<CAnswerFlags::Flag> flags;
    for (const JointImbalance& off : m_pCheck->Imbalances())
        flags.push_back({off.joint, CAnswerSession::ImbalanceLines(off, unit, false)});
    m_pView->AnswerFlags().Set(std::move(flags));
    // The flags are drawn by the view, so it has to repaint once they have been replaced.
    m_pView->InvalidateAll();
}

// Takes back the mark of a row whose value or sense has changed, since it judged the earlier
// answer. The feedback, the flags in the drawing and the hints stay until the next check.
void CCheckAnswersDlg::ClearMark(int row) {
    QTableWidgetItem* mark = m_pTable->item(row, MARK);
    if (mark == nullptr)
        return;
    mark->setText(QString());
    mark->setBackground(MarkColor(EAnswerMark::Unchecked));
}

void CCheckAnswersDlg::ShowHint() {
    if (!m_pCheck)
        return;
    const AnswerRules& rules = m_doc.Model().Answers().Rules();
    // The level climbs 1, 2, 3 with each press and stops there; the button is disabled as soon as
    // 3 is shown.
    m_nHintLevel = std::min(m_nHintLevel + 1, 3);
    m_pHintText->setText(
        CAnswerSession::HintText(*m_pCheck, m_nHintLevel, rules, m_doc.GetForceUnitString()));
    m_doc.Model().Answers().CountHint();
    // The number of hints taken is kept in the document's answers, so asking for one changes the
    // document even if no answer did.
    m_doc.SetModifiedFlag();
    m_pHint->setEnabled(m_nHintLevel < 3);
}
