#pragma once

#include "analysis/SparsePool.h"
#include "analysis/SparseStorage.h"

#include <climits>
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
    // Valid until the next call that may move rows (Insert and Reach; ExchangeRows keeps them).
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
    std::size_t GetSlotCount() const override { return m_Pool.Size(); }

    using CSparseStorage::Find;
    const double* Find(unsigned i, unsigned j) const override {
        if (i - 1 >= m_nRows)
            return nullptr;
        const CRow& row = m_Rows[i];
        const unsigned k = j - row.nFirst;
        return k < row.nWidth && m_Pool.Stored()[row.nOffset + k] ? m_Pool.Values() + row.nOffset + k
                                                                  : nullptr;
    }
    void Insert(unsigned i, unsigned j, double dValue) override {
        if (i - 1 < m_nRows && j - 1 < m_nCols && m_Rows[i].nWidth == 0) {
            // A row's first entry, as a vector's entries are: one slot at the end of the pool.
            CRow& row = m_Rows[i];
            row.nFirst = j;
            row.nWidth = 1;
            row.nOffset = m_Pool.Append(1);
            ++m_nWindowSlots;
        } else if (i > m_nRows || j > m_nCols || j - m_Rows[i].nFirst >= m_Rows[i].nWidth)
            Widen(i, j);
        const CRow& row = m_Rows[i];
        const std::size_t k = row.nOffset + (j - row.nFirst);
        m_Pool.Values()[k] = dValue;
        m_Pool.Stored()[k] = 1;
        NoteStored(i, j);
    }
    void Remove(unsigned i, unsigned j) override;
    unsigned NextInRow(unsigned i, unsigned c) const override;
    unsigned NextInColumn(unsigned j, unsigned r) const override;
    void ExchangeRows(unsigned a, unsigned b) override;

    // Direct access for the elimination kernels; i must lie within the rows.
    CSpan Span(unsigned i) {
        const CRow& row = m_Rows[i];
        return {m_Pool.Values() + row.nOffset, m_Pool.Stored() + row.nOffset, row.nFirst,
                row.nFirst + row.nWidth};
    }

    // The operations of elimination and substitution (the map storage has the same ones).
    // Calls f(row, value) for every row in [nFrom, nTo] that stores column j, in ascending order. f may
    // change any row, but not which rows after the current one store column j.
    template <class F> void ForEachInColumn(unsigned j, unsigned nFrom, unsigned nTo, F f) const {
        auto* self = const_cast<CSparseBandStorage*>(this);
        for (unsigned i = nFrom > m_Columns[j].nFirst ? nFrom : m_Columns[j].nFirst;
             i <= (nTo < m_Columns[j].nLast ? nTo : m_Columns[j].nLast); ++i) {
            const CSpan row = self->Span(i);
            if (row.Holds(j))
                f(i, row.pValues[j - row.nFirst]);
        }
    }
    // Row l += m times row k over columns nFrom to nLast: a stored entry takes the sum, a missing one the
    // product unless it is exactly zero. Returns the largest magnitude written (NaN ignored).
    double AddScaledRow(unsigned l, unsigned k, unsigned nFrom, unsigned nLast, double m);
    // Overwrites the stored (l, k) with m, or removes it when m is exactly zero.
    void SetOrRemove(unsigned l, unsigned k, double m) {
        const CSpan row = Span(l);
        if (m != 0.0) {
            row.pValues[k - row.nFirst] = m;
        } else {
            row.pStored[k - row.nFirst] = 0;
            NoteRemoved();
        }
    }
    bool IsCrowded(std::size_t nLimit, std::size_t nSlotsPerEntry) const override {
        return m_nWindowSlots > nLimit && m_nWindowSlots > nSlotsPerEntry * (m_nEntries + m_nRows);
    }
    bool IsRowEmpty(unsigned i) const { return i > m_nRows || m_Rows[i].nWidth == 0; }
    // Gives the empty row i the window [nFirst, nLast] at the end of the pool, all of it not stored, with
    // the room to the right that a row moved by Reach would get, so that fill-in rarely moves it.
    CSpan AppendRow(unsigned i, unsigned nFirst, unsigned nLast);
    CRowWindow AppendEmptyRow(unsigned i, unsigned nFirst, unsigned nLast) override {
        if (!IsRowEmpty(i))
            return {};
        const CSpan span = AppendRow(i, nFirst, nLast);
        return {span.pValues, span.pStored, span.nFirst};
    }
    // Makes row i's window reach column nLast; spans taken before are void.
    void Reach(unsigned i, unsigned nLast);
    // Bookkeeping after a kernel set or cleared a stored flag of row i through its span.
    void NoteStored(unsigned i, unsigned c) {
        ++m_nEntries;
        CColumn& column = m_Columns[c];
        column.nFirst = i < column.nFirst ? i : column.nFirst;
        column.nLast = i > column.nLast ? i : column.nLast;
    }
    // The same for the given columns of row i whose stored flags are set.
    void NoteStoredAt(unsigned i, const unsigned* pCols, std::size_t nCount) override {
        const CRow& row = m_Rows[i];
        const std::uint8_t* stored = m_Pool.Stored() + row.nOffset;
        CColumn* columns = m_Columns.data();
        std::size_t count = 0;
        for (std::size_t k = 0; k < nCount; ++k) {
            const unsigned c = pCols[k];
            if (stored[c - row.nFirst]) {
                ++count;
                columns[c].nFirst = i < columns[c].nFirst ? i : columns[c].nFirst;
                columns[c].nLast = i > columns[c].nLast ? i : columns[c].nLast;
            }
        }
        m_nEntries += count;
    }
    void NoteRemoved() { --m_nEntries; }
    // Rows outside [ColumnFirst(j), ColumnLast(j)] do not store column j; first > last for an empty column.
    unsigned ColumnFirst(unsigned j) const { return m_Columns[j].nFirst; }
    unsigned ColumnLast(unsigned j) const { return m_Columns[j].nLast; }
    // The last stored column of row i, 0 when the row is empty.
    unsigned LastInRow(unsigned i) const;
    // In one pass: the largest magnitude among the stored values (NaN ignored) and the widest distances of
    // a stored entry below and above the diagonal.
    void Survey(double& dLargest, unsigned& nLower, unsigned& nUpper) const;
    void CopyRow(unsigned i, double* pValues, std::uint8_t* pStored) const override {
        if (i - 1 >= m_nRows)
            return;
        const CRow& row = m_Rows[i];
        for (unsigned k = 0; k < row.nWidth; ++k) {
            if (m_Pool.Stored()[row.nOffset + k]) {
                pValues[row.nFirst + k - 1] = m_Pool.Values()[row.nOffset + k];
                pStored[row.nFirst + k - 1] = 1;
            }
        }
    }
    // A row without a stored flag stays empty.
    void FillDense(unsigned nRows, const double* pValues, const std::uint8_t* pStored) override;

private:
    struct CRow {
        std::size_t nOffset = 0;
        unsigned nFirst = 1;
        unsigned nWidth = 0;
    };
    struct CColumn {
        unsigned nFirst = UINT_MAX;
        unsigned nLast = 0;
    };

    void GrowDimensions(unsigned i, unsigned j);
    // Grows the dimensions and row i's window to hold (i, j).
    void Widen(unsigned i, unsigned j);
    void Widen(unsigned i, unsigned nLo, unsigned nHi);
    void Compact();
    void IncludeRowInColumns(unsigned i);

    CSparsePool m_Pool;
    std::vector<CRow> m_Rows;
    std::vector<CColumn> m_Columns;
    std::size_t m_nWindowSlots = 0;
    std::size_t m_nEntries = 0;
    unsigned m_nRows = 0;
    unsigned m_nCols = 0;
};
