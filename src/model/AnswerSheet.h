#pragma once

#include "model/ExtensionSection.h"

#include <QDateTime>
#include <QString>
#include <cstdint>
#include <vector>

// How an entered value compares with the solution. The stored codes are the file's.
enum class EAnswerMark : uint8_t {
    Unchecked = 0,
    Correct = 1,
    Close = 2,
    WrongSense = 3,
    WrongUnits = 4,
    Wrong = 5
};

// Tension or compression as the student typed it; None for a reaction component, whose sign says it.
enum class EAnswerSense : uint8_t { None = 0, Tension = 'T', Compression = 'C' };

// One value the student worked out by hand: a member force ("A-B") or a reaction component ("A:rx",
// "A:ry"), as typed, with a unit after the number or in the model's force unit.
struct AnswerEntry {
    QString item;
    QString text;
    EAnswerSense sense = EAnswerSense::None;
    EAnswerMark mark = EAnswerMark::Unchecked;
    // The checks that marked this entry.
    int32_t attempts = 0;

    bool operator==(const AnswerEntry&) const = default;
};

// What the instructor sets: the relative tolerances of Correct and Close, and whether the last hint may give
// the value away.
struct AnswerRules {
    double dCorrect = 0.01;
    double dClose = 0.05;
    bool bValueHints = true;

    bool operator==(const AnswerRules&) const = default;
};

// The student's hand results kept with the model: the entries with their last marks, the rules, the time of
// every check and how many hints were shown. It is the section "ANSW" of the file's extension block.
class CAnswerSheet : public IExtensionSection {
public:
    QByteArray Tag() const override { return "ANSW"; }
    bool HasData() const override;
    void Store(CArchive& ar) const override;
    void Load(CArchive& ar) override;
    void Clear() override;

    const std::vector<AnswerEntry>& Entries() const { return m_entries; }
    // Entries with an empty text are left out; the marks of entries whose item and typed value stay are kept.
    void SetEntries(std::vector<AnswerEntry> entries);
    const AnswerEntry* Find(const QString& item) const;

    const AnswerRules& Rules() const { return m_rules; }
    void SetRules(const AnswerRules& rules) { m_rules = rules; }

    // A check at the time given: every entry takes its mark (in entry order) and counts an attempt.
    void RecordCheck(const std::vector<EAnswerMark>& marks, const QDateTime& time);
    const std::vector<QDateTime>& Checks() const { return m_checks; }

    int32_t HintsShown() const { return m_nHintsShown; }
    void CountHint() { ++m_nHintsShown; }

private:
    std::vector<AnswerEntry> m_entries;
    AnswerRules m_rules;
    std::vector<QDateTime> m_checks;
    int32_t m_nHintsShown = 0;
};
