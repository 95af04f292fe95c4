/*
 * Checks the truss solver end to end: small trusses are built in a document, solved, and their
 * member forces, stresses, displacements, reactions and messages compared with statics worked by
 * hand. Each test runs on the document and the recording user interface that the fixture supplies,
 * and most go through the same path: set units, add members, add supports, add loads, call
 * SolveTruss, read the model back. Units are set before the geometry, except where a test changes
 * them on purpose. The failure tests separate outcomes that still count as solved, with every
 * result set to zero, from those that leave the model unsolved.
 */
#include "analysis/TrussAnalysis.h"
#include "document/CoreMessages.h"
#include "model/FixedSupport.h"
#include "model/Force.h"
#include "model/Joint.h"
#include "model/Member.h"
#include "model/Reaction.h"
#include "model/RollerSupport.h"
#include "model/Units.h"
#include "support/DocFixture.h"

#include <cmath>
#include <map>

namespace {

// Adds to the document fixture a way to choose units, a lookup of members by their end
// coordinates, and the one-bar truss that several tests load, break or shrink.
class Solve : public DocFixture {
protected:
    // Copies the current settings, changes three fields and writes the copy back, so the other
    // settings keep their values. A test that edits further settings has to take its own copy
    // after this call, or it would write the old units back.
    void UseUnits(int32_t system, int32_t modulusUnit = 7050, int32_t areaUnit = 7000) {
        TrussSettings s = doc.Model().Settings();
        s.nUnitSystem = system;
        s.nModulusUnit = modulusUnit;
        s.nAreaUnit = areaUnit;
        doc.Model().SetSettings(s);
    }
    // Finds a member whichever joint it was drawn from. Coordinates are compared exactly, so
    // callers pass the same expressions they built the truss with, such as c.span / 2 for the
    // apex.
    CMember* Between(double x1, double y1, double x2, double y2) const {
        for (const auto& m : doc.Model().Members()) {
            const CJoint* a = m->GetJoint1();
            const CJoint* b = m->GetJoint2();
            if ((a->GetX() == x1 && a->GetY() == y1 && b->GetX() == x2 && b->GetY() == y2) ||
                (a->GetX() == x2 && a->GetY() == y2 && b->GetX() == x1 && b->GetY() == y1))
                return m.get();
        }
        ADD_FAILURE() << "no member " << x1 << "," << y1 << " - " << x2 << "," << y2;
        return nullptr;
    }
    // One horizontal bar, hinge at the left, roller at the right, a load along x at the right.
    CForce* WorkedExample(double load) {
        // The units are fixed here, so a test that wants another system has to call UseUnits again
        // after this helper.
        UseUnits(4010);
        CTrussBuilder b(doc);
        b.AddMember(0, 0, 10, 0);
        b.AddHinge(0, 0);
        // At angle 0 the roller holds only the vertical direction; the bar is free to stretch
        // along x, and the hinge alone resists the load.
        b.AddRoller(10, 0, 0.0);
        // The load is handed back so that a test can change its components and solve the same
        // truss again.
        return b.AddForce(10, 0, load, 0);
    }
};

// Statics gives a bar force equal to the load, 1000 lb, and a hinge reaction of -1000 lb. The
// stress of 100 follows from an area of 10.
TEST_F(Solve, TheWorkedExampleGivesTensionAndTheHingeReaction) {
    WorkedExample(1000);
    EXPECT_EQ(doc.SolveTruss(), ESolveOutcome::Solved);
    ASSERT_TRUE(doc.IsSolutionValid());
    EXPECT_TRUE(doc.Model().IsSolved());
    const CMember* m = doc.Model().Members()[0].get();
    EXPECT_NEAR(m->GetForce(), 1000.0, 1e-6);
    EXPECT_NEAR(m->GetStress(), 100.0, 1e-7);
    EXPECT_EQ(m->GetNumber(), 1);
    const CJoint* a = doc.Model().Joints()[0].get();
    const CJoint* b = doc.Model().Joints()[1].get();
    EXPECT_EQ(a->GetDispX(), 0.0);
    EXPECT_EQ(a->GetDispY(), 0.0);
    // The first term is the stretch of the bar, whose stiffness is 29.5e6. The second is the give
    // of the hinge, which is held by a very stiff penalty of 2.95e12 and not rigidly: about
    // 3.4e-10, too small to be kept at joint A but within reach of the 1e-13 tolerance at joint B.
    EXPECT_NEAR(b->GetDispX(), 1000 / 29500000.0 + 1000 / 2.95e12, 1e-13);
    EXPECT_EQ(b->GetDispY(), 0.0);
    // The penalty is 1e5 times the bar stiffness of 29.5e6.
    EXPECT_EQ(doc.GetPenalty(), 2.95e12);
    ASSERT_EQ(doc.Model().Reactions().size(), 2u);
    const CReaction& hinge = *doc.Model().Reactions()[0];
    EXPECT_EQ(hinge.GetKind(), KIND_HINGE);
    EXPECT_NEAR(hinge.GetRx(), -1000.0, 1e-6);
    EXPECT_NEAR(hinge.GetRy(), 0.0, 1e-9);
    const CReaction& roller = *doc.Model().Reactions()[1];
    EXPECT_EQ(roller.GetKind(), KIND_ROLLER);
    EXPECT_NEAR(roller.GetRx(), 0.0, 1e-9);
    EXPECT_NEAR(roller.GetRy(), 0.0, 1e-9);
}

// A displacement is kept down to 1e-7 of the length unit and stored as 0 below it.
TEST_F(Solve, DisplacementsBelowATenMillionthAreZero) {
    // Movement of the right joint per pound: 15 lb gives about 5.1e-7, which is kept, and 2 lb
    // about 6.8e-8, which falls under the limit. The negative loads check that the limit applies
    // to the magnitude.
    const double inchesPerPound = 1 / 29500000.0 + 1 / 2.95e12;
    const struct {
        double load;
        double dispX;
    } cases[] = {{15, 15 * inchesPerPound}, {-20, -20 * inchesPerPound}, {2, 0.0}, {-2, 0.0}};
    CForce* force = WorkedExample(1);
    for (const auto& c : cases) {
        force->SetComponents(c.load, 0);
        doc.SolveTruss();
        ASSERT_TRUE(doc.IsSolutionValid());
        // A suppressed displacement must be exactly zero, so it is not compared with a tolerance,
        // which could let a tiny remainder pass.
        if (c.dispX == 0.0)
            EXPECT_EQ(doc.Model().Joints()[1]->GetDispX(), 0.0) << c.load << " lb";
        else
            EXPECT_NEAR(doc.Model().Joints()[1]->GetDispX(), c.dispX, 1e-15) << c.load << " lb";
    }
}

// Only the load changes between the two solves, so the stiffness matrix stays the same and the
// force and stress merely change sign.
TEST_F(Solve, AReversedLoadGivesCompressionAndReusesTheFactorization) {
    CForce* f = WorkedExample(1000);
    doc.SolveTruss();
    EXPECT_FALSE(doc.Model().NeedsSolve());
    f->SetComponents(-1000, 0);
    doc.SolveTruss();
    EXPECT_FALSE(doc.Model().NeedsSolve());
    EXPECT_NEAR(doc.Model().Members()[0]->GetForce(), -1000.0, 1e-6);
    EXPECT_NEAR(doc.Model().Members()[0]->GetStress(), -100.0, 1e-7);
}

TEST_F(Solve, WithoutTheRollerTheSystemIsSingularAndEveryResultIsZero) {
    WorkedExample(1000);
    // This first solve succeeds and fills in nonzero results, so the zeros expected after the
    // second one show that old values were cleared.
    doc.SolveTruss();
    doc.RemoveElement(doc.Model().Rollers()[0].get());
    doc.SolveTruss();
    ASSERT_EQ(ui.solutionErrors.size(), 1);
    EXPECT_EQ(ui.solutionErrors[0],
              CoreMessage(ECoreMessage::SolutionError) +
                  QStringLiteral("\n\nJoint B can move vertically: add a support or a member."));
    EXPECT_TRUE(ui.solutionErrors[0].startsWith("An intermediate value exceeded the numerical limits"));
    // Solved and valid are separate states: after a singular system the model counts as solved,
    // but its solution is not valid.
    EXPECT_TRUE(doc.Model().IsSolved());
    EXPECT_FALSE(doc.IsSolutionValid());
    EXPECT_EQ(doc.Model().Members()[0]->GetForce(), 0.0);
    EXPECT_EQ(doc.Model().Joints()[1]->GetDispX(), 0.0);
    // The hinge still gets its reaction entry, with zero components; the removed roller has none.
    ASSERT_EQ(doc.Model().Reactions().size(), 1u);
    EXPECT_EQ(doc.Model().Reactions()[0]->GetRx(), 0.0);
    // Editing only a load reuses the failed factorization and reports it again.
    doc.Model().Forces()[0]->SetComponents(5, 5);
    doc.SolveTruss();
    EXPECT_EQ(ui.solutionErrors.size(), 2);
}

// A 3-4-5 triangle on a roller at A and on a hinge at B that carries a roller too, loaded at C. The hinge
// holds B: by moments about B, A pushes with -750 lb, and B balances the rest with (-1000, 3750) lb.
TEST_F(Solve, AJointWithHingeAndRollerIsHeldByTheHinge) {
    UseUnits(4010);
    CTrussBuilder b(doc);
    b.AddMember(0, 0, 4, 0);
    b.AddMember(4, 0, 4, 3);
    b.AddMember(0, 0, 4, 3);
    b.AddRoller(0, 0, 0.0);
    b.AddRoller(4, 0, 0.0);
    b.AddHinge(4, 0);
    b.AddForce(4, 3, 1000, -3000);
    doc.SolveTruss();
    ASSERT_TRUE(doc.IsSolutionValid());
    const CJoint* both = doc.Model().Joints()[1].get();
    EXPECT_EQ(both->GetDispX(), 0.0);
    EXPECT_EQ(both->GetDispY(), 0.0);
    // Three supports give two reactions, because the roller that shares joint B with the hinge
    // adds none.
    ASSERT_EQ(doc.Model().Reactions().size(), 2u);
    // Looking reactions up by joint keeps the checks independent of their order in the model.
    std::map<const CJoint*, const CReaction*> at;
    for (const auto& r : doc.Model().Reactions())
        at[r->GetJoint()] = r.get();
    ASSERT_TRUE(at.count(both));
    EXPECT_EQ(at[both]->GetKind(), KIND_HINGE);
    EXPECT_NEAR(at[both]->GetRx(), -1000.0, 1e-3);
    EXPECT_NEAR(at[both]->GetRy(), 3750.0, 1e-3);
    const CJoint* a = doc.Model().Joints()[0].get();
    ASSERT_TRUE(at.count(a));
    EXPECT_NEAR(at[a]->GetRx(), 0.0, 1e-3);
    EXPECT_NEAR(at[a]->GetRy(), -750.0, 1e-3);
}

// With no answer set for the student dialog, OnSolve stops before solving: no solution time, no
// solved flag, no forces. Once an answer is supplied, the same command stores the name and id and
// then solves.
TEST_F(Solve, CancellingTheIdentificationLeavesEverythingAsItWas) {
    WorkedExample(1000);
    doc.OnSolve();
    EXPECT_EQ(ui.studentDialogs, 1);
    EXPECT_FALSE(doc.GetSolutionTime().isValid());
    EXPECT_FALSE(doc.Model().IsSolved());
    EXPECT_EQ(doc.Model().Members()[0]->GetForce(), 0.0);
    ui.studentAnswer = [](CStudentInfo& s) {
        s.SetName("Ada");
        s.SetIdParts(1, 2, 3);
    };
    doc.OnSolve();
    EXPECT_EQ(doc.Model().StudentInfo().GetName(), "Ada");
    EXPECT_EQ(doc.Model().StudentInfo().GetIdString(), "1-2-3");
    EXPECT_TRUE(doc.GetSolutionTime().isValid());
    EXPECT_NEAR(doc.Model().Members()[0]->GetForce(), 1000.0, 1e-6);
}

// The two tiny lengths fail in different ways. With the bar's AE of 2.95e8, a length of 1e-300 in
// would give a stiffness of 2.95e308, above the largest double of about 1.8e308. The length 5e-324
// mm is the smallest positive double and becomes 0 when converted to inches.
TEST_F(Solve, AMemberOfZeroOrAlmostZeroLengthIsRefusedWithItsName) {
    // Joints a hair apart, or so near that the length in inches underflows, make the stiffness infinite.
    const std::pair<int32_t, double> cases[] = {
        {Units::INCHES_POUNDS, 0.0}, {Units::INCHES_POUNDS, 1e-300}, {Units::MILLIMETERS_NEWTONS, 5e-324}};
    for (const auto& [system, x] : cases) {
        doc.OnNewDocument();
        ui.messages.clear();
        WorkedExample(1000);
        // Has to follow WorkedExample, which sets its own unit system.
        UseUnits(system);
        doc.Model().Joints()[1]->SetCoords(x, 0.0);
        EXPECT_EQ(doc.SolveTruss(), ESolveOutcome::ZeroLengthMember);
        EXPECT_EQ(doc.Analysis().GetZeroLengthMember(), doc.Model().Members()[0].get());
        EXPECT_EQ(ui.messages,
                  QStringList({"Member A-B has zero length. Move one of its joints and solve again."}))
            << x;
        // Unlike a singular system, a refused member leaves the model unsolved and without
        // reaction entries.
        EXPECT_FALSE(doc.Model().IsSolved());
        EXPECT_TRUE(doc.Model().Reactions().empty());
    }
}

// The modulus makes the bar so soft that dividing a load of 1e308 by its stiffness exceeds the
// range of a double. The overflow must be caught and replaced by zeros.
TEST_F(Solve, ResultsBeyondTheRangeOfNumbersAreASolutionErrorWithZeroResults) {
    WorkedExample(-1e308);
    doc.Model().Members()[0]->SetModulus(1e-10);
    EXPECT_EQ(doc.SolveTruss(), ESolveOutcome::NonFinite);
    EXPECT_EQ(ui.solutionErrors.size(), 1);
    EXPECT_FALSE(doc.IsSolutionValid());
    // Holds although the outcome was NonFinite, because the check sees the results after they were
    // set to zero.
    EXPECT_TRUE(doc.Analysis().AreResultsFinite());
    EXPECT_EQ(doc.Model().Members()[0]->GetForce(), 0.0);
    EXPECT_EQ(doc.Model().Joints()[1]->GetDispX(), 0.0);
    ASSERT_EQ(doc.Model().Reactions().size(), 2u);
    EXPECT_EQ(doc.Model().Reactions()[0]->GetRx(), 0.0);
    EXPECT_FALSE(doc.ExportText().contains("nan"));
    EXPECT_FALSE(doc.ExportText().contains("inf"));
}

// Renaming the first joint from A to Z makes it sort behind B and C, to index 2 and number 3. New
// joint numbers rearrange the matrix, so the model must ask for a new solve, while the forces must
// not change.
TEST_F(Solve, SortingTheJointsRenumbersThemAndRefactors) {
    UseUnits(4010);
    CTrussBuilder b(doc);
    b.AddMember(0, 0, 10, 0);
    b.AddMember(10, 0, 5, 5);
    b.AddMember(5, 5, 0, 0);
    b.AddHinge(0, 0);
    b.AddRoller(10, 0, 0.0);
    b.AddForce(5, 5, 0, -1000);
    doc.Model().Joints()[0]->SetName("Z");
    doc.SolveTruss();
    const double before = doc.Model().Members()[0]->GetForce();
    doc.OnSortMembers();
    EXPECT_TRUE(doc.Model().NeedsSolve());
    doc.SolveTruss();
    EXPECT_EQ(doc.Model().Joints()[2]->GetName(), "Z");
    EXPECT_EQ(doc.Model().Joints()[2]->GetNumber(), 3);
    double after = 0.0;
    // Sorting may move the members, so the tie is found by its length of 10; the two legs are
    // about 7.07 long.
    for (const auto& m : doc.Model().Members()) {
        if (m->GetLength() == 10.0)
            after = m->GetForce();
    }
    EXPECT_NEAR(after, before, 1e-9);
    // Tie force by hand: load times span over four times the height, 1000 * 10 / (4 * 5) = 500.
    EXPECT_NEAR(after, 500.0, 1e-6);
}

// An empty document has its own outcome and raises no solution error.
TEST_F(Solve, NoJointsNoSolution) {
    EXPECT_EQ(doc.SolveTruss(), ESolveOutcome::NoJoints);
    EXPECT_FALSE(doc.Model().IsSolved());
    EXPECT_TRUE(ui.solutionErrors.isEmpty());
}

// A triangle on a hinge and a roller, loaded at the apex: by the method of joints the legs carry
// -5/6 of the load each and the tie +2/3.
TEST_F(Solve, ATriangleMatchesTheMethodOfJointsInEveryUnitSystem) {
    // Each case keeps the 8 to 3 ratio of span to height, so half the truss is a 3-4-5 triangle: a
    // leg carries (1/2)(5/3) = 5/6 of the load, and the tie 4/5 of that, 2/3.
    struct Case {
        int32_t system, modulus, area;
        double span, height, load;
    };
    const Case cases[] = {
        {4000, 7050, 7000, 8, 3, 1000},   {4030, 7050, 7000, 96, 36, 1.2},   {5000, 7080, 7040, 8, 3, 12000},
        {5040, 7070, 7010, 800, 300, 12}, {5020, 7060, 7020, 8000, 3000, 5},
    };
    for (const Case& c : cases) {
        doc.OnNewDocument();
        UseUnits(c.system, c.modulus, c.area);
        TrussSettings s = doc.Model().Settings();
        // Scales the grid with the span, so the apex lies 4 steps across and 3 up in each case,
        // for example 48 and 36 with a step of 12.
        s.dGridScale = c.span / 8;
        // Modulus and area are the same numbers in each case whatever the units; the forces of
        // this statically determinate truss do not depend on them.
        s.dDefaultModulus = 200;
        s.dDefaultArea = 0.002;
        doc.Model().SetSettings(s);
        CTrussBuilder b(doc);
        b.AddMember(0, 0, c.span, 0);
        b.AddMember(0, 0, c.span / 2, c.height);
        b.AddMember(c.span / 2, c.height, c.span, 0);
        b.AddHinge(0, 0);
        b.AddRoller(c.span, 0, 0.0);
        b.AddForce(c.span / 2, c.height, 0, -c.load);
        doc.SolveTruss();
        ASSERT_TRUE(doc.IsSolutionValid()) << c.system;
        // Loads range from 1.2 to 12000, so the tolerance is taken relative to the load.
        const double tol = 1e-6 * c.load;
        EXPECT_NEAR(Between(0, 0, c.span, 0)->GetForce(), c.load * 2 / 3, tol) << c.system;
        EXPECT_NEAR(Between(0, 0, c.span / 2, c.height)->GetForce(), -c.load * 5 / 6, tol) << c.system;
        EXPECT_NEAR(Between(c.span / 2, c.height, c.span, 0)->GetForce(), -c.load * 5 / 6, tol) << c.system;
        EXPECT_NEAR(Between(0, 0, c.span, 0)->GetLength(), c.span, 1e-9 * c.span) << c.system;
        EXPECT_NEAR(doc.Model().Reactions()[0]->GetRy(), c.load / 2, tol) << c.system;
        EXPECT_NEAR(doc.Model().Reactions()[1]->GetRy(), c.load / 2, tol) << c.system;
    }
}

// A four-panel Pratt bridge, 10 by 10 panels, 1000 down at each inner bottom joint.
TEST_F(Solve, APrattBridgeMatchesTheMethodOfJoints) {
    for (int32_t system : {4000, 5030}) {
        doc.OnNewDocument();
        UseUnits(system);
        CTrussBuilder b(doc);
        b.AddPrattBridge(4, 10, 10);
        b.AddHinge(0, 0);
        b.AddRoller(40, 0, 0.0);
        for (int i = 1; i <= 3; ++i)
            b.AddForce(10 * i, 0, 0, -1000);
        doc.SolveTruss();
        ASSERT_TRUE(doc.IsSolutionValid());
        const double r2 = std::sqrt(2.0);
        struct Bar {
            double x1, y1, x2, y2, force;
        };
        // Each support carries 1500. Moments over the depth of 10 give the chords: 1500 * 10 / 10
        // = 1500 at the bottom and (1500 * 20 - 1000 * 10) / 10 = 2000 at the top. The inner
        // diagonals carry the remaining shear of 1500 - 1000 = 500, times the root of 2. The outer
        // posts hang the 1000 at their feet, and the middle one is idle because nothing loads its
        // top joint.
        const Bar bars[] = {
            {0, 0, 10, 0, 1500},        {10, 0, 20, 0, 1500},        {20, 0, 30, 0, 1500},
            {30, 0, 40, 0, 1500},       {10, 10, 20, 10, -2000},     {20, 10, 30, 10, -2000},
            {0, 0, 10, 10, -1500 * r2}, {30, 10, 40, 0, -1500 * r2}, {10, 0, 10, 10, 1000},
            {20, 0, 20, 10, 0},         {30, 0, 30, 10, 1000},       {10, 10, 20, 0, 500 * r2},
            {30, 10, 20, 0, 500 * r2},
        };
        for (const Bar& bar : bars)
            EXPECT_NEAR(Between(bar.x1, bar.y1, bar.x2, bar.y2)->GetForce(), bar.force, 1e-5)
                << system << ": " << bar.x1 << "," << bar.y1 << " - " << bar.x2 << "," << bar.y2;
        EXPECT_NEAR(doc.Model().Reactions()[0]->GetRx(), 0.0, 1e-5);
        EXPECT_NEAR(doc.Model().Reactions()[0]->GetRy(), 1500.0, 1e-5);
        EXPECT_NEAR(doc.Model().Reactions()[1]->GetRy(), 1500.0, 1e-5);
    }
}

// A long Pratt bridge sketched as students do, bottom chord, then top chord, then the web, so that the joint
// numbers make a wide band: the member forces and reactions must still balance the loads at every joint.
TEST_F(Solve, AWideBandBridgeBalancesAtEveryJoint) {
    UseUnits(4020);
    TrussSettings s = doc.Model().Settings();
    s.dGridScale = 5.0;
    doc.Model().SetSettings(s);
    const int panels = 100;
    CTrussBuilder b(doc);
    b.AddPrattBridge(panels, 10, 10);
    b.AddHinge(0, 0);
    b.AddRoller(10 * panels, 0, 0.0);
    for (int i = 1; i < panels; ++i)
        b.AddForce(10 * i, 0, 0, -1);
    // 101 joints along the bottom and 99 along the top.
    ASSERT_EQ(doc.Model().Joints().size(), 2u * panels);
    doc.SolveTruss();
    ASSERT_TRUE(doc.IsSolutionValid());

    // Sum of the x and y forces on each joint, gathered from members, loads and reactions in turn;
    // equilibrium requires both to end at zero.
    std::map<const CJoint*, std::pair<double, double>> net;
    for (const auto& m : doc.Model().Members()) {
        const CJoint* a = m->GetJoint1();
        const CJoint* c = m->GetJoint2();
        // Unit vector from the first joint to the second, which splits the axial force into
        // components.
        const double ux = (c->GetX() - a->GetX()) / m->GetLength();
        const double uy = (c->GetY() - a->GetY()) / m->GetLength();
        // A bar in tension pulls each of its joints toward the other.
        net[a].first += m->GetForce() * ux;
        net[a].second += m->GetForce() * uy;
        net[c].first -= m->GetForce() * ux;
        net[c].second -= m->GetForce() * uy;
    }
    for (const auto& f : doc.Model().Forces()) {
        // The link followed here runs from the joint to its load, so the joints are searched for
        // the one that holds this force.
        for (const auto& j : doc.Model().Joints()) {
            if (j->GetForce() == f.get()) {
                net[j.get()].first += f->GetFx();
                net[j.get()].second += f->GetFy();
            }
        }
    }
    for (const auto& r : doc.Model().Reactions()) {
        net[r->GetJoint()].first += r->GetRx();
        net[r->GetJoint()].second += r->GetRy();
    }
    for (const auto& [joint, sum] : net) {
        EXPECT_NEAR(sum.first, 0.0, 1e-6) << joint->GetName().toStdString();
        EXPECT_NEAR(sum.second, 0.0, 1e-6) << joint->GetName().toStdString();
    }
    // Balance alone would not show that the supports share the load properly; by symmetry each
    // takes half of the 99 unit loads, 49.5.
    EXPECT_NEAR(doc.Model().Reactions()[0]->GetRy(), (panels - 1) / 2.0, 1e-6);
}

// A right triangle with a roller on a surface tilted by 30 degrees under the free corner and a horizontal
// load at the top: moments about the hinge give the roller N = 1000 / cos 30 along its normal.
TEST_F(Solve, AnInclinedRollerPushesAlongItsNormal) {
    UseUnits(4010);
    CTrussBuilder b(doc);
    b.AddMember(0, 0, 10, 0);
    b.AddMember(0, 0, 0, 10);
    b.AddMember(0, 10, 10, 0);
    b.AddHinge(0, 0);
    const double alpha = M_PI / 6;
    b.AddRoller(10, 0, alpha);
    b.AddForce(0, 10, 1000, 0);
    doc.SolveTruss();
    ASSERT_TRUE(doc.IsSolutionValid());
    const CReaction& roller = *doc.Model().Reactions()[1];
    // Moments about the hinge fix the vertical part: 1000 * 10 / 10 = 1000. The normal leans left
    // by alpha, which adds a horizontal part of -1000 tan 30, about -577.4.
    EXPECT_NEAR(roller.GetRx(), -1000 * std::tan(alpha), 1e-4);
    EXPECT_NEAR(roller.GetRy(), 1000.0, 1e-4);
    const CReaction& hinge = *doc.Model().Reactions()[0];
    // The hinge takes what the roller leaves of the horizontal load, about -422.6, and pulls down
    // with the 1000 that the roller pushes up.
    EXPECT_NEAR(hinge.GetRx(), -1000 + 1000 * std::tan(alpha), 1e-4);
    EXPECT_NEAR(hinge.GetRy(), -1000.0, 1e-4);
}

} // namespace
