/*
 * Keeps a student's typed answers with their marks and the times of the checks, and moves them to
 * and from an archive. Store and Load are separate lists of fields that must agree in order and
 * width. Marks arrive by position through RecordCheck, while SetEntries carries them over by item
 * when the answers are edited.
 */
#include "model/AnswerSheet.h"

#include "model/ArchiveFields.h"
#include "platform/Archive.h"

#include <algorithm>

namespace {

// An entry is at least two empty texts, its sense, its mark and its attempts.
constexpr qsizetype kMinimumEntryBytes = 1 + 1 + 1 + 1 + 4;
constexpr qsizetype kMinimumCheckBytes = 1;

[[noreturn]] void Invalid(const QString& why) {
    throw CArchiveException(CArchiveException::badData, why);
}

EAnswerSense SenseOf(uint8_t code) {
    const auto sense = static_cast<EAnswerSense>(code);
    // The codes are not contiguous (0, 'C' and 'T'), so each is compared; the cast itself accepts
    // any byte.
    if (sense != EAnswerSense::None && sense != EAnswerSense::Tension && sense != EAnswerSense::Compression)
        Invalid(QStringLiteral("an answer has the unknown sense %1").arg(code));
    return sense;
}

EAnswerMark MarkOf(uint8_t code) {
    // Marks run from 0 to 5 without a gap, so one upper bound is enough as long as Wrong stays the
    // highest.
    if (code > static_cast<uint8_t>(EAnswerMark::Wrong))
        Invalid(QStringLiteral("an answer has the unknown mark %1").arg(code));
    return static_cast<EAnswerMark>(code);
}

// Times are kept as UTC text to the second, which reads the same on every system.
QString TimeText(const QDateTime& t) {
    return t.toUTC().toString(Qt::ISODate);
}

QDateTime TimeOf(const QString& text) {
    QDateTime t = QDateTime::fromString(text, Qt::ISODate);
    if (!t.isValid())
        Invalid(QStringLiteral("a check has the time \"%1\"").arg(text));
    return t;
}

} // namespace

bool CAnswerSheet::HasData() const {
    return !m_entries.empty() || !m_checks.empty() || m_nHintsShown != 0 || m_rules != AnswerRules();
}

void CAnswerSheet::Store(CArchive& ar) const {
    AnswerRules rules = m_rules;
    ar << rules.dCorrect << rules.dClose << static_cast<int32_t>(rules.bValueHints ? 1 : 0);
    ar.WriteCount(static_cast<uint32_t>(m_entries.size()));
    for (const AnswerEntry& e : m_entries)
        ar << e.item << e.text << static_cast<uint8_t>(e.sense) << static_cast<uint8_t>(e.mark) << e.attempts;
    ar.WriteCount(static_cast<uint32_t>(m_checks.size()));
    for (const QDateTime& t : m_checks)
        ar << TimeText(t);
    ar << m_nHintsShown;
}

void CAnswerSheet::Load(CArchive& ar) {
    Clear();
    AnswerRules rules;
    SerializeField(ar, rules.dCorrect);
    SerializeField(ar, rules.dClose);
    SerializeFlag(ar, rules.bValueHints);
    // Written as a negated condition so that a NaN tolerance, which fails these comparisons, is
    // refused too.
    if (!(rules.dCorrect >= 0.0 && rules.dCorrect <= rules.dClose))
        Invalid(QStringLiteral("its answer tolerances %1 and %2 are not in order")
                    .arg(rules.dCorrect)
                    .arg(rules.dClose));
    std::vector<AnswerEntry> entries(ar.ReadCount(kMinimumEntryBytes));
    for (AnswerEntry& e : entries) {
        uint8_t sense = 0, mark = 0;
        ar >> e.item >> e.text >> sense >> mark >> e.attempts;
        e.sense = SenseOf(sense);
        e.mark = MarkOf(mark);
        if (e.attempts < 0)
            Invalid(QStringLiteral("an answer has %1 attempts").arg(e.attempts));
    }
    std::vector<QDateTime> checks(ar.ReadCount(kMinimumCheckBytes));
    for (QDateTime& t : checks) {
        QString text;
        ar >> text;
        t = TimeOf(text);
    }
    int32_t hints = 0;
    ar >> hints;
    // The members are set only after the whole section has been read, so an exception on the way
    // leaves the sheet cleared rather than half filled.
    m_rules = rules;
    m_entries = std::move(entries);
    m_checks = std::move(checks);
    m_nHintsShown = std::max(hints, 0);
}

void CAnswerSheet::Clear() {
    m_entries.clear();
    m_rules = AnswerRules();
    m_checks.clear();
    m_nHintsShown = 0;
}

void CAnswerSheet::SetEntries(std::vector<AnswerEntry> entries) {
    std::erase_if(entries, [](const AnswerEntry& e) { return e.text.trimmed().isEmpty(); });
    for (AnswerEntry& e : entries) {
        // Find still searches the old entries here, so m_entries must be replaced last. Attempts
        // follow the item even when its text changes: "120" marked Wrong after 2 attempts and
        // retyped as "125" becomes Unchecked, still with 2 attempts.
        const AnswerEntry* old = Find(e.item);
        const bool same = old != nullptr && old->text == e.text && old->sense == e.sense;
        e.mark = same ? old->mark : EAnswerMark::Unchecked;
        e.attempts = old != nullptr ? old->attempts : 0;
    }
    m_entries = std::move(entries);
}

// Returns the first match when items repeat. The pointer leads into m_entries, so it must not be
// used after SetEntries, Load or Clear.
const AnswerEntry* CAnswerSheet::Find(const QString& item) const {
    const auto it = std::find_if(m_entries.begin(), m_entries.end(),
                                 [&item](const AnswerEntry& e) { return e.item == item; });
    return it == m_entries.end() ? nullptr : &*it;
}

void CAnswerSheet::RecordCheck(const std::vector<EAnswerMark>& marks, const QDateTime& time) {
    // The shorter list sets the end: with 3 entries and 2 marks, the third entry keeps its old
    // mark and attempts.
    for (std::size_t i = 0; i < m_entries.size() && i < marks.size(); ++i) {
        m_entries[i].mark = marks[i];
        ++m_entries[i].attempts;
    }
    m_checks.push_back(time);
}
