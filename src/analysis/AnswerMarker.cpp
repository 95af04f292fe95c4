/*
 * Parses an entry's text as a force, gives it its sign and compares it with the true value, from
 * the strictest test to the loosest. The first test that passes decides the mark, so the order of
 * the tests is part of the rules.
 */
#include "analysis/AnswerMarker.h"

#include "analysis/ForceEntry.h"

#include <algorithm>
#include <cmath>

namespace {

// Fraction of the solution's scale below which a true value is measured as if it were that large.
constexpr double kZeroFraction = 1e-3;

// A stated sense overrides the typed sign: -5 marked Tension becomes 5, and 5 marked Compression
// becomes -5.
double Signed(const AnswerEntry& entry, double number) {
    switch (entry.sense) {
    case EAnswerSense::Tension:
        return std::abs(number);
    case EAnswerSense::Compression:
        return -std::abs(number);
    case EAnswerSense::None:
        break;
    }
    return number;
}

} // namespace

std::optional<double> CAnswerMarker::StatedValue(const AnswerEntry& entry, int32_t unitSystem) {
    const std::optional<CForceEntry> force = CForceEntry::Parse(entry.text);
    if (!force)
        return std::nullopt;
    return Signed(entry, force->In(unitSystem));
}

bool CAnswerMarker::Within(double value, double truth, double tolerance) const {
    // With a scale of 100 and a truth of 0 the measure is 0.1, so a tolerance of 0.02 accepts up
    // to 0.002. The bare relative test would accept nothing but exact zero.
    const double measure = std::max(std::abs(truth), kZeroFraction * m_dScale);
    return std::abs(value - truth) <= tolerance * measure;
}

EAnswerMark CAnswerMarker::Mark(const AnswerEntry& entry, double truth) const {
    const std::optional<CForceEntry> force = CForceEntry::Parse(entry.text);
    if (!force)
        return EAnswerMark::Wrong;
    const double stated = Signed(entry, force->In(m_nUnitSystem));
    if (Within(stated, truth, m_rules.dCorrect))
        return EAnswerMark::Correct;
    if (Within(stated, truth, m_rules.dClose))
        return EAnswerMark::Close;
    // Near zero any small number would be right in some unit or sense.
    if (std::abs(truth) <= kZeroFraction * m_dScale)
        return EAnswerMark::Wrong;
    if (Within(-stated, truth, m_rules.dClose))
        return EAnswerMark::WrongSense;
    // A unit written in the entry wins over the model's. Systems sharing that unit are skipped, as
    // they would read the same number again.
    const int32_t readIn = force->unitSystem.value_or(m_nUnitSystem);
    for (const int32_t other : CForceEntry::kForceSystems) {
        if (!CForceEntry::SameForceUnit(other, readIn) &&
            Within(Signed(entry, force->AsIf(other, m_nUnitSystem)), truth, m_rules.dClose))
            return EAnswerMark::WrongUnits;
    }
    return EAnswerMark::Wrong;
}
