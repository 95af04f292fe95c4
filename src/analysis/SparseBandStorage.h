#pragma once

#include "analysis/SparseStorage.h"

#include <cstdint>
#include <vector>

// The storage for matrices whose rows keep their entries near each other, as a well-numbered stiffness
// matrix and its factors do: each row owns a window of consecutive columns in one pool, with the value
// and a stored flag for every column of the window, so "stored" and "not stored" stay apart even where a
// stored value is zero. Each column remembers the rows between which it may be stored. Elimination then
// works on plain arrays; a row that outgrows its window moves to the end of the pool.
class CSparseBandStorage final : public CSparseStorage {
public:
    // The window of one row: columns [nFirst, nEnd), value and flag of column c at index c - nFirst.
    // Valid until the next call that may move rows (Insert, Reach, ExchangeRows keeps them).
    struct CSpan {
        double* pValues;
        std::uint8_t* pStored;
        unsigned nFirst;
        unsigned nEnd;

        bool Holds(unsigned c) const { return c - nFirst < nEnd - nFirst && pStored[c - nFirst] != 0; }
    };

    CSparseBandStorage();

    std::unique_ptr<CSparseStorage> Clone() const override;
    void Reset(unsigned nRows, unsigned nCols, std::size_t nReserve) override;

    unsigned GetRowCount() const override { return m_nRows; }
    unsigned GetColCount() const override { return m_nCols; }
    std::size_t GetEntryCount() const override { return m_nEntries; }
    std::size_t GetSlotCount() const override { return m_Values.size(); }
    // Slots inside the rows' windows.
    std::size_t GetWindowSlotCount() const { return m_nWindowSlots; }

    using CSparseStorage::Find;
    const double* Find(unsigned i, unsigned j) const override;
    void Insert(unsigned i, unsigned j, double dValue) override;
    void Remove(unsigned i, unsigned j) override;
    unsigned NextInRow(unsigned i, unsigned c) const override;
    unsigned NextInColumn(unsigned j, unsigned r) const override;
    void ExchangeRows(unsigned a, unsigned b) override;

    // Direct access for the elimination kernels; i must lie within the rows.
    CSpan Span(unsigned i) {
        const CRow& row = m_Rows[i];
        return {m_Values.data() + row.nOffset, m_Stored.data() + row.nOffset, row.nFirst,
                row.nFirst + row.nWidth};
    }
    // Makes row i's window reach column nLast; spans taken before are void.
    void Reach(unsigned i, unsigned nLast);
    // Bookkeeping after a kernel set or cleared a stored flag of row i through its span.
    void NoteStored(unsigned i, unsigned c) {
        ++m_Rows[i].nCount;
        ++m_nEntries;
        if (i < m_ColFirst[c])
            m_ColFirst[c] = i;
        if (i > m_ColLast[c])
            m_ColLast[c] = i;
    }
    void NoteRemoved(unsigned i) {
        --m_Rows[i].nCount;
        --m_nEntries;
    }
    // Rows outside [ColumnFirst(j), ColumnLast(j)] do not store column j; first > last for an empty column.
    unsigned ColumnFirst(unsigned j) const { return m_ColFirst[j]; }
    unsigned ColumnLast(unsigned j) const { return m_ColLast[j]; }
    std::size_t RowEntryCount(unsigned i) const { return m_Rows[i].nCount; }
    // The last stored column of row i, 0 when the row is empty.
    unsigned LastInRow(unsigned i) const;
    // The largest magnitude among the stored values (NaN ignored).
    double LargestMagnitude() const;
    // Widest distances of a stored entry below and above the diagonal.
    void Bandwidths(unsigned& nLower, unsigned& nUpper) const;
    // Fills a storage just reset and still empty from dense rows of its column count, row 1 first; a row
    // without a stored flag stays empty.
    void FillDense(const double* pValues, const std::uint8_t* pStored);

private:
    struct CRow {
        std::size_t nOffset = 0;
        unsigned nFirst = 1;
        unsigned nWidth = 0;
        std::size_t nCount = 0;
    };

    void GrowDimensions(unsigned i, unsigned j);
    void Widen(unsigned i, unsigned nLo, unsigned nHi);
    std::size_t Allocate(std::size_t nSlots);
    void Compact();
    void IncludeRowInColumns(unsigned i, unsigned nLo, unsigned nHi);

    std::vector<double> m_Values;
    std::vector<std::uint8_t> m_Stored;
    std::vector<CRow> m_Rows;
    std::vector<unsigned> m_ColFirst;
    std::vector<unsigned> m_ColLast;
    std::size_t m_nWindowSlots = 0;
    std::size_t m_nEntries = 0;
    unsigned m_nRows = 0;
    unsigned m_nCols = 0;
};
