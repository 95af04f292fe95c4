#pragma once

#include <cstddef>
#include <utility>
#include <vector>

// A free-standing sparse row taken from a range of a matrix row: its entries in ascending column order and
// the first and last column of the range it came from. It never refers back to the matrix.
class CSparseVector {
public:
    using CEntry = std::pair<unsigned, double>;

    CSparseVector(unsigned nFirst, unsigned nLast) : m_nFirst(nFirst), m_nLast(nLast) {}

    unsigned GetFirst() const { return m_nFirst; }
    unsigned GetLast() const { return m_nLast; }
    std::size_t GetCount() const { return m_Entries.size(); }
    double GetAt(unsigned c) const;
    std::vector<CEntry>::const_iterator begin() const { return m_Entries.begin(); }
    std::vector<CEntry>::const_iterator end() const { return m_Entries.end(); }

    // Columns must come in ascending order.
    void Append(unsigned c, double dValue) { m_Entries.emplace_back(c, dValue); }

private:
    std::vector<CEntry> m_Entries;
    unsigned m_nFirst;
    unsigned m_nLast;
};
