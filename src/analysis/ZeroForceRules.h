#pragma once

#include "analysis/JointsWalk.h"

#include <vector>

class CStaticsTruss;

// The two rules by which a student finds zero-force members before writing an equation, applied over and
// over: a member found zero no longer counts at its joints, which may let a rule see the next one. Only
// joints without load or support qualify.
class CZeroForceRules {
public:
    // In the order found; each member once, under the first rule and joint that showed it.
    static std::vector<CZeroForceMember> Find(const CStaticsTruss& truss);
    // The two members at the joint are along one line (pointing away from each other or the same way).
    static bool InLine(const CStaticsTruss& truss, int joint, int member1, int member2);
};
