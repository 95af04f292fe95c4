/*
 * Divides a truss into two sides along a drawn line and lists the members the line cuts. Make
 * drops repeated points, lets FindCutMembers test the joints against the line and count crossings,
 * and goes on to FindSides only while no problem is set, because the sides are built from the list
 * of cut members. FindSides groups the joints that still hang together and gives each group a
 * side. A failed step leaves its reason in m_eProblem and the sides at -1.
 */
#include "analysis/SectionCut.h"

#include "analysis/StaticsTruss.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace {

using Point = CSectionCut::Point;

double Cross(double ax, double ay, double bx, double by) {
    return ax * by - ay * bx;
}

// The projection is held between the two ends, so beyond an end the distance is to that end: for p
// (5, 4) and the segment (0, 0) to (2, 0), 10 / 4 = 2.5 becomes 1 and the distance is 5. A segment
// without length counts as its first point.
double DistanceToSegment(const Point& p, const Point& a, const Point& b) {
    const double dx = b.x - a.x;
    const double dy = b.y - a.y;
    const double length2 = dx * dx + dy * dy;
    const double t =
        length2 > 0.0 ? std::clamp(((p.x - a.x) * dx + (p.y - a.y) * dy) / length2, 0.0, 1.0) : 0.0;
    return std::hypot(p.x - (a.x + t * dx), p.y - (a.y + t * dy));
}

// The size of the drawing, against which "on the line" is measured.
double Scale(const CStaticsTruss& truss, const std::vector<Point>& line) {
    double scale = 1.0;
    for (const auto& j : truss.Joints())
        scale = std::max({scale, std::fabs(j.x), std::fabs(j.y)});
    for (const Point& p : line)
        scale = std::max({scale, std::fabs(p.x), std::fabs(p.y)});
    return scale;
}

// Joints joined by members that are not cut share a part; each part gets the number of its first joint.
std::vector<int> Parts(const CStaticsTruss& truss, const std::vector<bool>& cut) {
    std::vector<int> part(truss.Joints().size());
    std::iota(part.begin(), part.end(), 0);
    const auto root = [&part](int j) {
        while (part[static_cast<size_t>(j)] != j)
            j = part[static_cast<size_t>(j)] = part[static_cast<size_t>(part[static_cast<size_t>(j)])];
        return j;
    };
    for (size_t m = 0; m < truss.Members().size(); ++m) {
        if (cut[m])
            continue;
        const int a = root(truss.Members()[m].joint1);
        const int b = root(truss.Members()[m].joint2);
        // The smaller root stays a root, so a part ends up numbered by its lowest joint: roots 2
        // and 5 merge into 2.
        part[static_cast<size_t>(std::max(a, b))] = std::min(a, b);
    }
    for (size_t j = 0; j < part.size(); ++j)
        part[j] = root(static_cast<int>(j));
    return part;
}

} // namespace

CSectionCut CSectionCut::Make(const CStaticsTruss& truss, std::vector<Point> line) {
    CSectionCut cut;
    // Only neighbours that are exactly equal are merged. A segment without length has no left
    // side, and as the last one it would be skipped as parallel, losing a crossing at the line's
    // very end.
    line.erase(std::unique(line.begin(), line.end(),
                           [](const Point& a, const Point& b) { return a.x == b.x && a.y == b.y; }),
               line.end());
    cut.m_Line = std::move(line);
    cut.m_Side.assign(truss.Joints().size(), -1);
    if (cut.m_Line.size() < 2) {
        cut.m_eProblem = EProblem::TooShort;
        return cut;
    }
    cut.FindCutMembers(truss);
    if (cut.m_eProblem == EProblem::None)
        cut.FindSides(truss);
    return cut;
}

void CSectionCut::FindCutMembers(const CStaticsTruss& truss) {
    const double tolerance = 1e-9 * Scale(truss, m_Line);
    for (size_t j = 0; j < truss.Joints().size(); ++j) {
        // A joint on no member takes no part in the cut, so the line may run through it.
        if (truss.MembersAt(static_cast<int>(j)).empty())
            continue;
        const Point p{truss.Joints()[j].x, truss.Joints()[j].y};
        for (size_t k = 0; k + 1 < m_Line.size(); ++k) {
            if (DistanceToSegment(p, m_Line[k], m_Line[k + 1]) <= tolerance) {
                m_eProblem = EProblem::ThroughJoint;
                m_nElement = static_cast<int>(j);
                return;
            }
        }
    }
    for (size_t m = 0; m < truss.Members().size(); ++m) {
        const auto& a = truss.JointAt(truss.Members()[m].joint1);
        const auto& b = truss.JointAt(truss.Members()[m].joint2);
        int crossings = 0;
        for (size_t k = 0; k + 1 < m_Line.size(); ++k) {
            const Point& p = m_Line[k];
            const double rx = m_Line[k + 1].x - p.x;
            const double ry = m_Line[k + 1].y - p.y;
            const double sx = b.x - a.x;
            const double sy = b.y - a.y;
            const double d = Cross(rx, ry, sx, sy);
            if (d == 0.0)
                continue;
            // Solves p + t r = a + u s. For p (1, -1), r (0, 2) and a member from (0, 0) to (4,
            // 0), d is -8, t is 0.5 and u is 0.25, so they meet at (1, 0).
            const double t = Cross(a.x - p.x, a.y - p.y, sx, sy) / d;
            const double u = Cross(a.x - p.x, a.y - p.y, rx, ry) / d;
            // A bend point belongs to the segment that ends there only when it is the last.
            const bool last = k + 2 == m_Line.size();
            // Counting a bend in both its segments would make the count even and the member uncut.
            // For the line (1, -1), (1, 0), (1, 1) and that same member, only the second segment
            // counts, at t = 0.
            if (t >= 0.0 && (t < 1.0 || (last && t == 1.0)) && u > 0.0 && u < 1.0)
                ++crossings;
        }
        if (crossings % 2 == 1)
            m_Cut.push_back(static_cast<int>(m));
    }
    if (m_Cut.empty())
        m_eProblem = EProblem::CutsNothing;
}

// Needs a line of at least two points. A positive cross product is left of the direction of
// drawing: for the segment (0, 0) to (0, 2) and the point (-1, 1) it is 2. Between equally near
// segments the earlier one decides.
bool CSectionCut::LeftOf(double x, double y) const {
    const Point p{x, y};
    size_t nearest = 0;
    double best = DistanceToSegment(p, m_Line[0], m_Line[1]);
    for (size_t k = 1; k + 1 < m_Line.size(); ++k) {
        const double d = DistanceToSegment(p, m_Line[k], m_Line[k + 1]);
        if (d < best) {
            best = d;
            nearest = k;
        }
    }
    const Point& a = m_Line[nearest];
    const Point& b = m_Line[nearest + 1];
    return Cross(b.x - a.x, b.y - a.y, x - a.x, y - a.y) > 0.0;
}

void CSectionCut::FindSides(const CStaticsTruss& truss) {
    std::vector<bool> isCut(truss.Members().size(), false);
    for (int m : m_Cut)
        isCut[static_cast<size_t>(m)] = true;
    const std::vector<int> part = Parts(truss, isCut);
    // Each part lies on the side of the line where most of its joints are; with two parts, each is a side.
    std::vector<int> partsSeen;
    std::vector<int> leftCount(part.size(), 0), total(part.size(), 0);
    for (size_t j = 0; j < part.size(); ++j) {
        if (truss.MembersAt(static_cast<int>(j)).empty())
            continue;
        const int p = part[j];
        // A part is listed when its first joint comes up, so the parts stand in the order of their
        // lowest joints and the first one gets side 0.
        if (total[static_cast<size_t>(p)]++ == 0)
            partsSeen.push_back(p);
        leftCount[static_cast<size_t>(p)] += LeftOf(truss.Joints()[j].x, truss.Joints()[j].y) ? 1 : 0;
    }
    std::vector<int> sideOfPart(part.size(), -1);
    if (partsSeen.size() == 2) {
        sideOfPart[static_cast<size_t>(partsSeen[0])] = 0;
        sideOfPart[static_cast<size_t>(partsSeen[1])] = 1;
    } else {
        // Exactly half on the left is no majority: 2 of 4 gives 4 > 4, which is false, and the
        // part counts as right.
        const int firstLeft =
            2 * leftCount[static_cast<size_t>(partsSeen[0])] > total[static_cast<size_t>(partsSeen[0])];
        for (int p : partsSeen)
            sideOfPart[static_cast<size_t>(p)] =
                (2 * leftCount[static_cast<size_t>(p)] > total[static_cast<size_t>(p)]) == firstLeft ? 0 : 1;
    }
    for (size_t j = 0; j < part.size(); ++j) {
        if (!truss.MembersAt(static_cast<int>(j)).empty())
            m_Side[j] = sideOfPart[static_cast<size_t>(part[j])];
    }
    // With several parts, two can land on the same side. A cut member between those would have
    // both ends in one free body, so the cut is refused.
    const bool joinsSides = std::all_of(m_Cut.begin(), m_Cut.end(), [&](int m) {
        return SideOf(truss.MemberAt(m).joint1) != SideOf(truss.MemberAt(m).joint2);
    });
    if (partsSeen.size() >= 2 && joinsSides && !JointsOn(1).empty())
        return;
    m_eProblem = partsSeen.size() > 2 ? EProblem::ManyParts : EProblem::NotSeparated;
    if (m_eProblem == EProblem::NotSeparated) {
        // The member that runs from one side of the line to the other without being cut.
        for (size_t m = 0; m < truss.Members().size() && m_nElement < 0; ++m) {
            const auto& a = truss.JointAt(truss.Members()[m].joint1);
            const auto& b = truss.JointAt(truss.Members()[m].joint2);
            if (!isCut[m] && LeftOf(a.x, a.y) != LeftOf(b.x, b.y))
                m_nElement = static_cast<int>(m);
        }
    }
    // The sides just assigned do not hold, so they are withdrawn and no joint is left on side 0 or
    // 1.
    m_Side.assign(truss.Joints().size(), -1);
}

std::vector<int> CSectionCut::JointsOn(int side) const {
    std::vector<int> joints;
    for (size_t j = 0; j < m_Side.size(); ++j) {
        if (m_Side[j] == side)
            joints.push_back(static_cast<int>(j));
    }
    return joints;
}

// Supports are counted only when both sides have equally many joints. After a problem both sides
// are empty and the answer is 0.
int CSectionCut::SmallerSide(const CStaticsTruss& truss) const {
    const auto supports = [&](int side) {
        const std::vector<int> joints = JointsOn(side);
        return std::count_if(joints.begin(), joints.end(), [&](int j) {
            return truss.JointAt(j).support != CStaticsTruss::ESupport::None;
        });
    };
    const size_t n0 = JointsOn(0).size();
    const size_t n1 = JointsOn(1).size();
    if (n0 != n1)
        return n1 < n0 ? 1 : 0;
    return supports(1) < supports(0) ? 1 : 0;
}
