/*
 * Builds the arrows of a free-body diagram from results worked out elsewhere, either for one joint
 * at its turn in a walk or for the kept side of a section. Both builders take loads and reactions
 * from the truss and turn a reaction with a negative value around, storing its magnitude. They
 * differ in the members: a joint shows those already found with their values, while a section
 * leaves each cut member unknown and in tension.
 */
#include "analysis/FreeBody.h"

#include "analysis/JointsWalk.h"
#include "analysis/SectionWork.h"
#include "analysis/StaticsTruss.h"

#include <cmath>

namespace {

// Where the cut line first crosses the member, as a share of the way from joint1 to joint2.
double CrossingAlong(const CStaticsTruss& truss, const CSectionWork& work, int member) {
    const auto& a = truss.JointAt(truss.MemberAt(member).joint1);
    const auto& b = truss.JointAt(truss.MemberAt(member).joint2);
    const auto& line = work.cut.Line();
    for (size_t k = 0; k + 1 < line.size(); ++k) {
        // Solves line[k] + t·r = a + u·s by cross products. For a member from (0, 0) to (10, 0)
        // and a cut from (4, -5) to (4, 5), d = -100, t = 0.5 and u = 0.4.
        const double rx = line[k + 1].x - line[k].x, ry = line[k + 1].y - line[k].y;
        const double sx = b.x - a.x, sy = b.y - a.y;
        const double d = rx * sy - ry * sx;
        // Parallel directions have no single crossing, and d is the divisor below.
        if (d == 0.0)
            continue;
        const double t = ((a.x - line[k].x) * sy - (a.y - line[k].y) * sx) / d;
        const double u = ((a.x - line[k].x) * ry - (a.y - line[k].y) * rx) / d;
        // Both ends of a cut segment count, so a crossing at a bend of the line is found; the
        // member's own ends do not.
        if (t >= 0.0 && t <= 1.0 && u > 0.0 && u < 1.0)
            return u;
    }
    // With no crossing found, the arrow goes to the middle of the member.
    return 0.5;
}

} // namespace

CFreeBody CFreeBody::AtJoint(const CStaticsTruss& truss, const CJointsWalk& walk, int step) {
    CFreeBody body;
    const CJointStep& s = walk.steps[static_cast<size_t>(step)];
    const CStaticsTruss::Joint& joint = truss.JointAt(s.joint);
    body.m_ptCentre = joint.pos;
    // What was known when the joint's turn came: everything but its own results.
    auto knownBefore = [&](const CHandUnknown& force) -> std::optional<double> {
        // The walk holds the values of all its steps, so this joint's own results must be hidden
        // or its unknowns would appear solved.
        if (s.results.count(force) != 0)
            return std::nullopt;
        const auto found = walk.values.find(force);
        if (found == walk.values.end())
            return std::nullopt;
        const int at = walk.StepOf(force);
        // A negative step means that no step found the force, and its value then counts as known
        // from the start. Values from later steps stay unknown.
        return at < 0 || at < step ? std::optional<double>(found->second) : std::nullopt;
    };
    for (int m : truss.MembersAt(s.joint)) {
        double ex = 0.0, ey = 0.0;
        truss.Direction(m, s.joint, ex, ey);
        const CHandUnknown force = CHandUnknown::OfMember(m);
        const std::optional<double> value = knownBefore(force);
        // Compression turns the arrow round and puts its head on the joint: -500 along (0.6, 0.8)
        // is drawn along (-0.6, -0.8) with the value 500.
        const bool push = value && *value < 0.0;
        body.m_Arrows.push_back({Arrow::EKind::Member, force, joint.pos, push ? -ex : ex, push ? -ey : ey,
                                 push, value ? std::optional<double>(std::fabs(*value)) : std::nullopt});
    }
    for (const CHandUnknown& r : CHandUnknown::ReactionsAt(truss, s.joint)) {
        double ux = 0.0, uy = 0.0;
        r.ReactionDirection(truss, ux, uy);
        const std::optional<double> value = knownBefore(r);
        // Unlike a member in compression, a reversed reaction keeps its tail on the joint.
        const bool reversed = value && *value < 0.0;
        body.m_Arrows.push_back({Arrow::EKind::Reaction, r, joint.pos, reversed ? -ux : ux,
                                 reversed ? -uy : uy, false,
                                 value ? std::optional<double>(std::fabs(*value)) : std::nullopt});
    }
    const double load = std::hypot(joint.fx, joint.fy);
    // A joint without load gets no arrow, which also avoids dividing by zero. A load of (30, -40)
    // gives the direction (0.6, -0.8) and the value 50.
    if (load > 0.0) {
        body.m_Arrows.push_back({Arrow::EKind::Load,
                                 CHandUnknown::OfReaction(s.joint, CHandUnknown::EComponent::None), joint.pos,
                                 joint.fx / load, joint.fy / load, false, load});
    }
    return body;
}

CFreeBody CFreeBody::OfSection(const CStaticsTruss& truss, const CSectionWork& work) {
    CFreeBody body;
    const std::vector<int> side = work.SideJoints();
    double cx = 0.0, cy = 0.0;
    for (int j : side) {
        const CStaticsTruss::Joint& joint = truss.JointAt(j);
        cx += joint.pos.x;
        cy += joint.pos.y;
        const double load = std::hypot(joint.fx, joint.fy);
        if (load > 0.0)
            body.m_Arrows.push_back({Arrow::EKind::Load,
                                     CHandUnknown::OfReaction(j, CHandUnknown::EComponent::None), joint.pos,
                                     joint.fx / load, joint.fy / load, false, load});
        for (const CHandUnknown& r : CHandUnknown::ReactionsAt(truss, j)) {
            double ux = 0.0, uy = 0.0;
            r.ReactionDirection(truss, ux, uy);
            const auto found = work.values.find(r);
            const std::optional<double> value =
                found == work.values.end() ? std::nullopt : std::optional<double>(std::fabs(found->second));
            // A reaction missing from the values is still drawn, in its positive direction and
            // without a value.
            const bool reversed = found != work.values.end() && found->second < 0.0;
            body.m_Arrows.push_back({Arrow::EKind::Reaction, r, joint.pos, reversed ? -ux : ux,
                                     reversed ? -uy : uy, false, value});
        }
    }
    // The centre is the mean of the side's joint positions, cut to whole units; an empty side
    // would divide by zero.
    if (!side.empty())
        body.m_ptCentre = CPoint(static_cast<int>(cx / static_cast<double>(side.size())),
                                 static_cast<int>(cy / static_cast<double>(side.size())));
    for (int m : work.cut.CutMembers()) {
        const CStaticsTruss::Member& member = truss.MemberAt(m);
        const CPoint p = truss.JointAt(member.joint1).pos;
        const CPoint q = truss.JointAt(member.joint2).pos;
        const double u = CrossingAlong(truss, work, m);
        const CPoint at(static_cast<int>(p.x + u * (q.x - p.x)), static_cast<int>(p.y + u * (q.y - p.y)));
        // The direction is taken from the member's end on the kept side, so that the tension arrow
        // points out of the body across the cut. Starting from the other end would show it as a
        // push.
        const int end = work.cut.SideOf(member.joint1) == work.side ? member.joint1 : member.joint2;
        double ex = 0.0, ey = 0.0;
        truss.Direction(m, end, ex, ey);
        body.m_Arrows.push_back(
            {Arrow::EKind::Member, CHandUnknown::OfMember(m), at, ex, ey, false, std::nullopt});
    }
    return body;
}
