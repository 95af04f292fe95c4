/*
 * Tests solving linear systems by elimination with row exchanges, on both storages. The order of
 * calls is to fill the solver, which is itself the matrix, then Factor, then Solve as often as
 * needed. Factor overwrites the entries with the upper factor and, below the diagonal, the negated
 * multipliers, and notes the row exchanges in a permutation matrix. Solve leaves the right-hand
 * side unchanged and gives an empty result unless the system is factored. Small systems worked by
 * hand fix the pivot choice, the use of the zero threshold and the failure cases.
 */
#include "analysis/SparseSolver.h"

#include <gtest/gtest.h>
#include <initializer_list>
#include <vector>

namespace {
using Layout = CSparseMatrix::Layout;
using Dense = std::vector<std::vector<double>>;

// Fills row by row, left to right, with the threshold test, as the assembly does.
void Fill(CSparseMatrix& m, const Dense& rows) {
    // The first row sets the column count, so the list must hold at least one row.
    const auto cols = static_cast<unsigned>(rows.front().size());
    m.Reset(static_cast<unsigned>(rows.size()), cols, 0);
    unsigned i = 0;
    for (const auto& row : rows) {
        ++i;
        unsigned j = 0;
        for (double v : row) {
            ++j;
            if (v != 0.0)
                m.Insert(i, j, v, false);
        }
    }
}

// Builds a one-column matrix with a row per value; zeros count as rows but are left unstored.
CSparseMatrix Vector(Layout layout, std::initializer_list<double> values) {
    CSparseMatrix v(layout);
    v.Reset(static_cast<unsigned>(values.size()), 1, 0);
    unsigned i = 0;
    for (double x : values) {
        ++i;
        if (x != 0.0)
            v.Insert(i, 1, x, false);
    }
    return v;
}

class SparseSolverTest : public ::testing::TestWithParam<Layout> {
protected:
    // The framework builds a new fixture for every test, so a factorization does not carry over
    // from one test to the next.
    CSparseSolver solver{GetParam()};
};

TEST_P(SparseSolverTest, FactorsAndSolvesTheWorkedTwoByTwo) {
    Fill(solver, {{4, 2}, {2, 3}});
    ASSERT_TRUE(solver.Factor());
    EXPECT_TRUE(solver.IsFactored());
    EXPECT_EQ(solver.GetAt(1, 1), 4.0);
    EXPECT_EQ(solver.GetAt(1, 2), 2.0);
    // The multiplier is stored negated, -2 / 4 = -0.5, so that elimination adds: the second pivot
    // is 3 + 2 * -0.5 = 2.
    EXPECT_EQ(solver.GetAt(2, 1), -0.5);
    EXPECT_EQ(solver.GetAt(2, 2), 2.0);
    EXPECT_EQ(solver.GetPermutation().GetAt(1, 1), 1.0);
    EXPECT_EQ(solver.GetPermutation().GetAt(2, 2), 1.0);
    EXPECT_EQ(solver.GetPermutation().GetEntryCount(), 2u);
    const CSparseMatrix rhs = Vector(GetParam(), {2, 5});
    // Forward: 5 + 2 * -0.5 = 4. Backward: x2 = 4 / 2 = 2, then x1 = (2 - 2 * 2) / 4 = -0.5.
    const CSparseMatrix x = solver.Solve(rhs);
    EXPECT_EQ(x.GetAt(1, 1), -0.5);
    EXPECT_EQ(x.GetAt(2, 1), 2.0);
    EXPECT_EQ(rhs.GetAt(1, 1), 2.0);
    EXPECT_EQ(rhs.GetAt(2, 1), 5.0);
}

TEST_P(SparseSolverTest, ExchangesRowsAndStillSolvesTheSystemAsGiven) {
    // x = (-4, 4.5) solves x1 + 2 x2 = 5, 3 x1 + 4 x2 = 6.
    Fill(solver, {{1, 2}, {3, 4}});
    ASSERT_TRUE(solver.Factor());
    // A one at (1, 2) says that row 1 of the factors is row 2 of the system as given.
    EXPECT_EQ(solver.GetPermutation().GetAt(1, 2), 1.0);
    EXPECT_EQ(solver.GetPermutation().GetAt(2, 1), 1.0);
    EXPECT_EQ(solver.GetAt(1, 1), 3.0);
    EXPECT_EQ(solver.GetAt(1, 2), 4.0);
    // The right-hand side is passed in the order of the given rows; Solve applies the exchange
    // itself.
    const CSparseMatrix x = solver.Solve(Vector(GetParam(), {5, 6}));
    EXPECT_DOUBLE_EQ(x.GetAt(1, 1), -4.0);
    EXPECT_DOUBLE_EQ(x.GetAt(2, 1), 4.5);
}

TEST_P(SparseSolverTest, SingularSystemsFailAndSolveToNothing) {
    struct Case {
        const char* what;
        Dense matrix;
    };
    // One solver goes through all cases, so each Fill must replace what the case before left
    // behind.
    const std::vector<Case> cases = {
        {"empty second column", {{1, 0, 1}, {0, 0, 1}, {1, 0, 2}}},
        {"last pivot cancels to zero", {{1, 1}, {1, 1}}},
        {"no entries", {{0, 0}, {0, 0}}},
        {"not square", {{1, 2, 3}, {4, 5, 6}}},
    };
    for (const Case& c : cases) {
        Fill(solver, c.matrix);
        EXPECT_FALSE(solver.Factor()) << c.what;
        EXPECT_FALSE(solver.IsFactored()) << c.what;
        // The result takes its dimensions from the right-hand side, 3 by 1 even for the systems
        // with two rows.
        const CSparseMatrix x = solver.Solve(Vector(GetParam(), {1, 2, 3}));
        EXPECT_EQ(x.GetRowCount(), 3u) << c.what;
        EXPECT_EQ(x.GetColCount(), 1u) << c.what;
        EXPECT_EQ(x.GetEntryCount(), 0u) << c.what;
    }
}

TEST_P(SparseSolverTest, LastPivotIsTestedAgainstTheThreshold) {
    // 2^52 * 1e-10 makes the threshold 1e-10.
    Fill(solver, {{450359.9627370496, 0}, {0, 0.5}});
    EXPECT_DOUBLE_EQ(solver.GetZeroThreshold(), 1e-10);
    EXPECT_TRUE(solver.Factor());
    Fill(solver, {{450359.9627370496, 0}, {0, 0}});
    // The value lies just under the threshold and Insert would refuse it, so it is forced in for
    // the pivot test to reject.
    solver.Insert(2, 2, 0.99e-10, true);
    EXPECT_FALSE(solver.Factor());
}

TEST_P(SparseSolverTest, OneByOneIsFactoredByTheLastPivotTest) {
    // With one row there is nothing to eliminate, so the test of the last pivot alone decides.
    Fill(solver, {{5}});
    ASSERT_TRUE(solver.Factor());
    EXPECT_EQ(solver.Solve(Vector(GetParam(), {10})).GetAt(1, 1), 2.0);
}

TEST_P(SparseSolverTest, OneFactorizationServesManyRightHandSides) {
    // A = [[2,1,0],[1,3,1],[0,1,2]]; the columns of the right-hand side are A times (1,1,1) and (1,-1,2).
    Fill(solver, {{2, 1, 0}, {1, 3, 1}, {0, 1, 2}});
    ASSERT_TRUE(solver.Factor());
    const CSparseMatrix first = solver.Solve(Vector(GetParam(), {3, 5, 3}));
    const CSparseMatrix second = solver.Solve(Vector(GetParam(), {1, 0, 3}));
    CSparseMatrix both(GetParam());
    Fill(both, {{3, 1}, {5, 0}, {3, 3}});
    // Solving for two columns at once must agree with solving for them separately.
    const CSparseMatrix x = solver.Solve(both);
    const double expected[3][2] = {{1, 1}, {1, -1}, {1, 2}};
    for (unsigned i = 1; i <= 3; ++i) {
        EXPECT_DOUBLE_EQ(first.GetAt(i, 1), expected[i - 1][0]);
        EXPECT_DOUBLE_EQ(second.GetAt(i, 1), expected[i - 1][1]);
        EXPECT_DOUBLE_EQ(x.GetAt(i, 1), expected[i - 1][0]);
        EXPECT_DOUBLE_EQ(x.GetAt(i, 2), expected[i - 1][1]);
    }
    EXPECT_TRUE(solver.IsFactored());
}

TEST_P(SparseSolverTest, MultiplierBelowTheThresholdIsKept) {
    // A stiff spring of 1e11 raises the threshold to 2.2e-5, above the multiplier -10/1e6 of the coupled
    // pair, as support penalties do in a truss. x = (1, 1, 1); without the multiplier x2 would come out
    // about 1e-5 too large.
    Fill(solver, {{1e6, 10, 0}, {10, 1e6, 0}, {0, 0, 1e11}});
    ASSERT_TRUE(solver.Factor());
    EXPECT_LT(1e-5, solver.GetZeroThreshold());
    EXPECT_DOUBLE_EQ(solver.GetAt(2, 1), -1e-5);
    // Three diagonal entries, the 10 at (1, 2) and the multiplier at (2, 1); a dropped multiplier
    // would leave four.
    EXPECT_EQ(solver.GetEntryCount(), 5u);
    const CSparseMatrix x = solver.Solve(Vector(GetParam(), {1e6 + 10, 1e6 + 10, 1e11}));
    for (unsigned i = 1; i <= 3; ++i)
        EXPECT_NEAR(x.GetAt(i, 1), 1.0, 1e-12) << i;
}

TEST_P(SparseSolverTest, FillInBelowTheThresholdIsKept) {
    // The 1e10 entry sets the threshold at 2.2e-6; eliminating column 1 makes the fill-in -1e-6 at (2, 3),
    // which carries x3 into row 2. x = (-1e-3, 1.1, 1); without the fill-in x2 would come out 1.
    Fill(solver, {{1, 0, 1e-3}, {1e-3, 1e-5, 0}, {0, 0, 1e10}});
    // The multiplier -1e-3 times the 1e-3 at (1, 3) gives the fill-in. Back substitution then
    // yields x2 = (1e-5 + 1e-6) / 1e-5 = 1.1.
    ASSERT_TRUE(solver.Factor());
    EXPECT_LT(1e-6, solver.GetZeroThreshold());
    EXPECT_DOUBLE_EQ(solver.GetAt(2, 3), -1e-6);
    const CSparseMatrix x = solver.Solve(Vector(GetParam(), {0, 1e-5, 1e10}));
    EXPECT_NEAR(x.GetAt(1, 1), -1e-3, 1e-15);
    EXPECT_NEAR(x.GetAt(2, 1), 1.1, 1e-12);
    EXPECT_NEAR(x.GetAt(3, 1), 1.0, 1e-15);
}

TEST_P(SparseSolverTest, RefillingClearsTheFactoredState) {
    Fill(solver, {{2}});
    ASSERT_TRUE(solver.Factor());
    // Clearing drops the factored state but not the entries. A one by one matrix is its own
    // factor, so factoring it again below is valid.
    solver.ClearFactored();
    EXPECT_FALSE(solver.IsFactored());
    EXPECT_EQ(solver.Solve(Vector(GetParam(), {4})).GetEntryCount(), 0u);
    ASSERT_TRUE(solver.Factor());
    solver.Reset(1, 1, 1);
    EXPECT_FALSE(solver.IsFactored());
}

TEST_P(SparseSolverTest, PivotIsTheFirstOfTheLargestMagnitudesBelowTheDiagonal) {
    Fill(solver, {{2, 1, 0}, {-4, 0, 1}, {4, 0, 3}});
    // Rows 2 and 3 tie at magnitude 4 and the earlier one wins, sign ignored. The 1 at (1, 3)
    // shows that the whole row moved up, not just its pivot.
    ASSERT_TRUE(solver.Factor());
    EXPECT_EQ(solver.GetAt(1, 1), -4.0);
    EXPECT_EQ(solver.GetAt(1, 3), 1.0);
    EXPECT_EQ(solver.GetPermutation().GetAt(1, 2), 1.0);
    EXPECT_EQ(solver.GetPermutation().GetAt(2, 1), 1.0);
    EXPECT_EQ(solver.GetPermutation().GetAt(3, 3), 1.0);
}

TEST_P(SparseSolverTest, APivotBelowTheThresholdFailsAfterItsRowWasExchanged) {
    solver.Reset(3, 3, 0);
    solver.Insert(1, 1, 1.0e20, false);
    // The threshold is 1e20 * 2^-52, about 2.2e4, so this value and the 5 below have to be forced
    // in.
    EXPECT_FALSE(solver.Insert(3, 2, 1.0e-6, false));
    solver.Insert(3, 2, 1.0e-6, true);
    solver.Insert(2, 3, 5.0, true);
    EXPECT_FALSE(solver.Factor());
    EXPECT_FALSE(solver.IsFactored());
    // Column 2 has its only entry in row 3, so rows 2 and 3 are exchanged before the pivot is
    // tested. The failed Factor does not undo this, which leaves 1e-6 and 5 on the diagonal.
    EXPECT_EQ(solver.GetAt(2, 2), 1.0e-6);
    EXPECT_EQ(solver.GetAt(3, 3), 5.0);
}

// Many expectations compare exactly, so both storages have to arrive at the very same factors.
INSTANTIATE_TEST_SUITE_P(Layouts, SparseSolverTest, ::testing::Values(Layout::Band, Layout::Map),
                         [](const auto& info) { return info.param == Layout::Band ? "Band" : "Map"; });
} // namespace
