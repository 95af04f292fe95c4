#pragma once

#include "analysis/HandEquation.h"

#include <vector>

class CStaticsTruss;

// Where the method of joints is stuck, a section that frees it: three members of unknown force whose cut
// parts the truss so that one part carries no other unknown force, and whose lines neither meet in one
// point nor run parallel, so that the part's three equations give all three.
class CSectionHint {
public:
    // The first such section in the member list's order; empty when there is none or the search would be
    // too long (more than kLargestSearch members of unknown force).
    static std::vector<int> Find(const CStaticsTruss& truss, const CHandEquation::Values& known);

private:
    static constexpr size_t kLargestSearch = 60;
};
