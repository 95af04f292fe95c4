#pragma once

#include "model/AnswerSheet.h"

#include <cstdint>
#include <optional>

// Marks one entered value against the solution's: Correct within the rules' first tolerance with the right
// sense, Close within the second, Wrong sense when the magnitude is right and tension and compression are
// swapped, Wrong units when the number is right in another force unit than the one it was read in, else
// Wrong. Tolerances are relative to the solution's value; a value near zero (below a thousandth of the
// largest in the solution) is measured against that thousandth instead, so that a zero-force member can be
// marked.
class CAnswerMarker {
public:
    CAnswerMarker(const AnswerRules& rules, double scale, int32_t unitSystem)
        : m_rules(rules), m_dScale(scale), m_nUnitSystem(unitSystem) {}

    // Wrong for an entry whose text is not a force.
    EAnswerMark Mark(const AnswerEntry& entry, double truth) const;

    // The value the student stated, in the model's force unit and positive in tension: with T or C the
    // number's magnitude in that sense, without either the number's own sign. Empty when the text is not a
    // force.
    static std::optional<double> StatedValue(const AnswerEntry& entry, int32_t unitSystem);

private:
    bool Within(double value, double truth, double tolerance) const;

    AnswerRules m_rules;
    double m_dScale;
    int32_t m_nUnitSystem;
};
