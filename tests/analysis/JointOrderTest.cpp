/*
 * Checks the ordering of joints that narrows the stiffness matrix, first on bare lists of member
 * ends and then through whole solves. The band is the largest distance between the places of a
 * member's two joints; Automatic keeps the list order unless reordering brings the band below
 * half. Columns can be carried to the matrix order and back, so results stay with their own
 * joints. The solving tests rely on this: they run one model in both orders and demand the same
 * validity and, to rounding, the same values.
 */
#include "analysis/JointOrder.h"

#include "analysis/TrussAnalysis.h"
#include "model/Joint.h"
#include "model/Member.h"
#include "model/Reaction.h"
#include "support/DocFixture.h"

#include <QDir>
#include <algorithm>
#include <cmath>
#include <functional>

namespace {

using Choice = CJointOrder::EChoice;

// A chain of n joints, joined in the order given.
CJointOrder::MemberJoints Chain(const std::vector<unsigned>& joints) {
    CJointOrder::MemberJoints members;
    // Written as i + 1 < size, so an empty list gives no members, where size - 1 would wrap round
    // to a huge number.
    for (std::size_t i = 0; i + 1 < joints.size(); ++i)
        members.emplace_back(joints[i], joints[i + 1]);
    return members;
}

// The order gives the place of joint j, both counted from 1. Sorted, the places must read 1 to n;
// a shared place shows as a mismatch, as 1, 2, 2, 4 does at the third.
bool IsPermutation(const CJointOrder& order, unsigned n) {
    std::vector<unsigned> positions;
    for (unsigned j = 1; j <= n; ++j)
        positions.push_back(order(j));
    std::sort(positions.begin(), positions.end());
    for (unsigned k = 0; k < n; ++k) {
        if (positions[k] != k + 1)
            return false;
    }
    return true;
}

TEST(JointOrder, AChainNumberedFromBothEndsGetsBandOne) {
    // 1, 10, 2, 9, ...: every member spans most of the list.
    const std::vector<unsigned> zigzag = {1, 10, 2, 9, 3, 8, 4, 7, 5, 6};
    const CJointOrder order(10, Chain(zigzag), Choice::Automatic);
    // Joints 1 and 10 share a member, and 10 - 1 = 9. Placed along the chain, neighbours are one
    // apart.
    EXPECT_EQ(order.GetListBand(), 9u);
    EXPECT_TRUE(order.IsReordered());
    EXPECT_EQ(order.GetBand(), 1u);
    EXPECT_TRUE(IsPermutation(order, 10));
}

TEST(JointOrder, TheListOrderStaysUnlessTheBandHalves) {
    const CJointOrder along(6, Chain({1, 2, 3, 4, 5, 6}), Choice::Automatic);
    EXPECT_FALSE(along.IsReordered());
    EXPECT_EQ(along(4), 4u);
    // Band 2 in the list order against 1 reordered: exactly half is not less than half.
    const CJointOrder pairs(4, Chain({1, 3, 2, 4}), Choice::Automatic);
    EXPECT_EQ(pairs.GetListBand(), 2u);
    EXPECT_FALSE(pairs.IsReordered());
    // The forced choice skips the comparison that kept the list order just above.
    const CJointOrder forced(4, Chain({1, 3, 2, 4}), Choice::Reordered);
    EXPECT_TRUE(forced.IsReordered());
    EXPECT_EQ(forced.GetBand(), 1u);
    // ListOrder holds even here, where member 1-10 gives band 9 and the chain could have 1.
    EXPECT_FALSE(CJointOrder(10, Chain({1, 10, 2, 9}), Choice::ListOrder).IsReordered());
}

// The numbering a textbook gives a Pratt bridge of n panels: the bottom chord L0..Ln first (1 to n + 1), then
// the top chord U1..Un-1 (n + 2 to 2n). Verticals and diagonals join joints n or so apart in the list; a
// bridge is two joints wide, so an order along the span joins no two joints more than three places apart.
TEST(JointOrder, ABridgeNumberedChordByChordIsOrderedAlongItsSpan) {
    constexpr unsigned n = 12;
    // With n = 12, L runs from 1 to 13 and U from 14 to 24. U counts from i = 1: U(0) would give
    // 13, which is L(12).
    const auto L = [](unsigned i) { return i + 1; };
    const auto U = [](unsigned i) { return n + 1 + i; };
    CJointOrder::MemberJoints members;
    for (unsigned i = 0; i < n; ++i)
        members.emplace_back(L(i), L(i + 1));
    for (unsigned i = 1; i + 1 < n; ++i)
        members.emplace_back(U(i), U(i + 1));
    members.emplace_back(L(0), U(1));
    members.emplace_back(U(n - 1), L(n));
    for (unsigned i = 1; i < n; ++i)
        members.emplace_back(L(i), U(i));
    // Each pass adds a mirrored pair falling toward midspan. For i = 1, U1 to L2 is 14 to 3, 11
    // apart, and U11 to L10 is 24 to 11, 13 apart, the n + 1 expected below.
    for (unsigned i = 1; i < n / 2; ++i) {
        members.emplace_back(U(i), L(i + 1));
        members.emplace_back(U(n - i), L(n - i - 1));
    }
    const CJointOrder order(2 * n, members, Choice::Automatic);
    EXPECT_EQ(order.GetListBand(), n + 1) << "the diagonals sloping down to the right end";
    EXPECT_TRUE(order.IsReordered());
    EXPECT_LE(order.GetBand(), 3u);
    EXPECT_TRUE(IsPermutation(order, 2 * n));
}

TEST(JointOrder, SeparatePartsAndLoneJointsAllGetAPlace) {
    // Two chains, 1-5-3 and 4-8-2, and the joints 6 and 7 on no member.
    CJointOrder::MemberJoints members = Chain({1, 5, 3});
    // Appended as a second list, since one chain through all six joints would add a member 3-4.
    for (const auto& m : Chain({4, 8, 2}))
        members.push_back(m);
    const CJointOrder order(8, members, Choice::Reordered);
    EXPECT_TRUE(IsPermutation(order, 8));
    // Band 1 means that each chain fills consecutive places; in the list order member 8-2 alone
    // spans 6.
    EXPECT_EQ(order.GetBand(), 1u);
}

TEST(JointOrder, ColumnsGoToTheMatrixOrderAndBack) {
    const CJointOrder order(3, Chain({1, 3, 2}), Choice::Reordered);
    CSparseMatrix column;
    column.Reset(6, 1, 6);
    // Joint j owns rows 2j - 1 and 2j. The six values differ, so a misplaced row shows: if joint 2
    // took place 3, its 30 and 40 would go to rows 5 and 6.
    for (unsigned i = 1; i <= 6; ++i)
        column.Insert(i, 1, 10.0 * i, true);
    const CSparseMatrix inMatrix = order.ToMatrixOrder(column);
    for (unsigned j = 1; j <= 3; ++j) {
        EXPECT_EQ(inMatrix.GetAt(2 * order(j) - 1, 1), column.GetAt(2 * j - 1, 1));
        EXPECT_EQ(inMatrix.GetAt(2 * order(j), 1), column.GetAt(2 * j, 1));
    }
    const CSparseMatrix back = order.ToListOrder(inMatrix);
    for (unsigned i = 1; i <= 6; ++i)
        EXPECT_EQ(back.GetAt(i, 1), 10.0 * i);
}

// Everything a solution writes, in the joints', members' and reactions' own order.
struct CResults {
    bool valid = false;
    std::vector<double> forces, stresses, displacements, reactions;
};

class ReorderedSolve : public DocFixture {
protected:
    // Solves the shared model with an analysis of its own and copies the results out, since the
    // next run writes over them. The ordering is set before Solve, and the model is marked as
    // needing a solve because an earlier run may already have solved it.
    CResults SolveWith(Choice choice) {
        CTrussAnalysis analysis(doc.Model());
        analysis.SetOrdering(choice);
        doc.Model().MarkNeedsSolve();
        CResults r;
        const ESolveOutcome outcome = analysis.Solve();
        // These outcomes leave nothing to compare. A singular truss goes on, so what its solve
        // leaves in the model is compared as well.
        if (outcome == ESolveOutcome::NoJoints || outcome == ESolveOutcome::ZeroLengthMember)
            return r;
        r.valid = analysis.IsSolutionValid();
        for (const auto& m : doc.Model().Members()) {
            r.forces.push_back(m->GetForce());
            r.stresses.push_back(m->GetStress());
        }
        for (const auto& j : doc.Model().Joints()) {
            r.displacements.push_back(j->GetDispX());
            r.displacements.push_back(j->GetDispY());
        }
        for (const auto& reaction : doc.Model().Reactions()) {
            r.reactions.push_back(reaction->GetRx());
            r.reactions.push_back(reaction->GetRy());
        }
        return r;
    }

    // Each value within 1e-9 of the largest of its kind.
    static void ExpectClose(const std::vector<double>& a, const std::vector<double>& b,
                            const std::string& what) {
        ASSERT_EQ(a.size(), b.size()) << what;
        // The scale comes from the second list, the list-order run. If its values are all zero the
        // tolerance is 0 too, and the other run must give exact zeros.
        double scale = 0.0;
        for (double v : b)
            scale = std::max(scale, std::fabs(v));
        for (std::size_t i = 0; i < a.size(); ++i)
            EXPECT_LE(std::fabs(a[i] - b[i]), 1e-9 * scale) << what << " " << i;
    }

    void ExpectSameSolution(const std::string& model, bool expectValid) {
        const CResults list = SolveWith(Choice::ListOrder);
        const CResults reordered = SolveWith(Choice::Reordered);
        EXPECT_EQ(list.valid, expectValid) << model;
        EXPECT_EQ(reordered.valid, list.valid) << model;
        ExpectClose(reordered.forces, list.forces, model + " forces");
        ExpectClose(reordered.stresses, list.stresses, model + " stresses");
        ExpectClose(reordered.displacements, list.displacements, model + " displacements");
        ExpectClose(reordered.reactions, list.reactions, model + " reactions");
    }
};

TEST_F(ReorderedSolve, AgreesWithTheListOrderOnEveryModelFile) {
    const struct {
        QString path;
        bool valid;
    } files[] = {{KESTRANA_EXAMPLES "/bridge.trs", true},     {KESTRANA_EXAMPLES "/roof.trs", true},
                 {KESTRANA_EXAMPLES "/cantilever.trs", true}, {KESTRANA_TEST_DATA "/lattice.trs", true},
                 {KESTRANA_TEST_DATA "/names.trs", true},     {KESTRANA_TEST_DATA "/mechanism.trs", false}};
    for (const auto& f : files) {
        ASSERT_TRUE(doc.OnOpenDocument(f.path).ok) << f.path.toStdString();
        // For a file path, dirName gives the last part, the file's name, which labels the
        // failures.
        ExpectSameSolution(QDir(f.path).dirName().toStdString(), f.valid);
    }
}

TEST_F(ReorderedSolve, AgreesWithTheListOrderOnDrawnAndSingularTrusses) {
    const struct {
        const char* name;
        bool valid;
        std::function<void(CTrussBuilder&)> build;
    } models[] = {
        {"drawn bridge", true,
         [](CTrussBuilder& b) {
             b.AddPrattBridge(100, 10, 10);
             b.AddHinge(0, 0);
             b.AddRoller(1000, 0, 0.0);
             // Loads the 99 inner bottom joints; the two end joints sit on the supports.
             for (int i = 1; i < 100; ++i)
                 b.AddForce(10 * i, 0, 0, -1);
         }},
        {"no supports", false,
         [](CTrussBuilder& b) {
             // Nothing ties the bridge to the ground, so it can slide, rise and turn as a whole.
             b.AddPrattBridge(8, 10, 10);
             b.AddForce(40, 0, 0, -1);
         }},
        {"a square without its diagonal", false,
         [](CTrussBuilder& b) {
             b.AddMember(0, 0, 10, 0);
             b.AddMember(10, 0, 10, 10);
             b.AddMember(10, 10, 0, 10);
             b.AddMember(0, 10, 0, 0);
             b.AddHinge(0, 0);
             b.AddRoller(10, 0, 0.0);
             // The load pushes sideways, the way this square can sway.
             b.AddForce(10, 10, 1, 0);
         }},
        {"a lone member on a hinge", false,
         [](CTrussBuilder& b) {
             b.AddMember(0, 0, 10, 0);
             b.AddHinge(0, 0);
             b.AddForce(10, 0, 0, -1);
         }},
    };
    for (const auto& m : models) {
        doc.OnNewDocument();
        // The wide drawn bridge of the solution tests, on the grid that holds it.
        TrussSettings s = doc.Model().Settings();
        s.nUnitSystem = 4020;
        s.dGridScale = 5.0;
        doc.Model().SetSettings(s);
        CTrussBuilder builder(doc);
        m.build(builder);
        ExpectSameSolution(m.name, m.valid);
    }
    // Looked at once for all the models: neither drawing nor solving them may have raised a
    // message.
    EXPECT_TRUE(ui.messages.isEmpty()) << ui.messages.join('\n').toStdString();
}

TEST_F(ReorderedSolve, TheSolveCommandReordersADrawnBridgeOnly) {
    CTrussBuilder b(doc);
    b.AddPrattBridge(60, 10, 10);
    b.AddHinge(0, 0);
    b.AddRoller(600, 0, 0.0);
    doc.SolveTruss();
    EXPECT_TRUE(doc.Analysis().GetJointOrder().IsReordered());
    // Written as a product, because dividing an odd list band by 2 would round it down.
    EXPECT_LE(2 * doc.Analysis().GetJointOrder().GetBand(), doc.Analysis().GetJointOrder().GetListBand());
    // The joints keep their own numbers; only their places in the matrix moved.
    for (std::size_t i = 0; i < doc.Model().Joints().size(); ++i)
        EXPECT_EQ(doc.Model().Joints()[i]->GetNumber(), static_cast<int32_t>(i + 1));

    // Opening the file replaces the bridge, and the order read below is that of the latest solve,
    // which kept the list order.
    ASSERT_TRUE(doc.OnOpenDocument(KESTRANA_EXAMPLES "/cantilever.trs").ok);
    doc.SolveTruss();
    EXPECT_FALSE(doc.Analysis().GetJointOrder().IsReordered());
}

} // namespace
