#include "analysis/MethodOfJoints.h"

#include "analysis/ExactFraction.h"
#include "analysis/FreeBody.h"
#include "analysis/StaticsTruss.h"
#include "model/Joint.h"
#include "model/Member.h"
#include "reports/HandMethodInput.h"
#include "reports/JointsText.h"
#include "support/DocFixture.h"

#include <cmath>

namespace {

// Six 10 ft panels, 10 ft deep, 10 kip at each inner bottom joint: the example bridge.
void PrattBridge(CTrussBuilder& b) {
    b.AddPrattBridge(6, 10, 10);
    b.AddHinge(0, 0);
    b.AddRoller(60, 0, 0.0);
    for (int i = 1; i < 6; ++i)
        b.AddForce(10 * i, 0, 0, -10);
}

// Six panels with end verticals and the diagonals sloping up toward midspan, 10 kip at each inner bottom
// joint: bottom joints A to G, top joints H to N.
void HoweBridge(CTrussBuilder& b) {
    for (int i = 0; i < 6; ++i)
        b.AddMember(10 * i, 0, 10 * (i + 1), 0);
    for (int i = 0; i < 6; ++i)
        b.AddMember(10 * i, 10, 10 * (i + 1), 10);
    for (int i = 0; i <= 6; ++i)
        b.AddMember(10 * i, 0, 10 * i, 10);
    for (int i = 0; i < 3; ++i) {
        b.AddMember(10 * i, 0, 10 * (i + 1), 10);
        b.AddMember(60 - 10 * i, 0, 50 - 10 * i, 10);
    }
    b.AddHinge(0, 0);
    b.AddRoller(60, 0, 0.0);
    for (int i = 1; i < 6; ++i)
        b.AddForce(10 * i, 0, 0, -10);
}

class MethodOfJoints : public DocFixture {
protected:
    // Solves the document as Solve does and walks it.
    CJointsWalk Walk(const std::vector<int>& picks = {}) {
        doc.SolveTruss();
        truss = HandMethodTruss(doc);
        return CMethodOfJoints::Walk(truss, picks);
    }
    double Force(const CJointsWalk& walk, const char* member) const {
        const int m = truss.FindMember(QString::fromLatin1(member));
        EXPECT_GE(m, 0) << member;
        return walk.values.at(CHandUnknown::OfMember(m));
    }
    QString JointName(int j) const { return truss.JointAt(j).name; }
    QStringList StepJoints(const CJointsWalk& walk) const {
        QStringList names;
        for (const CJointStep& s : walk.steps)
            names << JointName(s.joint);
        return names;
    }
    // Every equation written holds with the forces finally found, to rounding.
    void ExpectEquationsHold(const CJointsWalk& walk) const {
        for (const CHandEquation& e : walk.reactionEquations)
            EXPECT_NEAR(e.Residual(walk.values), 0.0, 1e-9);
        for (const CJointStep& s : walk.steps) {
            for (const CHandEquation& e : s.equations)
                EXPECT_NEAR(e.Residual(walk.values), 0.0, 1e-9)
                    << "joint " << JointName(s.joint).toStdString();
        }
        for (const CJointCheck& c : walk.checks) {
            EXPECT_NEAR(c.residualX, 0.0, 1e-9);
            EXPECT_NEAR(c.residualY, 0.0, 1e-9);
        }
    }
    QString Text(const CJointsWalk& walk) const { return CJointsText(truss, walk).All().join('\n'); }

    CTrussBuilder b{doc};
    CStaticsTruss truss;
};

TEST(ExactFraction, DirectionCosinesOfGridTrussesAreWrittenExactly) {
    const struct {
        double value;
        const char* text;
    } cases[] = {
        {0.6, "3/5"},
        {-0.8, "\u22124/5"},
        {1.0 / std::sqrt(2.0), "1/\u221a2"},
        {-std::sqrt(3.0) / 2.0, "\u2212\u221a3/2"},
        {2.0 / std::sqrt(13.0), "2/\u221a13"},
        {3.0 / std::sqrt(10.0), "3/\u221a10"},
        {1.0, "1"},
        {0.0, "0"},
        {std::sin(M_PI / 6.0), "1/2"},
        // Not a fraction of small numbers: four decimals.
        {std::cos(1.0), "0.5403"},
        {1.0 / std::sqrt(10001.0), "0.0100"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CExactFraction::Text(c.value), QString::fromUtf8(c.text)) << c.value;
    EXPECT_FALSE(CExactFraction::Recognise(60.0));
    EXPECT_DOUBLE_EQ(CExactFraction::Recognise(-0.6)->Value(), -0.6);
}

// The worked example's single member: 1000 lb along it, taken by the hinge.
TEST_F(MethodOfJoints, TheWorkedExampleFindsItsOneMemberFromOneEquation) {
    b.AddMember(0, 0, 10, 0);
    b.AddHinge(0, 0);
    b.AddRoller(10, 0, 0.0);
    b.AddForce(10, 0, 1000, 0);
    const CJointsWalk walk = Walk();
    ASSERT_TRUE(walk.IsComplete());
    EXPECT_TRUE(walk.reactionsFirst);
    ASSERT_EQ(walk.steps.size(), 1U);
    EXPECT_EQ(JointName(walk.steps[0].joint), "A");
    EXPECT_NEAR(Force(walk, "A-B"), 1000.0, 1e-9);
    // Found from ΣFx; ΣFy, with nothing in it, checks it.
    EXPECT_EQ(walk.steps[0].checkEquation, 1);
    ASSERT_EQ(walk.checks.size(), 1U);
    EXPECT_EQ(JointName(walk.checks[0].joint), "B");
    EXPECT_TRUE(walk.compared);
    EXPECT_TRUE(walk.mismatches.empty());
    ExpectEquationsHold(walk);
}

// A 3-4-5 triangle, 8 m span and 3 m rise, 30 kN at the apex: each support takes 15, the sides carry 25 in
// compression and the tie 20 in tension; the cosines are 4/5 and 3/5.
TEST_F(MethodOfJoints, AThreeFourFiveTriangleGivesItsForcesWithExactCosines) {
    b.AddMember(0, 0, 8, 0);
    b.AddMember(8, 0, 4, 3);
    b.AddMember(4, 3, 0, 0);
    b.AddHinge(0, 0);
    b.AddRoller(8, 0, 0.0);
    b.AddForce(4, 3, 0, -30);
    const CJointsWalk walk = Walk();
    ASSERT_TRUE(walk.IsComplete());
    EXPECT_NEAR(Force(walk, "A-B"), 20.0, 1e-9);
    EXPECT_NEAR(Force(walk, "B-C"), -25.0, 1e-9);
    EXPECT_NEAR(Force(walk, "A-C"), -25.0, 1e-9);
    EXPECT_EQ(StepJoints(walk), QStringList({"A", "B"}));
    const QStringList step = CJointsText(truss, walk).Step(0);
    EXPECT_TRUE(step.contains("  \u03a3Fx = 0:  F_AB + (4/5) F_AC + A_x = 0"))
        << step.join('\n').toStdString();
    EXPECT_TRUE(step.contains("  \u03a3Fy = 0:  (3/5) F_AC + 15.000 = 0")) << step.join('\n').toStdString();
    EXPECT_TRUE(step.contains("  F_AC = \u221225.000 lb: compression"));
    ExpectEquationsHold(walk);
}

// The six-panel Pratt bridge by hand: reactions 25 kip each; the middle vertical is zero at its top joint
// J, where the two chord members are in line; the walk goes along the span from the hinge and ends with
// the top joint L as the check.
TEST_F(MethodOfJoints, APrattBridgeWalksAlongTheSpanAfterItsZeroForceVertical) {
    PrattBridge(b);
    const CJointsWalk walk = Walk();
    ASSERT_TRUE(walk.IsComplete()) << Text(walk).toStdString();
    ASSERT_EQ(walk.zeroForce.size(), 1U);
    EXPECT_EQ(truss.MemberAt(walk.zeroForce[0].member).name, "D-J");
    EXPECT_EQ(JointName(walk.zeroForce[0].joint), "J");
    EXPECT_EQ(walk.zeroForce[0].rule, CZeroForceMember::ERule::ThirdOfThree);
    EXPECT_EQ(StepJoints(walk), QStringList({"A", "B", "H", "C", "I", "D", "J", "K", "E", "F", "G"}));
    ASSERT_EQ(walk.checks.size(), 1U);
    EXPECT_EQ(JointName(walk.checks[0].joint), "L");
    const double r2 = std::sqrt(2.0);
    const struct {
        const char* member;
        double force;
    } byHand[] = {{"A-B", 25},      {"A-H", -25 * r2}, {"B-H", 10},     {"B-C", 25},      {"H-I", -40},
                  {"C-H", 15 * r2}, {"C-D", 40},       {"C-I", -5},     {"I-J", -45},     {"D-I", 5 * r2},
                  {"D-J", 0},       {"J-K", -45},      {"D-K", 5 * r2}, {"G-L", -25 * r2}};
    for (const auto& f : byHand)
        EXPECT_NEAR(Force(walk, f.member), f.force, 1e-9) << f.member;
    EXPECT_TRUE(walk.compared);
    EXPECT_TRUE(walk.mismatches.empty());
    ExpectEquationsHold(walk);
}

// The Howe bridge's end verticals meet the top chord at unloaded corners with nothing else: both members
// at H and at N are zero. Its diagonals then work in compression and its verticals in tension.
TEST_F(MethodOfJoints, AHoweBridgeFindsItsZeroForceEndVerticalsAtTheTopCorners) {
    HoweBridge(b);
    const CJointsWalk walk = Walk();
    ASSERT_TRUE(walk.IsComplete()) << Text(walk).toStdString();
    QStringList found;
    for (const CZeroForceMember& z : walk.zeroForce)
        found << truss.MemberAt(z.member).name + " at " + JointName(z.joint);
    found.sort();
    EXPECT_EQ(found, QStringList({"A-H at H", "G-N at N", "H-I at H", "M-N at N"}));
    EXPECT_EQ(walk.zeroForce[0].rule, CZeroForceMember::ERule::TwoMembers);
    EXPECT_NEAR(Force(walk, "A-I"), -25 * std::sqrt(2.0), 1e-9);
    EXPECT_NEAR(Force(walk, "B-I"), 25.0, 1e-9);
    EXPECT_NEAR(Force(walk, "I-J"), -25.0, 1e-9);
    EXPECT_TRUE(walk.mismatches.empty());
    ExpectEquationsHold(walk);
}

TEST_F(MethodOfJoints, AStudentMayTakeAnyJointThatCanComeNext) {
    PrattBridge(b);
    const int g = 6;
    const CJointsWalk walk = Walk({g});
    ASSERT_TRUE(walk.IsComplete());
    EXPECT_EQ(JointName(walk.steps[0].joint), "G");
    EXPECT_EQ(walk.steps[0].candidates, std::vector<int>({0, 6}));
    // A joint that cannot come next is no pick: the textbook's choice stands.
    const CJointsWalk ignored = Walk({truss.FindJoint("D")});
    EXPECT_EQ(JointName(ignored.steps[0].joint), "A");
    EXPECT_TRUE(walk.mismatches.empty());
    ExpectEquationsHold(walk);
}

// Two hinges on a wall give four reaction components: the walk starts at the free end and finds the
// reactions last, at their joints.
TEST_F(MethodOfJoints, ACantileverOnTwoHingesFindsItsReactionsAtTheWall) {
    for (int i = 0; i < 3; ++i) {
        b.AddMember(3 * i, 0, 3 * (i + 1), 0);
        b.AddMember(3 * i, 3, 3 * (i + 1), 3);
        b.AddMember(3 * (i + 1), 0, 3 * (i + 1), 3);
        b.AddMember(3 * i, 3, 3 * (i + 1), 0);
    }
    b.AddHinge(0, 0);
    b.AddHinge(0, 3);
    b.AddForce(9, 0, 0, -500);
    const CJointsWalk walk = Walk();
    ASSERT_TRUE(walk.IsComplete()) << Text(walk).toStdString();
    EXPECT_FALSE(walk.reactionsFirst);
    // The free top corner has two members and no load: both zero.
    ASSERT_GE(walk.zeroForce.size(), 2U);
    EXPECT_EQ(walk.zeroForce[0].rule, CZeroForceMember::ERule::TwoMembers);
    double rx = 0.0, ry = 0.0;
    ASSERT_TRUE(walk.ReactionAt(truss, truss.FindJoint("A"), rx, ry));
    // 500 lb at 9 ft is held by a couple of 1500 lb across the 3 ft between the hinges.
    EXPECT_NEAR(std::fabs(rx), 1500.0, 1e-9);
    EXPECT_TRUE(walk.mismatches.empty());
    ExpectEquationsHold(walk);
}

TEST_F(MethodOfJoints, ARollerOnAnInclinedSurfaceIsAnUnknownAlongItsNormal) {
    b.AddMember(0, 0, 8, 0);
    b.AddMember(8, 0, 4, 3);
    b.AddMember(4, 3, 0, 0);
    b.AddHinge(0, 0);
    b.AddRoller(8, 0, M_PI / 6);
    b.AddForce(4, 3, 0, -30);
    const CJointsWalk walk = Walk();
    ASSERT_TRUE(walk.IsComplete());
    const QString text = Text(walk);
    EXPECT_TRUE(text.contains(QString::fromUtf8("\u03a3Fy = 0:  A_y + (\u221a3/2) B_n \u2212 30.000 = 0")))
        << text.toStdString();
    // ΣM_A: 8·(√3/2)·B_n = 4·30.
    const double bn =
        walk.values.at(CHandUnknown::OfReaction(truss.FindJoint("B"), CHandUnknown::EComponent::Normal));
    EXPECT_NEAR(bn, 120.0 / (8.0 * std::sqrt(3.0) / 2.0), 1e-9);
    EXPECT_TRUE(walk.mismatches.empty());
    ExpectEquationsHold(walk);
}

// Three panels, 4 m wide and 6 m deep, the end panels braced by a K from the middle of the inner vertical to
// the ends of the end post, the middle panel by one diagonal; 10 kN at the two inner bottom joints. Every
// joint has three unknown forces or more, even with the reactions known, and the one way in is a section
// through the middle panel.
TEST_F(MethodOfJoints, AKTrussHasNoOrderAndNamesTheSectionThatFreesIt) {
    for (int i = 0; i < 3; ++i)
        b.AddMember(4 * i, 0, 4 * (i + 1), 0);
    for (int i = 0; i < 3; ++i)
        b.AddMember(4 * i, 6, 4 * (i + 1), 6);
    b.AddMember(0, 0, 0, 6);
    b.AddMember(12, 0, 12, 6);
    for (int x : {4, 8}) {
        b.AddMember(x, 0, x, 3);
        b.AddMember(x, 3, x, 6);
    }
    b.AddMember(4, 3, 0, 0);
    b.AddMember(4, 3, 0, 6);
    b.AddMember(8, 3, 12, 0);
    b.AddMember(8, 3, 12, 6);
    b.AddMember(4, 0, 8, 6);
    b.AddHinge(0, 0);
    b.AddRoller(12, 0, 0.0);
    b.AddForce(4, 0, 0, -10);
    b.AddForce(8, 0, 0, -10);
    const CJointsWalk walk = Walk();
    ASSERT_TRUE(walk.blocked.has_value());
    EXPECT_FALSE(walk.IsRefused());
    EXPECT_TRUE(walk.reactionsFirst);
    EXPECT_TRUE(walk.steps.empty());
    QStringList section;
    for (int m : walk.blocked->section)
        section << truss.MemberAt(m).name;
    // A, E, F and I on one side: two chords and the lower half of the inner vertical cross the cut.
    EXPECT_EQ(section, QStringList({"A-B", "F-G", "B-I"}));
    EXPECT_EQ(
        CJointsText(truss, walk).Blocked(),
        QStringList({"No joint is left with two or fewer unknown forces that its equations can give: joints "
                     "A, C, D, E, H and I each have three unknown forces, joints B, G and J each have four "
                     "unknown forces and joint F has two unknown forces in line.",
                     "Cut a section through A-B, F-G and B-I and solve its three forces by the method of "
                     "sections; the joints then follow."}));
}

TEST_F(MethodOfJoints, ASquareWithBothDiagonalsIsRefusedAsIndeterminateToDegreeOne) {
    b.AddMember(0, 0, 4, 0);
    b.AddMember(4, 0, 4, 4);
    b.AddMember(4, 4, 0, 4);
    b.AddMember(0, 4, 0, 0);
    b.AddMember(0, 0, 4, 4);
    b.AddMember(4, 0, 0, 4);
    b.AddHinge(0, 0);
    b.AddRoller(4, 0, 0.0);
    b.AddForce(4, 4, 5, 0);
    const CJointsWalk walk = Walk();
    ASSERT_TRUE(walk.IsRefused());
    EXPECT_EQ(walk.blocked->reason, CWalkBlock::EReason::Indeterminate);
    EXPECT_TRUE(walk.steps.empty());
    EXPECT_EQ(CJointsText(truss, walk).Opening().join(' '),
              QString::fromUtf8(
                  "6 members + 3 reactions > 2 \u00d7 4 joints: statically indeterminate to degree 1. "
                  "The equations of equilibrium alone cannot give its forces, so the method of joints "
                  "does not apply."));
}

TEST_F(MethodOfJoints, AMechanismIsRefusedWithItsFreeMotion) {
    b.AddMember(0, 0, 4, 0);
    b.AddMember(4, 0, 4, 4);
    b.AddMember(4, 4, 0, 4);
    b.AddMember(0, 4, 0, 0);
    b.AddHinge(0, 0);
    b.AddRoller(4, 0, 0.0);
    const CJointsWalk walk = Walk();
    ASSERT_TRUE(walk.IsRefused());
    EXPECT_EQ(walk.blocked->reason, CWalkBlock::EReason::Mechanism);
    QStringList moving;
    for (int j : walk.blocked->joints)
        moving << JointName(j);
    EXPECT_EQ(moving, QStringList({"C", "D"}));
    EXPECT_TRUE(CJointsText(truss, walk)
                    .Opening()
                    .join(' ')
                    .endsWith("Joints C and D can move horizontally: add a support or a member."));
}

TEST_F(MethodOfJoints, TheFreeBodyOfAStepShowsItsUnknownsAsTensionAndItsKnownForcesInTheirSense) {
    PrattBridge(b);
    const CJointsWalk walk = Walk();
    // Step 3, joint H: A-H (found in compression) pushes in; B-H (tension) pulls away; H-I and C-H unknown.
    const CFreeBody body = CFreeBody::AtJoint(truss, walk, 2);
    ASSERT_EQ(body.Arrows().size(), 4U);
    for (const CFreeBody::Arrow& a : body.Arrows()) {
        const QString name = truss.MemberAt(a.force.index).name;
        if (name == "A-H") {
            EXPECT_TRUE(a.headOnAnchor);
            EXPECT_NEAR(*a.value, 25 * std::sqrt(2.0), 1e-9);
        } else if (name == "B-H") {
            EXPECT_FALSE(a.headOnAnchor);
            EXPECT_NEAR(a.uy, -1.0, 1e-12);
        } else {
            EXPECT_FALSE(a.value.has_value()) << name.toStdString();
            EXPECT_FALSE(a.headOnAnchor);
        }
    }
}

} // namespace
