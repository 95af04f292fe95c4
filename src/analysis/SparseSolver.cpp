#include "analysis/SparseSolver.h"

#include "analysis/IdentityMatrix.h"
#include "analysis/SparseBandStorage.h"
#include "analysis/SparseRowRange.h"

#include <algorithm>
#include <cmath>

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
    for (unsigned k = 1; k < n; ++k) {
        if (!(Band() ? EliminateBand(k) : Eliminate(k)))
            return false;
    }
    if (!(std::fabs(GetAt(n, n)) >= m_dZeroThreshold))
        return false;
    m_bFactored = true;
    return true;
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

bool CSparseSolver::Eliminate(unsigned k) {
    double pivot = 0.0;
    if (!SelectPivot(k, pivot, &m_Permutation))
        return false;
    const double r = -1.0 / pivot;
    const unsigned n = GetColCount();
    for (CWalk walk = WalkColumn(k, k + 1); !walk.AtEnd();) {
        const unsigned l = walk.Index();
        const double m = r * walk.Value();
        walk.Next();
        MakeRange(l).AddKeepingFill(MakeRange(k, k + 1, n).ScaledCopy(m));
        StoreMultiplier(l, k, m);
    }
    return true;
}

void CSparseSolver::StoreMultiplier(unsigned l, unsigned k, double dMultiplier) {
    // The row was updated with this multiplier, so it must stay even below the threshold, or the factors
    // would no longer reproduce the matrix. Only an exact zero changes nothing and may go.
    if (dMultiplier != 0.0) {
        Overwrite(l, k, dMultiplier);
        Note(dMultiplier);
    } else {
        RemoveAt(l, k);
    }
}

CSparseMatrix CSparseSolver::Solve(const CSparseMatrix& rhs) const {
    CSparseMatrix result(GetLayout(), GetBandSlotLimit());
    result.Reset(rhs.GetRowCount(), rhs.GetColCount(), static_cast<int>(rhs.GetEntryCount()));
    if (m_bFactored && !SolveBand(result, rhs))
        SolveInPlace(result, rhs);
    return result;
}

void CSparseSolver::SolveInPlace(CSparseMatrix& result, const CSparseMatrix& rhs) const {
    const unsigned n = GetRowCount();
    for (unsigned d = 1; d <= n; ++d) {
        const CConstWalk entry = m_Permutation.WalkColumn(d);
        if (!entry.AtEnd())
            result.MakeRange(entry.Index()).Assign(rhs.MakeRange(d));
    }
    for (unsigned i = 1; i < n; ++i) {
        for (CConstWalk walk = WalkColumn(i, i + 1); !walk.AtEnd(); walk.Next())
            result.MakeRange(walk.Index()).Add(result.MakeRange(i).ScaledCopy(walk.Value()));
    }
    for (unsigned j = n; j > 0; --j) {
        const double q = -1.0 / GetAt(j, j);
        for (CConstWalk walk = WalkColumn(j); !walk.AtEnd() && walk.Index() < j; walk.Next())
            result.MakeRange(walk.Index()).Add(result.MakeRange(j).ScaledCopy(walk.Value() * q));
        result.MakeRange(j).Scale(-q);
    }
}
