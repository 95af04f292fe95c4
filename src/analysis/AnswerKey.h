#pragma once

#include <QString>
#include <memory>
#include <optional>
#include <vector>

class CMember;
class CReaction;

// What a student may enter and the solution's value of each: every member's force (positive in tension)
// by the member's name, then the two components of every reaction by "joint:rx" and "joint:ry", in the
// model's force unit.
class CAnswerKey {
public:
    template <class T> using OwnedList = std::vector<std::unique_ptr<T>>;
    struct Item {
        QString name;
        double dValue = 0.0;
        bool bReaction = false;
    };

    CAnswerKey(const OwnedList<CMember>& members, const OwnedList<CReaction>& reactions);

    const std::vector<Item>& Items() const { return m_items; }
    const Item* Find(const QString& name) const;
    // The largest magnitude of the solution, the measure of what counts as zero.
    double Scale() const { return m_dScale; }

    static QString ReactionItem(const QString& joint, bool vertical);
    // The joint and direction of "joint:rx" or "joint:ry"; empty for a member's name.
    struct ReactionName {
        QString joint;
        bool bVertical = false;
    };
    static std::optional<ReactionName> SplitReactionItem(const QString& item);

private:
    std::vector<Item> m_items;
    double m_dScale = 0.0;
};
