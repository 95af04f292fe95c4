#pragma once

#include "TrussModels.h"

#include <vector>

// Each reference builds its own matrix from the truss with the same terms in the same order as ours (see
// TrussSystem.h), factors it and solves for the loads; the result is empty when the factorization fails.
// Eigen's SparseLU with its default COLAMD ordering, from triplets whose duplicates it sums.
std::vector<double> SolveWithEigen(const CBenchTruss& truss);
// LAPACK's banded LU with partial pivoting, dgbsv, on the band of the truss's numbering.
std::vector<double> SolveWithDgbsv(const CBenchTruss& truss);
// LAPACK's banded Cholesky, dpbsv, on the lower band of the truss's numbering.
std::vector<double> SolveWithDpbsv(const CBenchTruss& truss);
// Eigen's SimplicialLDLT with its default AMD order, on the lower triangle with exact zeros pruned.
std::vector<double> SolveWithEigenLdlt(const CBenchTruss& truss);
// CHOLMOD's supernodal Cholesky on one thread with the AMD or the METIS order alone, on the lower
// triangle with exact zeros pruned.
std::vector<double> SolveWithCholmodAmd(const CBenchTruss& truss);
std::vector<double> SolveWithCholmodMetis(const CBenchTruss& truss);
