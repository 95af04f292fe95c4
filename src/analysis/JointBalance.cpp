/*
 * Checks stated forces joint by joint and reports the joints where they do not balance. Find first
 * adds each member's force to the sums of its two joints, then goes through the joint list to add
 * the reaction and the load and to compare the sums with the tolerance. The sums are keyed by
 * joint pointer, and a missing value excludes only the joints it acts on. The result follows the
 * joint list's order.
 */
#include "analysis/JointBalance.h"

#include "analysis/AnswerKey.h"
#include "model/Force.h"
#include "model/Joint.h"
#include "model/Member.h"

#include <cmath>
#include <optional>

namespace {

// A direction component below this is taken as none: a roller on level ground carries no horizontal force.
constexpr double kNoComponent = 1e-9;

struct JointSums {
    double dX = 0.0;
    double dY = 0.0;
    double dMagnitudes = 0.0;
    bool bAllGiven = true;
    // Stays false at a joint with no member force or reaction added, which Find then passes over.
    bool bAnyGiven = false;

    void Add(double x, double y) {
        dX += x;
        dY += y;
        dMagnitudes += std::hypot(x, y);
        bAnyGiven = true;
    }
};

std::optional<double> Lookup(const CJointBalance::StatedValues& stated, const QString& item) {
    const auto it = stated.find(item);
    return it == stated.end() ? std::nullopt : std::optional<double>(it->second);
}

// The reaction as stated, or empty when the student did not give enough of it.
std::optional<std::pair<double, double>> StatedReaction(const CJoint& joint,
                                                        const CJointBalance::StatedValues& stated) {
    const std::optional<double> rx = Lookup(stated, CAnswerKey::ReactionItem(joint.GetName(), false));
    const std::optional<double> ry = Lookup(stated, CAnswerKey::ReactionItem(joint.GetName(), true));
    if (rx && ry)
        return std::pair{*rx, *ry};
    int16_t kind = 0;
    double a = 0.0, b = 0.0;
    // A hinge stops here: its two components are independent, so one cannot be derived from the
    // other.
    if (joint.GetRoller() == nullptr || !joint.GetSupport(kind, a, b))
        return std::nullopt;
    // A roller pushes along its direction (a, b) only.
    if (ry && std::abs(b) > kNoComponent)
        return std::pair{*ry / b * a, *ry};
    // The ratio of the direction's components gives the missing one: for a direction of (0.6, 0.8)
    // and a stated x of 6, y = 6 / 0.6 · 0.8 = 8.
    if (rx && std::abs(a) > kNoComponent)
        return std::pair{*rx, *rx / a * b};
    return std::nullopt;
}

} // namespace

std::vector<JointImbalance> CJointBalance::Find(const OwnedList<CJoint>& joints,
                                                const OwnedList<CMember>& members, const StatedValues& stated,
                                                double tolerance) {
    std::unordered_map<const CJoint*, JointSums> sums;
    for (const auto& m : members) {
        const CJoint* a = m->GetJoint1();
        const CJoint* b = m->GetJoint2();
        const std::optional<double> force = Lookup(stated, m->GetName());
        const double dx = b->GetX() - a->GetX();
        const double dy = b->GetY() - a->GetY();
        const double length = std::hypot(dx, dy);
        // A member of zero length has no direction to resolve its force along, so it is treated
        // like one with no stated force.
        if (!force || length == 0.0) {
            sums[a].bAllGiven = false;
            sums[b].bAllGiven = false;
            continue;
        }
        // A member in tension pulls each of its joints towards the other.
        sums[a].Add(*force * dx / length, *force * dy / length);
        sums[b].Add(-*force * dx / length, -*force * dy / length);
    }
    std::vector<JointImbalance> off;
    for (const auto& j : joints) {
        // A joint without members gets a fresh entry here, with zero sums.
        JointSums& s = sums[j.get()];
        if (j->GetHinge() != nullptr || j->GetRoller() != nullptr) {
            if (const auto reaction = StatedReaction(*j, stated))
                s.Add(reaction->first, reaction->second);
            else
                s.bAllGiven = false;
        }
        if (!s.bAllGiven || !s.bAnyGiven)
            continue;
        // The load joins after the test above, so a load alone does not get a joint judged, but
        // its magnitude does widen the allowance.
        if (const CForce* load = j->GetForce())
            s.Add(load->GetFx(), load->GetFy());
        // Forces of 3, 4 and 5 with a tolerance of 0.01 allow a sum of up to 0.12 in x and in y.
        const double allowed = tolerance * s.dMagnitudes;
        JointImbalance i{j->GetName(), s.dX, s.dY, std::abs(s.dX) > allowed, std::abs(s.dY) > allowed};
        if (i.bOffX || i.bOffY)
            off.push_back(i);
    }
    return off;
}
