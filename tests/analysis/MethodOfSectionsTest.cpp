#include "analysis/MethodOfSections.h"

#include "analysis/StaticsTruss.h"

#include <QStringList>
#include <cmath>
#include <gtest/gtest.h>

namespace {

using Point = CSectionCut::Point;
using EProblem = CSectionCut::EProblem;

// The 6-panel Pratt bridge of the examples: 60 ft by 10 ft, A to G along the bottom, H to L along the top,
// the diagonals sloping down to midspan, 10 kip at each inner bottom joint, a hinge at A and a roller at G.
// By hand: A_y = G_y = 25 kip; C-D = 40, I-J = -45 and D-I = 25 - 20 = 5 kip vertical, 7.071 kip along it.
CStaticsTruss Pratt() {
    CStaticsTruss t;
    for (int i = 0; i <= 6; ++i)
        t.AddJoint(QString(QChar('A' + i)), 10.0 * i, 0.0);
    for (int i = 1; i <= 5; ++i)
        t.AddJoint(QString(QChar('G' + i)), 10.0 * i, 10.0);
    const auto J = [&t](char name) { return t.FindJoint(QString(QChar(name))); };
    for (const char* m : {"AB", "BC", "CD", "DE", "EF", "FG", "HI", "IJ", "JK", "KL", "AH",
                          "GL", "BH", "CI", "DJ", "EK", "FL", "HC", "ID", "KD", "LE"})
        t.AddMember(J(m[0]), J(m[1]));
    for (char c : {'B', 'C', 'D', 'E', 'F'})
        t.SetLoad(J(c), 0.0, -10.0);
    t.SetHinge(J('A'));
    t.SetRoller(J('G'), 0.0, 1.0);
    return t;
}

double ForceOf(const CStaticsTruss& t, const CSectionWork& w, const char* member) {
    const auto found = w.values.find(CHandUnknown::OfMember(t.FindMember(member)));
    EXPECT_NE(found, w.values.end()) << member;
    return found == w.values.end() ? NAN : found->second;
}

QStringList Names(const CStaticsTruss& t, const std::vector<int>& members) {
    QStringList names;
    for (int m : members)
        names << t.MemberAt(m).name;
    return names;
}

// The textbook section through the third panel: the chords from moments about the joints where the other
// two cut members meet, the diagonal from the vertical forces, since the chords run parallel.
TEST(MethodOfSections, APrattPanelGivesItsChordsByMomentsAndItsDiagonalByVerticalForces) {
    const CStaticsTruss t = Pratt();
    const CSectionCut cut = CSectionCut::Make(t, {{25, -1}, {25, 11}});
    ASSERT_EQ(cut.Problem(), EProblem::None);
    EXPECT_EQ(Names(t, cut.CutMembers()), QStringList({"C-D", "I-J", "D-I"}));
    const CSectionWork w = CMethodOfSections::Work(t, cut);
    ASSERT_TRUE(w.IsComplete());
    EXPECT_EQ(w.SideJoints().size(), 5u) << "the smaller side: A, B, C, H and I";
    EXPECT_EQ(cut.SideOf(t.FindJoint("A")), w.side);

    EXPECT_NEAR(ForceOf(t, w, "C-D"), 40.0, 1e-9);
    EXPECT_NEAR(ForceOf(t, w, "I-J"), -45.0, 1e-9);
    EXPECT_NEAR(ForceOf(t, w, "D-I"), 5.0 * std::sqrt(2.0), 1e-9);

    ASSERT_EQ(w.steps.size(), 3u);
    EXPECT_EQ(w.steps[0].equation.Kind(), CHandEquation::EKind::Moment);
    EXPECT_EQ(t.JointAt(w.steps[0].equation.About()).name, "I") << "C-D about where I-J and D-I meet";
    EXPECT_EQ(t.JointAt(w.steps[1].equation.About()).name, "D");
    EXPECT_EQ(w.steps[2].equation.Kind(), CHandEquation::EKind::ForceY);
    EXPECT_EQ(Names(t, {w.steps[2].line1, w.steps[2].line2}), QStringList({"C-D", "I-J"}));
    // The bottom chord is the section's moment about the top joint over the depth.
    const CHandEquation& aboutI = w.steps[0].equation;
    EXPECT_NEAR(aboutI.Constant(), -25.0 * 20 + 10.0 * 10, 1e-9);
    EXPECT_NEAR(aboutI.CoefficientOf(CHandUnknown::OfMember(t.FindMember("C-D"))), 10.0, 1e-12);

    EXPECT_TRUE(w.otherSideAgrees);
    EXPECT_EQ(w.otherSide.size(), 3u);
    EXPECT_FALSE(w.compared) << "no stiffness solution to compare with";
}

TEST(MethodOfSections, TheOtherSideGivesTheSameForces) {
    const CStaticsTruss t = Pratt();
    const CSectionCut cut = CSectionCut::Make(t, {{25, 11}, {25, -1}});
    const CSectionWork left = CMethodOfSections::Work(t, cut, cut.SideOf(t.FindJoint("A")));
    const CSectionWork right = CMethodOfSections::Work(t, cut, cut.SideOf(t.FindJoint("G")));
    ASSERT_TRUE(left.IsComplete());
    ASSERT_TRUE(right.IsComplete());
    EXPECT_EQ(right.SideJoints().size(), 7u);
    for (const char* m : {"C-D", "I-J", "D-I"})
        EXPECT_NEAR(ForceOf(t, left, m), ForceOf(t, right, m), 1e-9) << m;
}

TEST(MethodOfSections, ForcesAreHeldAgainstTheStiffnessSolution) {
    CStaticsTruss t;
    // An isosceles triangle, base 6 and height 4, on a hinge and a roller with 10 down at the apex: each
    // side -6.25 (5/8 of the load in compression), the base 3.75.
    const int a = t.AddJoint("A", 0, 0), b = t.AddJoint("B", 6, 0), c = t.AddJoint("C", 3, 4);
    t.AddMember(a, b, 3.75);
    t.AddMember(b, c, -6.25);
    t.AddMember(c, a, -6.25 + 0.01); // a stiffness answer that is wrong
    t.SetHinge(a);
    t.SetRoller(b, 0, 1);
    t.SetLoad(c, 0, -10);
    t.SetSolution(true, {{a, 0, 5}, {b, 0, 5}});
    const CSectionWork w = CMethodOfSections::Work(t, CSectionCut::Make(t, {{1, 2}, {5, 2}}));
    ASSERT_TRUE(w.IsComplete());
    EXPECT_EQ(w.SideJoints(), std::vector<int>{c});
    EXPECT_NEAR(ForceOf(t, w, "B-C"), -6.25, 1e-12);
    EXPECT_NEAR(ForceOf(t, w, "A-C"), -6.25, 1e-12);
    EXPECT_TRUE(w.compared);
    ASSERT_EQ(w.mismatches.size(), 1u);
    EXPECT_EQ(t.MemberAt(w.mismatches[0].force.index).name, "A-C");
}

TEST(MethodOfSections, CutsThatDoNotMakeTwoSidesAreRefusedWithWhatIsWrong) {
    const CStaticsTruss t = Pratt();
    const struct {
        const char* name;
        std::vector<Point> line;
        EProblem problem;
        const char* element;
    } cases[] = {
        {"short of the top chord", {{25, -1}, {25, 4}}, EProblem::NotSeparated, "I-J"},
        {"beside the truss", {{70, -1}, {70, 11}}, EProblem::CutsNothing, nullptr},
        {"through a joint", {{20, -1}, {20, 11}}, EProblem::ThroughJoint, "C"},
        {"a single point", {{25, 5}, {25, 5}}, EProblem::TooShort, nullptr},
        {"in and out of the bottom chord", {{22, 1}, {25, -1}, {28, 1}}, EProblem::CutsNothing, nullptr},
    };
    for (const auto& c : cases) {
        const CSectionCut cut = CSectionCut::Make(t, c.line);
        EXPECT_EQ(cut.Problem(), c.problem) << c.name;
        if (c.problem == EProblem::ThroughJoint) {
            EXPECT_EQ(t.JointAt(cut.Element()).name, c.element) << c.name;
        } else if (c.element) {
            EXPECT_EQ(t.MemberAt(cut.Element()).name, c.element) << c.name;
        }
        const CSectionWork w = CMethodOfSections::Work(t, cut);
        ASSERT_TRUE(w.blocked) << c.name;
        EXPECT_EQ(w.blocked->reason, CSectionBlock::EReason::Cut) << c.name;
    }
}

// Down through the third panel, along under the bottom chord and up through the fourth: the cut frees the
// middle post D-J, held by the six members the line crosses.
TEST(MethodOfSections, ABentCutAroundThePostFreesItsJoints) {
    const CStaticsTruss t = Pratt();
    const CSectionCut cut = CSectionCut::Make(t, {{25, 11}, {25, -1}, {30, -1}, {35, -1}, {35, 11}});
    ASSERT_EQ(cut.Problem(), EProblem::None);
    EXPECT_EQ(Names(t, cut.CutMembers()), QStringList({"C-D", "D-E", "I-J", "J-K", "D-I", "D-K"}));
    const CSectionWork w = CMethodOfSections::Work(t, cut);
    EXPECT_EQ(w.SideJoints(), std::vector<int>({t.FindJoint("D"), t.FindJoint("J")}));
    EXPECT_EQ(cut.SideOf(t.FindJoint("A")), cut.SideOf(t.FindJoint("G"))) << "both ends lie outside the bend";
}

// Two K panels, the post B-E split at M: the cut crosses the chords and both arms of the K, four members of
// which the chords run parallel and the arms meet at M, off both chords, so no equation of either side holds
// one force alone: a second section is needed.
TEST(MethodOfSections, AKPanelCutThroughFourMembersNeedsAnotherSection) {
    CStaticsTruss t;
    const int a = t.AddJoint("A", 0, 0), b = t.AddJoint("B", 10, 0), c = t.AddJoint("C", 20, 0);
    const int d = t.AddJoint("D", 0, 10), e = t.AddJoint("E", 10, 10), f = t.AddJoint("F", 20, 10);
    const int m = t.AddJoint("M", 10, 5);
    for (auto [p, q] :
         {std::pair{a, b}, {b, c}, {d, e}, {e, f}, {a, d}, {b, m}, {m, e}, {a, m}, {d, m}, {m, c}, {m, f}})
        t.AddMember(p, q);
    t.SetHinge(a);
    t.SetRoller(c, 0, 1);
    t.SetLoad(b, 0, -10);
    const CSectionWork w = CMethodOfSections::Work(t, CSectionCut::Make(t, {{15, -1}, {15, 11}}));
    EXPECT_EQ(w.unknowns.size(), 4u);
    EXPECT_EQ(w.unresolved.size(), 4u);
    ASSERT_TRUE(w.blocked);
    EXPECT_EQ(w.blocked->reason, CSectionBlock::EReason::NoEquation);
}

TEST(MethodOfSections, MomentsAboutAPointTheStudentPicksHoldTheFoundForces) {
    const CStaticsTruss t = Pratt();
    const CSectionWork w = CMethodOfSections::Work(t, CSectionCut::Make(t, {{25, -1}, {25, 11}}));
    ASSERT_TRUE(w.IsComplete());
    for (const Point p : {Point{3, 7}, Point{-40, 2.5}, Point{20, 10}}) {
        const CHandEquation e = CMethodOfSections::MomentAbout(t, w, p.x, p.y);
        EXPECT_NEAR(e.Residual(w.values), 0.0, 1e-9) << p.x << ", " << p.y;
    }
    EXPECT_EQ(CMethodOfSections::MomentAbout(t, w, 20, 10).Kind(), CHandEquation::EKind::Moment)
        << "a point on a joint is named by the joint";
    EXPECT_EQ(CMethodOfSections::MomentAbout(t, w, 3, 7).Kind(), CHandEquation::EKind::MomentAtPoint);
}

} // namespace
