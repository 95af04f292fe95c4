/*
 * Draws trusses that can move, solves them and compares the reported motion with one worked out by
 * hand, joint by joint and as the sentence the user reads. SolveTruss finds the motion and the
 * document hands it out afterwards; the error message and the status text end with the same
 * sentence, and an edit clears the status. Joints are lettered in the order the members first
 * reach them, which is how the expected names follow from the drawing. The wording is also tested
 * on loose joints, without a truss.
 */
#include "analysis/FreeMotion.h"

#include "analysis/TrussAnalysis.h"
#include "document/CoreMessages.h"
#include "model/Joint.h"
#include "model/Member.h"
#include "support/DocFixture.h"

#include <cmath>
#include <functional>

namespace {

// A joint's expected displacement. Only the shape of a free motion is determined, not its size, so
// the values are scaled to make the largest component 1.
struct Moves {
    const char* joint;
    double dx;
    double dy;
};

// The motion lists the moving joints only, in joint order; a joint that is held is absent from it.
struct MechanismCase {
    const char* name;
    std::function<void(CTrussBuilder&)> build;
    std::vector<Moves> motion;
    const char* sentence;
};

void Triangle(CTrussBuilder& b) {
    b.AddMember(0, 0, 8, 0);
    b.AddMember(8, 0, 4, 3);
    b.AddMember(4, 3, 0, 0);
}

class FreeMotion : public DocFixture {};

// The classic ways a truss fails to stand, with the motion worked out by hand: a rotation about the hinge
// moves each joint at right angles to its radius, in proportion to it (B is 8 from A, C is 5 along (4, 3)).
TEST_F(FreeMotion, TheClassicMechanismsNameTheJointsThatMoveAndTheirDirection) {
    const MechanismCase cases[] = {
        {"a missing roller",
         [](CTrussBuilder& b) {
             Triangle(b);
             // A turn of 1/8 about A lifts B, 8 away, by 1 and moves C at (4, 3) by (-3/8, 4/8).
             b.AddHinge(0, 0);
         },
         {{"B", 0.0, 1.0}, {"C", -0.375, 0.5}},
         "Joints B and C can move in the directions of the arrows: add a support or a member."},
        {"a square without a diagonal",
         [](CTrussBuilder& b) {
             b.AddMember(0, 0, 4, 0);
             b.AddMember(4, 0, 4, 4);
             b.AddMember(4, 4, 0, 4);
             b.AddMember(0, 4, 0, 0);
             b.AddHinge(0, 0);
             // The roller and A-B hold B, so the uprights can only lean: C and D go sideways
             // together.
             b.AddRoller(4, 0, 0.0);
         },
         {{"C", 1.0, 0.0}, {"D", 1.0, 0.0}},
         "Joints C and D can move horizontally: add a support or a member."},
        {"a lone member on two rollers",
         [](CTrussBuilder& b) {
             b.AddMember(0, 0, 4, 0);
             b.AddRoller(0, 0, 0.0);
             b.AddRoller(4, 0, 0.0);
         },
         {{"A", 1.0, 0.0}, {"B", 1.0, 0.0}},
         "Joints A and B can move horizontally: add a support or a member."},
        {"two rollers in line",
         [](CTrussBuilder& b) {
             Triangle(b);
             b.AddRoller(0, 0, 0.0);
             b.AddRoller(8, 0, 0.0);
         },
         {{"A", 1.0, 0.0}, {"B", 1.0, 0.0}, {"C", 1.0, 0.0}},
         "Joints A, B and C can move horizontally: add a support or a member."},
        {"a roller whose reaction passes through the hinge",
         [](CTrussBuilder& b) {
             Triangle(b);
             b.AddHinge(0, 0);
             // Turned a quarter, the roller pushes along the line through A and cannot stop a
             // rotation about it. The count 3 + 3 = 2 × 3 is met, so counting alone would not find
             // this mechanism.
             b.AddRoller(8, 0, -M_PI / 2);
         },
         {{"B", 0.0, 1.0}, {"C", -0.375, 0.5}},
         "Joints B and C can move in the directions of the arrows: add a support or a member."},
        // The start of the iteration leans against this motion, so the iterate ends negative and is turned.
        {"a braced bar turning about a hinge between its ends",
         [](CTrussBuilder& b) {
             b.AddMember(5, 0, 1, 0);
             b.AddMember(5, 0, 10, 0);
             b.AddMember(5, 0, 5, 3);
             b.AddMember(1, 0, 5, 3);
             b.AddMember(10, 0, 5, 3);
             // A turn of 0.2 about A at (5, 0) moves C, 5 to the right, up by 1.0, B, 4 to the
             // left, down by 0.8, and D, 3 above, sideways by -0.6.
             b.AddHinge(5, 0);
         },
         {{"B", 0.0, -0.8}, {"C", 0.0, 1.0}, {"D", -0.6, 0.0}},
         "Joints B, C and D can move in the directions of the arrows: add a support or a member."},
        {"a lone member on a hinge",
         [](CTrussBuilder& b) {
             b.AddMember(0, 0, 10, 0);
             b.AddHinge(0, 0);
         },
         {{"B", 0.0, 1.0}},
         "Joint B can move vertically: add a support or a member."},
    };
    for (const MechanismCase& c : cases) {
        SCOPED_TRACE(c.name);
        doc.OnNewDocument();
        // Errors would gather over the cases; emptied here, the list holds just the one message
        // compared below.
        ui.solutionErrors.clear();
        CTrussBuilder b(doc);
        c.build(b);
        EXPECT_EQ(doc.SolveTruss(), ESolveOutcome::Singular);
        // The message as it always was, and below it how the truss can move.
        EXPECT_EQ(ui.solutionErrors, QStringList{CoreMessage(ECoreMessage::SolutionError) +
                                                 QStringLiteral("\n\n") + c.sentence});
        const std::vector<CJointMotion>& motion = doc.GetFreeMotion();
        // A wrong count stops the test before the loop indexes the expected list.
        ASSERT_EQ(motion.size(), c.motion.size());
        for (size_t i = 0; i < motion.size(); ++i) {
            EXPECT_EQ(motion[i].pJoint->GetName(), c.motion[i].joint);
            EXPECT_NEAR(motion[i].dx, c.motion[i].dx, 1e-6) << c.motion[i].joint;
            EXPECT_NEAR(motion[i].dy, c.motion[i].dy, 1e-6) << c.motion[i].joint;
        }
        EXPECT_EQ(CFreeMotion::Sentence(motion), c.sentence);
        EXPECT_TRUE(doc.GetStatusText().endsWith(QStringLiteral(": unstable. ") + c.sentence))
            << doc.GetStatusText().toStdString();
    }
}

TEST_F(FreeMotion, ATrussThatStandsHasNoMotionAndAMendedOneLosesIt) {
    CTrussBuilder b(doc);
    b.AddMember(0, 0, 4, 0);
    b.AddMember(4, 0, 4, 4);
    b.AddMember(4, 4, 0, 4);
    b.AddMember(0, 4, 0, 0);
    b.AddHinge(0, 0);
    b.AddRoller(4, 0, 0.0);
    doc.SolveTruss();
    ASSERT_FALSE(doc.GetFreeMotion().empty());
    EXPECT_EQ(doc.GetStatusText(),
              "4 members + 3 reactions < 2 \u00d7 4 joints: unstable. Joints C and D can move "
              "horizontally: add a support or a member.");

    // The diagonal brings the count to 5 + 3 = 2 × 4 and braces the square.
    b.AddMember(0, 0, 4, 4);
    EXPECT_EQ(doc.GetStatusText(), "") << "an edit makes the motion stale";
    doc.SolveTruss();
    EXPECT_TRUE(doc.IsSolutionValid());
    EXPECT_TRUE(doc.GetFreeMotion().empty());

    // A member without stiffness holds nothing: the square is free again.
    doc.Model().Members().back()->SetArea(0.0);
    // The count is still 5 + 3 = 8; the truss fails only because the diagonal's EA/L is zero.
    doc.Model().MarkNeedsSolve();
    doc.SolveTruss();
    EXPECT_FALSE(doc.IsSolutionValid());
    ASSERT_EQ(doc.GetFreeMotion().size(), 2u);
    EXPECT_EQ(doc.GetFreeMotion()[0].pJoint->GetName(), "C");
}

TEST(FreeMotionSentence, ManyJointsAreCountedAfterTheFirstFive) {
    // The motions point into this array, so it has to outlive them.
    CJoint joints[7];
    std::vector<CJointMotion> motion;
    for (int i = 0; i < 7; ++i) {
        joints[i].SetName(QString(QChar('A' + i)));
        motion.push_back({&joints[i], 0.0, -0.5});
    }
    // Five are named and 7 - 5 = 2 counted. A downward -0.5 reads as vertical too: sign and size
    // do not enter the wording.
    EXPECT_EQ(CFreeMotion::Sentence(motion),
              "Joints A, B, C, D, E and 2 others can move vertically: add a support or a member.");
    motion.resize(1);
    // With both components non-zero the motion is neither horizontal nor vertical, so the sentence
    // refers to the arrow, in the singular for one joint.
    motion[0].dx = 0.6;
    EXPECT_EQ(CFreeMotion::Sentence(motion),
              "Joint A can move in the direction of the arrow: add a support or a member.");
    EXPECT_EQ(CFreeMotion::Sentence({}), "");
}

} // namespace
