/*
 * Gathers the member terms of a truss, writes their sums into the solver's matrix and then
 * stiffens the supported positions in place. The members come first, then Fill, and the springs
 * last, because Fill resets the matrix they are added to.
 */
#include "analysis/StiffnessAssembler.h"

#include "analysis/SparseSolver.h"

#include <cmath>

CStiffnessAssembler::CStiffnessAssembler(unsigned nJoints, std::size_t nMembers)
    : m_nJoints(nJoints), m_Sums(nJoints, nMembers) {}

void CStiffnessAssembler::AddMember(unsigned a, unsigned b, double kxx, double kxy, double kyy) {
    for (double term : {kyy, kxy, kxx}) {
        if (std::fabs(term) > m_dLargest)
            m_dLargest = std::fabs(term);
    }
    m_Sums.AddMember(a, b, kxx, kxy, kyy);
}

void CStiffnessAssembler::Fill(CSparseSolver& solver) {
    m_Sums.Finish();
    const unsigned n = 2 * m_nJoints;
    const auto count = static_cast<int>(m_Sums.GetCount());
    // Reserves a fifth more than the summed entries: 100 entries ask for 120.
    solver.Reset(n, n, count + static_cast<int>(0.2 * count));
    solver.ClearFactored();
    m_Sums.InsertInto(solver);
}

// A stored entry gets its own slot back through the free chain, and the threshold sees the sum.
void CStiffnessAssembler::AddSpring(CSparseSolver& solver, unsigned row, unsigned col, double value) {
    const double sum = solver.GetAt(row, col) + value;
    solver.RemoveAt(row, col);
    solver.Insert(row, col, sum, false);
}

void CStiffnessAssembler::AddHinge(CSparseSolver& solver, unsigned joint, double p) {
    const unsigned x = 2 * joint - 1;
    AddSpring(solver, x, x, p);
    AddSpring(solver, x + 1, x + 1, p);
}

void CStiffnessAssembler::AddRoller(CSparseSolver& solver, unsigned joint, double p, double nx, double ny) {
    const unsigned x = 2 * joint - 1;
    const unsigned y = x + 1;
    // The four terms are p times the normal's product with itself; for the normal (0, 1) only (y,
    // y) gains p, so x stays free.
    AddSpring(solver, x, x, p * nx * nx);
    AddSpring(solver, x, y, p * ny * nx);
    AddSpring(solver, y, x, p * ny * nx);
    AddSpring(solver, y, y, p * ny * ny);
}
