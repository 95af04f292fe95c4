/*
 * Works a truss joint by joint around one growing map of found forces. Walk refuses what the
 * method cannot solve, seeds the map with the zero-force members and any reactions the whole truss
 * gives, then repeats: gather the candidates, choose one, solve it, add its results. Forces are
 * added and not taken out, so the unknowns at a joint can only shrink, and solving one joint can
 * make its neighbours candidates. Joints not visited by the end become checks, and the comparison
 * with the stiffness solution comes last because it needs every force.
 */
#include "analysis/MethodOfJoints.h"

#include "analysis/GlobalReactions.h"
#include "analysis/HandSystem.h"
#include "analysis/SectionHint.h"
#include "analysis/StaticsTruss.h"
#include "analysis/ZeroForceRules.h"
#include "model/NameOrder.h"

#include <algorithm>
#include <cmath>

namespace {

using Values = CHandEquation::Values;

// The refusals that come before any working; none for a truss the method can walk.
std::optional<CWalkBlock> Refusal(const CStaticsTruss& truss) {
    if (truss.Members().empty())
        return CWalkBlock{CWalkBlock::EReason::NoMembers, {}, {}, {}};
    // Tested before the indeterminate case, so a truss with Excess above 0 whose stiffness
    // solution is invalid is still reported as a mechanism.
    if (truss.Excess() < 0 || (truss.HasSolution() && !truss.IsSolutionValid()))
        return CWalkBlock{CWalkBlock::EReason::Mechanism, truss.MovingJoints(), {}, {}};
    if (truss.Excess() > 0)
        return CWalkBlock{CWalkBlock::EReason::Indeterminate, {}, {}, {}};
    return std::nullopt;
}

// Can come next: one or two unknown forces that the joint's equations give.
bool IsCandidate(const CStaticsTruss& truss, int joint, const Values& known) {
    const std::vector<CHandUnknown> unknowns = CMethodOfJoints::UnknownsAt(truss, joint, known);
    if (unknowns.empty() || unknowns.size() > 2)
        return false;
    if (unknowns.size() == 1)
        return true;
    // The count alone is not enough: two unknowns along the same line leave the two equations
    // unable to tell them apart.
    return CHandSystem::IsSolvable(CMethodOfJoints::EquationsAt(truss, joint, known), unknowns);
}

bool Adjacent(const CStaticsTruss& truss, int a, int b) {
    const std::vector<int>& members = truss.MembersAt(a);
    return std::any_of(members.begin(), members.end(), [&](int m) { return truss.OtherEnd(m, a) == b; });
}

// The list must not be empty, since the result of min_element is dereferenced.
int FirstByName(const CStaticsTruss& truss, const std::vector<int>& joints) {
    return *std::min_element(joints.begin(), joints.end(), [&](int a, int b) {
        return CompareElementNames(truss.JointAt(a).name, truss.JointAt(b).name) < 0;
    });
}

int TextbookChoice(const CStaticsTruss& truss, const std::vector<int>& candidates,
                   const std::vector<CJointStep>& steps) {
    std::vector<int> preferred;
    // Supports are preferred at the first turn only. If no candidate has one, the loop below has
    // no steps to go back through, and the choice is among all candidates.
    if (steps.empty()) {
        for (int j : candidates) {
            if (truss.JointAt(j).support != CStaticsTruss::ESupport::None)
                preferred.push_back(j);
        }
    }
    // Goes back from the latest step and stops at the first with a candidate beside it. After
    // steps at A, B and C, with no candidate next to C, those next to B are preferred.
    for (auto step = steps.rbegin(); step != steps.rend() && preferred.empty(); ++step) {
        for (int j : candidates) {
            if (Adjacent(truss, step->joint, j))
                preferred.push_back(j);
        }
    }
    return FirstByName(truss, preferred.empty() ? candidates : preferred);
}

// Takes a joint with one or two unknowns. The unknowns and equations are gathered before values
// changes, because both depend on what was known before this turn.
CJointStep SolveJoint(const CStaticsTruss& truss, int joint, Values& values) {
    CJointStep step;
    step.joint = joint;
    step.unknowns = CMethodOfJoints::UnknownsAt(truss, joint, values);
    step.equations = CMethodOfJoints::EquationsAt(truss, joint, values);
    Values found;
    if (step.unknowns.size() == 2) {
        CHandSystem::Solve(step.equations, step.unknowns, found);
    } else {
        const CHandUnknown& u = step.unknowns.front();
        // The larger coefficient cannot be the zero one and magnifies rounding less. A member
        // along (0.6, 0.8) is found from ΣFy and checked by ΣFx; a tie goes to ΣFx.
        const bool fromY =
            std::fabs(step.equations[1].CoefficientOf(u)) > std::fabs(step.equations[0].CoefficientOf(u));
        CHandSystem::Solve({step.equations[fromY ? 1 : 0]}, step.unknowns, found);
        step.checkEquation = fromY ? 0 : 1;
        // The new force alone is enough here, as the forces known earlier went into the equation
        // as known terms.
        step.checkResidual = step.equations[static_cast<size_t>(step.checkEquation)].Residual(found);
    }
    step.results = found;
    values.insert(found.begin(), found.end());
    return step;
}

// Every unknown force of the truss: its members, and the reactions unless the whole truss gave them.
size_t UnknownCount(const CStaticsTruss& truss) {
    size_t n = truss.Members().size();
    // Each reaction component counts, even one already found, because Walk compares this total
    // with the size of values, which holds them too.
    for (int j = 0; j < static_cast<int>(truss.Joints().size()); ++j)
        n += CHandUnknown::ReactionsAt(truss, j).size();
    return n;
}

CWalkBlock Stuck(const CStaticsTruss& truss, const std::vector<bool>& visited, const Values& values) {
    CWalkBlock block{CWalkBlock::EReason::NoOrder, {}, {}, CSectionHint::Find(truss, values)};
    for (int j = 0; j < static_cast<int>(truss.Joints().size()); ++j) {
        const size_t open = CMethodOfJoints::UnknownsAt(truss, j, values).size();
        if (!visited[static_cast<size_t>(j)] && open > 0) {
            // The two lists are filled together, so one index in both speaks of the same joint.
            block.joints.push_back(j);
            block.unknownCounts.push_back(static_cast<int>(open));
        }
    }
    return block;
}

bool Agree(double hand, double stiffness, double largest) {
    // With a largest force of 2000 the two may differ by 2e-6. If every force is zero the
    // tolerance is zero too, and only equal values pass.
    return std::fabs(hand - stiffness) <= CMethodOfJoints::kAgreement * largest;
}

void Compare(const CStaticsTruss& truss, CJointsWalk& walk) {
    // Only a complete walk has a value for every member, which the calls to at() below rely on.
    if (!truss.HasSolution() || !walk.IsComplete())
        return;
    walk.compared = true;
    double largest = 0.0;
    for (const auto& [force, value] : walk.values)
        largest = std::max(largest, std::fabs(value));
    for (int m = 0; m < static_cast<int>(truss.Members().size()); ++m) {
        const CHandUnknown force = CHandUnknown::OfMember(m);
        const double hand = walk.values.at(force);
        if (!Agree(hand, truss.MemberAt(m).force, largest))
            walk.mismatches.push_back({force, hand, truss.MemberAt(m).force});
    }
    for (const CStaticsTruss::Reaction& r : truss.SolvedReactions()) {
        double rx = 0.0, ry = 0.0;
        if (!walk.ReactionAt(truss, r.joint, rx, ry))
            continue;
        for (const CHandUnknown& c : CHandUnknown::ReactionsAt(truss, r.joint)) {
            double ux = 0.0, uy = 0.0;
            c.ReactionDirection(truss, ux, uy);
            // Projects the solution's reaction on the component's direction to get a number like
            // the hand value: (300, 400) along (0.6, 0.8) gives 180 + 320 = 500.
            const double stiffness = ux * r.rx + uy * r.ry;
            if (!Agree(walk.values.at(c), stiffness, largest))
                walk.mismatches.push_back({c, walk.values.at(c), stiffness});
        }
    }
}

} // namespace

// A force entered with the value zero counts as known, so zero-force members drop out here.
std::vector<CHandUnknown> CMethodOfJoints::UnknownsAt(const CStaticsTruss& truss, int joint,
                                                      const Values& known) {
    std::vector<CHandUnknown> unknowns;
    for (int m : truss.MembersAt(joint)) {
        if (known.count(CHandUnknown::OfMember(m)) == 0)
            unknowns.push_back(CHandUnknown::OfMember(m));
    }
    for (const CHandUnknown& r : CHandUnknown::ReactionsAt(truss, joint)) {
        if (known.count(r) == 0)
            unknowns.push_back(r);
    }
    return unknowns;
}

std::vector<CHandEquation> CMethodOfJoints::EquationsAt(const CStaticsTruss& truss, int joint,
                                                        const Values& known) {
    CHandEquation sumX(CHandEquation::EKind::ForceX);
    CHandEquation sumY(CHandEquation::EKind::ForceY);
    for (int m : truss.MembersAt(joint)) {
        double ex = 0.0, ey = 0.0;
        // The direction runs from the joint along the member, so a positive force pulls on the
        // joint, which is tension.
        truss.Direction(m, joint, ex, ey);
        sumX.AddForce(CHandUnknown::OfMember(m), ex, known);
        sumY.AddForce(CHandUnknown::OfMember(m), ey, known);
    }
    for (const CHandUnknown& r : CHandUnknown::ReactionsAt(truss, joint)) {
        double ux = 0.0, uy = 0.0;
        r.ReactionDirection(truss, ux, uy);
        sumX.AddForce(r, ux, known);
        sumY.AddForce(r, uy, known);
    }
    const CStaticsTruss::Joint& j = truss.JointAt(joint);
    sumX.AddLoad(joint, 1.0, j.fx);
    sumY.AddLoad(joint, 1.0, j.fy);
    // Callers rely on this order: index 0 is ΣFx and index 1 is ΣFy.
    return {sumX, sumY};
}

CJointsWalk CMethodOfJoints::Walk(const CStaticsTruss& truss, const std::vector<int>& picks) {
    CJointsWalk walk;
    walk.blocked = Refusal(truss);
    if (walk.blocked)
        return walk;
    walk.zeroForce = CZeroForceRules::Find(truss);
    // Entered before the first joint is chosen, so that each lowers the count of unknowns at both
    // its ends.
    for (const CZeroForceMember& z : walk.zeroForce)
        walk.values[CHandUnknown::OfMember(z.member)] = 0.0;
    walk.reactionsFirst =
        CGlobalReactions::Solve(truss, walk.reactionEquations, walk.reactionUnknowns, walk.values);
    // The walk goes on without them: reaction components not in values are then unknowns of their
    // own joints, found along with the members there.
    if (!walk.reactionsFirst) {
        walk.reactionEquations.clear();
        walk.reactionUnknowns.clear();
    }
    const auto joints = static_cast<int>(truss.Joints().size());
    std::vector<bool> visited(static_cast<size_t>(joints), false);
    const size_t unknowns = UnknownCount(truss);
    // Each turn either returns or marks one more joint visited, so there are at most as many turns
    // as joints.
    while (walk.values.size() < unknowns) {
        std::vector<int> candidates;
        for (int j = 0; j < joints; ++j) {
            if (!visited[static_cast<size_t>(j)] && IsCandidate(truss, j, walk.values))
                candidates.push_back(j);
        }
        if (candidates.empty()) {
            walk.blocked = Stuck(truss, visited, walk.values);
            return walk;
        }
        const size_t turn = walk.steps.size();
        int joint = TextbookChoice(truss, candidates, walk.steps);
        // A pick counts only at the turn with its own index and only if it is a candidate then.
        // One that does not fit is passed over, and later picks still apply at their turns.
        if (turn < picks.size() &&
            std::find(candidates.begin(), candidates.end(), picks[turn]) != candidates.end())
            joint = picks[turn];
        visited[static_cast<size_t>(joint)] = true;
        walk.steps.push_back(SolveJoint(truss, joint, walk.values));
        walk.steps.back().candidates = candidates;
    }
    // A triangle on a hinge and a roller has 3 + 3 = 6 forces. With the reactions found first and
    // no zero-force members, one joint gives two members, the next gives the third, and the last
    // is left as a check.
    for (int j = 0; j < joints; ++j) {
        if (visited[static_cast<size_t>(j)])
            continue;
        CJointCheck check;
        check.joint = j;
        check.equations = EquationsAt(truss, j, walk.values);
        check.residualX = check.equations[0].Residual(walk.values);
        check.residualY = check.equations[1].Residual(walk.values);
        walk.checks.push_back(check);
    }
    Compare(truss, walk);
    return walk;
}
