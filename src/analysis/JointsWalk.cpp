/*
 * Answers questions about a walk from the data it holds: which step found a force, and what
 * reaction the components found at a joint add up to.
 */
#include "analysis/JointsWalk.h"

#include "analysis/StaticsTruss.h"

int CJointsWalk::StepOf(const CHandUnknown& force) const {
    for (size_t s = 0; s < steps.size(); ++s) {
        if (steps[s].results.count(force) != 0)
            return static_cast<int>(s);
    }
    return -1;
}

bool CJointsWalk::ReactionAt(const CStaticsTruss& truss, int joint, double& rx, double& ry) const {
    const std::vector<CHandUnknown> components = CHandUnknown::ReactionsAt(truss, joint);
    if (components.empty())
        return false;
    rx = 0.0;
    ry = 0.0;
    for (const CHandUnknown& c : components) {
        const auto value = values.find(c);
        // One missing component fails the whole reaction, leaving rx and ry as partial sums.
        if (value == values.end())
            return false;
        double ux = 0.0;
        double uy = 0.0;
        c.ReactionDirection(truss, ux, uy);
        rx += ux * value->second;
        ry += uy * value->second;
    }
    return true;
}
