#include "analysis/FreeBody.h"

#include "analysis/JointsWalk.h"
#include "analysis/StaticsTruss.h"

#include <cmath>

CFreeBody CFreeBody::AtJoint(const CStaticsTruss& truss, const CJointsWalk& walk, int step) {
    CFreeBody body;
    const CJointStep& s = walk.steps[static_cast<size_t>(step)];
    const CStaticsTruss::Joint& joint = truss.JointAt(s.joint);
    body.m_ptCentre = joint.pos;
    // What was known when the joint's turn came: everything but its own results.
    auto knownBefore = [&](const CHandUnknown& force) -> std::optional<double> {
        if (s.results.count(force) != 0)
            return std::nullopt;
        const auto found = walk.values.find(force);
        if (found == walk.values.end())
            return std::nullopt;
        const int at = walk.StepOf(force);
        return at < 0 || at < step ? std::optional<double>(found->second) : std::nullopt;
    };
    for (int m : truss.MembersAt(s.joint)) {
        double ex = 0.0, ey = 0.0;
        truss.Direction(m, s.joint, ex, ey);
        const CHandUnknown force = CHandUnknown::OfMember(m);
        const std::optional<double> value = knownBefore(force);
        const bool push = value && *value < 0.0;
        body.m_Arrows.push_back({Arrow::EKind::Member, force, joint.pos, push ? -ex : ex, push ? -ey : ey,
                                 push, value ? std::optional<double>(std::fabs(*value)) : std::nullopt});
    }
    for (const CHandUnknown& r : CHandUnknown::ReactionsAt(truss, s.joint)) {
        double ux = 0.0, uy = 0.0;
        r.ReactionDirection(truss, ux, uy);
        const std::optional<double> value = knownBefore(r);
        const bool reversed = value && *value < 0.0;
        body.m_Arrows.push_back({Arrow::EKind::Reaction, r, joint.pos, reversed ? -ux : ux,
                                 reversed ? -uy : uy, false,
                                 value ? std::optional<double>(std::fabs(*value)) : std::nullopt});
    }
    const double load = std::hypot(joint.fx, joint.fy);
    if (load > 0.0) {
        body.m_Arrows.push_back({Arrow::EKind::Load,
                                 CHandUnknown::OfReaction(s.joint, CHandUnknown::EComponent::None), joint.pos,
                                 joint.fx / load, joint.fy / load, false, load});
    }
    return body;
}
