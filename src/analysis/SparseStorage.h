#pragma once

#include <cstddef>
#include <memory>

// Where a sparse matrix keeps its entries: one-based rows and columns, each entry found by position and
// walked in sorted order along its row and its column. A storage only stores; the zero threshold and the
// arithmetic belong to the matrix on top of it.
class CSparseStorage {
public:
    virtual ~CSparseStorage() = default;

    virtual std::unique_ptr<CSparseStorage> Clone() const = 0;
    virtual void Reset(unsigned nRows, unsigned nCols, std::size_t nReserve) = 0;

    virtual unsigned GetRowCount() const = 0;
    virtual unsigned GetColCount() const = 0;
    virtual std::size_t GetEntryCount() const = 0;
    // Value slots held, in use or waiting for reuse.
    virtual std::size_t GetSlotCount() const = 0;

    // The stored value at (i, j), null when the position is not stored (also outside the dimensions).
    virtual const double* Find(unsigned i, unsigned j) const = 0;
    double* Find(unsigned i, unsigned j) {
        return const_cast<double*>(static_cast<const CSparseStorage*>(this)->Find(i, j));
    }
    // (i, j) must not be stored yet; the dimensions grow to hold it.
    virtual void Insert(unsigned i, unsigned j, double dValue) = 0;
    // (i, j) must be stored.
    virtual void Remove(unsigned i, unsigned j) = 0;

    // The smallest stored column >= c of row i, or the smallest stored row >= r of column j; 0 when none.
    virtual unsigned NextInRow(unsigned i, unsigned c) const = 0;
    virtual unsigned NextInColumn(unsigned j, unsigned r) const = 0;

    // Swaps two whole rows; the row count grows when one of them lies beyond it.
    virtual void ExchangeRows(unsigned a, unsigned b) = 0;
};
