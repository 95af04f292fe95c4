#include "analysis/SparseAccumulator.h"

#include "analysis/SparseMatrix.h"

#include <algorithm>

CSparseAccumulator::CSparseAccumulator(unsigned nJoints, std::size_t nMembers)
    : m_nJoints(nJoints), m_Start(std::size_t{nJoints} + 2, 0), m_Used(std::size_t{nJoints} + 1, 0) {
    m_Members.reserve(nMembers);
}

void CSparseAccumulator::AddMember(unsigned a, unsigned b, double kxx, double kxy, double kyy) {
    m_Members.push_back({a, b, kxx, kxy, kyy});
}

void CSparseAccumulator::Finish() {
    // A joint row holds at most its own block and one per member end at the joint.
    std::vector<std::size_t> room(std::size_t{m_nJoints} + 1, 0);
    for (const CContribution& m : m_Members) {
        room[m.nA] += room[m.nA] == 0 ? 2 : 1;
        room[m.nB] += room[m.nB] == 0 ? 2 : 1;
    }
    for (unsigned j = 1; j <= m_nJoints; ++j)
        m_Start[j + 1] = m_Start[j] + room[j];
    std::vector<CBlock> blocks(m_Start[m_nJoints + 1]);
    m_Blocks.swap(blocks);
    for (const CContribution& m : m_Members) {
        AddBlock(m.nA, m.nA, m.dXX, m.dXY, m.dYY);
        AddBlock(m.nB, m.nB, m.dXX, m.dXY, m.dYY);
        AddBlock(m.nA, m.nB, -m.dXX, -m.dXY, -m.dYY);
        AddBlock(m.nB, m.nA, -m.dXX, -m.dXY, -m.dYY);
    }
    std::vector<CContribution>().swap(m_Members);
    for (unsigned j = 1; j <= m_nJoints; ++j)
        m_nCount += 4 * std::size_t{m_Used[j]};
}

void CSparseAccumulator::AddBlock(unsigned nRow, unsigned nCol, double dXX, double dXY, double dYY) {
    CBlock* first = m_Blocks.data() + m_Start[nRow];
    CBlock* last = first + m_Used[nRow];
    CBlock* at = first;
    while (at != last && at->nCol < nCol)
        ++at;
    if (at == last || at->nCol != nCol) {
        for (CBlock* move = last; move != at; --move)
            *move = *(move - 1);
        *at = {nCol, 0.0, 0.0, 0.0};
        ++m_Used[nRow];
    }
    at->dXX += dXX;
    at->dXY += dXY;
    at->dYY += dYY;
}

void CSparseAccumulator::InsertInto(CSparseMatrix& matrix) const {
    std::vector<unsigned> cols;
    std::vector<double> values;
    unsigned widest = 0;
    for (unsigned j = 1; j <= m_nJoints; ++j)
        widest = std::max(widest, m_Used[j]);
    cols.reserve(2 * std::size_t{widest});
    values.reserve(2 * std::size_t{widest});
    auto flush = [&](unsigned row) {
        matrix.InsertRow(row, cols.data(), values.data(), cols.size());
        cols.clear();
        values.clear();
    };
    for (unsigned j = 1; j <= m_nJoints; ++j) {
        const CBlock* first = m_Blocks.data() + m_Start[j];
        const CBlock* last = first + m_Used[j];
        for (const bool x : {true, false}) {
            for (const CBlock* b = first; b != last; ++b) {
                const double left = x ? b->dXX : b->dXY;
                const double right = x ? b->dXY : b->dYY;
                if (left != 0.0) {
                    cols.push_back(2 * b->nCol - 1);
                    values.push_back(left);
                }
                if (right != 0.0) {
                    cols.push_back(2 * b->nCol);
                    values.push_back(right);
                }
            }
            flush(x ? 2 * j - 1 : 2 * j);
        }
    }
}
