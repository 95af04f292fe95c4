#pragma once

#include "analysis/SparseStorage.h"

#include <map>
#include <vector>

// The general storage: a pool of value slots with a chain of free ones, and every entry indexed twice, in
// an ordered map of its row (column to slot) and one of its column (row to slot). Any pattern costs the
// same per entry; every access is a search in a map.
class CSparseMapStorage final : public CSparseStorage {
public:
    CSparseMapStorage();
    CSparseMapStorage(const CSparseMapStorage& other);
    CSparseMapStorage& operator=(const CSparseMapStorage&) = delete;

    std::unique_ptr<CSparseStorage> Clone() const override;
    void Reset(unsigned nRows, unsigned nCols, std::size_t nReserve) override;

    unsigned GetRowCount() const override { return m_nRows; }
    unsigned GetColCount() const override { return m_nCols; }
    std::size_t GetEntryCount() const override { return static_cast<std::size_t>(m_nEntries); }
    std::size_t GetSlotCount() const override { return m_Values.size(); }

    using CSparseStorage::Find;
    const double* Find(unsigned i, unsigned j) const override;
    void Insert(unsigned i, unsigned j, double dValue) override;
    void Remove(unsigned i, unsigned j) override;
    unsigned NextInRow(unsigned i, unsigned c) const override;
    unsigned NextInColumn(unsigned j, unsigned r) const override;
    void ExchangeRows(unsigned a, unsigned b) override;

    // The operations of elimination and substitution, as the band storage has them.
    template <class F> void ForEachInColumn(unsigned j, unsigned nFrom, unsigned nTo, F f) const {
        for (unsigned i = NextInColumn(j, nFrom); i != 0 && i <= nTo; i = NextInColumn(j, i + 1))
            f(i, *Find(i, j));
    }
    double AddScaledRow(unsigned l, unsigned k, unsigned nFrom, unsigned nLast, double m);
    void SetOrRemove(unsigned l, unsigned k, double m) {
        if (m != 0.0)
            *Find(l, k) = m;
        else
            Remove(l, k);
    }
    // The last stored column of row i, 0 when the row is empty.
    unsigned LastInRow(unsigned i) const;

private:
    using CIndex = std::map<unsigned, int>;
    using CIndexArray = std::vector<std::unique_ptr<CIndex>>;

    static void Grow(CIndexArray& index, unsigned nCount);
    static unsigned NextKey(const CIndexArray& index, unsigned nLine, unsigned nFrom);
    int TakeSlot(double dValue);

    std::vector<double> m_Values;
    CIndexArray m_RowIndex;
    CIndexArray m_ColIndex;
    unsigned m_nRows = 0;
    unsigned m_nCols = 0;
    int m_nEntries = 0;
    int m_nFreeHead = -1;
};
