/*
 * Compares a submitted truss with the key and returns the first difference, or nothing when they
 * match. Joints are paired by name and members by the joints they connect, so list order and the
 * members' own names do not matter. Lengths and loads are converted to inches and pounds, as the
 * two trusses may use different unit systems, and the tolerances scale with the key. Joints are
 * settled before members, because a pair of names identifies a member only once the joints behind
 * them agree.
 */
#include "analysis/ProblemMatch.h"

#include "model/FixedSupport.h"
#include "model/Force.h"
#include "model/Joint.h"
#include "model/Member.h"
#include "model/RollerSupport.h"
#include "model/Units.h"

#include <QSet>
#include <algorithm>
#include <cmath>
#include <unordered_map>

namespace {

using Change = CProblemMatch::Change;
using EChange = CProblemMatch::EChange;

// The map borrows its pointers, so it must not outlive the list. Of joints sharing a name, the
// first is kept.
std::unordered_map<QString, const CJoint*> ByName(const CProblemMatch::OwnedList<CJoint>& joints) {
    std::unordered_map<QString, const CJoint*> map;
    for (const auto& j : joints)
        map.emplace(j->GetName(), j.get());
    return map;
}

// A member as the unordered pair of its joints' names.
QString PairOf(const CMember& m) {
    QString a = m.GetJoint1()->GetName(), b = m.GetJoint2()->GetName();
    if (b < a)
        std::swap(a, b);
    // The separator keeps different pairs apart: without it, A with BC and AB with C would both
    // read ABC.
    return a + QLatin1Char('\n') + b;
}

// 0 none, 1 hinge, 2 roller (a hinge wins where a damaged file gave a joint both).
int SupportKind(const CJoint& j) {
    return j.GetHinge() != nullptr ? 1 : j.GetRoller() != nullptr ? 2 : 0;
}

double AngleDifference(double a, double b) {
    // Folds the difference into half a turn either way, so 0.1 and 2π - 0.1 are 0.2 apart.
    const double d = std::remainder(a - b, 2.0 * M_PI);
    return std::abs(d);
}

struct Scales {
    double dSize = 0.0;
    double dLoad = 0.0;
};

Scales ScalesOf(const CProblemMatch::Truss& t) {
    const double inches = Units::LengthToInches(t.unitSystem);
    const double pounds = Units::ForceToPounds(t.unitSystem);
    double minX = 0, maxX = 0, minY = 0, maxY = 0;
    // The first joint sets all four limits; starting them from 0 would count the distance to the
    // origin as part of the size.
    bool first = true;
    Scales s;
    for (const auto& j : t.joints) {
        const double x = j->GetX() * inches, y = j->GetY() * inches;
        minX = first ? x : std::min(minX, x);
        maxX = first ? x : std::max(maxX, x);
        minY = first ? y : std::min(minY, y);
        maxY = first ? y : std::max(maxY, y);
        first = false;
        if (const CForce* f = j->GetForce())
            s.dLoad = std::max(s.dLoad, std::hypot(f->GetFx(), f->GetFy()) * pounds);
    }
    s.dSize = std::max(maxX - minX, maxY - minY);
    return s;
}

std::optional<Change> CompareJoint(const CJoint& k, int32_t keySystem, const CJoint& s, int32_t subSystem,
                                   const Scales& scales) {
    const double ki = Units::LengthToInches(keySystem), si = Units::LengthToInches(subSystem);
    const double kp = Units::ForceToPounds(keySystem), sp = Units::ForceToPounds(subSystem);
    const double place = CProblemMatch::kRelativeTolerance * scales.dSize;
    if (std::hypot(k.GetX() * ki - s.GetX() * si, k.GetY() * ki - s.GetY() * si) > place)
        return Change{EChange::JointMoved, k.GetName()};
    // Roller angles matter only when both joints have a roller.
    if (SupportKind(k) != SupportKind(s) ||
        (k.GetRoller() != nullptr && s.GetRoller() != nullptr &&
         AngleDifference(k.GetRoller()->GetAngle(), s.GetRoller()->GetAngle()) >
             CProblemMatch::kAngleTolerance))
        return Change{EChange::SupportChanged, k.GetName()};
    const CForce* kf = k.GetForce();
    const CForce* sf = s.GetForce();
    auto fx = [](const CForce* f, double p) { return f != nullptr ? f->GetFx() * p : 0.0; };
    auto fy = [](const CForce* f, double p) { return f != nullptr ? f->GetFy() * p : 0.0; };
    // A force present on one side only is a change, even a zero one. Comparing the vectors catches
    // a turned load of the same size.
    if ((kf == nullptr) != (sf == nullptr) || std::hypot(fx(kf, kp) - fx(sf, sp), fy(kf, kp) - fy(sf, sp)) >
                                                  CProblemMatch::kRelativeTolerance * scales.dLoad)
        return Change{EChange::LoadChanged, k.GetName()};
    return std::nullopt;
}

} // namespace

std::optional<Change> CProblemMatch::Compare(const Truss& key, const Truss& submitted) {
    // With equal counts and unique names, finding every key joint below also proves that the
    // submission has no extra one.
    if (key.joints.size() != submitted.joints.size())
        return Change{EChange::JointCount, {}};
    const auto joints = ByName(submitted.joints);
    const Scales scales = ScalesOf(key);
    for (const auto& k : key.joints) {
        const auto it = joints.find(k->GetName());
        if (it == joints.end())
            return Change{EChange::JointMissing, k->GetName()};
        if (auto change = CompareJoint(*k, key.unitSystem, *it->second, submitted.unitSystem, scales))
            return change;
    }
    if (key.members.size() != submitted.members.size())
        return Change{EChange::MemberCount, {}};
    QSet<QString> pairs;
    for (const auto& m : submitted.members)
        pairs.insert(PairOf(*m));
    for (const auto& m : key.members) {
        if (!pairs.contains(PairOf(*m)))
            return Change{EChange::MemberMissing, m->GetName()};
    }
    return std::nullopt;
}
