#include "References.h"

#include "analysis/SparseMatrix.h"

#include <Eigen/SparseCore>
#include <Eigen/SparseLU>
#include <algorithm>

extern "C" void dgbsv_(const int* n, const int* kl, const int* ku, const int* nrhs, double* ab,
                       const int* ldab, int* ipiv, double* b, const int* ldb, int* info);

CSystemCopy CopySystem(const CSparseMatrix& stiffness, const CSparseMatrix& loads) {
    CSystemCopy copy;
    copy.nSize = stiffness.GetRowCount();
    for (unsigned i = 1; i <= copy.nSize; ++i) {
        for (auto walk = stiffness.WalkRow(i); !walk.AtEnd(); walk.Next()) {
            copy.rows.push_back(i);
            copy.cols.push_back(walk.Index());
            copy.values.push_back(walk.Value());
        }
        copy.rhs.push_back(loads.GetAt(i, 1));
    }
    return copy;
}

std::vector<double> SolveWithEigen(const CSystemCopy& system) {
    using CMatrix = Eigen::SparseMatrix<double>;
    const auto n = static_cast<Eigen::Index>(system.nSize);
    CMatrix a(n, n);
    {
        std::vector<Eigen::Triplet<double>> triplets;
        triplets.reserve(system.values.size());
        for (std::size_t k = 0; k < system.values.size(); ++k)
            triplets.emplace_back(system.rows[k] - 1, system.cols[k] - 1, system.values[k]);
        a.setFromTriplets(triplets.begin(), triplets.end());
    }
    Eigen::SparseLU<CMatrix, Eigen::COLAMDOrdering<int>> lu;
    lu.analyzePattern(a);
    lu.factorize(a);
    if (lu.info() != Eigen::Success)
        return {};
    const Eigen::VectorXd x = lu.solve(Eigen::Map<const Eigen::VectorXd>(system.rhs.data(), n));
    return {x.data(), x.data() + n};
}

std::vector<double> SolveWithDgbsv(const CSystemCopy& system) {
    int kl = 0;
    int ku = 0;
    for (std::size_t k = 0; k < system.values.size(); ++k) {
        kl = std::max(kl, static_cast<int>(system.rows[k]) - static_cast<int>(system.cols[k]));
        ku = std::max(ku, static_cast<int>(system.cols[k]) - static_cast<int>(system.rows[k]));
    }
    const int n = static_cast<int>(system.nSize);
    const int ldab = 2 * kl + ku + 1;
    // Column j of the matrix goes to column j of ab, row i to row kl + ku + i - j (zero-based).
    std::vector<double> ab(static_cast<std::size_t>(ldab) * system.nSize, 0.0);
    for (std::size_t k = 0; k < system.values.size(); ++k) {
        const int i = static_cast<int>(system.rows[k]) - 1;
        const int j = static_cast<int>(system.cols[k]) - 1;
        ab[static_cast<std::size_t>(j) * ldab + kl + ku + i - j] = system.values[k];
    }
    std::vector<double> x = system.rhs;
    std::vector<int> pivots(system.nSize);
    const int nrhs = 1;
    int info = 0;
    dgbsv_(&n, &kl, &ku, &nrhs, ab.data(), &ldab, pivots.data(), x.data(), &n, &info);
    if (info != 0)
        return {};
    return x;
}
