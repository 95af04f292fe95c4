/*
 * Writes the equilibrium of the whole truss as three equations in its support reactions, and
 * solves them when there are exactly three unknowns. Equations walks the joints once, entering
 * each joint's reaction components and loads in all three sums; Solve hands the result to
 * CHandSystem, which adds the reactions to the caller's values. Member forces do not appear,
 * because they are internal to this free body.
 */
#include "analysis/GlobalReactions.h"

#include "analysis/HandSystem.h"
#include "analysis/StaticsTruss.h"

int CGlobalReactions::MomentPoint(const CStaticsTruss& truss) {
    int first = -1;
    const auto joints = static_cast<int>(truss.Joints().size());
    for (int j = 0; j < joints; ++j) {
        if (truss.JointAt(j).support == CStaticsTruss::ESupport::Hinge)
            return j;
        if (first < 0 && truss.JointAt(j).support != CStaticsTruss::ESupport::None)
            first = j;
    }
    return first;
}

std::vector<CHandEquation> CGlobalReactions::Equations(const CStaticsTruss& truss,
                                                       std::vector<CHandUnknown>& unknowns) {
    const int about = MomentPoint(truss);
    CHandEquation moment(CHandEquation::EKind::Moment, about);
    CHandEquation sumX(CHandEquation::EKind::ForceX);
    CHandEquation sumY(CHandEquation::EKind::ForceY);
    unknowns.clear();
    // With an empty map, AddForce files every reaction as an unknown term, even one the caller
    // already holds a value for.
    const CHandEquation::Values none;
    // Without a support, about is -1 and must not reach JointAt, so the origin stands in.
    const double x0 = about < 0 ? 0.0 : truss.JointAt(about).x;
    const double y0 = about < 0 ? 0.0 : truss.JointAt(about).y;
    const auto joints = static_cast<int>(truss.Joints().size());
    // The moment of a force (ux, uy) at (x, y) about (x0, y0), counterclockwise positive.
    for (int j = 0; j < joints; ++j) {
        const CStaticsTruss::Joint& joint = truss.JointAt(j);
        const double ax = joint.x - x0;
        const double ay = joint.y - y0;
        for (const CHandUnknown& r : CHandUnknown::ReactionsAt(truss, j)) {
            double ux = 0.0, uy = 0.0;
            r.ReactionDirection(truss, ux, uy);
            unknowns.push_back(r);
            // A vertical reaction 4 to the right of the moment point gets 4·1 − 0·0 = 4; at the
            // point itself both arms are 0 and AddForce drops the term.
            moment.AddForce(r, ax * uy - ay * ux, none);
            sumX.AddForce(r, ux, none);
            sumY.AddForce(r, uy, none);
        }
        moment.AddLoad(j, ax, joint.fy);
        moment.AddLoad(j, -ay, joint.fx);
        sumX.AddLoad(j, 1.0, joint.fx);
        sumY.AddLoad(j, 1.0, joint.fy);
    }
    return {moment, sumX, sumY};
}

bool CGlobalReactions::Solve(const CStaticsTruss& truss, std::vector<CHandEquation>& equations,
                             std::vector<CHandUnknown>& unknowns, CHandEquation::Values& values) {
    equations = Equations(truss, unknowns);
    // The equations and unknowns stay filled for the caller even when this returns false.
    return unknowns.size() == 3 && CHandSystem::Solve(equations, unknowns, values);
}
