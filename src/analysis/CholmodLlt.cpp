/*
 * Factors the symmetric stiffness matrix of a truss with CHOLMOD and solves for loads, with two
 * unknowns per joint. Analyze assembles the lower triangle and chooses the ordering, Factor
 * computes the numbers and tests each pivot, and Solve uses the factor; they must be called in
 * that order. The matrix, the factor and CHOLMOD's workspace live together in CState, which the
 * calls share.
 */
#include "analysis/CholmodLlt.h"

#include "analysis/SparseMatrix.h"
#include "analysis/StiffnessTerms.h"

#include <algorithm>
#include <cholmod.h>
#include <cmath>
#include <dlfcn.h>

namespace {

// A member's block in the compressed columns: where the rows of its later joint sit in the two columns
// of its earlier one.
struct CBlockPlace {
    std::size_t nX;
    std::size_t nY;
};

// Looks the function up among the libraries already loaded, so there is no link dependency on it;
// null when none of them has it.
template <class TFunction> TFunction* Resolved(const char* name) {
    return reinterpret_cast<TFunction*>(dlsym(RTLD_DEFAULT, name));
}

} // namespace

struct CCholmodLlt::CState {
    cholmod_common common;
    cholmod_sparse* pA = nullptr;
    cholmod_factor* pL = nullptr;
    double dLargest = 0.0;
    double dSmallestRatio = 0.0;

    CState() {
        cholmod_start(&common);
        common.print = 0;
        // Supernodal where the factor's columns are dense enough for it, simplicial LDL^T elsewhere.
        common.supernodal = CHOLMOD_AUTO;
        common.quick_return_if_not_posdef = 1;
    }
    // cholmod_finish must come last, because both frees still use common.
    ~CState() {
        cholmod_free_factor(&pL, &common);
        cholmod_free_sparse(&pA, &common);
        cholmod_finish(&common);
    }
    bool Assemble(const CStiffnessTerms& terms);
};

// The pointers are looked up once, but the limits are set again on each call, as Analyze, Factor
// and Solve may run on different threads. Zero active levels makes OpenMP parallel regions run on
// one thread.
void CCholmodLlt::KeepToOneThread() {
    using CSetter = void(int);
    static CSetter* const setLevels = Resolved<CSetter>("omp_set_max_active_levels");
    static CSetter* const setBlasThreads = Resolved<CSetter>("openblas_set_num_threads");
    if (setLevels)
        setLevels(0);
    if (setBlasThreads)
        setBlasThreads(1);
}

bool CCholmodLlt::CState::Assemble(const CStiffnessTerms& terms) {
    const unsigned joints = terms.GetJointCount();
    const std::size_t n = terms.GetUnknownCount();
    // The later joints that members join to each joint, sorted and without repeats.
    std::vector<std::size_t> start(joints + 1, 0);
    // Counts go one slot up so that the running sum turns them into start offsets. Members 0-1,
    // 0-2 and 1-2 give 0, 2, 1, 0 and then 0, 2, 3, 3: joint 0 owns slots 0 and 1, joint 1 owns
    // slot 2.
    for (const auto& m : terms.Members())
        ++start[std::min(m.nA, m.nB) + 1];
    for (unsigned j = 0; j < joints; ++j)
        start[j + 1] += start[j];
    std::vector<unsigned> later(start.back());
    {
        // A copy to advance while filling, so that start keeps the bounds of each joint's range.
        std::vector<std::size_t> next(start.begin(), start.end() - 1);
        for (const auto& m : terms.Members())
            later[next[std::min(m.nA, m.nB)]++] = std::max(m.nA, m.nB);
    }
    std::vector<std::size_t> count(joints);
    for (unsigned j = 0; j < joints; ++j) {
        auto* begin = later.data() + start[j];
        auto* end = later.data() + start[j + 1];
        std::sort(begin, end);
        // Parallel members between the same two joints share one block. The range keeps its old
        // length, and only its first count[j] slots are valid from here on.
        count[j] = static_cast<std::size_t>(std::unique(begin, end) - begin);
    }
    std::size_t entries = 0;
    for (unsigned j = 0; j < joints; ++j)
        entries += 3 + 4 * count[j];
    // Both calls null their pointers, so Assemble can be repeated, and Factor refuses to run until
    // a new analysis has succeeded.
    cholmod_free_factor(&pL, &common);
    cholmod_free_sparse(&pA, &common);
    // The arguments 1, 1, -1 promise sorted rows, packed columns and a symmetric matrix stored as
    // its lower triangle; the loops below must keep to that.
    pA = cholmod_allocate_sparse(n, n, entries, 1, 1, -1, CHOLMOD_REAL, &common);
    if (!pA)
        return false;
    auto* p = static_cast<int*>(pA->p);
    auto* rows = static_cast<int*>(pA->i);
    auto* x = static_cast<double*>(pA->x);
    std::fill_n(x, entries, 0.0);
    // Column 2j holds rows 2j, 2j + 1 and both rows of every later neighbour; column 2j + 1 the same
    // without row 2j.
    std::size_t at = 0;
    for (unsigned j = 0; j < joints; ++j) {
        for (unsigned c = 0; c < 2; ++c) {
            p[2 * j + c] = static_cast<int>(at);
            for (unsigned r = 2 * j + c; r < 2 * j + 2; ++r)
                rows[at++] = static_cast<int>(r);
            for (std::size_t k = 0; k < count[j]; ++k) {
                rows[at++] = static_cast<int>(2 * later[start[j] + k]);
                rows[at++] = static_cast<int>(2 * later[start[j] + k] + 1);
            }
        }
    }
    p[n] = static_cast<int>(at);
    // The joint's own block: (2j, 2j), (2j + 1, 2j) and (2j + 1, 2j + 1).
    auto addOwn = [&](unsigned j, double bxx, double bxy, double byy) {
        x[p[2 * j]] += bxx;
        x[p[2 * j] + 1] += bxy;
        x[p[2 * j + 1]] += byy;
    };
    for (const auto& m : terms.Members()) {
        const unsigned a = std::min(m.nA, m.nB);
        const unsigned b = std::max(m.nA, m.nB);
        const auto* begin = later.data() + start[a];
        // The search finds b, since this very member put it in the list of a.
        const auto k = static_cast<std::size_t>(std::lower_bound(begin, begin + count[a], b) - begin);
        // Column 2a has two rows of its own before the neighbours, column 2a + 1 has one. In the
        // triangle above, member 0-2 has k = 1 and columns starting at 0 and 6, so its places are
        // 4 and 9.
        const CBlockPlace place{static_cast<std::size_t>(p[2 * a]) + 2 + 2 * k,
                                static_cast<std::size_t>(p[2 * a + 1]) + 1 + 2 * k};
        // In member order, the same sums at every position as the elimination's.
        addOwn(m.nA, m.dXX, m.dXY, m.dYY);
        addOwn(m.nB, m.dXX, m.dXY, m.dYY);
        x[place.nX] -= m.dXX;
        x[place.nX + 1] -= m.dXY;
        x[place.nY] -= m.dXY;
        x[place.nY + 1] -= m.dYY;
    }
    // Supports touch only their joint's own block, so they add no positions to the pattern.
    for (const auto& s : terms.Supports())
        addOwn(s.nJoint, s.XX(), s.XY(), s.YY());
    // Exact zeros off the diagonal go: a horizontal or vertical member has no cross terms.
    dLargest = 0.0;
    // Compacts in place: kept never passes e, and p[c + 1] still holds its old value when column c
    // is read.
    std::size_t kept = 0;
    for (std::size_t c = 0; c < n; ++c) {
        const auto begin = static_cast<std::size_t>(p[c]);
        const auto end = static_cast<std::size_t>(p[c + 1]);
        p[c] = static_cast<int>(kept);
        for (std::size_t e = begin; e < end; ++e) {
            dLargest = std::max(dLargest, std::fabs(x[e]));
            // The first entry of a column is its diagonal and stays even at zero, so no column
            // ends up empty.
            if (x[e] != 0.0 || e == begin) {
                rows[kept] = rows[e];
                x[kept++] = x[e];
            }
        }
    }
    p[n] = static_cast<int>(kept);
    return cholmod_reallocate_sparse(kept, pA, &common) != 0;
}

CCholmodLlt::CCholmodLlt() : m_pState(std::make_unique<CState>()) {}

CCholmodLlt::~CCholmodLlt() = default;

bool CCholmodLlt::Analyze(const CStiffnessTerms& terms) {
    KeepToOneThread();
    CState& s = *m_pState;
    if (!s.Assemble(terms))
        return false;
    s.pL = cholmod_analyze(s.pA, &s.common);
    return s.pL != nullptr;
}

// Half the flop count of the last analysis, so that a multiply and its add count as one.
double CCholmodLlt::GetPredictedWork() const {
    return m_pState->common.fl / 2.0;
}

double CCholmodLlt::GetFactorEntries() const {
    return m_pState->common.lnz;
}

double CCholmodLlt::GetSmallestPivotRatio() const {
    return m_pState->dSmallestRatio;
}

// Returns false if the factorization fails or a pivot falls below dClearRatio times the threshold.
// The smallest ratio then covers the pivots up to the one refused.
bool CCholmodLlt::Factor(double dClearRatio) {
    KeepToOneThread();
    CState& s = *m_pState;
    // The status is tested too, because cholmod_factorize can return true for a matrix that is not
    // positive definite.
    if (!s.pL || !cholmod_factorize(s.pA, s.pL, &s.common) || s.common.status != CHOLMOD_OK)
        return false;
    const double threshold = s.dLargest * CSparseMatrix::kThresholdFactor;
    const cholmod_factor& l = *s.pL;
    const auto* values = static_cast<const double*>(l.x);
    s.dSmallestRatio = HUGE_VAL;
    // The pivots of the LDL^T factorization: D itself, or the squares of the diagonal of an LL^T factor.
    auto clearPivot = [&](double d) {
        // A diagonal of 3 in an LL^T factor stands for a pivot of 9. The finite test below also
        // refuses an infinite pivot, which would pass the comparison.
        const double pivot = l.is_ll ? d * d : d;
        s.dSmallestRatio = std::min(s.dSmallestRatio, pivot / threshold);
        return pivot >= dClearRatio * threshold && std::isfinite(pivot);
    };
    // In a simplicial factor the diagonal is the first entry of each column.
    if (!l.is_super) {
        const auto* p = static_cast<const int*>(l.p);
        for (std::size_t j = 0; j < l.n; ++j) {
            if (!clearPivot(values[p[j]]))
                return false;
        }
        return true;
    }
    const auto* super = static_cast<const int*>(l.super);
    const auto* pi = static_cast<const int*>(l.pi);
    const auto* px = static_cast<const int*>(l.px);
    for (std::size_t k = 0; k < l.nsuper; ++k) {
        const auto rows = static_cast<std::size_t>(pi[k + 1] - pi[k]);
        // A supernode is a dense block stored by columns, so its diagonal entries lie rows + 1
        // apart: with 5 rows, column 2 has its diagonal at offset 12.
        for (int c = 0; c < super[k + 1] - super[k]; ++c) {
            if (!clearPivot(
                    values[static_cast<std::size_t>(px[k]) + static_cast<std::size_t>(c) * (rows + 1)]))
                return false;
        }
    }
    return true;
}

std::vector<double> CCholmodLlt::Solve(const std::vector<double>& loads) const {
    KeepToOneThread();
    CState& s = *m_pState;
    // A header over the caller's loads, without a copy. It must not be freed through CHOLMOD, and
    // the const_cast holds because the solve only reads it.
    cholmod_dense b{};
    b.nrow = b.nzmax = b.d = loads.size();
    b.ncol = 1;
    b.x = const_cast<double*>(loads.data());
    b.xtype = CHOLMOD_REAL;
    b.dtype = CHOLMOD_DOUBLE;
    // CHOLMOD_A solves the whole system and undoes the ordering, so the solution has the same
    // order as the loads. If it fails, the zeros below are returned.
    cholmod_dense* x = cholmod_solve(CHOLMOD_A, s.pL, &b, &s.common);
    std::vector<double> solution(loads.size(), 0.0);
    if (x) {
        const auto* values = static_cast<const double*>(x->x);
        solution.assign(values, values + loads.size());
        cholmod_free_dense(&x, &s.common);
    }
    return solution;
}
