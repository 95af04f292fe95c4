#pragma once

#include "analysis/SparseAccumulator.h"

#include <cstddef>

class CSparseSolver;

// Builds the stiffness matrix of a plane truss in the solver's units the way the Solve command does: the
// member terms summed position by position, the matrix filled once row by row with room for the fill-in
// of the factorization, and the supports added as penalty springs by read, remove and insert. The document
// and the benchmarks share it, so that both measure and run the same assembly.
class CStiffnessAssembler {
public:
    static constexpr double kPenaltyFactor = 100000.0;

    CStiffnessAssembler(unsigned nJoints, std::size_t nMembers);

    // A member between the one-based joints a and b (different) with the terms k c^2, k c s and k s^2.
    void AddMember(unsigned a, unsigned b, double kxx, double kxy, double kyy);
    // The largest magnitude among the member terms so far.
    double GetLargestTerm() const { return m_dLargest; }
    // Replaces the solver's matrix by the summed terms and clears its factored flag.
    void Fill(CSparseSolver& solver);

    // Springs of stiffness p at the one-based joint: a hinge holds both directions, a roller the normal
    // (nx, ny) of its surface.
    static void AddHinge(CSparseSolver& solver, unsigned joint, double p);
    static void AddRoller(CSparseSolver& solver, unsigned joint, double p, double nx, double ny);

private:
    static void AddSpring(CSparseSolver& solver, unsigned row, unsigned col, double value);

    unsigned m_nJoints;
    CSparseAccumulator m_Sums;
    double m_dLargest = 0.0;
};
