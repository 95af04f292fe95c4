#pragma once

#include "analysis/HandEquation.h"

#include <vector>

// The few simultaneous equations a hand method solves at once (two at a joint, three for the reactions or a
// section), by elimination with partial pivoting.
class CHandSystem {
public:
    // Solves as many equations as unknowns and adds the values to values; false, and values untouched, when
    // the unknowns cannot all be found from them (members in line, reactions through one point).
    static bool Solve(const std::vector<CHandEquation>& equations, const std::vector<CHandUnknown>& unknowns,
                      CHandEquation::Values& values);
    // The same test without solving.
    static bool IsSolvable(const std::vector<CHandEquation>& equations,
                           const std::vector<CHandUnknown>& unknowns);
};
