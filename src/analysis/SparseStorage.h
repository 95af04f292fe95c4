#pragma once

#include <cstddef>
#include <cstdint>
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

    // Slots for the columns [nFirst, nLast] of row i, all of them not stored yet: value and flag of column c
    // at index c - nFirst. Valid until the next call that may move rows.
    struct CRowWindow {
        double* pValues = nullptr;
        std::uint8_t* pStored = nullptr;
        unsigned nFirst = 0;
    };
    // A window for the empty row i, filled through its slots and then told with NoteStoredAt; a window
    // without slots where the storage has none to give (then entries go one by one through Insert).
    virtual CRowWindow AppendEmptyRow(unsigned /*i*/, unsigned /*nFirst*/, unsigned /*nLast*/) { return {}; }
    // Bookkeeping after the given columns of a window of row i were filled.
    virtual void NoteStoredAt(unsigned /*i*/, const unsigned* /*pCols*/, std::size_t /*nCount*/) {}
    // Whether the storage holds far more slots than entries: more than nLimit slots and more than
    // nSlotsPerEntry slots per entry and row.
    virtual bool IsCrowded(std::size_t /*nLimit*/, std::size_t /*nSlotsPerEntry*/) const { return false; }

    // Copies the stored entries of row i to pValues[c - 1] and sets pStored[c - 1] for each column c.
    virtual void CopyRow(unsigned i, double* pValues, std::uint8_t* pStored) const {
        for (unsigned c = NextInRow(i, 1); c != 0; c = NextInRow(i, c + 1)) {
            pValues[c - 1] = *Find(i, c);
            pStored[c - 1] = 1;
        }
    }
    // Fills a storage just reset and still empty from nRows dense rows of its column count, row 1 first.
    virtual void FillDense(unsigned nRows, const double* pValues, const std::uint8_t* pStored) {
        const unsigned m = GetColCount();
        for (unsigned i = 1; i <= nRows; ++i) {
            for (unsigned c = 1; c <= m; ++c) {
                const std::size_t at = std::size_t{i - 1} * m + (c - 1);
                if (pStored[at])
                    Insert(i, c, pValues[at]);
            }
        }
    }
};
