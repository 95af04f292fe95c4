#pragma once

#include "analysis/HandEquation.h"

#include <vector>

class CStaticsTruss;

// The reactions from the equilibrium of the whole truss: ΣM about a support, ΣFx and ΣFy, which give them
// when the supports offer exactly three components that do not meet in one point or run parallel.
class CGlobalReactions {
public:
    // The joint the moments are taken about: the first hinge, else the first supported joint; -1 for none.
    static int MomentPoint(const CStaticsTruss& truss);
    // The three equations and the reaction components, whether or not they can be solved.
    static std::vector<CHandEquation> Equations(const CStaticsTruss& truss,
                                                std::vector<CHandUnknown>& unknowns);
    // Adds the reactions to values; false when the supports do not determine them.
    static bool Solve(const CStaticsTruss& truss, std::vector<CHandEquation>& equations,
                      std::vector<CHandUnknown>& unknowns, CHandEquation::Values& values);
};
