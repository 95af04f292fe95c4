// The band storage (the production path) must reproduce the map storage (the reference) bit for bit under
// the one elimination and the one substitution: same pivots, same factors, same stored positions, same
// thresholds, same solutions, on systems of every kind.
//
// What keeps the two bit-identical, and what a change to either storage's operations must keep:
// - Same pivots: both visit the rows of a column in ascending order, and the pivot is the first of the
//   largest magnitudes (a strict comparison), tested against the threshold after its row was exchanged.
// - Same sums: every entry is touched at most once per elimination step and per substitution step, as
//   one product and one addition (to + from * m, never fused or regrouped); the vector kernel computes
//   each lane exactly as the scalar code does.
// - Same threshold decisions: the zero threshold is only tested where the map path tests it (the pivot,
//   the result's insertions during substitution); a row update and a multiplier keep every value that
//   is not exactly zero, and since only the largest magnitude counts, magnitudes noted together at the
//   end of a row are the same as magnitudes noted one by one. NaN never wins a comparison.
// - Same stored positions: "stored" is a flag of its own, so a stored zero stays stored in both.
#include "analysis/SparseSolver.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <gtest/gtest.h>
#include <random>
#include <string>
#include <tuple>
#include <vector>

namespace {
using Layout = CSparseMatrix::Layout;
using CTriplet = std::tuple<unsigned, unsigned, double, bool>;

// Both matrices must be the same down to the bits of every stored value.
void ExpectSame(const CSparseMatrix& expected, const CSparseMatrix& actual, const std::string& what) {
    ASSERT_EQ(expected.GetRowCount(), actual.GetRowCount()) << what;
    ASSERT_EQ(expected.GetColCount(), actual.GetColCount()) << what;
    ASSERT_EQ(expected.GetEntryCount(), actual.GetEntryCount()) << what;
    ASSERT_EQ(std::bit_cast<std::uint64_t>(expected.GetLargest()),
              std::bit_cast<std::uint64_t>(actual.GetLargest()))
        << what;
    ASSERT_EQ(std::bit_cast<std::uint64_t>(expected.GetZeroThreshold()),
              std::bit_cast<std::uint64_t>(actual.GetZeroThreshold()))
        << what;
    for (unsigned i = 1; i <= expected.GetRowCount(); ++i) {
        auto a = expected.WalkRow(i);
        auto b = actual.WalkRow(i);
        for (; !a.AtEnd(); a.Next(), b.Next()) {
            ASSERT_FALSE(b.AtEnd()) << what << " row " << i;
            ASSERT_EQ(a.Index(), b.Index()) << what << " row " << i;
            ASSERT_EQ(std::bit_cast<std::uint64_t>(a.Value()), std::bit_cast<std::uint64_t>(b.Value()))
                << what << " at " << i << "," << a.Index() << ": " << a.Value() << " vs " << b.Value();
        }
        ASSERT_TRUE(b.AtEnd()) << what << " row " << i;
    }
}

class CSystemMaker {
public:
    explicit CSystemMaker(unsigned seed) : m_Random(seed) {}

    // Entries of an n-by-n system of one of several shapes, in the order they are to be inserted; the flag
    // asks for an insertion without the threshold test.
    std::vector<CTriplet> Make(unsigned n, int shape) {
        std::vector<CTriplet> entries;
        const unsigned lower = Uniform(0, 4);
        const unsigned upper = Uniform(0, 4);
        for (unsigned i = 1; i <= n; ++i) {
            for (unsigned j = 1; j <= n; ++j) {
                const bool inBand = j + lower >= i && j <= i + upper;
                const bool arrow = shape == 3 && (i + 2 > n || j + 2 > n);
                const double chance = shape == 1 ? 3.0 / n : (inBand || arrow ? 0.75 : 0.0);
                if (Chance(i == j && shape != 2 ? 0.9 : chance))
                    entries.emplace_back(i, j, Value(), Chance(0.05));
            }
        }
        if (shape == 2)
            AddPenalties(entries, n);
        if (n > 2 && Chance(0.5))
            CopyRow(entries, Uniform(1, n), Uniform(1, n));
        if (Chance(0.3))
            std::shuffle(entries.begin(), entries.end(), m_Random);
        return entries;
    }

    std::vector<CTriplet> RightHandSide(unsigned n, unsigned cols) {
        std::vector<CTriplet> entries;
        for (unsigned i = 1; i <= n; ++i) {
            for (unsigned c = 1; c <= cols; ++c) {
                if (Chance(0.6))
                    entries.emplace_back(i, c, Value(), false);
            }
        }
        return entries;
    }

    unsigned Uniform(unsigned lo, unsigned hi) {
        return std::uniform_int_distribution<unsigned>(lo, hi)(m_Random);
    }
    bool Chance(double p) { return std::uniform_real_distribution<double>(0.0, 1.0)(m_Random) < p; }

private:
    // Signed values over many orders of magnitude, now and then tiny or exactly representable.
    double Value() {
        const double sign = Chance(0.5) ? -1.0 : 1.0;
        if (Chance(0.2))
            return sign * Uniform(1, 4);
        const double decades = Chance(0.1) ? 14.0 : 4.0;
        return sign * std::pow(10.0, std::uniform_real_distribution<double>(-decades, decades)(m_Random));
    }

    // Stiff springs on a few diagonals, as the supports add them.
    void AddPenalties(std::vector<CTriplet>& entries, unsigned n) {
        for (unsigned i = 1; i <= n; ++i) {
            const auto at = std::find_if(entries.begin(), entries.end(), [i](const CTriplet& t) {
                return std::get<0>(t) == i && std::get<1>(t) == i;
            });
            const double diagonal = Chance(0.2) ? 1.0e5 * std::pow(10.0, Uniform(0, 3)) : Uniform(1, 9);
            if (at == entries.end())
                entries.emplace_back(i, i, diagonal, false);
            else
                std::get<2>(*at) = diagonal;
        }
    }

    // Row b takes the pattern and values of row a, so that elimination cancels exactly.
    static void CopyRow(std::vector<CTriplet>& entries, unsigned a, unsigned b) {
        if (a == b)
            return;
        std::erase_if(entries, [b](const CTriplet& t) { return std::get<0>(t) == b; });
        std::vector<CTriplet> copies;
        for (const CTriplet& t : entries) {
            if (std::get<0>(t) == a)
                copies.emplace_back(b, std::get<1>(t), std::get<2>(t), std::get<3>(t));
        }
        entries.insert(entries.end(), copies.begin(), copies.end());
    }

    std::mt19937 m_Random;
};

void Fill(CSparseMatrix& m, unsigned rows, unsigned cols, const std::vector<CTriplet>& entries) {
    m.Reset(rows, cols, static_cast<int>(entries.size()));
    for (const auto& [i, j, value, force] : entries)
        m.Insert(i, j, value, force);
}

// Counts of what the systems exercised, so that the comparison is known to cover them.
struct CCoverage {
    int nSingular = 0;
    int nExchanged = 0;
    int nTinyMultipliers = 0;
    int nStoredZeros = 0;
};

void Observe(const CSparseSolver& solver, CCoverage& coverage) {
    if (!solver.IsFactored())
        ++coverage.nSingular;
    const CSparseMatrix& p = solver.GetPermutation();
    for (unsigned i = 1; i <= p.GetRowCount(); ++i) {
        if (p.GetAt(i, i) == 0.0) {
            ++coverage.nExchanged;
            break;
        }
    }
    for (unsigned i = 1; i <= solver.GetRowCount(); ++i) {
        for (auto walk = solver.WalkRow(i); !walk.AtEnd() && walk.Index() < i; walk.Next()) {
            if (walk.Value() == 0.0)
                ++coverage.nStoredZeros;
            else if (std::fabs(walk.Value()) <= solver.GetZeroThreshold())
                ++coverage.nTinyMultipliers;
        }
    }
}

void CompareOn(CSystemMaker& maker, unsigned n, int shape, const std::string& what, CCoverage& coverage,
               std::size_t nBandSlotLimit = CSparseMatrix::kDefaultBandSlotLimit) {
    const std::vector<CTriplet> entries = maker.Make(n, shape);
    CSparseSolver reference(Layout::Map);
    CSparseSolver band(Layout::Band, nBandSlotLimit);
    Fill(reference, n, n, entries);
    Fill(band, n, n, entries);
    ExpectSame(reference, band, what + " filled");
    const bool factored = reference.Factor();
    ASSERT_EQ(factored, band.Factor()) << what;
    ASSERT_EQ(reference.IsFactored(), band.IsFactored()) << what;
    ExpectSame(reference, band, what + " factored");
    ExpectSame(reference.GetPermutation(), band.GetPermutation(), what + " permutation");
    Observe(reference, coverage);
    for (unsigned cols : {1u, 3u}) {
        // Now and then a right-hand side longer than the system, whose extra rows stay empty.
        const unsigned rows = maker.Chance(0.1) ? n + 2 : n;
        CSparseMatrix rhs;
        Fill(rhs, rows, cols, maker.RightHandSide(rows, cols));
        const CSparseMatrix expected = reference.Solve(rhs);
        ExpectSame(expected, band.Solve(rhs), what + " solution");
        if (factored && rows == n && rhs.GetEntryCount() > 0) {
            ASSERT_GT(expected.GetEntryCount(), 0u) << what;
        }
    }
}

TEST(SparseEquivalence, BandStorageMatchesTheMapReferenceBitForBit) {
    CSystemMaker maker(20240611);
    CCoverage coverage;
    for (int trial = 0; trial < 600; ++trial) {
        const unsigned n = maker.Uniform(1, 24);
        const int shape = trial % 4;
        CompareOn(maker, n, shape, "trial " + std::to_string(trial), coverage);
        if (HasFatalFailure())
            return;
    }
    for (int trial = 0; trial < 12; ++trial) {
        CompareOn(maker, maker.Uniform(150, 300), trial % 4 == 1 ? 0 : trial % 4,
                  "large " + std::to_string(trial), coverage);
        if (HasFatalFailure())
            return;
    }
    EXPECT_GT(coverage.nSingular, 100);
    EXPECT_GT(coverage.nExchanged, 200);
    EXPECT_GT(coverage.nTinyMultipliers, 500);
    EXPECT_GT(coverage.nStoredZeros, 10);
}

TEST(SparseEquivalence, BandTooWideForItsEntriesFactorsOnMaps) {
    CSystemMaker maker(7);
    CCoverage coverage;
    for (int trial = 0; trial < 4; ++trial) {
        // Arrow systems: the last rows and columns are full, so the band spans the whole matrix.
        CompareOn(maker, 600, 3, "arrow " + std::to_string(trial), coverage, 1000);
        if (HasFatalFailure())
            return;
    }
    CSparseSolver solver(Layout::Band, 1000);
    Fill(solver, 600, 600, maker.Make(600, 3));
    solver.Factor();
    EXPECT_FALSE(solver.IsBanded());
}
} // namespace
