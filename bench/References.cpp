#include "References.h"

#include "TrussSystem.h"

#include <Eigen/SparseCore>
#include <Eigen/SparseLU>
#include <algorithm>

extern "C" void dgbsv_(const int* n, const int* kl, const int* ku, const int* nrhs, double* ab,
                       const int* ldab, int* ipiv, double* b, const int* ldb, int* info);

namespace {
// Calls add(row, column, value), one-based, for the sixteen terms of every member in the assembly's order.
template <class F> void ForEachMemberTerm(const CBenchTruss& truss, F add) {
    for (const CBenchMember& m : truss.members) {
        const CMemberTerms t = MemberTerms(truss, m);
        const unsigned a = 2 * m.nJoint1 + 1;
        const unsigned b = 2 * m.nJoint2 + 1;
        for (const auto& [p, q, sign] : {std::tuple{a, a, 1.0}, {b, b, 1.0}, {a, b, -1.0}, {b, a, -1.0}}) {
            add(p, q, sign * t.dXX);
            add(p, q + 1, sign * t.dXY);
            add(p + 1, q, sign * t.dXY);
            add(p + 1, q + 1, sign * t.dYY);
        }
    }
}
} // namespace

std::vector<double> SolveWithEigen(const CBenchTruss& truss) {
    using CMatrix = Eigen::SparseMatrix<double>;
    const auto n = static_cast<Eigen::Index>(2 * truss.joints.size());
    CMatrix a(n, n);
    {
        std::vector<Eigen::Triplet<double>> triplets;
        triplets.reserve(16 * truss.members.size() + 4 * truss.supports.size());
        auto add = [&triplets](unsigned r, unsigned c, double v) { triplets.emplace_back(r - 1, c - 1, v); };
        ForEachMemberTerm(truss, add);
        ForEachSpring(truss, PenaltyOf(truss), add);
        a.setFromTriplets(triplets.begin(), triplets.end());
    }
    Eigen::SparseLU<CMatrix, Eigen::COLAMDOrdering<int>> lu;
    lu.analyzePattern(a);
    lu.factorize(a);
    if (lu.info() != Eigen::Success)
        return {};
    const std::vector<double> loads = DenseLoadVector(truss);
    const Eigen::VectorXd x = lu.solve(Eigen::Map<const Eigen::VectorXd>(loads.data(), n));
    return {x.data(), x.data() + n};
}

std::vector<double> SolveWithDgbsv(const CBenchTruss& truss) {
    int kl = 0;
    for (const CBenchMember& m : truss.members) {
        const int a = static_cast<int>(m.nJoint1);
        const int b = static_cast<int>(m.nJoint2);
        kl = std::max(kl, 2 * std::abs(a - b) + 1);
    }
    const int ku = kl;
    const int n = static_cast<int>(2 * truss.joints.size());
    const int ldab = 2 * kl + ku + 1;
    // Column j of the matrix goes to column j of ab, row i to row kl + ku + i - j (zero-based).
    std::vector<double> ab(static_cast<std::size_t>(ldab) * static_cast<std::size_t>(n), 0.0);
    auto add = [&ab, kl, ku, ldab](unsigned r, unsigned c, double v) {
        const int i = static_cast<int>(r) - 1;
        const int j = static_cast<int>(c) - 1;
        ab[static_cast<std::size_t>(j) * static_cast<std::size_t>(ldab) +
           static_cast<std::size_t>(kl + ku + i - j)] += v;
    };
    ForEachMemberTerm(truss, add);
    ForEachSpring(truss, PenaltyOf(truss), add);
    std::vector<double> x = DenseLoadVector(truss);
    std::vector<int> pivots(static_cast<std::size_t>(n));
    const int nrhs = 1;
    int info = 0;
    dgbsv_(&n, &kl, &ku, &nrhs, ab.data(), &ldab, pivots.data(), x.data(), &n, &info);
    if (info != 0)
        return {};
    return x;
}
