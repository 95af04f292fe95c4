#pragma once

#include <cstddef>
#include <vector>

class CSparseMatrix;

// Sums the stiffness contributions of plane-truss members position by position and hands the sums out in
// ascending row-major order, exactly as an ordered map keyed by position that receives every contribution
// with += would: each position adds its terms in the order of the members, starting from 0.0.
//
// Joint j owns rows and columns 2j - 1 (x) and 2j (y), so a member adds four 2-by-2 blocks. The blocks
// of one joint row sit together in a small sorted array, which costs a few comparisons per block instead
// of a map search per entry.
class CSparseAccumulator {
public:
    // nMembers is the number of members to come, so that they are stored without growing.
    CSparseAccumulator(unsigned nJoints, std::size_t nMembers);

    // The sixteen contributions of a member between joints a and b (one-based, different): the blocks
    // (a, a) and (b, b) receive [[kxx, kxy], [kxy, kyy]], the blocks (a, b) and (b, a) its negative.
    void AddMember(unsigned a, unsigned b, double kxx, double kxy, double kyy);
    // Sums everything up; the members added are then forgotten.
    void Finish();

    // Positions that received a contribution, zero sums included.
    std::size_t GetCount() const { return m_nCount; }
    // Calls f(row, column, sum) for every such position in ascending row-major order; after Finish.
    template <class F> void ForEach(F f) const;
    // Inserts every sum that is not exactly zero with the threshold test, in ascending row-major order, as
    // the assembly does after resetting the matrix; after Finish.
    void InsertInto(CSparseMatrix& matrix) const;

private:
    struct CContribution {
        unsigned nA;
        unsigned nB;
        double dXX;
        double dXY;
        double dYY;
    };
    struct CBlock {
        unsigned nCol;
        double dXX;
        double dXY;
        double dYY;
    };

    void AddOwn(unsigned nJoint, double dXX, double dXY, double dYY);
    void AddBlock(unsigned nRow, unsigned nCol, double dXX, double dXY, double dYY);
    // Joint j's blocks in ascending column order.
    template <class F> void ForEachBlock(unsigned j, F f) const;

    unsigned m_nJoints;
    std::vector<CContribution> m_Members;
    // Joint j's blocks are m_Blocks[m_Start[j], m_Start[j] + m_Used[j]): its own block, then the others
    // sorted by column; repeated pairs leave the rest of its room unused.
    std::vector<std::size_t> m_Start;
    std::vector<unsigned> m_Used;
    std::vector<CBlock> m_Blocks;
    std::size_t m_nCount = 0;
};

template <class F> void CSparseAccumulator::ForEachBlock(unsigned j, F f) const {
    if (m_Used[j] == 0)
        return;
    const CBlock* own = m_Blocks.data() + m_Start[j];
    const CBlock* last = own + m_Used[j];
    const CBlock* b = own + 1;
    for (; b != last && b->nCol < j; ++b)
        f(*b);
    f(*own);
    for (; b != last; ++b)
        f(*b);
}

template <class F> void CSparseAccumulator::ForEach(F f) const {
    for (unsigned j = 1; j <= m_nJoints; ++j) {
        ForEachBlock(j, [&](const CBlock& b) {
            f(2 * j - 1, 2 * b.nCol - 1, b.dXX);
            f(2 * j - 1, 2 * b.nCol, b.dXY);
        });
        ForEachBlock(j, [&](const CBlock& b) {
            f(2 * j, 2 * b.nCol - 1, b.dXY);
            f(2 * j, 2 * b.nCol, b.dYY);
        });
    }
}
