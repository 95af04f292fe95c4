#pragma once

#include "analysis/SparseMatrix.h"

// In-place LU factorization with partial pivoting of the matrix it is, and the solution of the system for
// right-hand sides. After a successful Factor the matrix holds U on and above the diagonal and the negated
// elimination multipliers below it (every multiplier and every fill-in that is not exactly zero is kept,
// however small), and the permutation records the row exchanges, so that P A = L U for the matrix A as it
// was filled.
//
// One elimination and one substitution, written against the operations that both storages offer. The band
// storage is the production path; a band whose factors would need far more slots than its entries turns
// into maps once, before factoring starts. The map storage is otherwise the reference the equivalence
// tests hold the band path against.
class CSparseSolver : public CSparseMatrix {
public:
    CSparseSolver() = default;
    explicit CSparseSolver(Layout eLayout, std::size_t nBandSlotLimit = kDefaultBandSlotLimit);

    // Refilling the matrix also clears the factored flag.
    void Reset(unsigned nRows, unsigned nCols, int nReserve) override;
    // False when the matrix is not square or a pivot falls below the threshold; the matrix is then left
    // partly eliminated.
    bool Factor();
    // The solution for rhs, with rhs's dimensions; no entries at all when the matrix is not factored.
    CSparseMatrix Solve(const CSparseMatrix& rhs) const;
    bool IsFactored() const { return m_bFactored; }
    // For the assembly, which refills the matrix through the inherited operations.
    void ClearFactored() { m_bFactored = false; }
    const CSparseMatrix& GetPermutation() const { return m_Permutation; }

private:
    // Threshold and largest magnitude from scratch over the stored entries of the rows; a band whose
    // factors would need far more slots than its entries turns into maps.
    void RecomputeThreshold();
    bool BandTooWide(unsigned nLower, unsigned nUpper) const;
    template <class TStorage> bool FactorOn(TStorage& storage);
    template <class TStorage> CSparseMatrix SolveOn(const TStorage& storage, const CSparseMatrix& rhs) const;

    CSparseMatrix m_Permutation;
    bool m_bFactored = false;
};
