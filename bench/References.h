#pragma once

#include "TrussModels.h"

#include <vector>

// Each reference builds its own matrix from the truss with the same terms in the same order as ours (see
// TrussSystem.h), factors it and solves for the loads; the result is empty when the factorization fails.
// Eigen's SparseLU with its default COLAMD ordering, from triplets whose duplicates it sums.
std::vector<double> SolveWithEigen(const CBenchTruss& truss);
// LAPACK's banded LU with partial pivoting, dgbsv, on the band of the truss's numbering.
std::vector<double> SolveWithDgbsv(const CBenchTruss& truss);
