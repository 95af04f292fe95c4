// Factor and Solve on the windows of a band matrix: the same operations in the same order as the general
// path (same pivots, same sums, same threshold decisions), on plain arrays instead of map searches.
#include "analysis/SparseBandStorage.h"
#include "analysis/SparseSolver.h"

#include <cmath>
#include <cstdint>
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

// Row l += m times row k over columns nFrom to nLast, which both windows cover: a stored entry takes the
// sum, a missing one the product if it passes the threshold test.
void AddScaledRow(CSparseBandStorage& band, unsigned l, const CSpan& target, const CSpan& source,
                  unsigned nFrom, unsigned nLast, double m, CThreshold& threshold) {
    const double* from = source.pValues + (nFrom - source.nFirst);
    const std::uint8_t* fromStored = source.pStored + (nFrom - source.nFirst);
    double* to = target.pValues + (nFrom - target.nFirst);
    std::uint8_t* toStored = target.pStored + (nFrom - target.nFirst);
    const unsigned count = nLast - nFrom + 1;
    for (unsigned t = 0; t < count; ++t) {
        if (!fromStored[t])
            continue;
        const double product = from[t] * m;
        if (toStored[t]) {
            to[t] += product;
            threshold.Note(to[t]);
        } else if (std::fabs(product) > threshold.dZero) {
            to[t] = product;
            toStored[t] = 1;
            band.NoteStored(l, nFrom + t);
            threshold.Note(product);
        }
    }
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
    for (unsigned l = k + 1; l <= band.ColumnLast(k); ++l) {
        CSpan target = band.Span(l);
        if (!target.Holds(k))
            continue;
        const double m = r * target.pValues[k - target.nFirst];
        if (last > k) {
            if (target.nEnd <= last) {
                band.Reach(l, last);
                target = band.Span(l);
            }
            AddScaledRow(band, l, target, band.Span(k), k + 1, last, m, threshold);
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
    std::vector<double> values(std::size_t{n + 1} * m, 0.0);
    std::vector<std::uint8_t> stored(values.size(), 0);
    CThreshold threshold{0.0, 0.0};
    auto rowStored = [&](unsigned i) {
        for (unsigned c = 0; c < m; ++c) {
            if (stored[std::size_t{i} * m + c])
                return true;
        }
        return false;
    };
    // Row f of the result += factor times row i, as ScaledCopy then Add.
    auto addRow = [&](unsigned f, unsigned i, double factor) {
        for (unsigned c = 0; c < m; ++c) {
            const std::size_t from = std::size_t{i} * m + c;
            const std::size_t to = std::size_t{f} * m + c;
            if (!stored[from])
                continue;
            const double product = values[from] * factor;
            if (stored[to]) {
                values[to] += product;
                threshold.Note(values[to]);
            } else if (std::fabs(product) > threshold.dZero) {
                values[to] = product;
                stored[to] = 1;
                threshold.Note(product);
            }
        }
    };

    const CSparseStorage& source = rhs.Storage();
    for (unsigned d = 1; d <= n; ++d) {
        const unsigned f = permutation->NextInColumn(d, 1);
        if (f == 0)
            continue;
        // Assign: common entries overwritten, entries only in the result removed, new ones threshold-tested.
        unsigned next = source.NextInRow(d, 1);
        for (unsigned c = 1; c <= m; ++c) {
            const std::size_t to = std::size_t{f} * m + c - 1;
            if (next == c) {
                const double value = *source.Find(d, c);
                next = source.NextInRow(d, c + 1);
                if (stored[to]) {
                    values[to] = value;
                } else if (std::fabs(value) > threshold.dZero) {
                    values[to] = value;
                    stored[to] = 1;
                    threshold.Note(value);
                }
            } else {
                stored[to] = 0;
            }
        }
    }
    for (unsigned i = 1; i < n; ++i) {
        if (!rowStored(i))
            continue;
        for (unsigned f = i + 1; f <= band->ColumnLast(i); ++f) {
            const CSpan row = band->Span(f);
            if (row.Holds(i))
                addRow(f, i, row.pValues[i - row.nFirst]);
        }
    }
    for (unsigned j = n; j > 0; --j) {
        const double* diagonal = band->Find(j, j);
        const double q = -1.0 / (diagonal ? *diagonal : 0.0);
        if (!rowStored(j))
            continue;
        for (unsigned e = band->ColumnFirst(j); e < j; ++e) {
            const CSpan row = band->Span(e);
            if (row.Holds(j))
                addRow(e, j, row.pValues[j - row.nFirst] * q);
        }
        for (unsigned c = 0; c < m; ++c) {
            if (stored[std::size_t{j} * m + c])
                values[std::size_t{j} * m + c] *= -q;
        }
    }
    result.Band()->FillDense(values.data() + m, stored.data() + m);
    result.m_dLargest = threshold.dLargest;
    result.m_dZeroThreshold = threshold.dZero;
    return true;
}
