/*
 * Checks the geometry of a force arrow: which end sits on the joint, how it turns to its
 * components, its outline, hit tests and rescaling. A force is built from its joint point, its
 * free point and a kind that says whether head or tail is on the joint. Coordinates are whole
 * units with y growing upward, and the drawing lies at negative y. Components and arrow are
 * separate state: setting components turns the arrow once AlignToComponents() is called.
 */
#include "model/Force.h"

#include "ModelTestSupport.h"

#include <gtest/gtest.h>
#include <numbers>

namespace {

TEST(ForceTest, KindFollowsTheHeadOnJointChoice) {
    // The arguments are joint x and y, free x and y, then the kind. The components start at zero
    // whatever the length of the arrow.
    const CForce head(0, 0, 50, 0, KIND_FORCE_HEAD);
    const CForce tail(0, 0, 50, 0, KIND_FORCE_TAIL);
    EXPECT_EQ(head.GetKind(), KIND_FORCE_HEAD);
    EXPECT_TRUE(head.IsHeadOnJoint());
    EXPECT_EQ(tail.GetKind(), KIND_FORCE_TAIL);
    EXPECT_FALSE(tail.IsHeadOnJoint());
    EXPECT_EQ(head.GetFx(), 0.0);
    EXPECT_EQ(head.GetFy(), 0.0);
}

TEST(ForceTest, AlignToComponentsKeepsTheJointAndTheLength) {
    // A tail on the joint puts the free point along the force, a head on the joint puts it on the
    // opposite side. So fx = 10 gives x = 150 for the tail and x = 50 for the head. The components
    // (3, 4) have length 5 and scale to (30, 40) on a 50 long arrow, hence (130, -60).
    struct Case {
        int16_t kind;
        double fx, fy;
        CPoint free;
    };
    // J = (100, -100), arrow 50 long.
    const Case cases[] = {
        {KIND_FORCE_TAIL, 10, 0, {150, -100}}, {KIND_FORCE_TAIL, -10, 0, {50, -100}},
        {KIND_FORCE_TAIL, 0, 10, {100, -50}},  {KIND_FORCE_TAIL, 0, -10, {100, -150}},
        {KIND_FORCE_HEAD, 10, 0, {50, -100}},  {KIND_FORCE_HEAD, -10, 0, {150, -100}},
        {KIND_FORCE_HEAD, 0, 10, {100, -150}}, {KIND_FORCE_HEAD, 0, -10, {100, -50}},
        {KIND_FORCE_TAIL, 3, 4, {130, -60}},   {KIND_FORCE_HEAD, -3, -4, {130, -60}},
    };
    for (const Case& c : cases) {
        // The arrow starts pointing straight down, a direction most rows have to change, with the
        // 50 units that must survive the turn.
        CForce force(100, -100, 100, -150, c.kind);
        force.SetComponents(c.fx, c.fy);
        force.AlignToComponents();
        EXPECT_EQ(force.GetJointPoint(), CPoint(100, -100));
        EXPECT_EQ(force.GetFreePoint(), c.free) << c.kind << " (" << c.fx << ", " << c.fy << ")";
    }
}

// Fresh components are (0, 0) and give no direction to turn to, so the free point and the angle
// must stay exactly as they were.
TEST(ForceTest, ZeroComponentsLeaveTheArrowAlone) {
    CForce force(100, -100, 130, -140, KIND_FORCE_TAIL);
    const double angle = force.GetAngle();
    force.AlignToComponents();
    EXPECT_EQ(force.GetFreePoint(), CPoint(130, -140));
    EXPECT_EQ(force.GetAngle(), angle);
}

TEST(ForceTest, DirectionFromJointToFreePoint) {
    CForce force(100, -100, 100, -150, KIND_FORCE_TAIL);
    EXPECT_NEAR(force.GetAngle(), -std::numbers::pi / 2, 1e-12);
    // The free point now lies 50 to the left at the same height, so the direction is (-50, 0) and
    // the angle is pi.
    force.SetFreePoint(CPoint(50, -100));
    force.ComputeAngle();
    EXPECT_NEAR(force.GetAngle(), std::numbers::pi, 1e-12);
}

TEST(ForceTest, ArrowTipLiesOnTheJointOrOnTheFreePoint) {
    CForce tail(100, -100, 200, -100, KIND_FORCE_TAIL);
    tail.GetBoundingRect();
    // Point 0 is the tip, 1 and 6 are the barbs, 3 and 4 the corners at the far end of the shaft.
    const CForce::Arrow& t = tail.GetArrow();
    EXPECT_EQ(t[0], CPoint(200, -100));
    // Barbs 20 back from the tip: 16 along the axis and 11.99999 (so 11) to the side.
    EXPECT_EQ(t[1], CPoint(184, -89));
    EXPECT_EQ(t[6], CPoint(184, -111));
    EXPECT_EQ(t[3], CPoint(100, -95)); // shaft 5 to either side of the joint
    EXPECT_EQ(t[4], CPoint(100, -105));
    // The barbs, 11 to either side, reach further than the shaft's 5, so they set the height of
    // the rectangle.
    EXPECT_EQ(tail.GetBoundingRect(), CRect(100, -111, 200, -89));

    // With the head on the joint the arrow runs from right to left, so the barbs lie at 100 + 16 =
    // 116 and the first one changes to the other side, -111 instead of -89.
    CForce head(100, -100, 200, -100, KIND_FORCE_HEAD);
    const CForce::Arrow& h = head.GetArrow();
    EXPECT_EQ(h[0], CPoint(100, -100));
    EXPECT_EQ(h[1], CPoint(116, -111));
    EXPECT_EQ(h[3], CPoint(200, -105));
}

TEST(ForceTest, HitTestOnTheShaft) {
    CForce force(100, -100, 200, -100, KIND_FORCE_TAIL);
    EXPECT_TRUE(force.HitTest(150, -100));
    EXPECT_TRUE(force.HitTest(100, -100));  // no joint exclusion
    EXPECT_FALSE(force.HitTest(150, -110)); // inside the bounding rectangle, beside the shaft
    EXPECT_FALSE(force.HitTest(250, -100));
}

TEST(ForceTest, IntersectsRectInsideOrAcrossAnEdge) {
    struct Case {
        CPoint joint, free;
        CRect rect;
        bool hit;
    };
    // Rectangles are left, top, right, bottom, with the smaller y as top. In the last two rows an
    // end point on the left edge counts as inside, while a shaft that merely runs along that edge
    // with both ends outside does not count as a crossing.
    const Case cases[] = {
        {{100, -100}, {200, -100}, {50, -150, 250, -50}, true},   // whole arrow inside
        {{100, -100}, {200, -100}, {150, -150, 250, -50}, true},  // the shaft crosses the left edge
        {{100, -100}, {200, -100}, {150, -95, 250, -50}, false},  // above the arrow
        {{100, -100}, {200, -100}, {-100, -300, 0, -200}, false}, // far away
        {{100, -100}, {100, -200}, {50, -160, 150, -140}, true},  // vertical arrow through the middle
        {{100, -100}, {100, -200}, {100, -110, 150, -90}, true}, // vertical, the joint point on the left edge
        {{100, -100}, {100, -200}, {100, -160, 150, -140}, false}, // vertical, on the left edge
    };
    for (const Case& c : cases) {
        CForce force(c.joint.x, c.joint.y, c.free.x, c.free.y, KIND_FORCE_TAIL);
        EXPECT_EQ(force.IntersectsRect(c.rect), c.hit)
            << c.rect.left << "," << c.rect.top << "," << c.rect.right << "," << c.rect.bottom;
    }
}

TEST(ForceTest, RescaleTakesTheAbsoluteVerticalDistance) {
    CForce force(100, -100, 200, -150, KIND_FORCE_TAIL);
    // The origin is (100, -200), the scale 0.5 and the shift (10, 20). The joint's y becomes |-100
    // + 200| * 0.5 + 20 = 70, the free point's |-150 + 200| * 0.5 + 20 = 45; x needs no absolute
    // value here, (200 - 100) * 0.5 + 10 = 60.
    force.Rescale(100, -200, 0.5, 10, 20);
    EXPECT_EQ(force.GetJointPoint(), CPoint(10, 70));
    EXPECT_EQ(force.GetFreePoint(), CPoint(60, 45));
    EXPECT_EQ(force.GetScale(), 0.5);
}

} // namespace
