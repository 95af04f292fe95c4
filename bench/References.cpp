/*
 * Solves a truss's displacements with several library solvers, to compare against. Each path feeds
 * the member and spring terms, one-based, into its library's own storage, factors the matrix and
 * solves for DenseLoadVector's loads. The Cholesky and LDLT paths take only the lower triangle
 * through ForEachLowerTerm, the two LU paths the full matrix. Nothing is shared between calls, and
 * a failed factorization gives an empty vector.
 */
#include "References.h"

#include "TrussSystem.h"
#include "analysis/CholmodLlt.h"

#include <Eigen/SparseCholesky>
#include <Eigen/SparseCore>
#include <Eigen/SparseLU>
#include <algorithm>
#include <cholmod.h>

extern "C" void dpbsv_(const char* uplo, const int* n, const int* kd, const int* nrhs, double* ab,
                       const int* ldab, double* b, const int* ldb, int* info);
extern "C" void dgbsv_(const int* n, const int* kl, const int* ku, const int* nrhs, double* ab,
                       const int* ldab, int* ipiv, double* b, const int* ldb, int* info);

namespace {
// Calls add(row, column, value), one-based, for the sixteen terms of every member in the assembly's order.
template <class F> void ForEachMemberTerm(const CBenchTruss& truss, F add) {
    // Joint k owns equations 2k + 1 and 2k + 2. For a member between joints 0 and 2, a is 1 and b
    // is 5: the blocks at (1, 1) and (5, 5) take the terms as they are, those at (1, 5) and (5, 1)
    // take them negated.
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
// The lower triangle's terms, members then springs, in the assembly's order.
template <class F> void ForEachLowerTerm(const CBenchTruss& truss, F add) {
    auto lower = [&add](unsigned r, unsigned c, double v) {
        // Passes ten of a member's sixteen terms: three from each joint's own block and all four
        // of the coupling block below the diagonal, whichever end comes first.
        if (r >= c)
            add(r, c, v);
    };
    ForEachMemberTerm(truss, lower);
    ForEachSpring(truss, PenaltyOf(truss), lower);
}

// The largest difference between two joined joints' equations, plus one for a joint's own two.
int LowerBand(const CBenchTruss& truss) {
    int band = 1;
    // Joints 3 and 5 own equations 7, 8 and 11, 12, so the farthest pair is 12 - 7 = 5 apart, or 2
    // * 2 + 1. The casts keep the unsigned difference from wrapping.
    for (const CBenchMember& m : truss.members)
        band = std::max(band, 2 * std::abs(static_cast<int>(m.nJoint1) - static_cast<int>(m.nJoint2)) + 1);
    return band;
}

std::vector<double> SolveWithCholmod(const CBenchTruss& truss, int ordering) {
    CCholmodLlt::KeepToOneThread();
    cholmod_common common;
    cholmod_start(&common);
    common.print = 0;
    common.supernodal = CHOLMOD_SUPERNODAL;
    // With one method set, CHOLMOD uses the given ordering instead of trying several.
    common.nmethods = 1;
    common.method[0].ordering = ordering;
    const auto n = 2 * truss.joints.size();
    // The lambda below writes straight into the triplet's arrays, which do not grow, so the
    // capacity must cover all terms; a member fills ten of its twelve places. The -1 says that the
    // lower triangle of a symmetric matrix is stored.
    cholmod_triplet* t = cholmod_allocate_triplet(n, n, 12 * truss.members.size() + 3 * truss.supports.size(),
                                                  -1, CHOLMOD_REAL, &common);
    auto* rows = static_cast<int*>(t->i);
    auto* cols = static_cast<int*>(t->j);
    auto* values = static_cast<double*>(t->x);
    ForEachLowerTerm(truss, [&](unsigned r, unsigned c, double v) {
        rows[t->nnz] = static_cast<int>(r - 1);
        cols[t->nnz] = static_cast<int>(c - 1);
        values[t->nnz++] = v;
    });
    // Sums the terms that fall on the same entry. Only after that can the drop below tell which
    // entries are exactly zero.
    cholmod_sparse* a = cholmod_triplet_to_sparse(t, t->nnz, &common);
    cholmod_free_triplet(&t, &common);
    cholmod_drop(0.0, a, &common);
    cholmod_factor* l = cholmod_analyze(a, &common);
    cholmod_factorize(a, l, &common);
    std::vector<double> x;
    // A matrix that is not positive definite leaves a warning status, not an error, so the test is
    // for CHOLMOD_OK itself; otherwise x stays empty.
    if (common.status == CHOLMOD_OK) {
        std::vector<double> loads = DenseLoadVector(truss);
        // b only borrows the storage of loads, so loads must outlive the solve and b is not freed
        // through CHOLMOD.
        cholmod_dense b{};
        b.nrow = b.nzmax = b.d = n;
        b.ncol = 1;
        b.x = loads.data();
        b.xtype = CHOLMOD_REAL;
        b.dtype = CHOLMOD_DOUBLE;
        cholmod_dense* solution = cholmod_solve(CHOLMOD_A, l, &b, &common);
        const auto* v = static_cast<const double*>(solution->x);
        x.assign(v, v + n);
        cholmod_free_dense(&solution, &common);
    }
    cholmod_free_factor(&l, &common);
    cholmod_free_sparse(&a, &common);
    cholmod_finish(&common);
    return x;
}
} // namespace

std::vector<double> SolveWithCholmodAmd(const CBenchTruss& truss) {
    return SolveWithCholmod(truss, CHOLMOD_AMD);
}

std::vector<double> SolveWithCholmodMetis(const CBenchTruss& truss) {
    return SolveWithCholmod(truss, CHOLMOD_METIS);
}

std::vector<double> SolveWithEigenLdlt(const CBenchTruss& truss) {
    using CMatrix = Eigen::SparseMatrix<double>;
    const auto n = static_cast<Eigen::Index>(2 * truss.joints.size());
    CMatrix a(n, n);
    {
        // The inner block releases the triplets before the factorization, which keeps them out of
        // its peak heap use.
        std::vector<Eigen::Triplet<double>> triplets;
        triplets.reserve(10 * truss.members.size() + 3 * truss.supports.size());
        ForEachLowerTerm(
            truss, [&triplets](unsigned r, unsigned c, double v) { triplets.emplace_back(r - 1, c - 1, v); });
        a.setFromTriplets(triplets.begin(), triplets.end());
        a.prune([](Eigen::Index, Eigen::Index, double v) { return v != 0.0; });
    }
    Eigen::SimplicialLDLT<CMatrix, Eigen::Lower> ldlt(a);
    if (ldlt.info() != Eigen::Success)
        return {};
    const std::vector<double> loads = DenseLoadVector(truss);
    const Eigen::VectorXd x = ldlt.solve(Eigen::Map<const Eigen::VectorXd>(loads.data(), n));
    return {x.data(), x.data() + n};
}

std::vector<double> SolveWithDpbsv(const CBenchTruss& truss) {
    const int kd = LowerBand(truss);
    const int n = static_cast<int>(2 * truss.joints.size());
    const int ldab = kd + 1;
    // Entry (i, j), i >= j, goes to row i - j of column j (zero-based).
    std::vector<double> ab(static_cast<std::size_t>(ldab) * static_cast<std::size_t>(n), 0.0);
    ForEachLowerTerm(truss, [&ab, ldab](unsigned r, unsigned c, double v) {
        // With kd = 5, ldab is 6 and the one-based entry (7, 4) lands at 3 * 6 + 3 = 21.
        ab[static_cast<std::size_t>(c - 1) * static_cast<std::size_t>(ldab) + (r - c)] += v;
    });
    std::vector<double> x = DenseLoadVector(truss);
    const int nrhs = 1;
    int info = 0;
    // Overwrites ab with the factor and x, which enters as the loads, with the solution. A
    // positive info means that the matrix is not positive definite.
    dpbsv_("L", &n, &kd, &nrhs, ab.data(), &ldab, x.data(), &n, &info);
    if (info != 0)
        return {};
    return x;
}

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
    const int kl = LowerBand(truss);
    const int ku = kl;
    const int n = static_cast<int>(2 * truss.joints.size());
    // Besides the kl + ku + 1 diagonals of the band, dgbsv needs kl more rows on top for the fill
    // that row exchanges create.
    const int ldab = 2 * kl + ku + 1;
    // Column j of the matrix goes to column j of ab, row i to row kl + ku + i - j (zero-based).
    std::vector<double> ab(static_cast<std::size_t>(ldab) * static_cast<std::size_t>(n), 0.0);
    auto add = [&ab, kl, ku, ldab](unsigned r, unsigned c, double v) {
        // Signed, since i - j is negative above the diagonal. With kl = ku = 5 the one-based entry
        // (1, 3) goes to row 5 + 5 + 0 - 2 = 8, two above the main diagonal's row 10.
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
