/*
 * Flattens the solved forces and reactions into one list of named values that entries are looked
 * up in by exact name. ReactionItem and SplitReactionItem are the two directions of one naming
 * scheme and must change together.
 */
#include "analysis/AnswerKey.h"

#include "model/Joint.h"
#include "model/Member.h"
#include "model/Reaction.h"

#include <algorithm>
#include <cmath>

CAnswerKey::CAnswerKey(const OwnedList<CMember>& members, const OwnedList<CReaction>& reactions) {
    for (const auto& m : members)
        m_items.push_back({m->GetName(), m->GetForce(), false});
    for (const auto& r : reactions) {
        m_items.push_back({ReactionItem(r->GetJoint()->GetName(), false), r->GetRx(), true});
        m_items.push_back({ReactionItem(r->GetJoint()->GetName(), true), r->GetRy(), true});
    }
    // Taken over members and reactions alike: values -12, 8 and 10 give a scale of 12, and an
    // empty truss gives 0.
    for (const Item& i : m_items)
        m_dScale = std::max(m_dScale, std::abs(i.dValue));
}

// The pointer leads into m_items, so it must not outlive the key.
const CAnswerKey::Item* CAnswerKey::Find(const QString& name) const {
    const auto it =
        std::find_if(m_items.begin(), m_items.end(), [&name](const Item& i) { return i.name == name; });
    return it == m_items.end() ? nullptr : &*it;
}

QString CAnswerKey::ReactionItem(const QString& joint, bool vertical) {
    return joint + (vertical ? QStringLiteral(":ry") : QStringLiteral(":rx"));
}

std::optional<CAnswerKey::ReactionName> CAnswerKey::SplitReactionItem(const QString& item) {
    // Splitting at the last colon leaves earlier ones to the joint: "A:1:ry" is joint "A:1",
    // vertical.
    const qsizetype colon = item.lastIndexOf(QLatin1Char(':'));
    if (colon < 0)
        return std::nullopt;
    const QString component = item.mid(colon + 1).toLower();
    if (component != QLatin1String("rx") && component != QLatin1String("ry"))
        return std::nullopt;
    return ReactionName{item.left(colon), component == QLatin1String("ry")};
}
