/*
 * Marks a set of entries against the solution in one pass of the constructor, after which the
 * results can only be read. The key is built first because the marker needs its scale and each
 * entry needs its true value. Marks and stated values are gathered in the same loop, and the
 * stated values go to the joint balance. The hint comes last, since FindHint reads the key, the
 * marks and the imbalances.
 */
#include "analysis/AnswerCheck.h"

#include "analysis/AnswerMarker.h"
#include "model/Joint.h"
#include "model/Member.h"

#include <algorithm>

namespace {

// Close counts as off, so a hint can still lead to it. Unchecked does not: there is no true value
// to point at.
bool IsOff(EAnswerMark mark) {
    return mark != EAnswerMark::Correct && mark != EAnswerMark::Unchecked;
}

// The joints an item acts on: a member's two ends, a reaction's joint.
QStringList JointsOf(const QString& item, const CJointBalance::OwnedList<CMember>& members) {
    if (const auto reaction = CAnswerKey::SplitReactionItem(item))
        return {reaction->joint};
    for (const auto& m : members) {
        if (m->GetName() == item)
            return {m->GetJoint1()->GetName(), m->GetJoint2()->GetName()};
    }
    return {};
}

} // namespace

CAnswerCheck::CAnswerCheck(const CJointBalance::OwnedList<CJoint>& joints,
                           const CJointBalance::OwnedList<CMember>& members,
                           const CJointBalance::OwnedList<CReaction>& reactions, int32_t unitSystem,
                           const CAnswerSheet& sheet)
    : m_key(members, reactions) {
    const CAnswerMarker marker(sheet.Rules(), m_key.Scale(), unitSystem);
    CJointBalance::StatedValues stated;
    for (const AnswerEntry& e : sheet.Entries()) {
        const CAnswerKey::Item* truth = m_key.Find(e.item);
        // One mark is pushed per entry, found in the key or not, so that m_marks[i] belongs to
        // entries[i] in FindHint.
        m_marks.push_back(truth != nullptr ? marker.Mark(e, truth->dValue) : EAnswerMark::Unchecked);
        if (const std::optional<double> value = CAnswerMarker::StatedValue(e, unitSystem))
            stated.emplace(e.item, *value);
    }
    m_imbalances = CJointBalance::Find(joints, members, stated, sheet.Rules().dCorrect);
    m_hint = FindHint(members, sheet);
}

// The first entry that is off at the first flagged joint, else the first entry that is off at all.
std::optional<CAnswerCheck::Hint> CAnswerCheck::FindHint(const CJointBalance::OwnedList<CMember>& members,
                                                         const CAnswerSheet& sheet) const {
    const std::vector<AnswerEntry>& entries = sheet.Entries();
    // An empty joint name matches any entry that is off, which gives the fallback search below.
    auto firstOffAt = [&](const QString& joint) -> std::optional<std::size_t> {
        for (std::size_t i = 0; i < entries.size(); ++i) {
            if (IsOff(m_marks[i]) && (joint.isEmpty() || JointsOf(entries[i].item, members).contains(joint)))
                return i;
        }
        return std::nullopt;
    };
    for (const JointImbalance& off : m_imbalances) {
        if (const auto i = firstOffAt(off.joint)) {
            // Never null here: an entry is off only if the constructor found its item in this same
            // key.
            const CAnswerKey::Item* truth = m_key.Find(entries[*i].item);
            return Hint{off.joint, entries[*i].item, truth->dValue, truth->bReaction};
        }
    }
    const auto i = firstOffAt(QString());
    if (!i)
        return std::nullopt;
    const CAnswerKey::Item* truth = m_key.Find(entries[*i].item);
    // For a member this is its first joint; value(0) gives an empty name when JointsOf found none.
    return Hint{JointsOf(entries[*i].item, members).value(0), entries[*i].item, truth->dValue,
                truth->bReaction};
}
