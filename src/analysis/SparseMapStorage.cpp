/*
 * Keeps sparse entries in one pool of doubles and finds them through two sets of ordered maps, one
 * per row and one per column, both giving the slot number in the pool. A change to the pattern has
 * to reach both sets, as the row maps serve Find and row walks while the column maps serve column
 * walks. Slots given back by Remove form a chain inside the pool itself, and TakeSlot uses them up
 * before the pool grows. Rows and columns count from 1, which leaves 0 free to mean "no further
 * entry" in the walks.
 */
#include "analysis/SparseMapStorage.h"

#include <algorithm>
#include <cmath>
#include <utility>

CSparseMapStorage::CSparseMapStorage() {
    Reset(0, 0, 0);
}

// The maps sit behind unique_ptr, so each one is copied by hand. Their slot numbers stay right in
// the copy because the pool is copied whole, with its free chain.
CSparseMapStorage::CSparseMapStorage(const CSparseMapStorage& other)
    : m_Values(other.m_Values), m_nRows(other.m_nRows), m_nCols(other.m_nCols), m_nEntries(other.m_nEntries),
      m_nFreeHead(other.m_nFreeHead) {
    auto copy = [](const CIndexArray& from, CIndexArray& to) {
        to.reserve(from.size());
        for (const auto& map : from)
            to.push_back(std::make_unique<CIndex>(*map));
    };
    copy(other.m_RowIndex, m_RowIndex);
    copy(other.m_ColIndex, m_ColIndex);
}

std::unique_ptr<CSparseStorage> CSparseMapStorage::Clone() const {
    return std::make_unique<CSparseMapStorage>(*this);
}

void CSparseMapStorage::Reset(unsigned nRows, unsigned nCols, std::size_t nReserve) {
    m_RowIndex.clear();
    m_ColIndex.clear();
    // One map more than there are rows, since row i is found at index i and index 0 is left over.
    Grow(m_RowIndex, nRows + 1);
    Grow(m_ColIndex, nCols + 1);
    m_nRows = nRows;
    m_nCols = nCols;
    m_Values.clear();
    m_Values.reserve(nReserve);
    m_nEntries = 0;
    m_nFreeHead = -1;
}

void CSparseMapStorage::Grow(CIndexArray& index, unsigned nCount) {
    while (index.size() < nCount)
        index.push_back(std::make_unique<CIndex>());
}

const double* CSparseMapStorage::Find(unsigned i, unsigned j) const {
    if (i > m_nRows || j > m_nCols)
        return nullptr;
    const CIndex& row = *m_RowIndex[i];
    const auto it = row.find(j);
    return it == row.end() ? nullptr : &m_Values[static_cast<std::size_t>(it->second)];
}

// A free slot holds the number of the next free one as a double, and -1 ends the chain. Freeing
// slot 4 and then slot 7 puts -1 in slot 4, 4 in slot 7 and 7 in the head; the next call returns 7
// and sets the head to 4.
int CSparseMapStorage::TakeSlot(double dValue) {
    if (m_nFreeHead >= 0) {
        const int slot = m_nFreeHead;
        m_nFreeHead = static_cast<int>(m_Values[static_cast<std::size_t>(slot)]);
        m_Values[static_cast<std::size_t>(slot)] = dValue;
        return slot;
    }
    // A tenth more room at a time keeps the pool close to its use; small pools grow the ordinary way.
    if (m_Values.size() == m_Values.capacity() && m_Values.size() / 10 > 0)
        m_Values.reserve(m_Values.size() + m_Values.size() / 10);
    m_Values.push_back(dValue);
    return static_cast<int>(m_Values.size() - 1);
}

// (i, j) must not be stored yet: emplace keeps an existing key, while the new slot would already
// be taken and counted. The pool may move, which voids pointers from Find.
void CSparseMapStorage::Insert(unsigned i, unsigned j, double dValue) {
    if (i > m_nRows) {
        Grow(m_RowIndex, i + 1);
        m_nRows = i;
    }
    if (j > m_nCols) {
        Grow(m_ColIndex, j + 1);
        m_nCols = j;
    }
    const int slot = TakeSlot(dValue);
    ++m_nEntries;
    m_RowIndex[i]->emplace(j, slot);
    m_ColIndex[j]->emplace(i, slot);
}

// The entry must be stored, as neither search result is checked here.
void CSparseMapStorage::Remove(unsigned i, unsigned j) {
    CIndex& row = *m_RowIndex[i];
    const auto it = row.find(j);
    const int slot = it->second;
    m_Values[static_cast<std::size_t>(slot)] = static_cast<double>(m_nFreeHead);
    m_nFreeHead = slot;
    --m_nEntries;
    row.erase(it);
    m_ColIndex[j]->erase(i);
}

// The search includes nFrom itself, so a walk goes on with the last key plus 1. With keys 2, 5 and
// 9, nFrom 5 gives 5, 6 gives 9 and 10 gives 0.
unsigned CSparseMapStorage::NextKey(const CIndexArray& index, unsigned nLine, unsigned nFrom) {
    if (nLine >= index.size())
        return 0;
    const CIndex& map = *index[nLine];
    const auto it = map.lower_bound(nFrom);
    return it == map.end() ? 0 : it->first;
}

unsigned CSparseMapStorage::NextInRow(unsigned i, unsigned c) const {
    return NextKey(m_RowIndex, i, c);
}

unsigned CSparseMapStorage::NextInColumn(unsigned j, unsigned r) const {
    return NextKey(m_ColIndex, j, r);
}

void CSparseMapStorage::ExchangeRows(unsigned a, unsigned b) {
    if (a == b || a == 0 || b == 0)
        return;
    if (std::max(a, b) > m_nRows) {
        Grow(m_RowIndex, std::max(a, b) + 1);
        m_nRows = std::max(a, b);
    }
    CIndex& rowA = *m_RowIndex[a];
    CIndex& rowB = *m_RowIndex[b];
    // Only one row holds the column: its key moves to the other row, keeping the slot.
    auto move = [this](unsigned col, unsigned from, unsigned to) {
        CIndex& column = *m_ColIndex[col];
        const auto it = column.find(from);
        const int slot = it->second;
        column.erase(it);
        column.emplace(to, slot);
    };
    auto itA = rowA.begin();
    auto itB = rowB.begin();
    // Merges the two rows in column order and changes only column maps, so both iterators stay
    // valid. For a = {1, 4} and b = {4, 6}, column 1 moves from a to b, column 4 swaps its two
    // slots and column 6 moves from b to a.
    while (itA != rowA.end() || itB != rowB.end()) {
        if (itB == rowB.end() || (itA != rowA.end() && itA->first < itB->first)) {
            move(itA->first, a, b);
            ++itA;
        } else if (itA == rowA.end() || itB->first < itA->first) {
            move(itB->first, b, a);
            ++itB;
        } else {
            CIndex& column = *m_ColIndex[itA->first];
            std::swap(column[a], column[b]);
            ++itA;
            ++itB;
        }
    }
    // The row maps change places only now, since the loop above reads them under their old
    // numbers.
    std::swap(m_RowIndex[a], m_RowIndex[b]);
}

unsigned CSparseMapStorage::LastInRow(unsigned i) const {
    if (i >= m_RowIndex.size() || m_RowIndex[i]->empty())
        return 0;
    return m_RowIndex[i]->rbegin()->first;
}

double CSparseMapStorage::AddScaledRow(unsigned l, unsigned k, unsigned nFrom, unsigned nLast, double m) {
    double peak = 0.0;
    for (unsigned c = NextInRow(k, nFrom); c != 0 && c <= nLast; c = NextInRow(k, c + 1)) {
        // The product is taken by value before Insert, which may move the pool. With 3.0 in row k
        // and m = -0.5 it is -1.5: a stored 1.0 in row l becomes -0.5, a missing entry becomes
        // -1.5.
        const double product = *Find(k, c) * m;
        if (double* to = Find(l, c)) {
            *to += product;
            peak = std::fabs(*to) > peak ? std::fabs(*to) : peak;
        } else if (product != 0.0) {
            Insert(l, c, product);
            peak = std::fabs(product) > peak ? std::fabs(product) : peak;
        }
    }
    return peak;
}
