#pragma once

#include "analysis/JointsWalk.h"

#include <vector>

class CStaticsTruss;

// The method of joints as a course teaches it, worked on any truss: refuse a truss it cannot solve (no
// members, a mechanism, statically indeterminate), find the zero-force members by inspection, take the
// reactions from the whole truss where the supports allow, then solve one joint at a time, each when at
// most two of its forces are unknown and its two equations can give them, and keep the equations of the
// joints left over as checks. Every force is then held against the stiffness solution.
class CMethodOfJoints {
public:
    // picks[i], where it names a joint that may come at turn i, is taken then; at every other turn the
    // textbook's choice is: a support joint to begin with, then a neighbour of the joint solved last (or of
    // the one before it, and so on), the first by name.
    static CJointsWalk Walk(const CStaticsTruss& truss, const std::vector<int>& picks = {});
    // The forces at a joint not yet known.
    static std::vector<CHandUnknown> UnknownsAt(const CStaticsTruss& truss, int joint,
                                                const CHandEquation::Values& known);
    // ΣFx = 0 and ΣFy = 0 at the joint, with the forces in known as known terms.
    static std::vector<CHandEquation> EquationsAt(const CStaticsTruss& truss, int joint,
                                                  const CHandEquation::Values& known);
    // The stiffness solution and the method agree on a force when they differ by no more than this share of
    // the largest force of the truss: the solution's rounding spreads over all its forces alike, and a
    // force near zero has no scale of its own.
    static constexpr double kAgreement = 1e-9;
};
