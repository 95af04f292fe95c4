#pragma once

#include "analysis/AnswerKey.h"
#include "analysis/JointBalance.h"
#include "model/AnswerSheet.h"

#include <QString>
#include <cstdint>
#include <optional>
#include <vector>

class CReaction;

// Everything a Check tells the student about their entries against a solved truss: a mark per entry, the
// joints whose equilibrium fails with their numbers, and what the hints point at. It reads the model's
// lists and the sheet and changes neither.
class CAnswerCheck {
public:
    CAnswerCheck(const CJointBalance::OwnedList<CJoint>& joints,
                 const CJointBalance::OwnedList<CMember>& members,
                 const CJointBalance::OwnedList<CReaction>& reactions, int32_t unitSystem,
                 const CAnswerSheet& sheet);

    // One per entry of the sheet, in its order; Unchecked for an entry that names nothing in the truss.
    const std::vector<EAnswerMark>& Marks() const { return m_marks; }
    const std::vector<JointImbalance>& Imbalances() const { return m_imbalances; }

    // Where the hints lead: a joint to look at, then the entry there that is not correct, then that entry's
    // value in the solution. Empty when every entry is correct.
    struct Hint {
        QString joint;
        QString item;
        double dValue = 0.0;
        bool bReaction = false;
    };
    const std::optional<Hint>& GetHint() const { return m_hint; }

private:
    std::optional<Hint> FindHint(const CJointBalance::OwnedList<CMember>& members,
                                 const CAnswerSheet& sheet) const;

    CAnswerKey m_key;
    std::vector<EAnswerMark> m_marks;
    std::vector<JointImbalance> m_imbalances;
    std::optional<Hint> m_hint;
};
