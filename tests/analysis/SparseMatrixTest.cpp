/*
 * Pins down how the sparse matrix stores, drops, walks and moves its entries, running the same
 * expectations on the band and the map storage. Tests fill a matrix through Insert or SetAt, then
 * read it back by position, by row walk and by column walk, so that the views must agree. A
 * recurring theme is the zero threshold, the largest magnitude noted so far times 2^-52, which
 * some operations apply and others bypass. The last two tests cover what concerns the band storage
 * alone: falling back to maps and relocating rows.
 */
#include "analysis/SparseMatrix.h"

#include "analysis/IdentityMatrix.h"
#include "analysis/SparseRowRange.h"

#include <gtest/gtest.h>
#include <utility>
#include <vector>

namespace {
using Layout = CSparseMatrix::Layout;

// Every behaviour must hold on both storages.
class SparseMatrixTest : public ::testing::TestWithParam<Layout> {
protected:
    // Reset sets the dimensions and leaves no entries; the layout comes from the test parameter.
    CSparseMatrix Make(unsigned rows, unsigned cols) const {
        CSparseMatrix m(GetParam());
        m.Reset(rows, cols, 0);
        return m;
    }
};

// Collects what a row walk yields from column from onwards. Stored zeros show up here, while GetAt
// gives 0.0 for stored zeros and unstored positions alike.
std::vector<std::pair<unsigned, double>> Row(const CSparseMatrix& m, unsigned i, unsigned from = 1) {
    std::vector<std::pair<unsigned, double>> entries;
    for (auto walk = m.WalkRow(i, from); !walk.AtEnd(); walk.Next())
        entries.emplace_back(walk.Index(), walk.Value());
    return entries;
}

std::vector<std::pair<unsigned, double>> Column(const CSparseMatrix& m, unsigned j, unsigned from = 1) {
    std::vector<std::pair<unsigned, double>> entries;
    for (auto walk = m.WalkColumn(j, from); !walk.AtEnd(); walk.Next())
        entries.emplace_back(walk.Index(), walk.Value());
    return entries;
}

using Entries = std::vector<std::pair<unsigned, double>>;

TEST_P(SparseMatrixTest, ReadsOutsideAndUnstoredGiveZero) {
    // Without a Reset the matrix has no rows, and reading it must still give zero. Indices count
    // from 1, so (0, 0) lies outside any matrix.
    const CSparseMatrix empty(GetParam());
    EXPECT_EQ(empty.GetRowCount(), 0u);
    EXPECT_EQ(empty.GetAt(0, 0), 0.0);
    EXPECT_EQ(empty.GetAt(3, 2), 0.0);
    CSparseMatrix m = Make(4, 4);
    m.Insert(4, 4, 2.5, false);
    EXPECT_EQ(m.GetAt(5, 5), 0.0);
    EXPECT_EQ(m.GetAt(4, 5), 0.0);
    EXPECT_EQ(m.GetAt(3, 4), 0.0);
    EXPECT_EQ(m.GetAt(4, 4), 2.5);
    EXPECT_TRUE(Row(m, 9).empty());
    EXPECT_TRUE(Column(m, 9).empty());
}

TEST_P(SparseMatrixTest, InsertBeyondTheDimensionsGrowsThem) {
    CSparseMatrix m = Make(4, 4);
    m.Insert(2, 2, 1.0, false);
    // Only the dimension that is exceeded grows: row 7 raises the row count while column 3 still
    // fits in 4.
    EXPECT_TRUE(m.Insert(7, 3, -2.0, false));
    EXPECT_EQ(m.GetRowCount(), 7u);
    EXPECT_EQ(m.GetColCount(), 4u);
    EXPECT_EQ(Row(m, 7), (Entries{{3, -2.0}}));
    m.Insert(1, 9, 4.0, false);
    EXPECT_EQ(m.GetColCount(), 9u);
    EXPECT_EQ(Column(m, 9), (Entries{{1, 4.0}}));
    EXPECT_EQ(m.GetEntryCount(), 3u);
}

TEST_P(SparseMatrixTest, ThresholdFollowsTheLargestMagnitude) {
    CSparseMatrix m = Make(3, 3);
    // The threshold of an empty matrix is 0, and a value must exceed it in magnitude to be stored,
    // so an exact zero is refused.
    EXPECT_FALSE(m.Insert(1, 1, 0.0, false));
    EXPECT_TRUE(m.Insert(1, 1, -1.0e10, false));
    EXPECT_EQ(m.GetLargest(), 1.0e10);
    EXPECT_EQ(m.GetZeroThreshold(), 1.0e10 * 0x1p-52);
    // The threshold is now 1e10 * 2^-52, about 2.2e-6, so 1e-7 is refused unless the last argument
    // forces it in.
    EXPECT_FALSE(m.Insert(2, 2, 1.0e-7, false));
    EXPECT_EQ(m.GetEntryCount(), 1u);
    EXPECT_TRUE(m.Insert(2, 2, 1.0e-7, true));
    EXPECT_EQ(m.GetAt(2, 2), 1.0e-7);
    // SetAt has no way to force a value: one below the threshold counts as zero and removes the
    // entry that was there.
    m.SetAt(2, 2, 1.0e-7);
    EXPECT_EQ(m.GetEntryCount(), 1u);
    EXPECT_TRUE(Row(m, 2).empty());
    // A smaller value does not lower the threshold, a removal neither.
    m.SetAt(3, 3, 5.0);
    m.RemoveAt(1, 1);
    EXPECT_EQ(m.GetZeroThreshold(), 1.0e10 * 0x1p-52);
    m.SetAt(3, 3, 4.0e10);
    EXPECT_EQ(m.GetLargest(), 4.0e10);
    EXPECT_EQ(m.GetZeroThreshold(), 4.0e10 * 0x1p-52);
}

TEST_P(SparseMatrixTest, SetAtInsertsOverwritesRemovesOrDoesNothing) {
    CSparseMatrix m = Make(2, 2);
    m(1, 2) = 3.0;
    EXPECT_EQ(double(m(1, 2)), 3.0);
    m.SetAt(1, 2, -6.0);
    EXPECT_EQ(m.GetAt(1, 2), -6.0);
    EXPECT_EQ(m.GetLargest(), 6.0);
    // Setting zero on an unstored position does nothing, setting it on a stored one removes the
    // entry, and removing an absent entry is harmless. The final count of 0 covers all three.
    m.SetAt(2, 1, 0.0);
    m.SetAt(1, 2, 0.0);
    m.RemoveAt(2, 2);
    EXPECT_EQ(m.GetEntryCount(), 0u);
}

TEST_P(SparseMatrixTest, RemoveThenInsertReusesTheSlot) {
    CSparseMatrix m = Make(3, 3);
    m.Insert(1, 1, 1.0, false);
    m.Insert(1, 2, 2.0, false);
    m.Insert(2, 2, 3.0, false);
    // Taken after the three insertions, this count must not rise later; it would if a removal left
    // its slot unusable.
    const std::size_t slots = m.GetSlotCount();
    // The assembly's pattern: read, remove, insert the sum at the same place.
    const double sum = m.GetAt(2, 2) + 4.0;
    m.RemoveAt(2, 2);
    m.Insert(2, 2, sum, false);
    EXPECT_EQ(m.GetSlotCount(), slots);
    EXPECT_EQ(m.GetAt(2, 2), 7.0);
    if (GetParam() == Layout::Map) {
        // The pool hands out the freed slot for any position.
        m.RemoveAt(1, 1);
        m.Insert(3, 1, 5.0, false);
        EXPECT_EQ(m.GetSlotCount(), slots);
    }
}

TEST_P(SparseMatrixTest, WalksComeOutSortedFromTheirStart) {
    CSparseMatrix m = Make(5, 5);
    // The values spell their positions, 35 being row 3, column 5, and the insertion order is
    // deliberately unsorted.
    for (auto [i, j] : {std::pair{3u, 5u}, {3u, 1u}, {1u, 3u}, {3u, 3u}, {5u, 3u}})
        m.Insert(i, j, 10.0 * i + j, false);
    EXPECT_EQ(Row(m, 3), (Entries{{1, 31.0}, {3, 33.0}, {5, 35.0}}));
    EXPECT_EQ(Row(m, 3, 2), (Entries{{3, 33.0}, {5, 35.0}}));
    EXPECT_EQ(Column(m, 3), (Entries{{1, 13.0}, {3, 33.0}, {5, 53.0}}));
    EXPECT_EQ(Column(m, 3, 4), (Entries{{5, 53.0}}));
    auto walk = m.WalkRow(3, 2);
    // The walk started at column 2 stands on the first stored entry from there, column 3. Writing
    // through it bypasses the threshold, about 1.2e-14 here, so -1e-30 stays stored.
    walk.SetValue(-1.0e-30);
    EXPECT_EQ(m.GetAt(3, 3), -1.0e-30);
    EXPECT_EQ(m.GetEntryCount(), 5u);
}

TEST_P(SparseMatrixTest, AddKeepsACancelledEntryAndThresholdsNewOnes) {
    CSparseMatrix m = Make(2, 4);
    m.Insert(1, 1, 1.0e10, false);
    m.Insert(2, 1, 2.0, false);
    m.Insert(2, 3, 1.5, false);
    CSparseVector v(1, 4);
    v.Append(1, 7.0);
    v.Append(2, 1.0e-7);
    v.Append(3, -1.5);
    v.Append(4, 8.0);
    // Column 1 becomes 2 + 7 = 9 and column 3 cancels to a zero that stays stored. Column 2 is new
    // and 1e-7 is below the threshold of 2.2e-6, so it is dropped, while 8 is inserted in column
    // 4.
    m.MakeRange(2).Add(v);
    EXPECT_EQ(Row(m, 2), (Entries{{1, 9.0}, {3, 0.0}, {4, 8.0}}));
    EXPECT_EQ(m.GetAt(2, 3), 0.0);
    // Subtracting undoes the sums in place: column 3 can return to 1.5 because its entry was kept,
    // and column 4 now cancels to a stored zero.
    m.MakeRange(2).Subtract(v);
    EXPECT_EQ(Row(m, 2), (Entries{{1, 2.0}, {3, 1.5}, {4, 0.0}}));
    // The in-place sums take part in the threshold.
    CSparseVector big(1, 1);
    big.Append(1, 4.0e10);
    m.MakeRange(2).Add(big);
    EXPECT_EQ(m.GetLargest(), 4.0e10 + 2.0);
}

TEST_P(SparseMatrixTest, ScaledCopyAssignAndScaleWorkOnTheirColumns) {
    CSparseMatrix m = Make(3, 5);
    m.Insert(1, 1, 1.0, false);
    m.Insert(1, 2, 2.0, false);
    m.Insert(1, 4, 4.0, false);
    m.Insert(1, 5, 5.0, false);
    // The copy keeps the bounds 2 to 4 but holds only columns 2 and 4, as column 3 is unstored.
    // Its tiny products are not tested against the threshold.
    const CSparseVector copy = m.MakeRange(1, 2, 4).ScaledCopy(1.0e-300);
    EXPECT_EQ(copy.GetFirst(), 2u);
    EXPECT_EQ(copy.GetLast(), 4u);
    EXPECT_EQ(copy.GetCount(), 2u);
    EXPECT_EQ(copy.GetAt(4), 4.0e-300);
    EXPECT_EQ(copy.GetAt(3), 0.0);

    CSparseMatrix other = Make(1, 5);
    other.Insert(1, 1, -9.0, false);
    other.Insert(1, 3, -3.0, false);
    other.Insert(1, 4, -8.0, false);
    CSparseRowRange target = m.MakeRange(1, 1, 1);
    // The target starts out covering column 1 alone and takes over the bounds of its source, 2 to
    // 4.
    target.Assign(other.MakeRange(1, 2, 4));
    EXPECT_EQ(target.GetFirst(), 2u);
    EXPECT_EQ(target.GetLast(), 4u);
    // Column 2 only here: removed; 3 only there: inserted; 4 in both: overwritten; 1 and 5 untouched.
    EXPECT_EQ(Row(m, 1), (Entries{{1, 1.0}, {3, -3.0}, {4, -8.0}, {5, 5.0}}));

    // The products are far below the threshold of 5 * 2^-52, yet scaling keeps them stored.
    m.MakeRange(1, 3, 5).Scale(1.0e-320);
    EXPECT_EQ(Row(m, 1), (Entries{{1, 1.0}, {3, -3.0e-320}, {4, -8.0e-320}, {5, 5.0e-320}}));
    // Neither Assign's overwrite of -8 nor Scale touches the largest magnitude.
    EXPECT_EQ(m.GetLargest(), 5.0);
}

TEST_P(SparseMatrixTest, ExchangeKeepsBothIndexesConsistent) {
    CSparseMatrix m = Make(4, 4);
    m.Insert(1, 1, 11.0, false);
    m.Insert(1, 3, 13.0, false);
    m.Insert(4, 3, 43.0, false);
    m.Insert(4, 4, 44.0, false);
    m.ExchangeRows(1, 4);
    EXPECT_EQ(Row(m, 1), (Entries{{3, 43.0}, {4, 44.0}}));
    EXPECT_EQ(Row(m, 4), (Entries{{1, 11.0}, {3, 13.0}}));
    EXPECT_EQ(Column(m, 1), (Entries{{4, 11.0}}));
    EXPECT_EQ(Column(m, 3), (Entries{{1, 43.0}, {4, 13.0}}));
    EXPECT_EQ(Column(m, 4), (Entries{{1, 44.0}}));
    // Both positions were filled by the exchange. If a lookup missed the moved entries, these
    // calls would add new ones and the count would exceed 4.
    m.SetAt(4, 1, 1.0);
    m.SetAt(1, 4, 2.0);
    EXPECT_EQ(m.GetAt(4, 1), 1.0);
    EXPECT_EQ(m.GetAt(1, 4), 2.0);
    EXPECT_EQ(m.GetEntryCount(), 4u);
}

TEST_P(SparseMatrixTest, IdentityHoldsTheDiagonalOnly) {
    const CIdentityMatrix id(3, GetParam());
    // Three entries for nine positions means the zeros off the diagonal are unstored.
    EXPECT_EQ(id.GetEntryCount(), 3u);
    for (unsigned i = 1; i <= 3; ++i) {
        for (unsigned j = 1; j <= 3; ++j)
            EXPECT_EQ(id.GetAt(i, j), i == j ? 1.0 : 0.0);
    }
}

TEST_P(SparseMatrixTest, CopiesAreDeepAndResetEmpties) {
    CSparseMatrix m = Make(2, 2);
    m.Insert(1, 1, 5.0, false);
    CSparseMatrix copy(m);
    CSparseMatrix assigned;
    assigned = m;
    m.SetAt(1, 1, 6.0);
    m.Insert(2, 2, 1.0, false);
    EXPECT_EQ(copy.GetAt(1, 1), 5.0);
    EXPECT_EQ(assigned.GetAt(1, 1), 5.0);
    EXPECT_EQ(assigned.GetEntryCount(), 1u);
    // The target was built with the default layout and takes over that of its source.
    EXPECT_EQ(assigned.GetLayout(), GetParam());
    assigned = assigned;
    EXPECT_EQ(assigned.GetAt(1, 1), 5.0);
    CSparseMatrix moved(std::move(m));
    EXPECT_EQ(moved.GetAt(1, 1), 6.0);
    EXPECT_EQ(moved.GetLargest(), 6.0);

    // Reset also works on a filled matrix: the entries, the old dimensions and the threshold all
    // go.
    moved.Reset(3, 1, 3);
    EXPECT_EQ(moved.GetRowCount(), 3u);
    EXPECT_EQ(moved.GetColCount(), 1u);
    EXPECT_EQ(moved.GetEntryCount(), 0u);
    EXPECT_EQ(moved.GetZeroThreshold(), 0.0);
    EXPECT_EQ(moved.GetAt(1, 1), 0.0);
}

// The generator replaces the numeric suffix of the test names by Band or Map, so a failure names
// its storage.
INSTANTIATE_TEST_SUITE_P(Layouts, SparseMatrixTest, ::testing::Values(Layout::Band, Layout::Map),
                         [](const auto& info) { return info.param == Layout::Band ? "Band" : "Map"; });

TEST(SparseBandMatrix, TooSparseWindowsTurnIntoMaps) {
    CSparseMatrix m(Layout::Band, 1000);
    m.Reset(2, 2, 0);
    m.Insert(1, 1, 1.0, false);
    m.Insert(2, 900, 2.0, false);
    EXPECT_TRUE(m.IsBanded());
    m.Insert(2, 1, 3.0, false);
    // Holding row 1 contiguously from column 1 to 5000 would take 5000 slots against a limit of
    // 1000. The matrix changes to maps by itself, keeping entries, dimensions and largest
    // magnitude, and a Reset brings the band back.
    m.Insert(1, 5000, 4.0, false);
    EXPECT_FALSE(m.IsBanded());
    EXPECT_EQ(Row(m, 1), (Entries{{1, 1.0}, {5000, 4.0}}));
    EXPECT_EQ(Column(m, 1), (Entries{{1, 1.0}, {2, 3.0}}));
    EXPECT_EQ(m.GetColCount(), 5000u);
    EXPECT_EQ(m.GetLargest(), 4.0);
    m.Reset(2, 2, 0);
    EXPECT_TRUE(m.IsBanded());
}

TEST(SparseBandMatrix, RowsThatOutgrowTheirWindowsMoveIntact) {
    // Rows filled out of order move to the end of the pool, and the garbage they leave is squeezed out.
    CSparseMatrix m;
    const unsigned n = 600;
    m.Reset(n, n, 0);
    for (unsigned i = 1; i <= n; ++i)
        m.Insert(i, i, i, false);
    // With the width in the outer loop, a pass widens the rows by one column on either side
    // instead of completing them one after the other, so they outgrow their space again and again.
    for (unsigned width = 1; width <= 12; ++width) {
        for (unsigned i = 1; i + width <= n; ++i) {
            m.Insert(i, i + width, -1.0 * i, false);
            m.Insert(i + width, i, 0.5 * i, false);
        }
    }
    for (unsigned i = 1; i <= n; ++i) {
        EXPECT_EQ(m.GetAt(i, i), i);
        for (unsigned width = 1; width <= 12 && i + width <= n; ++width) {
            ASSERT_EQ(m.GetAt(i, i + width), -1.0 * i);
            ASSERT_EQ(m.GetAt(i + width, i), 0.5 * i);
        }
    }
    // Column 13 meets rows 1 to 25, twelve on either side of the diagonal.
    EXPECT_EQ(Column(m, 13).size(), 25u);
}
} // namespace
