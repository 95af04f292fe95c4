/*
 * Checks that adding up the terms of members in the accumulator gives the same bits as a plain
 * ordered map, and that inserting the sums into a matrix matches an insertion loop written out by
 * hand. The tests keep one order of calls: AddMember for the members, Finish once, then ForEach or
 * InsertInto. A joint owns two consecutive rows and columns, 2 * joint - 1 and 2 * joint, counted
 * from 1.
 */
#include "analysis/SparseAccumulator.h"

#include "analysis/SparseMatrix.h"

#include <bit>
#include <cmath>
#include <cstdint>
#include <gtest/gtest.h>
#include <map>
#include <random>
#include <tuple>
#include <vector>

namespace {
using CEntry = std::tuple<unsigned, unsigned, std::uint64_t>;

TEST(SparseAccumulator, SumsLikeAnOrderedMapOfPositions) {
    // The reference is the assembly as written: sixteen += per member into a map keyed by position.
    std::mt19937 random(5);
    const unsigned joints = 40;
    const unsigned n = 2 * joints;
    std::map<std::uint64_t, double> sums;
    // The key numbers positions row by row, so the map's ascending order is also the order
    // expected from ForEach. With n = 80, position (2, 3) gets key 82, which decodes to 82 / 80 +
    // 1 = 2 and 82 % 80 + 1 = 3.
    auto add = [&sums, n](unsigned r, unsigned c, double v) {
        sums[std::uint64_t{r - 1} * n + (c - 1)] += v;
    };
    CSparseAccumulator accumulator(joints, 300);
    std::uniform_int_distribution<unsigned> joint(1, joints);
    std::uniform_real_distribution<double> value(-1.0e7, 1.0e7);
    for (int member = 0; member < 300; ++member) {
        const unsigned a = joint(random);
        unsigned b = joint(random);
        if (a == b)
            b = a % joints + 1;
        // Horizontal and vertical members give exact zeros.
        const double kxx = member % 7 == 0 ? 0.0 : value(random);
        const double kxy = member % 5 == 0 ? 0.0 : value(random);
        const double kyy = value(random);
        accumulator.AddMember(a, b, kxx, kxy, kyy);
        const unsigned x = 2 * a - 1;
        const unsigned y = 2 * b - 1;
        // As a and b differ, the sixteen positions are distinct and each gets one term per member,
        // so only the order of the members affects rounding. A fresh sum starts at +0.0, so adding
        // the -0.0 of a negated zero still leaves +0.0.
        add(x, x, kxx), add(x, x + 1, kxy), add(x + 1, x, kxy), add(x + 1, x + 1, kyy);
        add(y, y, kxx), add(y, y + 1, kxy), add(y + 1, y, kxy), add(y + 1, y + 1, kyy);
        add(x, y, -kxx), add(x, y + 1, -kxy), add(x + 1, y, -kxy), add(x + 1, y + 1, -kyy);
        add(y, x, -kxx), add(y, x + 1, -kxy), add(y + 1, x, -kxy), add(y + 1, x + 1, -kyy);
    }
    accumulator.Finish();
    std::vector<CEntry> expected;
    for (const auto& [key, sum] : sums)
        expected.emplace_back(key / n + 1, key % n + 1, std::bit_cast<std::uint64_t>(sum));
    std::vector<CEntry> actual;
    accumulator.ForEach([&actual](unsigned r, unsigned c, double sum) {
        actual.emplace_back(r, c, std::bit_cast<std::uint64_t>(sum));
    });
    EXPECT_EQ(accumulator.GetCount(), sums.size());
    // Comparing bits tells 0.0 from -0.0 and catches a last-digit difference, such as another
    // order of summation would cause.
    EXPECT_EQ(actual, expected);
}

TEST(SparseAccumulator, InsertsLikeTheWalkWithTheThresholdTest) {
    // Terms over twenty orders of magnitude, so that the threshold test drops some of the later sums.
    std::mt19937 random(9);
    const unsigned joints = 30;
    CSparseAccumulator accumulator(joints, 120);
    std::uniform_int_distribution<unsigned> joint(1, joints);
    std::uniform_real_distribution<double> decades(-10.0, 10.0);
    for (int member = 0; member < 120; ++member) {
        const unsigned a = joint(random);
        // This can reach joints + 2, and the call below turns anything above joints into 1. So b
        // stays in range and differs from a: a = 29 gives 30, 31 or 32, hence 30 or 1.
        const unsigned b = a % joints + 1 + joint(random) % 3;
        auto term = [&] { return (member % 2 ? -1.0 : 1.0) * std::pow(10.0, decades(random)); };
        accumulator.AddMember(a, b > joints ? 1 : b, term(), member % 4 == 0 ? 0.0 : term(), term());
    }
    accumulator.Finish();
    for (const auto layout : {CSparseMatrix::Layout::Band, CSparseMatrix::Layout::Map}) {
        CSparseMatrix expected(CSparseMatrix::Layout::Map);
        CSparseMatrix actual(layout);
        expected.Reset(2 * joints, 2 * joints, 0);
        actual.Reset(2 * joints, 2 * joints, 0);
        // The threshold grows with the largest value inserted so far, so the order of the visits
        // decides which sums are dropped.
        accumulator.ForEach([&expected](unsigned r, unsigned c, double sum) {
            if (sum != 0.0)
                expected.Insert(r, c, sum, false);
        });
        accumulator.InsertInto(actual);
        // The walk below visits expected entries only; equal counts rule out extra ones in actual.
        ASSERT_EQ(actual.GetEntryCount(), expected.GetEntryCount());
        EXPECT_LT(expected.GetEntryCount(), accumulator.GetCount());
        EXPECT_EQ(actual.GetLargest(), expected.GetLargest());
        EXPECT_EQ(actual.GetZeroThreshold(), expected.GetZeroThreshold());
        for (unsigned i = 1; i <= 2 * joints; ++i) {
            for (auto walk = expected.WalkRow(i); !walk.AtEnd(); walk.Next())
                EXPECT_EQ(std::bit_cast<std::uint64_t>(actual.GetAt(i, walk.Index())),
                          std::bit_cast<std::uint64_t>(walk.Value()));
        }
    }
}

TEST(SparseAccumulator, JointsWithoutMembersHaveNoPositions) {
    CSparseAccumulator accumulator(3, 1);
    // Joint 2 gets no member, so only rows and columns 1, 2, 5 and 6 have positions: 4 * 4 = 16,
    // zero sums included. The third one visited is (1, 5), after (1, 1) and (1, 2).
    accumulator.AddMember(3, 1, 4.0, 0.0, 0.0);
    accumulator.Finish();
    std::vector<std::tuple<unsigned, unsigned, double>> entries;
    accumulator.ForEach([&entries](unsigned r, unsigned c, double sum) { entries.emplace_back(r, c, sum); });
    ASSERT_EQ(entries.size(), 16u);
    EXPECT_EQ(entries.front(), std::make_tuple(1u, 1u, 4.0));
    EXPECT_EQ(entries[2], std::make_tuple(1u, 5u, -4.0));
    EXPECT_EQ(entries.back(), std::make_tuple(6u, 6u, 0.0));
}
} // namespace
