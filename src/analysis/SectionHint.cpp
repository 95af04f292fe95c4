/*
 * Tries each set of three members of unknown force as a section, until one is found whose forces
 * follow from the equilibrium of one side. SideOf takes the three members out and returns the
 * joints of one side, or nothing when the set does not part the truss. Frees then checks that
 * side's reactions and equations, and Find asks it again for the opposite side. Uncut members of
 * unknown force do no harm, since they act inside a part.
 */
#include "analysis/SectionHint.h"

#include "analysis/HandSystem.h"
#include "analysis/StaticsTruss.h"

#include <algorithm>
#include <numeric>

namespace {

int Root(std::vector<int>& parent, int j) {
    while (parent[static_cast<size_t>(j)] != j)
        j = parent[static_cast<size_t>(j)] = parent[static_cast<size_t>(parent[static_cast<size_t>(j)])];
    return j;
}

// The joints on the side of the cut that holds the first end of cut[0], when the truss without the cut
// members falls apart there and every cut member crosses between the sides; empty otherwise.
std::vector<bool> SideOf(const CStaticsTruss& truss, const std::vector<int>& cut) {
    const size_t n = truss.Joints().size();
    std::vector<int> parent(n);
    std::iota(parent.begin(), parent.end(), 0);
    for (size_t m = 0; m < truss.Members().size(); ++m) {
        if (std::find(cut.begin(), cut.end(), static_cast<int>(m)) != cut.end())
            continue;
        const CStaticsTruss::Member& member = truss.MemberAt(static_cast<int>(m));
        // Which root ends up on top does not matter, because roots are only compared for equality.
        parent[static_cast<size_t>(Root(parent, member.joint1))] = Root(parent, member.joint2);
    }
    const int side = Root(parent, truss.MemberAt(cut[0]).joint1);
    std::vector<bool> inside(n);
    for (size_t j = 0; j < n; ++j)
        inside[j] = Root(parent, static_cast<int>(j)) == side;
    // If the truss still hangs together around the cut, both ends of a member share a root, and
    // the set is rejected here.
    for (int m : cut) {
        if (inside[static_cast<size_t>(truss.MemberAt(m).joint1)] ==
            inside[static_cast<size_t>(truss.MemberAt(m).joint2)])
            return {};
    }
    return inside;
}

// The part's three equations give the three cut forces, and the part has no other unknown force.
bool Frees(const CStaticsTruss& truss, const std::vector<int>& cut, const std::vector<bool>& inside,
           const CHandEquation::Values& known) {
    CHandEquation sumX(CHandEquation::EKind::ForceX);
    CHandEquation sumY(CHandEquation::EKind::ForceY);
    CHandEquation moment(CHandEquation::EKind::Moment, -1);
    for (size_t j = 0; j < inside.size(); ++j) {
        if (!inside[j])
            continue;
        // A single unknown reaction would be a fourth unknown in three equations.
        for (const CHandUnknown& r : CHandUnknown::ReactionsAt(truss, static_cast<int>(j))) {
            if (known.count(r) == 0)
                return false;
        }
    }
    std::vector<CHandUnknown> unknowns;
    for (int m : cut) {
        const CStaticsTruss::Member& member = truss.MemberAt(m);
        const int end = inside[static_cast<size_t>(member.joint1)] ? member.joint1 : member.joint2;
        double ex = 0.0, ey = 0.0;
        truss.Direction(m, end, ex, ey);
        const CStaticsTruss::Joint& at = truss.JointAt(end);
        const CHandUnknown force = CHandUnknown::OfMember(m);
        unknowns.push_back(force);
        sumX.AddForce(force, ex, {});
        sumY.AddForce(force, ey, {});
        // The moment is taken about the origin: a unit force along (1, 0) at (3, 2) gives 3 * 0 -
        // 2 * 1 = -2. Another point would only add multiples of the two force sums. Loads are not
        // entered, since the coefficients alone decide whether the three forces are determined.
        moment.AddForce(force, at.x * ey - at.y * ex, {});
    }
    return CHandSystem::IsSolvable({sumX, sumY, moment}, unknowns);
}

} // namespace

std::vector<int> CSectionHint::Find(const CStaticsTruss& truss, const CHandEquation::Values& known) {
    std::vector<int> open;
    for (size_t m = 0; m < truss.Members().size(); ++m) {
        if (known.count(CHandUnknown::OfMember(static_cast<int>(m))) == 0)
            open.push_back(static_cast<int>(m));
    }
    // The number of sets grows with the cube of the count: 60 open members already make 34220.
    if (open.size() < 3 || open.size() > kLargestSearch)
        return {};
    for (size_t a = 0; a < open.size(); ++a) {
        for (size_t b = a + 1; b < open.size(); ++b) {
            for (size_t c = b + 1; c < open.size(); ++c) {
                const std::vector<int> cut{open[a], open[b], open[c]};
                std::vector<bool> inside = SideOf(truss, cut);
                if (inside.empty())
                    continue;
                if (Frees(truss, cut, inside, known))
                    return cut;
                // The other side may qualify where this one carries an unknown reaction.
                inside.flip();
                if (Frees(truss, cut, inside, known))
                    return cut;
            }
        }
    }
    return {};
}
