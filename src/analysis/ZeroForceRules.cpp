/*
 * Finds members without force by repeating two joint rules until a whole pass over the joints adds
 * nothing. Find passes each joint without load or support to ApplyAt, which looks only at the
 * members not yet flagged zero. The flags are shared by all joints, so a find at one joint can
 * count at the next within the same pass.
 */
#include "analysis/ZeroForceRules.h"

#include "analysis/StaticsTruss.h"

#include <cmath>

namespace {

constexpr double kInLine = 1e-9;

bool Unloaded(const CStaticsTruss::Joint& joint) {
    return joint.support == CStaticsTruss::ESupport::None && joint.fx == 0.0 && joint.fy == 0.0;
}

// The members at the joint that are not yet known to be zero.
std::vector<int> Remaining(const CStaticsTruss& truss, int joint, const std::vector<bool>& zero) {
    std::vector<int> left;
    for (int m : truss.MembersAt(joint)) {
        if (!zero[static_cast<size_t>(m)])
            left.push_back(m);
    }
    return left;
}

// What the rules say at one joint, appended to found; false when they say nothing new.
bool ApplyAt(const CStaticsTruss& truss, int joint, std::vector<bool>& zero,
             std::vector<CZeroForceMember>& found) {
    const std::vector<int> left = Remaining(truss, joint, zero);
    auto mark = [&](int member, CZeroForceMember::ERule rule, int other1, int other2) {
        zero[static_cast<size_t>(member)] = true;
        found.push_back({member, joint, rule, other1, other2});
    };
    // Two forces along different lines cannot cancel, so both must be zero. Each record names the
    // other member, with -1 for no second one.
    if (left.size() == 2 && !CZeroForceRules::InLine(truss, joint, left[0], left[1])) {
        mark(left[0], CZeroForceMember::ERule::TwoMembers, left[1], -1);
        mark(left[1], CZeroForceMember::ERule::TwoMembers, left[0], -1);
        return true;
    }
    if (left.size() != 3)
        return false;
    for (size_t third = 0; third < 3; ++third) {
        const int a = left[(third + 1) % 3];
        const int b = left[(third + 2) % 3];
        // The pair in line can balance each other, but nothing opposes the third across their
        // line. If all three are in line, nothing follows.
        if (CZeroForceRules::InLine(truss, joint, a, b) &&
            !CZeroForceRules::InLine(truss, joint, a, left[third])) {
            mark(left[third], CZeroForceMember::ERule::ThirdOfThree, std::min(a, b), std::max(a, b));
            return true;
        }
    }
    return false;
}

} // namespace

bool CZeroForceRules::InLine(const CStaticsTruss& truss, int joint, int member1, int member2) {
    double ax = 0.0, ay = 0.0, bx = 0.0, by = 0.0;
    truss.Direction(member1, joint, ax, ay);
    truss.Direction(member2, joint, bx, by);
    // The cross product vanishes for equal and opposite directions alike: (1, 0) with (-1, 0)
    // gives 0, with (0, 1) it gives 1.
    return std::fabs(ax * by - ay * bx) < kInLine;
}

std::vector<CZeroForceMember> CZeroForceRules::Find(const CStaticsTruss& truss) {
    std::vector<bool> zero(truss.Members().size(), false);
    std::vector<CZeroForceMember> found;
    const auto joints = static_cast<int>(truss.Joints().size());
    // Ends because each further pass needs a newly flagged member.
    for (bool changed = true; changed;) {
        changed = false;
        for (int j = 0; j < joints; ++j) {
            if (Unloaded(truss.JointAt(j)) && ApplyAt(truss, j, zero, found))
                changed = true;
        }
    }
    return found;
}
