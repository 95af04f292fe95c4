// Factor and Solve on the windows of a band matrix: the same operations in the same order as the general
// path (same pivots, same sums, same threshold decisions), on plain arrays instead of map searches.
#include "analysis/SparseBandStorage.h"
#include "analysis/SparseSolver.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <type_traits>
#include <vector>

namespace {
using CSpan = CSparseBandStorage::CSpan;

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

// Two doubles at a time where the compiler can (GCC and Clang vector extensions, plain code elsewhere).
using CLanes = double __attribute__((vector_size(16)));
using CLaneBits = long long __attribute__((vector_size(16)));

bool FourStored(const std::uint8_t* pStored) {
    std::uint32_t flags;
    std::memcpy(&flags, pStored, sizeof flags);
    return flags == 0x01010101u;
}

double Larger(double a, double b) {
    return a > b ? a : b;
}

// Row l += m times row k over columns nFrom to nLast, which both windows cover: a stored entry takes the
// sum, a missing one the product unless it is exactly zero (a fill-in dropped for being small would leave
// factors that no longer reproduce the matrix). Nothing here tests the threshold, so the magnitudes of
// the sums and the fill-in are noted together at the end, which is the same as noting each in turn: only
// the largest counts.
void AddScaledRow(CSparseBandStorage& band, unsigned l, const CSpan& target, const CSpan& source,
                  unsigned nFrom, unsigned nLast, double m, CThreshold& threshold) {
    const double* __restrict from = source.pValues + (nFrom - source.nFirst);
    const std::uint8_t* __restrict fromStored = source.pStored + (nFrom - source.nFirst);
    double* __restrict to = target.pValues + (nFrom - target.nFirst);
    std::uint8_t* __restrict toStored = target.pStored + (nFrom - target.nFirst);
    const unsigned count = nLast - nFrom + 1;
    const CLanes factor = {m, m};
    const CLaneBits magnitudeBits = {0x7fffffffffffffffLL, 0x7fffffffffffffffLL};
    CLanes low = {0.0, 0.0};
    CLanes high = {0.0, 0.0};
    double peak = 0.0;
    unsigned t = 0;
    while (t < count) {
        // Stored in both rows: sums only, no threshold test.
        if (t + 4 <= count && FourStored(fromStored + t) && FourStored(toStored + t)) {
            CLanes sum[2];
            CLanes add[2];
            std::memcpy(sum, to + t, sizeof sum);
            std::memcpy(add, from + t, sizeof add);
            sum[0] += add[0] * factor;
            sum[1] += add[1] * factor;
            std::memcpy(to + t, sum, sizeof sum);
            const CLanes a = reinterpret_cast<CLanes>(reinterpret_cast<CLaneBits>(sum[0]) & magnitudeBits);
            const CLanes b = reinterpret_cast<CLanes>(reinterpret_cast<CLaneBits>(sum[1]) & magnitudeBits);
            low = a > low ? a : low;
            high = b > high ? b : high;
            t += 4;
            continue;
        }
        if (fromStored[t]) {
            const double product = from[t] * m;
            if (toStored[t]) {
                to[t] += product;
                peak = Larger(std::fabs(to[t]), peak);
            } else if (product != 0.0) {
                to[t] = product;
                toStored[t] = 1;
                band.NoteStored(l, nFrom + t);
                peak = Larger(std::fabs(product), peak);
            }
        }
        ++t;
    }
    threshold.Note(Larger(Larger(low[0], low[1]), Larger(Larger(high[0], high[1]), peak)));
}

// A row of the dense result under construction.
struct CDenseRow {
    double* pValues;
    std::uint8_t* pStored;
};

// Row i of a matrix as dense values and stored flags over its columns.
void ReadRow(const CSparseMatrix& matrix, const CSparseBandStorage* pBand, unsigned i, unsigned m,
             const CDenseRow& row) {
    std::fill_n(row.pStored, m, std::uint8_t{0});
    if (pBand) {
        pBand->CopyRow(i, row.pValues, row.pStored);
        return;
    }
    for (auto walk = matrix.WalkRow(i); !walk.AtEnd(); walk.Next()) {
        row.pValues[walk.Index() - 1] = walk.Value();
        row.pStored[walk.Index() - 1] = 1;
    }
}

// Assign over all columns: common entries overwritten, entries only in the target removed, entries only
// in the source inserted with the threshold test.
void AssignRow(const CDenseRow& target, const CDenseRow& source, unsigned m, CThreshold& threshold) {
    double* __restrict to = target.pValues;
    std::uint8_t* __restrict toStored = target.pStored;
    for (unsigned c = 0; c < m; ++c) {
        if (!source.pStored[c]) {
            toStored[c] = 0;
        } else if (toStored[c]) {
            to[c] = source.pValues[c];
        } else if (std::fabs(source.pValues[c]) > threshold.dZero) {
            to[c] = source.pValues[c];
            toStored[c] = 1;
            threshold.Note(source.pValues[c]);
        }
    }
}

// Row f += factor times row i of the dense result, as ScaledCopy then Add. TCount is the column count,
// a compile-time one for the system's single right-hand side. Inlined: for one column a call costs more
// than the work.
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
// the last column up, on the dense rows of the result.
template <class TCount>
void Substitute(CSparseBandStorage& band, unsigned n, TCount m, double* pValues, std::uint8_t* pStored,
                CThreshold& threshold) {
    CThreshold local = threshold;
    for (unsigned i = 1; i < n; ++i) {
        if (!AnyStored(pStored, m, i))
            continue;
        for (unsigned f = i + 1; f <= band.ColumnLast(i); ++f) {
            const CSpan lower = band.Span(f);
            if (lower.Holds(i))
                AddRow(pValues, pStored, m, f, i, lower.pValues[i - lower.nFirst], local);
        }
    }
    for (unsigned j = n; j > 0; --j) {
        const double* diagonal = band.Find(j, j);
        const double q = -1.0 / (diagonal ? *diagonal : 0.0);
        if (!AnyStored(pStored, m, j))
            continue;
        for (unsigned e = band.ColumnFirst(j); e < j; ++e) {
            const CSpan upper = band.Span(e);
            if (upper.Holds(j))
                AddRow(pValues, pStored, m, e, j, upper.pValues[j - upper.nFirst] * q, local);
        }
        for (unsigned c = 0; c < m; ++c) {
            if (pStored[std::size_t{j} * m + c])
                pValues[std::size_t{j} * m + c] *= -q;
        }
    }
    threshold = local;
}
} // namespace

bool CSparseSolver::EliminateBand(unsigned k) {
    CSparseBandStorage& band = *Band();
    unsigned pivotRow = 0;
    double pivot = 0.0;
    for (unsigned i = std::max(k, band.ColumnFirst(k)); i <= band.ColumnLast(k); ++i) {
        const CSpan row = band.Span(i);
        if (row.Holds(k) && (pivotRow == 0 || std::fabs(row.pValues[k - row.nFirst]) > std::fabs(pivot))) {
            pivotRow = i;
            pivot = row.pValues[k - row.nFirst];
        }
    }
    if (pivotRow == 0)
        return false;
    if (pivotRow != k) {
        band.ExchangeRows(k, pivotRow);
        m_Permutation.ExchangeRows(k, pivotRow);
    }
    if (!(std::fabs(pivot) >= m_dZeroThreshold))
        return false;

    const double r = -1.0 / pivot;
    const unsigned last = band.LastInRow(k);
    CThreshold threshold{m_dLargest, m_dZeroThreshold};
    CSpan source = band.Span(k);
    for (unsigned l = k + 1; l <= band.ColumnLast(k); ++l) {
        CSpan target = band.Span(l);
        if (!target.Holds(k))
            continue;
        const double m = r * target.pValues[k - target.nFirst];
        if (last > k) {
            if (target.nEnd <= last) {
                // Widening may move rows, the pivot row too.
                band.Reach(l, last);
                target = band.Span(l);
                source = band.Span(k);
            }
            AddScaledRow(band, l, target, source, k + 1, last, m, threshold);
        }
        // Every multiplier that is not exactly zero stays, as in StoreMultiplier.
        if (m != 0.0) {
            target.pValues[k - target.nFirst] = m;
            threshold.Note(m);
        } else {
            target.pStored[k - target.nFirst] = 0;
            band.NoteRemoved();
        }
    }
    m_dLargest = threshold.dLargest;
    m_dZeroThreshold = threshold.dZero;
    return true;
}

bool CSparseSolver::SolveBand(CSparseMatrix& result, const CSparseMatrix& rhs) const {
    CSparseBandStorage* band = Band();
    CSparseBandStorage* permutation = m_Permutation.Band();
    const unsigned n = GetRowCount();
    if (!band || !permutation || !result.Band() || rhs.GetRowCount() != n)
        return false;
    // The result is worked out in dense rows of m columns with stored flags, then handed to its storage.
    const unsigned m = rhs.GetColCount();
    std::vector<double> values(std::size_t{n + 1} * m);
    std::vector<std::uint8_t> stored(values.size(), 0);
    auto row = [&](unsigned i) {
        return CDenseRow{values.data() + std::size_t{i} * m, stored.data() + std::size_t{i} * m};
    };
    CThreshold threshold{0.0, 0.0};

    // Row f of the result receives row d of the right-hand side where column d of the permutation has its
    // one entry; found from the rows of the permutation in one pass.
    std::vector<unsigned> target(std::size_t{n} + 1, 0);
    for (unsigned f = 1; f <= n; ++f) {
        const CSpan entry = permutation->Span(f);
        for (unsigned c = entry.nFirst; c < entry.nEnd; ++c) {
            if (entry.pStored[c - entry.nFirst] && c <= n && target[c] == 0)
                target[c] = f;
        }
    }
    const CDenseRow source = row(0);
    for (unsigned d = 1; d <= n; ++d) {
        if (target[d] == 0)
            continue;
        ReadRow(rhs, rhs.Band(), d, m, source);
        AssignRow(row(target[d]), source, m, threshold);
    }
    if (m == 1)
        Substitute(*band, n, std::integral_constant<unsigned, 1>{}, values.data(), stored.data(), threshold);
    else
        Substitute(*band, n, m, values.data(), stored.data(), threshold);
    result.Band()->FillDense(values.data() + m, stored.data() + m);
    result.m_dLargest = threshold.dLargest;
    result.m_dZeroThreshold = threshold.dZero;
    return true;
}
