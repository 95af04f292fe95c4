#pragma once

#include "analysis/HandEquation.h"
#include "analysis/JointsWalk.h"
#include "analysis/SectionCut.h"

#include <optional>
#include <vector>

// Why a section gives no forces.
struct CSectionBlock {
    enum class EReason {
        // The cut itself: see the cut's problem.
        Cut,
        // The stiffness solution found the truss free to move.
        Mechanism,
        // The side carries supports whose reactions the whole truss's equilibrium does not give.
        Reactions,
        // No equation of the side's three gives a single cut force alone.
        NoEquation,
    };
    EReason reason;
};

// One equation of the section, solved for the one cut force it holds.
struct CSectionStep {
    CHandEquation equation;
    CHandUnknown gives;
    double value = 0.0;
    // The two cut members whose lines meet at a moment's point, or run parallel across a force sum's
    // direction (-1 where the equation does not rest on such a pair).
    int line1 = -1;
    int line2 = -1;
};

// The method of sections worked on one cut and one side of it: the free body of the side, the reactions it
// carries from the equilibrium of the whole truss, an equation for each cut force that gives it alone, and
// the same forces from the other side as a check.
struct CSectionWork {
    CSectionCut cut;
    int side = 0;
    std::optional<CSectionBlock> blocked;
    // The reactions, where the side needs them: the whole truss's three equations.
    std::vector<CHandEquation> reactionEquations;
    std::vector<CHandUnknown> reactionUnknowns;
    // The cut members' forces, positive in tension, pulling away from the side's joints.
    std::vector<CHandUnknown> unknowns;
    std::vector<CSectionStep> steps;
    // The cut forces no equation of this side gives alone (more than three cut, not meeting in a point).
    std::vector<CHandUnknown> unresolved;
    // Every force found: the reactions and the cut forces.
    CHandEquation::Values values;
    // The same cut forces worked from the other side, where they could be found there.
    CHandEquation::Values otherSide;
    bool otherSideAgrees = false;
    bool compared = false;
    std::vector<CHandMismatch> mismatches;

    bool IsComplete() const { return !blocked && unresolved.empty(); }
    std::vector<int> SideJoints() const { return cut.JointsOn(side); }
};
