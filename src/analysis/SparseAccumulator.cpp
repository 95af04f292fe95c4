/*
 * Gathers member stiffness blocks and passes their sums to a sparse matrix row by row. AddMember
 * only queues a member; Finish needs the whole queue to size each joint's room before it sums, so
 * it comes after the last AddMember and before InsertInto. The queue order is kept while summing,
 * which fixes the rounding of each sum.
 */
#include "analysis/SparseAccumulator.h"

#include "analysis/SparseMatrix.h"

#include <algorithm>

// Joints count from 1, so slot 0 is unused, and m_Start has one more slot for the end of the last
// joint's room.
CSparseAccumulator::CSparseAccumulator(unsigned nJoints, std::size_t nMembers)
    : m_nJoints(nJoints), m_Start(std::size_t{nJoints} + 2, 0), m_Used(std::size_t{nJoints} + 1, 0) {
    m_Members.reserve(nMembers);
}

void CSparseAccumulator::AddMember(unsigned a, unsigned b, double kxx, double kxy, double kyy) {
    m_Members.push_back({a, b, kxx, kxy, kyy});
}

// Inlined into Finish: four calls per member, each only a few additions.
__attribute__((always_inline)) inline void CSparseAccumulator::AddOwn(unsigned nJoint, double dXX, double dXY,
                                                                      double dYY) {
    CBlock& own = m_Blocks[m_Start[nJoint]];
    own.dXX += dXX;
    own.dXY += dXY;
    own.dYY += dYY;
}

__attribute__((always_inline)) inline void CSparseAccumulator::AddBlock(unsigned nRow, unsigned nCol,
                                                                        double dXX, double dXY, double dYY) {
    if (nCol == nRow) {
        AddOwn(nRow, dXX, dXY, dYY);
        return;
    }
    // m_Used counts the joint's own block too, hence the - 1. Finish must have placed that block
    // already.
    CBlock* first = m_Blocks.data() + m_Start[nRow] + 1;
    CBlock* last = first + m_Used[nRow] - 1;
    CBlock* at = first;
    while (at != last && at->nCol < nCol)
        ++at;
    if (at == last || at->nCol != nCol) {
        // Later blocks move up one place to keep the columns sorted: 5 goes between 3 and 7 by
        // moving 7. The room counted in Finish suffices for this.
        for (CBlock* move = last; move != at; --move)
            *move = *(move - 1);
        *at = {nCol, 0.0, 0.0, 0.0};
        ++m_Used[nRow];
    }
    at->dXX += dXX;
    at->dXY += dXY;
    at->dYY += dYY;
}

void CSparseAccumulator::Finish() {
    // A joint row holds at most its own block and one per member end at the joint.
    std::vector<std::size_t> room(std::size_t{m_nJoints} + 1, 0);
    for (const CContribution& m : m_Members) {
        // The first member at a joint takes two places, for the joint's own block and the
        // neighbour's, and each further one takes one: three members make four.
        room[m.nA] += room[m.nA] == 0 ? 2 : 1;
        room[m.nB] += room[m.nB] == 0 ? 2 : 1;
    }
    for (unsigned j = 1; j <= m_nJoints; ++j)
        m_Start[j + 1] = m_Start[j] + room[j];
    std::vector<CBlock> blocks(m_Start[m_nJoints + 1]);
    m_Blocks.swap(blocks);
    // A joint's own block comes first, so that it is found at once; the others follow sorted by column.
    for (unsigned j = 1; j <= m_nJoints; ++j) {
        if (room[j]) {
            m_Blocks[m_Start[j]] = {j, 0.0, 0.0, 0.0};
            m_Used[j] = 1;
        }
    }
    for (const CContribution& m : m_Members) {
        AddOwn(m.nA, m.dXX, m.dXY, m.dYY);
        AddOwn(m.nB, m.dXX, m.dXY, m.dYY);
        AddBlock(m.nA, m.nB, -m.dXX, -m.dXY, -m.dYY);
        AddBlock(m.nB, m.nA, -m.dXX, -m.dXY, -m.dYY);
    }
    // Swapping with an empty vector gives the memory back, which clear() would not do.
    std::vector<CContribution>().swap(m_Members);
    for (unsigned j = 1; j <= m_nJoints; ++j)
        m_nCount += 4 * std::size_t{m_Used[j]};
}

void CSparseAccumulator::InsertInto(CSparseMatrix& matrix) const {
    unsigned widest = 0;
    for (unsigned j = 1; j <= m_nJoints; ++j)
        widest = std::max(widest, m_Used[j]);
    std::vector<unsigned> cols(2 * std::size_t{widest});
    std::vector<double> values(cols.size());
    for (unsigned j = 1; j <= m_nJoints; ++j) {
        for (const bool x : {true, false}) {
            std::size_t count = 0;
            auto take = [&](unsigned col, double sum) {
                if (sum != 0.0) {
                    cols[count] = col;
                    values[count] = sum;
                    ++count;
                }
            };
            ForEachBlock(j, [&](const CBlock& b) {
                // Each block gives two neighbouring columns: column joint 3 fills 5 and 6. The
                // block is symmetric, so the y row starts with dXY.
                take(2 * b.nCol - 1, x ? b.dXX : b.dXY);
                take(2 * b.nCol, x ? b.dXY : b.dYY);
            });
            // A joint without members still passes two rows, each with a count of 0.
            matrix.InsertRow(x ? 2 * j - 1 : 2 * j, cols.data(), values.data(), count);
        }
    }
}
