/*
 * Checks the geometry of the hinge and roller symbols: the angle worked out from joint and
 * direction point, the outline and bound built at that angle, and hit testing against the bound.
 * Logical y grows upwards, so ground below the joint has the smaller y. Constructors and point
 * setters bring angle and symbol up to date, but a roller keeps an angle that was set by hand or
 * fixed by Rescale.
 */
#include "model/FixedSupport.h"
#include "model/RollerSupport.h"

#include <cmath>
#include <gtest/gtest.h>
#include <numbers>

namespace {

constexpr double kPi = std::numbers::pi;

// J = (100, -100); D where the ground lies.
struct AngleCase {
    CPoint direction;
    // In radians, 0 with the ground straight below and growing anticlockwise as drawn.
    double theta;
    const char* what;
};
// The unsnapped angle is atan2(dx, -dy). For (177, -164) that is atan2(77, 64), or 50.3 degrees,
// which is 5.3 from 45 and snaps; for (187, -150) it is 60.1 degrees, 15.1 from 45, and stays.
const AngleCase kAngleCases[] = {
    {{100, -200}, 0.0, "ground below: upright"},
    {{200, -100}, kPi / 2, "ground to the right"},
    {{100, 0}, kPi, "ground above"},
    {{0, -100}, 3 * kPi / 2, "ground to the left"},
    {{177, -164}, kPi / 4, "40 degrees below the horizontal snaps to 45"},
    {{187, -150}, 1.0491780296976136, "30 degrees below stays at 60"},
};

TEST(SupportTest, ComputeAngleSnapsToEighthTurns) {
    for (const AngleCase& c : kAngleCases) {
        CFixedSupport hinge(100, -100, c.direction.x, c.direction.y, 7);
        CRollerSupport roller(100, -100, c.direction.x, c.direction.y, 7);
        EXPECT_DOUBLE_EQ(hinge.GetAngle(), c.theta) << c.what;
        EXPECT_DOUBLE_EQ(roller.GetAngle(), c.theta) << c.what;
    }
}

// EXPECT_EQ allows no rounding difference: a snapped angle must be the very double that the
// multiple of pi / 4 gives.
TEST(SupportTest, SnappedAnglesAreExact) {
    CRollerSupport roller(100, -100, 177, -164, 7);
    EXPECT_EQ(roller.GetAngle(), 3.141592653589793 * 0.25);
    CRollerSupport right(100, -100, 200, -100, 7);
    EXPECT_EQ(right.GetAngle(), 2 * 3.141592653589793 * 0.25);
}

TEST(SupportTest, RollerDirectionIsTheSurfaceNormal) {
    // The normal points from the ground towards the joint and equals (-sin, cos) of the angle, so
    // a quarter turn gives (-1, 0).
    const std::pair<CPoint, std::pair<double, double>> cases[] = {
        {{100, -200}, {0.0, 1.0}},
        {{200, -100}, {-1.0, 0.0}},
        {{177, -164}, {-std::sqrt(0.5), std::sqrt(0.5)}}};
    for (const auto& [direction, normal] : cases) {
        const CRollerSupport roller(100, -100, direction.x, direction.y, 7);
        double a = 9.0, b = 9.0;
        roller.GetDirection(a, b);
        // The cosine of pi / 2 in doubles is about 6e-17 and not 0, hence the tolerance.
        EXPECT_NEAR(a, normal.first, 1e-15);
        EXPECT_NEAR(b, normal.second, 1e-15);
    }
}

// Equal points give no direction to measure, so the roller keeps its quarter turn and a hinge
// built that way has angle 0.
TEST(SupportTest, CoincidentPointsKeepTheAngle) {
    CRollerSupport roller(100, -100, 200, -100, 7);
    roller.SetDirectionPoint(CPoint(100, -100));
    EXPECT_DOUBLE_EQ(roller.GetAngle(), kPi / 2);
    CFixedSupport hinge(100, -100, 100, -100, 7);
    EXPECT_EQ(hinge.GetAngle(), 0.0);
}

TEST(SupportTest, AngleSetByHandIsKept) {
    CRollerSupport roller(100, -100, 100, -200, 7);
    roller.SetAngle(0.3);
    roller.SetDirectionPoint(CPoint(200, -100));
    roller.ComputeAngle();
    EXPECT_EQ(roller.GetAngle(), 0.3);
    EXPECT_TRUE(roller.IsAngleSet());

    // The hinge's own ComputeAngle always recomputes; only its drawing keeps a set angle.
    CFixedSupport hinge(100, -100, 100, -200, 7);
    hinge.SetAngle(0.3);
    hinge.ComputeAngle();
    EXPECT_EQ(hinge.GetAngle(), 0.0);
}

TEST(SupportTest, HingeSymbolCoversTheLegsAndThePlate) {
    CFixedSupport hinge(100, -100, 100, -200, 7);
    const auto& p = hinge.GetSymbol();
    EXPECT_EQ(p[19], CPoint(79, -121)); // feet 30 from the joint at 225 and -45 degrees
    EXPECT_EQ(p[20], CPoint(121, -121));
    EXPECT_EQ(p[21], CPoint(128, -121)); // plate overhangs the feet by 7 and is 5 thick
    EXPECT_EQ(p[23], CPoint(72, -126));
    // The edge at -93 is the joint's y plus the size 7; the plate gives the other three.
    EXPECT_EQ(hinge.GetBoundingRect(), CRect(72, -126, 128, -93));
}

// The wheels have radius 5 and hang from the feet at -121 down to -131; the lower plate adds 5 and
// ends at -136. Wheel boxes carry the larger y as top, whereas bounds put the smaller y first.
TEST(SupportTest, RollerSymbolHasWheelsAndALowerPlate) {
    CRollerSupport roller(100, -100, 100, -200, 7);
    EXPECT_EQ(roller.GetWheelCentre(1), CPoint(91, -126));
    EXPECT_EQ(roller.GetWheelCentre(2), CPoint(109, -126));
    EXPECT_EQ(roller.GetWheelBox(1), CRect(86, -121, 96, -131));
    EXPECT_EQ(roller.GetSymbol()[22], CPoint(128, -136));
    EXPECT_EQ(roller.GetBoundingRect(), CRect(72, -136, 128, -93));
}

TEST(SupportTest, HitAndIntersectByTheBoundingRectangle) {
    CFixedSupport hinge(100, -100, 100, -200, 7);
    EXPECT_TRUE(hinge.HitTest(72, -126)); // left and top edges inside
    EXPECT_FALSE(hinge.HitTest(128, -110));
    EXPECT_FALSE(hinge.HitTest(100, -93));
    EXPECT_TRUE(hinge.IntersectsRect(CRect(120, -100, 200, -50)));
    EXPECT_FALSE(hinge.IntersectsRect(CRect(128, -100, 200, -50))); // touching edges is no intersection
}

TEST(SupportTest, MovingAPointMovesTheSymbol) {
    CFixedSupport hinge(100, -100, 100, -200, 7);
    hinge.SetJointPoint(CPoint(200, -100));
    // Only now is the ground straight below again, and the bound is the one of the old place
    // shifted by 100.
    hinge.SetDirectionPoint(CPoint(200, -200));
    EXPECT_EQ(hinge.GetBoundingRect(), CRect(172, -126, 228, -93));
}

TEST(SupportTest, RescaleFixesTheAngleAndMovesOnlyTheJointPoint) {
    CRollerSupport roller(100, -100, 200, -100, 7);
    // The joint goes to ((100 - 100) * 0.5 + 10, (-100 + 200) * 0.5 + 20) = (10, 70). The
    // direction point stays behind, so the points would now give about 48 degrees; marking the
    // angle as set preserves the quarter turn.
    roller.Rescale(100, -200, 0.5, 10, 20);
    CPoint joint, direction;
    roller.GetEndPoints(joint, direction);
    EXPECT_EQ(joint, CPoint(10, 70));
    EXPECT_EQ(direction, CPoint(200, -100));
    EXPECT_TRUE(roller.IsAngleSet());
    roller.ComputeAngle();
    EXPECT_DOUBLE_EQ(roller.GetAngle(), kPi / 2);
    EXPECT_EQ(roller.GetScale(), 0.5);
}

TEST(SupportTest, ConstructionValues) {
    const CRollerSupport roller;
    EXPECT_EQ(roller.GetKind(), KIND_ROLLER);
    EXPECT_EQ(roller.GetAngleUnit(), ANGLE_DEGREES);
    EXPECT_FALSE(roller.IsAngleSet());
    const CFixedSupport hinge;
    EXPECT_EQ(hinge.GetKind(), KIND_HINGE);
    EXPECT_FALSE(hinge.IsAngleSet());
}

} // namespace
