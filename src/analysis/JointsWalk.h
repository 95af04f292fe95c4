#pragma once

#include "analysis/HandEquation.h"

#include <optional>
#include <vector>

class CStaticsTruss;

// A member that one of the two rules of inspection shows to carry no force, and the joint where it applies.
struct CZeroForceMember {
    enum class ERule {
        // An unloaded joint with two members that are not in line: both are zero.
        TwoMembers,
        // An unloaded joint with three members, two of them in line: the third is zero.
        ThirdOfThree,
    };
    int member;
    int joint;
    ERule rule;
    // The other member at the joint (TwoMembers), or the two in line (ThirdOfThree); -1 where none.
    int other1 = -1;
    int other2 = -1;
};

// One joint solved: its two equations of equilibrium and the forces they give.
struct CJointStep {
    int joint = 0;
    // The joints that could have been taken at this turn (this one among them).
    std::vector<int> candidates;
    std::vector<CHandUnknown> unknowns;
    // ΣFx = 0 and ΣFy = 0.
    std::vector<CHandEquation> equations;
    CHandEquation::Values results;
    // With a single unknown, found from the equation with the larger coefficient: the other equation, which
    // then checks the value, and what is left of it; -1 when both equations were needed.
    int checkEquation = -1;
    double checkResidual = 0.0;
};

// A joint whose forces were all known before its turn: its equations check the working.
struct CJointCheck {
    int joint = 0;
    std::vector<CHandEquation> equations;
    double residualX = 0.0;
    double residualY = 0.0;
};

// Why the walk stops short of the checks.
struct CWalkBlock {
    enum class EReason {
        NoMembers,
        // The stiffness solution found the truss free to move.
        Mechanism,
        // m + r > 2j.
        Indeterminate,
        // Forces remain unknown, and no joint has two or fewer that its equations can give.
        NoOrder,
    };
    EReason reason;
    // NoOrder: the joints with unknown forces left and how many each has; Mechanism: the joints that move.
    std::vector<int> joints;
    std::vector<int> unknownCounts;
    // NoOrder: three members whose section would free the walk, when there are such; empty otherwise.
    std::vector<int> section;
};

// A force on which the method of joints and the stiffness solution disagree.
struct CHandMismatch {
    CHandUnknown force;
    double hand;
    double stiffness;
};

// The method of joints worked through on one truss: zero-force members found by inspection, the reactions
// from the whole truss where the supports allow, one step per joint in the order taken, and the equations
// of the joints left over as checks.
struct CJointsWalk {
    std::optional<CWalkBlock> blocked;
    std::vector<CZeroForceMember> zeroForce;
    // The reactions came from the equilibrium of the whole truss (ΣM about a support, ΣFx, ΣFy).
    bool reactionsFirst = false;
    std::vector<CHandEquation> reactionEquations;
    std::vector<CHandUnknown> reactionUnknowns;
    std::vector<CJointStep> steps;
    std::vector<CJointCheck> checks;
    // Every force found, by whichever stage found it.
    CHandEquation::Values values;
    // The forces were held against the stiffness solution (there was one to compare with).
    bool compared = false;
    std::vector<CHandMismatch> mismatches;

    bool IsComplete() const { return !blocked.has_value(); }
    // Refused before any working: no members, a mechanism, an indeterminate truss.
    bool IsRefused() const { return blocked && blocked->reason != CWalkBlock::EReason::NoOrder; }
    // The step at which a member's force was found (zero-force members and forces never found: -1).
    int StepOf(const CHandUnknown& force) const;
    // The reaction at a supported joint from its components found; false when not all of them are known.
    bool ReactionAt(const CStaticsTruss& truss, int joint, double& rx, double& ry) const;
};
