#include "analysis/SparseSolver.h"

#include "analysis/IdentityMatrix.h"
#include "analysis/SparseBandStorage.h"
#include "analysis/SparseMapStorage.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <type_traits>
#include <vector>

namespace {

// The matrix's threshold maintenance on local copies, so that the loops keep them in registers.
struct CThreshold {
    double dLargest;
    double dZero;

    void Note(double dValue) {
        const double magnitude = std::fabs(dValue);
        if (magnitude > dLargest) {
            dLargest = magnitude;
            if (magnitude * CSparseMatrix::kThresholdFactor > dZero)
                dZero = magnitude * CSparseMatrix::kThresholdFactor;
        }
    }
};

// One elimination step for pivot column k of an n-by-n matrix: the largest magnitude at or below the
// diagonal (the first among equals) becomes the pivot, its row is exchanged with row k here and in the
// permutation, and every row below that stores column k gets its multiple of row k and keeps the negated
// multiplier in column k. The row update keeps every fill-in that is not exactly zero and so does the
// multiplier, however small, or the factors would no longer reproduce the matrix. False when the pivot
// fails.
template <class TStorage>
bool Eliminate(TStorage& a, unsigned k, unsigned n, CThreshold& threshold, CSparseMatrix& permutation) {
    unsigned pivotRow = 0;
    double pivot = 0.0;
    a.ForEachInColumn(k, k, n, [&](unsigned i, double value) {
        if (pivotRow == 0 || std::fabs(value) > std::fabs(pivot)) {
            pivotRow = i;
            pivot = value;
        }
    });
    if (pivotRow == 0)
        return false;
    if (pivotRow != k) {
        a.ExchangeRows(k, pivotRow);
        permutation.ExchangeRows(k, pivotRow);
    }
    if (!(std::fabs(pivot) >= threshold.dZero))
        return false;
    const double r = -1.0 / pivot;
    const unsigned last = a.LastInRow(k);
    a.ForEachInColumn(k, k + 1, n, [&](unsigned l, double value) {
        const double m = r * value;
        if (last > k)
            threshold.Note(a.AddScaledRow(l, k, k + 1, last, m));
        a.SetOrRemove(l, k, m);
        if (m != 0.0)
            threshold.Note(m);
    });
    return true;
}

// Row f += factor times row i of the dense result, as a scaled copy added with the threshold test. TCount
// is the column count, a compile-time one for the system's single right-hand side. Inlined: for one column
// a call costs more than the work.
template <class TCount>
__attribute__((always_inline)) inline void AddRow(double* pValues, std::uint8_t* pStored, TCount m,
                                                  unsigned f, unsigned i, double factor,
                                                  CThreshold& threshold) {
    double* __restrict to = pValues + std::size_t{f} * m;
    std::uint8_t* __restrict toStored = pStored + std::size_t{f} * m;
    const double* __restrict from = pValues + std::size_t{i} * m;
    const std::uint8_t* __restrict fromStored = pStored + std::size_t{i} * m;
    for (unsigned c = 0; c < m; ++c) {
        if (!fromStored[c])
            continue;
        const double product = from[c] * factor;
        if (toStored[c]) {
            to[c] += product;
            threshold.Note(to[c]);
        } else if (std::fabs(product) > threshold.dZero) {
            to[c] = product;
            toStored[c] = 1;
            threshold.Note(product);
        }
    }
}

template <class TCount> bool AnyStored(const std::uint8_t* pStored, TCount m, unsigned i) {
    for (unsigned c = 0; c < m; ++c) {
        if (pStored[std::size_t{i} * m + c])
            return true;
    }
    return false;
}

// Forward substitution with the unit lower factor, column by column, then back substitution with U from
// the last column up, on dense rows of the result (row i at i * m, with stored flags).
template <class TStorage, class TCount>
void Substitute(const TStorage& a, unsigned n, TCount m, double* pValues, std::uint8_t* pStored,
                CThreshold& threshold) {
    CThreshold local = threshold;
    for (unsigned i = 1; i < n; ++i) {
        if (!AnyStored(pStored, m, i))
            continue;
        a.ForEachInColumn(i, i + 1, n, [&](unsigned f, double lower) {
            AddRow(pValues, pStored, m, f, i, lower, local);
        });
    }
    for (unsigned j = n; j > 0; --j) {
        const double* diagonal = a.Find(j, j);
        const double q = -1.0 / (diagonal ? *diagonal : 0.0);
        if (!AnyStored(pStored, m, j))
            continue;
        a.ForEachInColumn(j, 1, j - 1, [&](unsigned e, double upper) {
            AddRow(pValues, pStored, m, e, j, upper * q, local);
        });
        for (unsigned c = 0; c < m; ++c) {
            if (pStored[std::size_t{j} * m + c])
                pValues[std::size_t{j} * m + c] *= -q;
        }
    }
    threshold = local;
}

// Assign over all columns: common entries overwritten, entries only in the target removed, entries only
// in the source inserted with the threshold test.
void AssignRow(double* pTo, std::uint8_t* pToStored, const double* pFrom, const std::uint8_t* pFromStored,
               unsigned m, CThreshold& threshold) {
    for (unsigned c = 0; c < m; ++c) {
        if (!pFromStored[c]) {
            pToStored[c] = 0;
        } else if (pToStored[c]) {
            pTo[c] = pFrom[c];
        } else if (std::fabs(pFrom[c]) > threshold.dZero) {
            pTo[c] = pFrom[c];
            pToStored[c] = 1;
            threshold.Note(pFrom[c]);
        }
    }
}

} // namespace

CSparseSolver::CSparseSolver(Layout eLayout, std::size_t nBandSlotLimit)
    : CSparseMatrix(eLayout, nBandSlotLimit), m_Permutation(eLayout, nBandSlotLimit) {}

void CSparseSolver::Reset(unsigned nRows, unsigned nCols, int nReserve) {
    CSparseMatrix::Reset(nRows, nCols, nReserve);
    m_bFactored = false;
}

bool CSparseSolver::Factor() {
    m_bFactored = false;
    RecomputeThreshold();
    const unsigned n = GetRowCount();
    if (n != GetColCount())
        return false;
    m_Permutation = CIdentityMatrix(n, GetLayout());
    m_bFactored = Band() ? FactorOn(*Band()) : FactorOn(static_cast<CSparseMapStorage&>(Storage()));
    return m_bFactored;
}

template <class TStorage> bool CSparseSolver::FactorOn(TStorage& storage) {
    const unsigned n = GetRowCount();
    CThreshold threshold{m_dLargest, m_dZeroThreshold};
    bool factored = true;
    for (unsigned k = 1; k < n && factored; ++k)
        factored = Eliminate(storage, k, n, threshold, m_Permutation);
    m_dLargest = threshold.dLargest;
    m_dZeroThreshold = threshold.dZero;
    return factored && std::fabs(GetAt(n, n)) >= m_dZeroThreshold;
}

void CSparseSolver::RecomputeThreshold() {
    m_dLargest = 0.0;
    m_dZeroThreshold = 0.0;
    if (CSparseBandStorage* band = Band()) {
        double largest = 0.0;
        unsigned lower = 0;
        unsigned upper = 0;
        band->Survey(largest, lower, upper);
        // The rule applied to every entry in turn ends at the largest magnitude, whatever the order.
        Note(largest);
        if (BandTooWide(lower, upper))
            ConvertToMap();
        return;
    }
    for (unsigned i = 1; i <= GetRowCount(); ++i) {
        for (CWalk walk = WalkRow(i); !walk.AtEnd(); walk.Next())
            Note(walk.Value());
    }
}

bool CSparseSolver::BandTooWide(unsigned nLower, unsigned nUpper) const {
    // With partial pivoting a row's fill reaches at most the lower plus the upper bandwidth to the right.
    const double slots = static_cast<double>(GetRowCount()) * (2.0 * nLower + nUpper + 1.0);
    const std::size_t dense = kBandSlotsPerEntry * GetEntryCount();
    return slots > static_cast<double>(std::max(GetBandSlotLimit(), dense));
}

CSparseMatrix CSparseSolver::Solve(const CSparseMatrix& rhs) const {
    if (!m_bFactored) {
        CSparseMatrix result(GetLayout(), GetBandSlotLimit());
        result.Reset(rhs.GetRowCount(), rhs.GetColCount(), static_cast<int>(rhs.GetEntryCount()));
        return result;
    }
    return Band() ? SolveOn(*Band(), rhs) : SolveOn(static_cast<const CSparseMapStorage&>(Storage()), rhs);
}

template <class TStorage>
CSparseMatrix CSparseSolver::SolveOn(const TStorage& storage, const CSparseMatrix& rhs) const {
    const unsigned n = GetRowCount();
    const unsigned m = rhs.GetColCount();
    // Dense rows 1 to the larger of the system's and the right-hand side's row count, and row 0 to read
    // the right-hand side into; rows beyond the system's stay empty.
    const unsigned rows = std::max(n, rhs.GetRowCount());
    std::vector<double> values(std::size_t{rows + 1} * m);
    std::vector<std::uint8_t> stored(values.size(), 0);
    CThreshold threshold{0.0, 0.0};

    // Row f of the result receives row d of the right-hand side where column d of the permutation has its
    // one entry; found from the rows of the permutation in one pass.
    std::vector<unsigned> target(std::size_t{n} + 1, 0);
    for (unsigned f = 1; f <= n; ++f) {
        for (CConstWalk walk = m_Permutation.WalkRow(f); !walk.AtEnd(); walk.Next()) {
            if (walk.Index() <= n && target[walk.Index()] == 0)
                target[walk.Index()] = f;
        }
    }
    for (unsigned d = 1; d <= n; ++d) {
        if (target[d] == 0)
            continue;
        std::fill_n(stored.data(), m, std::uint8_t{0});
        rhs.CopyRow(d, values.data(), stored.data());
        const std::size_t to = std::size_t{target[d]} * m;
        AssignRow(values.data() + to, stored.data() + to, values.data(), stored.data(), m, threshold);
    }
    std::fill_n(stored.data(), m, std::uint8_t{0});
    if (m == 1)
        Substitute(storage, n, std::integral_constant<unsigned, 1>{}, values.data(), stored.data(), threshold);
    else
        Substitute(storage, n, m, values.data(), stored.data(), threshold);

    CSparseMatrix result(GetLayout(), GetBandSlotLimit());
    result.Reset(rhs.GetRowCount(), m, static_cast<int>(rhs.GetEntryCount()));
    result.FillDense(rows, values.data() + m, stored.data() + m, threshold.dLargest, threshold.dZero);
    return result;
}
