#include "analysis/SparseBandStorage.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>

namespace {
// Garbage left by moved rows is squeezed out once it outweighs the windows and is worth the copy.
constexpr std::size_t kCompactionFloor = 4096;
} // namespace

CSparseBandStorage::CSparseBandStorage() {
    Reset(0, 0, 0);
}

std::unique_ptr<CSparseStorage> CSparseBandStorage::Clone() const {
    return std::make_unique<CSparseBandStorage>(*this);
}

void CSparseBandStorage::Reset(unsigned nRows, unsigned nCols, std::size_t nReserve) {
    std::vector<double>().swap(m_Values);
    std::vector<std::uint8_t>().swap(m_Stored);
    m_Values.reserve(nReserve);
    m_Stored.reserve(nReserve);
    m_Rows.assign(std::size_t{nRows} + 1, CRow{});
    m_ColFirst.assign(std::size_t{nCols} + 1, UINT_MAX);
    m_ColLast.assign(std::size_t{nCols} + 1, 0);
    m_nWindowSlots = 0;
    m_nEntries = 0;
    m_nRows = nRows;
    m_nCols = nCols;
}

void CSparseBandStorage::GrowDimensions(unsigned i, unsigned j) {
    if (i > m_nRows) {
        m_Rows.resize(std::size_t{i} + 1);
        m_nRows = i;
    }
    if (j > m_nCols) {
        m_ColFirst.resize(std::size_t{j} + 1, UINT_MAX);
        m_ColLast.resize(std::size_t{j} + 1, 0);
        m_nCols = j;
    }
}

const double* CSparseBandStorage::Find(unsigned i, unsigned j) const {
    if (i == 0 || i > m_nRows)
        return nullptr;
    const CRow& row = m_Rows[i];
    const unsigned k = j - row.nFirst;
    return k < row.nWidth && m_Stored[row.nOffset + k] ? &m_Values[row.nOffset + k] : nullptr;
}

void CSparseBandStorage::Insert(unsigned i, unsigned j, double dValue) {
    GrowDimensions(i, j);
    Widen(i, j, j);
    const CRow& row = m_Rows[i];
    const std::size_t k = row.nOffset + (j - row.nFirst);
    m_Values[k] = dValue;
    m_Stored[k] = 1;
    NoteStored(i, j);
}

void CSparseBandStorage::Remove(unsigned i, unsigned j) {
    const CRow& row = m_Rows[i];
    m_Stored[row.nOffset + (j - row.nFirst)] = 0;
    NoteRemoved(i);
}

unsigned CSparseBandStorage::NextInRow(unsigned i, unsigned c) const {
    if (i == 0 || i > m_nRows)
        return 0;
    const CRow& row = m_Rows[i];
    const std::uint8_t* stored = m_Stored.data() + row.nOffset;
    for (unsigned col = std::max(c, row.nFirst); col < row.nFirst + row.nWidth; ++col) {
        if (stored[col - row.nFirst])
            return col;
    }
    return 0;
}

unsigned CSparseBandStorage::NextInColumn(unsigned j, unsigned r) const {
    if (j == 0 || j > m_nCols)
        return 0;
    for (unsigned i = std::max(r, m_ColFirst[j]); i <= m_ColLast[j]; ++i) {
        if (Find(i, j))
            return i;
    }
    return 0;
}

void CSparseBandStorage::IncludeRowInColumns(unsigned i, unsigned nLo, unsigned nHi) {
    const CRow& row = m_Rows[i];
    for (unsigned k = 0; k < row.nWidth; ++k) {
        if (m_Stored[row.nOffset + k]) {
            const unsigned c = row.nFirst + k;
            m_ColFirst[c] = std::min(m_ColFirst[c], nLo);
            m_ColLast[c] = std::max(m_ColLast[c], nHi);
        }
    }
}

void CSparseBandStorage::ExchangeRows(unsigned a, unsigned b) {
    if (a == b || a == 0 || b == 0)
        return;
    GrowDimensions(std::max(a, b), 0);
    std::swap(m_Rows[a], m_Rows[b]);
    IncludeRowInColumns(a, a, a);
    IncludeRowInColumns(b, b, b);
}

void CSparseBandStorage::Reach(unsigned i, unsigned nLast) {
    const CRow& row = m_Rows[i];
    Widen(i, row.nWidth ? row.nFirst : nLast, nLast);
}

unsigned CSparseBandStorage::LastInRow(unsigned i) const {
    const CRow& row = m_Rows[i];
    for (unsigned k = row.nWidth; k > 0; --k) {
        if (m_Stored[row.nOffset + k - 1])
            return row.nFirst + k - 1;
    }
    return 0;
}

double CSparseBandStorage::LargestMagnitude() const {
    double largest = 0.0;
    for (unsigned i = 1; i <= m_nRows; ++i) {
        const CRow& row = m_Rows[i];
        for (std::size_t k = row.nOffset; k < row.nOffset + row.nWidth; ++k) {
            const double a = std::fabs(m_Values[k]);
            if (m_Stored[k] && a > largest)
                largest = a;
        }
    }
    return largest;
}

void CSparseBandStorage::Bandwidths(unsigned& nLower, unsigned& nUpper) const {
    nLower = 0;
    nUpper = 0;
    for (unsigned i = 1; i <= m_nRows; ++i) {
        const unsigned first = NextInRow(i, 1);
        if (first == 0)
            continue;
        if (first < i)
            nLower = std::max(nLower, i - first);
        const unsigned last = LastInRow(i);
        if (last > i)
            nUpper = std::max(nUpper, last - i);
    }
}

void CSparseBandStorage::FillDense(const double* pValues, const std::uint8_t* pStored) {
    m_Values.reserve(std::size_t{m_nRows} * m_nCols);
    m_Stored.reserve(std::size_t{m_nRows} * m_nCols);
    for (unsigned i = 1; i <= m_nRows; ++i) {
        const double* values = pValues + std::size_t{i - 1} * m_nCols;
        const std::uint8_t* stored = pStored + std::size_t{i - 1} * m_nCols;
        if (std::find(stored, stored + m_nCols, 1) == stored + m_nCols)
            continue;
        CRow& row = m_Rows[i];
        row.nFirst = 1;
        row.nWidth = m_nCols;
        row.nOffset = Allocate(m_nCols);
        m_nWindowSlots += m_nCols;
        std::copy_n(values, m_nCols, &m_Values[row.nOffset]);
        std::copy_n(stored, m_nCols, &m_Stored[row.nOffset]);
        for (unsigned c = 1; c <= m_nCols; ++c) {
            if (stored[c - 1])
                NoteStored(i, c);
        }
    }
}

std::size_t CSparseBandStorage::Allocate(std::size_t nSlots) {
    const std::size_t at = m_Values.size();
    const std::size_t size = at + nSlots;
    // Half as much again when full: the pool is most of the matrix's memory, doubling would waste too much.
    if (size > m_Values.capacity()) {
        const std::size_t capacity = std::max(size, m_Values.capacity() + m_Values.capacity() / 2);
        m_Values.reserve(capacity);
        m_Stored.reserve(capacity);
    }
    m_Values.resize(size, 0.0);
    m_Stored.resize(size, 0);
    return at;
}

void CSparseBandStorage::Widen(unsigned i, unsigned nLo, unsigned nHi) {
    CRow& row = m_Rows[i];
    const unsigned end = row.nFirst + row.nWidth;
    if (row.nWidth == 0) {
        row.nFirst = nLo;
        row.nWidth = nHi - nLo + 1;
        row.nOffset = Allocate(row.nWidth);
        m_nWindowSlots += row.nWidth;
        return;
    }
    if (nLo >= row.nFirst && nHi < end)
        return;
    unsigned first = std::min(row.nFirst, nLo);
    unsigned last = std::max(end - 1, nHi);
    const std::size_t shift = row.nFirst - first;
    if (row.nOffset + row.nWidth == m_Values.size()) {
        // The last row of the pool grows where it is, as rows do while they are filled in order.
        const std::size_t grow = (last - first + 1) - row.nWidth;
        Allocate(grow);
        if (shift) {
            std::memmove(&m_Values[row.nOffset + shift], &m_Values[row.nOffset], row.nWidth * sizeof(double));
            std::memmove(&m_Stored[row.nOffset + shift], &m_Stored[row.nOffset], row.nWidth);
            std::fill_n(&m_Values[row.nOffset], shift, 0.0);
            std::fill_n(&m_Stored[row.nOffset], shift, std::uint8_t{0});
        }
        row.nFirst = first;
        row.nWidth = last - first + 1;
        m_nWindowSlots += grow;
        return;
    }
    // A row that moves gets room to grow further to the right, where elimination adds its fill-in.
    if (nHi >= end)
        last = std::min(std::max(m_nCols, nHi), last + std::max(4u, (last - first + 1) / 2));
    const unsigned width = last - first + 1;
    const std::size_t from = row.nOffset;
    const unsigned oldWidth = row.nWidth;
    const std::size_t to = Allocate(width);
    std::copy_n(m_Values.begin() + static_cast<std::ptrdiff_t>(from), oldWidth,
                m_Values.begin() + static_cast<std::ptrdiff_t>(to + shift));
    std::copy_n(m_Stored.begin() + static_cast<std::ptrdiff_t>(from), oldWidth,
                m_Stored.begin() + static_cast<std::ptrdiff_t>(to + shift));
    row.nOffset = to;
    row.nFirst = first;
    row.nWidth = width;
    m_nWindowSlots += width - oldWidth;
    const std::size_t garbage = m_Values.size() - m_nWindowSlots;
    if (garbage > m_nWindowSlots && garbage > kCompactionFloor)
        Compact();
}

void CSparseBandStorage::Compact() {
    std::vector<unsigned> order;
    order.reserve(m_nRows);
    for (unsigned i = 1; i <= m_nRows; ++i) {
        if (m_Rows[i].nWidth)
            order.push_back(i);
    }
    std::sort(order.begin(), order.end(),
              [this](unsigned a, unsigned b) { return m_Rows[a].nOffset < m_Rows[b].nOffset; });
    std::size_t at = 0;
    for (unsigned i : order) {
        CRow& row = m_Rows[i];
        if (row.nOffset != at) {
            std::memmove(&m_Values[at], &m_Values[row.nOffset], row.nWidth * sizeof(double));
            std::memmove(&m_Stored[at], &m_Stored[row.nOffset], row.nWidth);
            row.nOffset = at;
        }
        at += row.nWidth;
    }
    m_Values.resize(at);
    m_Stored.resize(at);
}
