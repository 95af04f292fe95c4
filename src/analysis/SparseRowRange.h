#pragma once

#include "analysis/SparseVector.h"

class CSparseMatrix;

// Columns nFirst to nLast of one row of a matrix, for the row arithmetic of elimination. A short-lived
// value made on the stack for one operation; it does not own the matrix.
class CSparseRowRange {
public:
    CSparseRowRange(CSparseMatrix& matrix, unsigned nRow, unsigned nFirst, unsigned nLast)
        : m_pMatrix(&matrix), m_nFirst(nFirst), m_nLast(nLast), m_nRow(nRow) {}

    unsigned GetRow() const { return m_nRow; }
    unsigned GetFirst() const { return m_nFirst; }
    unsigned GetLast() const { return m_nLast; }

    // Every stored entry of the range times dFactor, whatever the size of the product.
    CSparseVector ScaledCopy(double dFactor) const;
    // Adds (subtracts) the vector into the row: a stored entry takes the sum in place, even when it becomes
    // zero; a missing one is inserted with the threshold test.
    void Add(const CSparseVector& vector) { Merge(vector, 1.0); }
    void Subtract(const CSparseVector& vector) { Merge(vector, -1.0); }
    // Add for elimination: a missing entry takes every product that is not exactly zero, however small.
    void AddKeepingFill(const CSparseVector& vector) { Merge(vector, 1.0, true); }
    // Makes the row equal to the source row over the source's columns: common entries are overwritten,
    // entries only here are removed, entries only in the source are inserted with the threshold test.
    // The range then covers the source's columns.
    void Assign(const CSparseRowRange& source);
    // Multiplies every stored entry in place; nothing is removed and the threshold is not consulted.
    void Scale(double dFactor);

private:
    void Merge(const CSparseVector& vector, double dSign, bool bKeepSmall = false);

    CSparseMatrix* m_pMatrix;
    unsigned m_nFirst;
    unsigned m_nLast;
    unsigned m_nRow;
};
