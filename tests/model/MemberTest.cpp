/*
 * Checks the bar between two joints: its angle, outline, names, length, results, hit tests and
 * rescaling. A member has two drawn end points in whole units and, separately, pointers to its
 * joints, which start as null. The drawn ends feed the angle, the rectangle and the outline, while
 * the names, the length and the stored indices come from the joints, so SetJoint() must run for
 * both ends before these are asked for. Names, length and indices are not kept up to date by
 * themselves: each has its own call.
 */
#include "model/Member.h"

#include "model/Joint.h"

#include <cmath>
#include <gtest/gtest.h>
#include <numbers>

namespace {

TEST(MemberTest, AngleFromEndOneToEndTwo) {
    struct Case {
        CPoint end1, end2;
        double angle;
    };
    // The angle is that of the vector from end 1 to end 2, so swapping the ends turns it by pi.
    // The fourth row runs from (0, -100) to (100, 0), a vector of (100, 100), which gives pi / 4.
    const Case cases[] = {
        {{0, 0}, {100, 0}, 0.0},
        {{0, 0}, {0, -100}, -std::numbers::pi / 2},
        {{100, 0}, {0, 0}, std::numbers::pi},
        {{0, -100}, {100, 0}, std::numbers::pi / 4},
        {{0, 0}, {-100, -100}, -3 * std::numbers::pi / 4},
    };
    for (const Case& c : cases) {
        CMember member(c.end1.x, c.end1.y, c.end2.x, c.end2.y, 7);
        EXPECT_NEAR(member.GetAngle(), c.angle, 1e-12) << c.end2.x << "," << c.end2.y;
    }
}

TEST(MemberTest, CoincidentEndsKeepThePreviousAngle) {
    CMember member(0, 0, 0, -100, 7);
    // Both ends now coincide and there is no direction left. The angle of the vector (0, -100)
    // stays, both after the move and after an explicit ComputeAngle().
    member.SetEndPoint(END_2, CPoint(0, 0));
    EXPECT_NEAR(member.GetAngle(), -std::numbers::pi / 2, 1e-12);
    member.ComputeAngle();
    EXPECT_NEAR(member.GetAngle(), -std::numbers::pi / 2, 1e-12);
}

TEST(MemberTest, BoundingRectangleSpansTheEndsPlusTheHalfWidth) {
    // End 1 is the right one here, so the rectangle has to sort the ends itself: x runs from 0 - 7
    // to 100 + 7.
    CMember member(100, -50, 0, -50, 7);
    EXPECT_EQ(member.GetBoundingRect(), CRect(-7, -57, 107, -43));
    // Moving an end refreshes the rectangle without a further call.
    member.SetEndPoint(END_1, CPoint(100, -150));
    EXPECT_EQ(member.GetBoundingRect(), CRect(-7, -157, 107, -43));
}

TEST(MemberTest, ConstructionValues) {
    // The last argument is the half width. Modulus and area start at usable values other than
    // zero, force and stress at zero, and the joints are null until SetJoint().
    const CMember member(0, 0, 100, 0, 7);
    EXPECT_EQ(member.GetKind(), KIND_MEMBER);
    EXPECT_EQ(member.GetModulus(), 29500000.0);
    EXPECT_EQ(member.GetArea(), 1.0);
    EXPECT_EQ(member.GetForce(), 0.0);
    EXPECT_EQ(member.GetStress(), 0.0);
    EXPECT_EQ(member.GetHalfWidth(), 7);
    EXPECT_FALSE(member.IsSelected());
    EXPECT_EQ(member.GetJoint1(), nullptr);
    EXPECT_EQ(member.GetJoint2(), nullptr);
}

TEST(MemberTest, OutlineIsABarWithAnEyeAtEachEnd) {
    CMember member(0, 0, 100, 0, 7);
    // There are 21 points per end, 15 degrees apart: point 4 lies at 30 + 4 * 15 = 90 degrees. End
    // 2 starts at 210 degrees, so point 31 lies at 360. The offset is truncated before it is added
    // to the end, which is why point 21 has x = 100 - 6 = 94 and not 93.
    const CMember::Outline& p = member.GetOutline();
    // Eye round end 1 from 30 to 330 degrees, open toward end 2; the corners stand square to the axis.
    EXPECT_EQ(p[0], CPoint(6, 3));    // 7 * (cos 30, sin 30) truncated
    EXPECT_EQ(p[4], CPoint(0, 7));    // 90 degrees
    EXPECT_EQ(p[10], CPoint(-7, 0));  // 180 degrees
    EXPECT_EQ(p[16], CPoint(0, -7));  // 270 degrees
    EXPECT_EQ(p[20], CPoint(6, -3));  // 330 degrees
    EXPECT_EQ(p[21], CPoint(94, -3)); // end 2 from 210 degrees
    EXPECT_EQ(p[31], CPoint(107, 0));
    EXPECT_EQ(p[41], CPoint(94, 3));
}

TEST(MemberTest, CombinedNamesPutTheSmallerNameFirst) {
    // Names are compared by character code, not by length or alphabet: "AA" comes before "B",
    // capitals before small letters, and "A" before the longer "AB".
    const std::tuple<const char*, const char*, const char*> cases[] = {
        {"A", "B", "A-B"}, {"B", "A", "A-B"},   {"AA", "B", "AA-B"},         {"B", "AA", "AA-B"},
        {"a", "B", "B-a"}, {"AB", "A", "A-AB"}, {"\u00e9", "z", "z-\u00e9"},
    };
    for (const auto& [first, second, combined] : cases)
        EXPECT_EQ(CMember::CombinedName(QString::fromUtf8(first), QString::fromUtf8(second)),
                  QString::fromUtf8(combined));
}

TEST(MemberTest, NamesFollowTheJoints) {
    CJoint::SetNextJointName(0);
    CJoint a(CPoint(0, 0)), b(CPoint(100, 0));
    CMember member(100, 0, 0, 0, 7);
    // End 1 gets the joint named second, to show that the order of the ends has no effect on the
    // name.
    member.SetJoint(END_1, &b);
    member.SetJoint(END_2, &a);
    // Sets the current and the initial name together; UpdateName() below follows the renamed
    // joints but leaves the initial name alone.
    member.SetName();
    EXPECT_EQ(member.GetName(), "A-B");
    EXPECT_EQ(member.GetInitialName(), "A-B");

    a.SetName("Z");
    b.SetName("M");
    member.UpdateName();
    EXPECT_EQ(member.GetName(), "M-Z");
    EXPECT_EQ(member.GetInitialName(), "A-B");
}

TEST(MemberTest, SetJointUsesEndCodes) {
    CJoint a(CPoint(0, 0)), b(CPoint(100, 0));
    CMember member(0, 0, 100, 0, 7);
    member.SetJoint(END_1, &a);
    member.SetJoint(99, &b); // any code but 10 is end 2
    EXPECT_EQ(member.GetJoint1(), &a);
    EXPECT_EQ(member.GetJoint2(), &b);
    a.SetIndex(4);
    b.SetIndex(8);
    // Copies the indices the joints have at this moment, so they must be numbered first.
    member.StoreReferenceIndices();
    EXPECT_EQ(member.GetJoint1Index(), 4);
    EXPECT_EQ(member.GetJoint2Index(), 8);
}

TEST(MemberTest, LengthFromThePhysicalCoordinates) {
    CJoint a(CPoint(0, 0)), b(CPoint(100, 0));
    // Coordinates are kept apart from the drawn positions: the bar is drawn 100 long, but the
    // distances 3 and 4 between the coordinates give a length of 5.
    a.SetCoords(1.0, 2.0);
    b.SetCoords(4.0, 6.0);
    CMember member(0, 0, 100, 0, 7);
    member.SetJoint(END_1, &a);
    member.SetJoint(END_2, &b);
    member.ComputeLength();
    EXPECT_DOUBLE_EQ(member.GetLength(), 5.0);
}

TEST(MemberTest, NegligibleResultsAreStoredAsZero) {
    CMember member(0, 0, 100, 0, 7);
    // Values smaller than 1e-8 in size become exactly zero. The limit itself is kept, and the sign
    // does not matter for the test.
    const std::pair<double, double> cases[] = {{5e-9, 0.0}, {-5e-9, 0.0}, {1e-8, 1e-8}, {-2.5, -2.5}};
    for (const auto& [value, stored] : cases) {
        member.SetForce(value);
        member.SetStress(value);
        EXPECT_EQ(member.GetForce(), stored) << value;
        EXPECT_EQ(member.GetStress(), stored) << value;
    }
}

TEST(MemberTest, HitTestOnTheBarButNotOnItsJoints) {
    CJoint a(CPoint(0, 0)), b(CPoint(200, -200));
    CMember member(0, 0, 200, -200, 7);
    EXPECT_TRUE(member.HitTest(5, -5)); // before the joints are set the end is part of the bar
    member.SetJoint(END_1, &a);
    member.SetJoint(END_2, &b);
    // Once the joints are set, points near them are left to the joints: (5, -5) lies on the axis
    // of the bar but within the joint's square, which reaches 10 to each side.
    EXPECT_FALSE(member.HitTest(5, -5));
    EXPECT_FALSE(member.HitTest(195, -195));
    EXPECT_TRUE(member.HitTest(100, -100));
    // With a half width of 7, a distance of 4.2 hits and 8.5 does not. Moving 6 straight down from
    // a 45 degree bar gives 6 / sqrt(2) = 4.2.
    EXPECT_TRUE(member.HitTest(100, -106));  // 4.2 units off the axis
    EXPECT_FALSE(member.HitTest(100, -112)); // 8.5 units off the axis
    EXPECT_FALSE(member.HitTest(150, -50));  // inside the bounding rectangle, far from the bar
}

TEST(MemberTest, HitTestOnANearlyVerticalMemberUsesTheStripBetweenItsSides) {
    // At y = -150, halfway along, the axis is at x = 101.5. The points taken, 94 and 109, lie 7.5
    // from it, and those refused, 93 and 110, lie 8.5 from it.
    CMember member(100, -50, 103, -250, 7);
    ASSERT_EQ(member.GetBoundingRect(), CRect(93, -257, 110, -43));
    EXPECT_FALSE(member.HitTest(93, -150)); // in the bounding rectangle, left of the bar
    EXPECT_TRUE(member.HitTest(94, -150));
    EXPECT_TRUE(member.HitTest(109, -150));
    EXPECT_FALSE(member.HitTest(110, -150));
    EXPECT_FALSE(member.HitTest(100, -260));
}

TEST(MemberTest, IntersectsRectByEndsAndEdgeCrossings) {
    struct Case {
        CPoint end1, end2;
        CRect rect;
        bool hit;
    };
    // A member hits when an end lies inside or when its axis crosses an edge. The first diagonal
    // enters its rectangle at (500, -500) with both ends far outside; the second has already
    // reached y = -400 at x = 400, below the rectangle's range of -300 to -100. Vertical and
    // nearly vertical members are listed because their slope is infinite or very steep.
    const Case cases[] = {
        {{0, -100}, {1000, -100}, {400, -150, 600, -50}, true},  // only the middle of a horizontal member
        {{0, -100}, {1000, -100}, {400, -90, 600, -50}, false},  // above it
        {{0, 0}, {1000, -1000}, {400, -700, 600, -500}, true},   // diagonal through the top edge
        {{0, 0}, {1000, -1000}, {400, -300, 600, -100}, false},  // rectangle beside the diagonal
        {{0, 0}, {1000, -1000}, {-50, -50, 50, 50}, true},       // an end inside
        {{100, 0}, {100, -1000}, {50, -600, 150, -400}, true},   // vertical through the middle
        {{100, 0}, {101, -1000}, {50, -600, 150, -400}, true},   // nearly vertical
        {{100, 0}, {100, -1000}, {100, -600, 150, -400}, false}, // on the left edge: not strictly inside
        {{100, 0}, {100, -300}, {50, -600, 150, -400}, false},   // ends before the rectangle
        {{0, -100}, {1000, -100}, {600, -50, 400, -150}, true},  // the rectangle is normalized first
    };
    for (const Case& c : cases) {
        CMember member(c.end1.x, c.end1.y, c.end2.x, c.end2.y, 7);
        EXPECT_EQ(member.IntersectsRect(c.rect), c.hit)
            << c.end1.x << "," << c.end1.y << " " << c.end2.x << "," << c.end2.y << " in " << c.rect.left
            << "," << c.rect.top << "," << c.rect.right << "," << c.rect.bottom;
    }
}

TEST(MemberTest, RescaleMovesTheEndsAndScalesTheEyes) {
    CMember member(100, -100, 300, -100, 7);
    // Ends move as those of a force do: x becomes (300 - 100) * 0.5 + 10 = 110 and y becomes |-100
    // + 200| * 0.5 + 20 = 70.
    member.Rescale(100, -200, 0.5, 10, 20);
    CPoint first, second;
    member.GetEndPoints(first, second);
    EXPECT_EQ(first, CPoint(10, 70));
    EXPECT_EQ(second, CPoint(110, 70));
    EXPECT_EQ(member.GetScale(), 0.5);
    // The half width keeps its unscaled value; the scale is applied when the outline is made, so
    // the eye's top lies at 70 + 3.
    EXPECT_EQ(member.GetHalfWidth(), 7);
    EXPECT_EQ(member.GetOutline()[4], CPoint(10, 73)); // radius 3.5 truncated
}

} // namespace
