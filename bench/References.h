#pragma once

#include <vector>

class CSparseMatrix;

// A copy of an assembled system, stiffness as one-based triplets in row order and the load vector dense,
// so that the reference solvers work on the very same numbers.
struct CSystemCopy {
    unsigned nSize = 0;
    std::vector<unsigned> rows;
    std::vector<unsigned> cols;
    std::vector<double> values;
    std::vector<double> rhs;
};

CSystemCopy CopySystem(const CSparseMatrix& stiffness, const CSparseMatrix& loads);

// Each builds its own matrix from the copy, factors and solves; empty when the factorization fails.
// Eigen's SparseLU with its default COLAMD ordering.
std::vector<double> SolveWithEigen(const CSystemCopy& system);
// LAPACK's banded LU with partial pivoting, dgbsv, on the band of the copy.
std::vector<double> SolveWithDgbsv(const CSystemCopy& system);
