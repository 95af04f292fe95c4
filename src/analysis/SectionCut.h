#pragma once

#include <cstddef>
#include <vector>

class CStaticsTruss;

// A cut drawn across a truss, as a straight line or a line with bends, in the model's coordinates: the
// members it cuts and the two parts it leaves. A member the line crosses an even number of times keeps both
// its ends on one side and is not cut.
class CSectionCut {
public:
    struct Point {
        double x = 0.0;
        double y = 0.0;
    };
    enum class EProblem {
        None,
        // Fewer than two distinct points.
        TooShort,
        CutsNothing,
        // The line passes through a joint, which would then be on neither side.
        ThroughJoint,
        // A member joins the two sides around the line's end (Member() names it when one can be named).
        NotSeparated,
        // The cut leaves more than two parts that cannot be told apart as two sides.
        ManyParts,
    };

    static CSectionCut Make(const CStaticsTruss& truss, std::vector<Point> line);

    const std::vector<Point>& Line() const { return m_Line; }
    EProblem Problem() const { return m_eProblem; }
    // The joint or member that the problem is about; -1 when it names none.
    int Element() const { return m_nElement; }
    // The members cut, in the member list's order.
    const std::vector<int>& CutMembers() const { return m_Cut; }
    // 0 or 1 for every joint on a member; -1 for a joint on none.
    int SideOf(int joint) const { return m_Side[static_cast<size_t>(joint)]; }
    std::vector<int> JointsOn(int side) const;
    // The side with fewer joints, then with fewer supports; side 0 when they tie.
    int SmallerSide(const CStaticsTruss& truss) const;

private:
    void FindCutMembers(const CStaticsTruss& truss);
    void FindSides(const CStaticsTruss& truss);
    // Which side of the line a point lies on, by the segment nearest to it.
    bool LeftOf(double x, double y) const;

    std::vector<Point> m_Line;
    EProblem m_eProblem = EProblem::None;
    int m_nElement = -1;
    std::vector<int> m_Cut;
    std::vector<int> m_Side;
};
