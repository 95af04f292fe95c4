/*
 * Finds the forces in cut members from the free body of one side. Work checks the cut and the
 * truss, gets the reactions, and has SolveSide ask Isolating for an equation per cut member that
 * holds that force alone. Each is found from loads and reactions only, so an error in one cut
 * force does not spread to the next. AddSide writes the terms of moments and force sums alike, so
 * the steps, the other side's check and MomentAbout share one sign convention.
 */
#include "analysis/MethodOfSections.h"

#include "analysis/GlobalReactions.h"
#include "analysis/MethodOfJoints.h"
#include "analysis/StaticsTruss.h"

#include <algorithm>
#include <cmath>

namespace {

using Values = CHandEquation::Values;
using EKind = CHandEquation::EKind;

// Directions whose cross product is below this are parallel; a coordinate this share of the drawing's size
// away from a point is on it.
constexpr double kParallel = 1e-9;
constexpr double kOnPoint = 1e-9;

struct Line {
    int member;
    double x, y;   // the member's end on the kept side
    double ex, ey; // from there along the member, away from the side
};

double Scale(const CStaticsTruss& truss) {
    // Starts at 1 so that the tolerances built on it cannot shrink to nothing. Joints reaching to
    // (30, -40) give 40, and so a point tolerance of 4e-8.
    double scale = 1.0;
    for (const auto& j : truss.Joints())
        scale = std::max({scale, std::fabs(j.x), std::fabs(j.y)});
    return scale;
}

int EndOn(const CStaticsTruss& truss, const CSectionCut& cut, int member, int side) {
    const auto& m = truss.MemberAt(member);
    // Relies on a cut member having one end on each side: if joint1 is not on this side, joint2
    // is.
    return cut.SideOf(m.joint1) == side ? m.joint1 : m.joint2;
}

Line LineOf(const CStaticsTruss& truss, const CSectionCut& cut, int member, int side) {
    const int end = EndOn(truss, cut, member, side);
    Line line{member, truss.JointAt(end).x, truss.JointAt(end).y, 0.0, 0.0};
    truss.Direction(member, end, line.ex, line.ey);
    return line;
}

bool Parallel(const Line& a, const Line& b) {
    // For unit directions this is the sine of the angle between them, so lines running opposite
    // ways count as parallel too.
    return std::fabs(a.ex * b.ey - a.ey * b.ex) < kParallel;
}

double DistanceTo(const Line& l, double x, double y) {
    // The cross product with a unit direction is the perpendicular distance to the whole line,
    // which extends beyond the member's ends.
    return std::fabs((x - l.x) * l.ey - (y - l.y) * l.ex);
}

// The forces on the side's free body in one equation: moments about (px, py) or a sum along (dx, dy).
void AddSide(const CStaticsTruss& truss, const CSectionCut& cut, int side, CHandEquation& e, double px,
             double py, const Values& known) {
    const bool moment = e.IsMoment();
    const double dx = e.Kind() == EKind::ForceX ? 1.0 : e.Kind() == EKind::ForceY ? 0.0 : e.VectorX();
    const double dy = e.Kind() == EKind::ForceX ? 0.0 : e.Kind() == EKind::ForceY ? 1.0 : e.VectorY();
    for (int j : cut.JointsOn(side)) {
        const CStaticsTruss::Joint& joint = truss.JointAt(j);
        const double ax = joint.x - px;
        const double ay = joint.y - py;
        const auto coefficient = [&](double ux, double uy) {
            // Positive moments turn counter-clockwise: a force along (0, 1) at an arm of (3, 0)
            // has the coefficient 3.
            return moment ? ax * uy - ay * ux : ux * dx + uy * dy;
        };
        // The load's two components go in separately, each with its own arm. In a moment equation
        // with ax = 3, ay = 2, fx = 5 and fy = -10 they add 3 * -10 and -2 * 5, together -40.
        e.AddLoad(j, moment ? ax : dx, moment ? joint.fy : joint.fx);
        e.AddLoad(j, moment ? -ay : dy, moment ? joint.fx : joint.fy);
        for (const CHandUnknown& r : CHandUnknown::ReactionsAt(truss, j)) {
            double ux = 0.0, uy = 0.0;
            r.ReactionDirection(truss, ux, uy);
            e.AddForce(r, coefficient(ux, uy), known);
        }
    }
    // Cut members are the only ones that enter: a member wholly inside the side pulls its two
    // joints equally and oppositely, and cancels.
    for (int m : cut.CutMembers()) {
        const Line l = LineOf(truss, cut, m, side);
        const double ax = l.x - px;
        const double ay = l.y - py;
        e.AddForce(CHandUnknown::OfMember(m), moment ? ax * l.ey - ay * l.ex : l.ex * dx + l.ey * dy, known);
    }
}

// A sum along (ux, uy), named Fx or Fy where it runs along an axis.
CHandEquation ForceSum(double ux, double uy) {
    // Turning a direction round changes the sign of the whole equation but not the force it gives,
    // so a sum along (-1, 0) can be written as plain ΣFx.
    if (std::fabs(ux) < 1e-12)
        return CHandEquation(EKind::ForceY);
    if (std::fabs(uy) < 1e-12)
        return CHandEquation(EKind::ForceX);
    // Written pointing up or to the right, as a student would choose it.
    const double sign = uy < 0.0 || (uy == 0.0 && ux < 0.0) ? -1.0 : 1.0;
    return CHandEquation::ForceAlong(sign * ux, sign * uy);
}

// Moments about a joint where the point is one, so that the equation reads "ΣM_I = 0".
CHandEquation MomentAt(const CStaticsTruss& truss, double x, double y) {
    const double tolerance = kOnPoint * Scale(truss);
    for (size_t j = 0; j < truss.Joints().size(); ++j) {
        if (std::hypot(truss.Joints()[j].x - x, truss.Joints()[j].y - y) <= tolerance)
            return CHandEquation(EKind::Moment, static_cast<int>(j));
    }
    return CHandEquation::MomentAtPoint(x, y);
}

// An equation of the side that holds the target alone, or none: the others' lines all meet in a point off
// the target's line, or all run parallel across it.
std::optional<CSectionStep> Isolating(const CStaticsTruss& truss, const CSectionCut& cut, int side,
                                      const std::vector<Line>& lines, size_t target, const Values& known) {
    std::vector<Line> others;
    for (size_t i = 0; i < lines.size(); ++i) {
        if (i != target)
            others.push_back(lines[i]);
    }
    const Line& t = lines[target];
    CSectionStep step{CHandEquation(EKind::ForceX), CHandUnknown::OfMember(t.member)};
    double px = 0.0, py = 0.0;
    // With no other lines the predicate never runs, so front() is not reached. skew is then end(),
    // which is why the empty case must be tested before the parallel one.
    const auto skew = std::find_if(others.begin(), others.end(),
                                   [&](const Line& l) { return !Parallel(l, others.front()); });
    if (others.empty()) {
        step.equation = ForceSum(t.ex, t.ey);
    } else if (skew == others.end()) {
        // A sum across the others would lose the target as well.
        if (Parallel(t, others.front()))
            return std::nullopt;
        // This direction is square to the others, so they drop out. With the others along (1, 0)
        // the sum is ΣFy, and a target along (0.6, 0.8) enters with 0.8.
        step.equation = ForceSum(-others.front().ey, others.front().ex);
        step.line1 = others.front().member;
        step.line2 = others.size() > 1 ? others[1].member : -1;
    } else {
        const Line& a = others.front();
        const Line& b = *skew;
        // Steps s along a to where it crosses b; d is not zero because the two are not parallel.
        // For a from (0, 0) along (1, 0) and b from (4, 3) along (0, 1), d = 1 and s = 4, so the
        // point is (4, 0).
        const double d = a.ex * b.ey - a.ey * b.ex;
        const double s = ((b.x - a.x) * b.ey - (b.y - a.y) * b.ex) / d;
        px = a.x + s * a.ex;
        py = a.y + s * a.ey;
        const double tolerance = kOnPoint * Scale(truss);
        const bool meet = std::all_of(others.begin(), others.end(),
                                      [&](const Line& l) { return DistanceTo(l, px, py) <= tolerance; });
        // Any further line must pass through the same point or its force stays in the equation,
        // and a target through the point would have no moment about it.
        if (!meet || DistanceTo(t, px, py) <= tolerance)
            return std::nullopt;
        step.equation = MomentAt(truss, px, py);
        // Takes the joint's exact coordinates, so that the arms are measured from the very point
        // the equation names.
        if (step.equation.Kind() == EKind::Moment) {
            px = truss.JointAt(step.equation.About()).x;
            py = truss.JointAt(step.equation.About()).y;
        }
        step.line1 = a.member;
        step.line2 = b.member;
    }
    AddSide(truss, cut, side, step.equation, px, py, known);
    const double c = step.equation.CoefficientOf(step.gives);
    // The geometry only proposes an equation. It is used if the target is its single term, so any
    // other force left in it rules it out.
    if (step.equation.Terms().size() != 1 || c == 0.0)
        return std::nullopt;
    // The equation reads c * F + constant = 0: with c = 0.8 and a constant of -40, F is 50.
    step.value = -step.equation.Constant() / c;
    return step;
}

bool SideHasSupports(const CStaticsTruss& truss, const CSectionCut& cut, int side) {
    const std::vector<int> joints = cut.JointsOn(side);
    return std::any_of(joints.begin(), joints.end(),
                       [&](int j) { return truss.JointAt(j).support != CStaticsTruss::ESupport::None; });
}

// The side's steps, moments first; the cut forces no equation gives alone are left unresolved.
void SolveSide(const CStaticsTruss& truss, const CSectionCut& cut, int side, const Values& reactions,
               std::vector<CSectionStep>& steps, std::vector<CHandUnknown>& unresolved) {
    std::vector<Line> lines;
    for (int m : cut.CutMembers())
        lines.push_back(LineOf(truss, cut, m, side));
    for (size_t i = 0; i < lines.size(); ++i) {
        if (auto step = Isolating(truss, cut, side, lines, i, reactions))
            steps.push_back(*step);
        else
            unresolved.push_back(CHandUnknown::OfMember(lines[i].member));
    }
    // Keeps the order of the cut within the moments and within the sums. Reordering is harmless
    // because no step uses another's result.
    std::stable_partition(steps.begin(), steps.end(),
                          [](const CSectionStep& s) { return s.equation.IsMoment(); });
}

double Largest(const Values& values) {
    double largest = 0.0;
    for (const auto& [force, value] : values)
        largest = std::max(largest, std::fabs(value));
    return largest;
}

// The reactions among the forces found.
Values ReactionsOf(const Values& values) {
    Values reactions;
    for (const auto& [force, value] : values) {
        if (!force.IsMember())
            reactions.emplace(force, value);
    }
    return reactions;
}

void CheckOtherSide(const CStaticsTruss& truss, CSectionWork& w, bool reactionsKnown) {
    const int other = 1 - w.side;
    // A side without supports has no reactions on it, so it can be checked even when they could
    // not be found.
    if (SideHasSupports(truss, w.cut, other) && !reactionsKnown)
        return;
    std::vector<CSectionStep> steps;
    std::vector<CHandUnknown> unresolved;
    // Only the reactions go in as known; with the cut forces among them there would be nothing
    // left to solve for.
    SolveSide(truss, w.cut, other, ReactionsOf(w.values), steps, unresolved);
    for (const CSectionStep& s : steps)
        w.otherSide[s.gives] = s.value;
    const double largest = Largest(w.values);
    // An empty result does not count as agreement. A force that only the other side could give has
    // nothing to be held against and is passed over.
    w.otherSideAgrees =
        !w.otherSide.empty() && std::all_of(w.otherSide.begin(), w.otherSide.end(), [&](const auto& found) {
            const auto here = w.values.find(found.first);
            return here == w.values.end() ||
                   std::fabs(here->second - found.second) <= CMethodOfJoints::kAgreement * largest;
        });
}

void CompareWithStiffness(const CStaticsTruss& truss, CSectionWork& w) {
    if (!truss.HasSolution() || !truss.IsSolutionValid())
        return;
    w.compared = true;
    const double largest = Largest(w.values);
    for (const CSectionStep& s : w.steps) {
        // Each step's force was made by OfMember in Isolating, so its index is a member's.
        const double stiffness = truss.MemberAt(s.gives.index).force;
        if (std::fabs(s.value - stiffness) > CMethodOfJoints::kAgreement * largest)
            w.mismatches.push_back({s.gives, s.value, stiffness});
    }
}

} // namespace

CSectionWork CMethodOfSections::Work(const CStaticsTruss& truss, const CSectionCut& cut, int side) {
    CSectionWork w;
    w.cut = cut;
    if (cut.Problem() != CSectionCut::EProblem::None) {
        w.blocked = CSectionBlock{CSectionBlock::EReason::Cut};
        return w;
    }
    if (truss.HasSolution() && !truss.IsSolutionValid()) {
        w.blocked = CSectionBlock{CSectionBlock::EReason::Mechanism};
        return w;
    }
    // Any value other than 0 or 1, not just -1, selects the smaller side.
    w.side = side == 0 || side == 1 ? side : cut.SmallerSide(truss);
    const bool reactionsKnown =
        CGlobalReactions::Solve(truss, w.reactionEquations, w.reactionUnknowns, w.values);
    // SolveSide takes everything in values as known, so whatever a failed attempt put there must
    // go.
    if (!reactionsKnown)
        w.values.clear();
    if (SideHasSupports(truss, cut, w.side) && !reactionsKnown) {
        w.blocked = CSectionBlock{CSectionBlock::EReason::Reactions};
        return w;
    }
    for (int m : cut.CutMembers())
        w.unknowns.push_back(CHandUnknown::OfMember(m));
    SolveSide(truss, cut, w.side, w.values, w.steps, w.unresolved);
    // Blocked only when no cut force was found; with some found, the rest stay listed in
    // unresolved.
    if (w.steps.empty()) {
        w.blocked = CSectionBlock{CSectionBlock::EReason::NoEquation};
        return w;
    }
    // Added after the side is solved, since until then values serves as its set of known forces.
    for (const CSectionStep& s : w.steps)
        w.values[s.gives] = s.value;
    CheckOtherSide(truss, w, reactionsKnown);
    CompareWithStiffness(truss, w);
    return w;
}

CHandEquation CMethodOfSections::MomentAbout(const CStaticsTruss& truss, const CSectionWork& work, double x,
                                             double y) {
    CHandEquation e = MomentAt(truss, x, y);
    // The cut forces are filtered out so that they stay unknown here, although Work has already
    // found them.
    AddSide(truss, work.cut, work.side, e, x, y, ReactionsOf(work.values));
    return e;
}
