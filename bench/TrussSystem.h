#pragma once

#include "TrussModels.h"

class CSparseMatrix;
class CSparseSolver;

// The linear system K u = F of a truss as the Solve command builds it (all in inches, pounds and psi, so
// every unit factor is 1): the stiffness by the direct stiffness method through the ordered accumulator,
// the supports as penalty springs, and the load vector. Returns the penalty stiffness P.
double AssembleTrussStiffness(const CBenchTruss& truss, CSparseSolver& solver);
void BuildTrussLoadVector(const CBenchTruss& truss, CSparseMatrix& loads);
