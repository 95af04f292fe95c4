/*
 * Checks what a joint keeps: its name, its position and hit squares, its neighbours, its force and
 * supports, and the indices stored for them. Names come from a counter shared by the joints of the
 * program, so tests that depend on a name set it first. Neighbours, force and supports are held as
 * plain pointers to objects owned elsewhere. StoreReferenceIndices() turns these pointers into
 * numbers, which means the objects need their own indices before that call.
 */
#include "model/Joint.h"

#include "model/FixedSupport.h"
#include "model/Force.h"
#include "model/RollerSupport.h"

#include <gtest/gtest.h>

namespace {

class JointTest : public ::testing::Test {
protected:
    // The counter is static and would otherwise carry over from earlier tests, so that a first
    // joint might not be named "A".
    void SetUp() override { CJoint::SetNextJointName(0); }
};

TEST(JointNameTest, BijectiveBase26) {
    // The letters have no zero digit: 0 to 25 give the 26 one-letter names, the next 26 * 26 = 676
    // numbers, 26 to 701, the two-letter ones, and 702 starts at "AAA".
    const std::pair<int, const char*> cases[] = {{0, "A"},   {25, "Z"},  {26, "AA"},  {27, "AB"},
                                                 {51, "AZ"}, {52, "BA"}, {701, "ZZ"}, {702, "AAA"}};
    for (const auto& [n, name] : cases)
        EXPECT_EQ(CJoint::MakeJointName(n), QString::fromLatin1(name)) << n;
}

TEST_F(JointTest, NewJointsTakeTheCounterAndNeverReuseNames) {
    // Held by pointer so that it can be destroyed between the making of the second and the third
    // joint.
    auto first = std::make_unique<CJoint>(CPoint(0, 0));
    CJoint second(CPoint(10, 0));
    first.reset(); // deleting a joint does not give its name back
    CJoint third(CPoint(20, 0));
    EXPECT_EQ(second.GetName(), "B");
    EXPECT_EQ(third.GetName(), "C");
    EXPECT_EQ(third.GetInitialName(), "C");
    // The counter holds the number for the next joint, not the last one used: 0, 1 and 2 are gone.
    EXPECT_EQ(CJoint::GetNextJointName(), 3);

    CJoint::SetNextJointName(26);
    EXPECT_EQ(CJoint(CPoint()).GetName(), "AA"); // the 27th joint
    CJoint::SetNextJointName(52);
    EXPECT_EQ(CJoint(CPoint()).GetName(), "BA"); // the 53rd
}

TEST_F(JointTest, ConstructionValues) {
    // The default constructor makes a blank joint to be filled by loading; -1 stands for "no
    // index" in its number and its references.
    CJoint loaded;
    EXPECT_TRUE(loaded.GetName().isEmpty());
    EXPECT_EQ(loaded.GetNumber(), -1);
    EXPECT_EQ(loaded.GetForceIndex(), -1);
    EXPECT_EQ(loaded.GetHingeIndex(), -1);
    EXPECT_EQ(loaded.GetRollerIndex(), -1);
    EXPECT_TRUE(loaded.IsIsolated());
    EXPECT_FALSE(loaded.AreCoordsSet());
    EXPECT_EQ(loaded.GetKind(), KIND_NONE);
    EXPECT_EQ(CJoint::GetNextJointName(), 0); // loading does not use up a name
}

TEST_F(JointTest, SquaresFollowThePosition) {
    CJoint joint(CPoint(100, -200));
    // Both squares reach 10 to each side. The hit square has y negated (200 - 10 to 200 + 10),
    // while the box keeps the sign of the position and so has a top, -190, greater than its
    // bottom, -210.
    EXPECT_EQ(joint.GetHitRect(), CRect(90, 190, 110, 210));
    EXPECT_EQ(joint.GetBox(), CRect(90, -190, 110, -210));
    joint.SetPos(CPoint(-5, 7));
    EXPECT_EQ(joint.GetHitRect(), CRect(-15, -17, 5, 3));
    EXPECT_EQ(joint.GetBox(), CRect(-15, 17, 5, -3));
}

TEST_F(JointTest, ContainsPointIncludesLeftAndTopEdgesOnly) {
    const CJoint joint(CPoint(100, -200));
    EXPECT_TRUE(joint.ContainsPoint(100, -200));
    // Left and top edges belong to the square, right and bottom do not, so squares that share an
    // edge cannot both claim a point on it.
    EXPECT_TRUE(joint.ContainsPoint(90, -190));
    EXPECT_FALSE(joint.ContainsPoint(110, -200));
    EXPECT_FALSE(joint.ContainsPoint(100, -210));
    EXPECT_FALSE(joint.ContainsPoint(100, 200)); // the mirror image above the axis
}

TEST_F(JointTest, AddAdjacentSkipsItselfAndDuplicates) {
    CJoint a(CPoint(0, 0)), b(CPoint(100, 0)), c(CPoint(200, 0));
    a.AddAdjacent(&a);
    EXPECT_TRUE(a.GetAdjacentJoints().empty());
    EXPECT_TRUE(a.IsIsolated());

    a.AddAdjacent(&b);
    a.AddAdjacent(&c);
    a.AddAdjacent(&b);
    // Neighbours stay in the order in which they were first added; adding b again neither repeats
    // nor moves it.
    EXPECT_EQ(a.GetAdjacentJoints(), (std::vector<CJoint*>{&b, &c}));
    EXPECT_FALSE(a.IsIsolated());

    a.RemoveAdjacent(&b);
    // Removing a joint that is no longer in the list does nothing.
    a.RemoveAdjacent(&b);
    EXPECT_EQ(a.GetAdjacentJoints(), (std::vector<CJoint*>{&c}));
}

TEST_F(JointTest, RenamingKeepsTheInitialName) {
    CJoint joint(CPoint(0, 0));
    joint.SetName("TOP");
    EXPECT_EQ(joint.GetName(), "TOP");
    EXPECT_EQ(joint.GetInitialName(), "A");
}

TEST_F(JointTest, GetSupportPrefersTheHinge) {
    CJoint joint(CPoint(100, -100));
    // Odd starting values show that a joint without support returns false and leaves the output
    // arguments untouched.
    int16_t kind = 7;
    double dirX = 3.0, dirY = 4.0;
    EXPECT_FALSE(joint.GetSupport(kind, dirX, dirY));
    EXPECT_EQ(kind, 7);
    EXPECT_EQ(dirX, 3.0);
    EXPECT_EQ(dirY, 4.0);

    CFixedSupport hinge(100, -100, 100, -200, 7);
    joint.SetHinge(&hinge);
    ASSERT_TRUE(joint.GetSupport(kind, dirX, dirY));
    EXPECT_EQ(kind, KIND_HINGE);
    EXPECT_EQ(dirX, 0.0);
    EXPECT_EQ(dirY, 0.0);

    // Ground to the right of the joint: the surface normal points left.
    CRollerSupport roller(100, -100, 200, -100, 7);
    // Both supports are set now, and the hinge still wins; setting one does not remove the other.
    joint.SetRoller(&roller);
    ASSERT_TRUE(joint.GetSupport(kind, dirX, dirY));
    EXPECT_EQ(kind, KIND_HINGE);
    joint.SetHinge(nullptr);
    ASSERT_TRUE(joint.GetSupport(kind, dirX, dirY));
    EXPECT_EQ(kind, KIND_ROLLER);
    EXPECT_DOUBLE_EQ(dirX, -1.0);
    // A direction worked out in floating point can miss zero by a rounding error, hence the
    // tolerance.
    EXPECT_NEAR(dirY, 0.0, 1e-15);
}

TEST_F(JointTest, ReferenceIndicesListAdjacentJointsLastFirst) {
    CJoint a(CPoint(0, 0)), b(CPoint(100, 0)), c(CPoint(200, 0));
    // StoreReferenceIndices() copies these numbers, so they have to be set before it runs.
    a.SetIndex(1);
    b.SetIndex(2);
    c.SetIndex(3);
    a.AddAdjacent(&b);
    a.AddAdjacent(&c);
    CForce force(0, 0, 50, 0, KIND_FORCE_TAIL);
    force.SetIndex(9);
    a.SetForce(&force);

    a.StoreReferenceIndices();
    // The neighbours were added as 2, 3 and are listed from the back. Code that rebuilds the list
    // from the indices has to reckon with this order.
    EXPECT_EQ(a.GetAdjacentIndices(), (std::vector<int32_t>{3, 2}));
    EXPECT_EQ(a.GetForceIndex(), 9);
    EXPECT_EQ(a.GetHingeIndex(), -1);
    EXPECT_EQ(a.GetRollerIndex(), -1);
    a.StoreReferenceIndices(); // refilled, not appended
    EXPECT_EQ(a.GetAdjacentIndices(), (std::vector<int32_t>{3, 2}));
}

TEST_F(JointTest, NegativeNameCounterFromADamagedFileStaysInTheAlphabet) {
    // A negative number has no letters of its own and is named like number 0.
    EXPECT_EQ(CJoint::MakeJointName(-5), "A");
}

} // namespace
