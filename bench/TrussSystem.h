#pragma once

#include "TrussModels.h"
#include "analysis/JointOrder.h"
#include "analysis/StiffnessTerms.h"

#include <cmath>
#include <vector>

class CSparseMatrix;
class CSparseSolver;

// The linear system K u = F of a truss as the Solve command builds it, all in inches, pounds and psi (so
// every unit factor is 1). Joint j (zero-based) owns equations 2j + 1 (x) and 2j + 2 (y). Every solver of
// the benchmark builds its own matrix from these same terms, added in the same order, so that all factor
// the same numbers.

// The stiffness terms of one member, k c^2, k c s and k s^2.
struct CMemberTerms {
    double dXX;
    double dXY;
    double dYY;
};
CMemberTerms MemberTerms(const CBenchTruss& truss, const CBenchMember& member);

// The penalty stiffness: 100000 times the largest magnitude among the member terms.
double PenaltyOf(const CBenchTruss& truss);

// Calls add(row, column, value) for the springs of the supports, in joint order and in the order the
// constraints add them.
template <class F> void ForEachSpring(const CBenchTruss& truss, double dPenalty, F add) {
    for (const CBenchSupport& support : truss.supports) {
        const unsigned x = 2 * support.nJoint + 1;
        const unsigned y = x + 1;
        if (support.bHinge) {
            add(x, x, dPenalty);
            add(y, y, dPenalty);
        } else {
            const double nx = -std::sin(support.dAngle);
            const double ny = std::cos(support.dAngle);
            add(x, x, dPenalty * nx * nx);
            add(x, y, dPenalty * ny * nx);
            add(y, x, dPenalty * ny * nx);
            add(y, y, dPenalty * ny * ny);
        }
    }
}

// The joint order the Solve command would choose for the truss.
CJointOrder TrussJointOrder(const CBenchTruss& truss);
// Our assembly, the very code of the Solve command: the ordered accumulator, the matrix filled row by row,
// the springs added by read-remove-insert, each joint at its place in the order.
void AssembleTrussStiffness(const CBenchTruss& truss, const CJointOrder& order, CSparseSolver& solver);
void BuildTrussLoadVector(const CBenchTruss& truss, CSparseMatrix& loads);
// The truss's terms as the Solve command collects them for its factorizations.
CStiffnessTerms TrussTerms(const CBenchTruss& truss);
// The load vector as plain numbers, for the references.
std::vector<double> DenseLoadVector(const CBenchTruss& truss);
