/*
 * Puts one matrix interface over two storages, a band of row windows and a pair of map indexes,
 * and decides which of them holds the entries. A matrix with the Band layout starts on the band
 * storage and is copied into maps once an insertion leaves the windows too large for what they
 * hold. Values normally pass a zero threshold on their way in, which InsertRow raises along with
 * the largest magnitude it meets. Each constructor installs a storage, and a moved-from matrix
 * gets a fresh one, so the other methods use m_pStorage without testing it.
 */
#include "analysis/SparseMatrix.h"

#include "analysis/SparseBandStorage.h"
#include "analysis/SparseMapStorage.h"
#include "analysis/SparseRowRange.h"

#include <algorithm>
#include <cmath>

CSparseMatrix::CSparseMatrix() : CSparseMatrix(Layout::Band) {}

CSparseMatrix::CSparseMatrix(Layout eLayout, std::size_t nBandSlotLimit)
    : m_eLayout(eLayout), m_nBandSlotLimit(nBandSlotLimit) {
    AdoptNew();
}

CSparseMatrix::CSparseMatrix(const CSparseMatrix& other)
    : m_dZeroThreshold(other.m_dZeroThreshold), m_dLargest(other.m_dLargest), m_eLayout(other.m_eLayout),
      m_nBandSlotLimit(other.m_nBandSlotLimit) {
    // The flag comes from the other matrix and not from its layout, because a Band matrix may have
    // been converted to maps.
    Adopt(other.m_pStorage->Clone(), other.m_bBanded);
}

CSparseMatrix::CSparseMatrix(CSparseMatrix&& other)
    : m_dZeroThreshold(other.m_dZeroThreshold), m_dLargest(other.m_dLargest), m_eLayout(other.m_eLayout),
      m_nBandSlotLimit(other.m_nBandSlotLimit) {
    Adopt(std::move(other.m_pStorage), other.m_bBanded);
    other.AdoptNew();
    other.m_dZeroThreshold = 0.0;
    other.m_dLargest = 0.0;
}

CSparseMatrix& CSparseMatrix::operator=(const CSparseMatrix& other) {
    if (this != &other) {
        // The clone is complete before any member changes, so a failed allocation leaves this
        // matrix as it was.
        Adopt(other.m_pStorage->Clone(), other.m_bBanded);
        m_dZeroThreshold = other.m_dZeroThreshold;
        m_dLargest = other.m_dLargest;
        m_eLayout = other.m_eLayout;
        m_nBandSlotLimit = other.m_nBandSlotLimit;
    }
    return *this;
}

CSparseMatrix& CSparseMatrix::operator=(CSparseMatrix&& other) {
    // Without this test a self-move would end in AdoptNew and lose all the entries.
    if (this != &other) {
        Adopt(std::move(other.m_pStorage), other.m_bBanded);
        m_dZeroThreshold = other.m_dZeroThreshold;
        m_dLargest = other.m_dLargest;
        m_eLayout = other.m_eLayout;
        m_nBandSlotLimit = other.m_nBandSlotLimit;
        other.AdoptNew();
        other.m_dZeroThreshold = 0.0;
        other.m_dLargest = 0.0;
    }
    return *this;
}

CSparseMatrix::~CSparseMatrix() = default;

std::unique_ptr<CSparseStorage> CSparseMatrix::NewStorage() const {
    if (m_eLayout == Layout::Band)
        return std::make_unique<CSparseBandStorage>();
    return std::make_unique<CSparseMapStorage>();
}

// Storage and flag change together, because Band() relies on the flag alone for its unchecked
// cast.
void CSparseMatrix::Adopt(std::unique_ptr<CSparseStorage> pStorage, bool bBanded) {
    m_pStorage = std::move(pStorage);
    m_bBanded = bBanded;
}

void CSparseMatrix::AdoptNew() {
    Adopt(NewStorage(), m_eLayout == Layout::Band);
}

CSparseBandStorage* CSparseMatrix::Band() const {
    return m_bBanded ? static_cast<CSparseBandStorage*>(m_pStorage.get()) : nullptr;
}

void CSparseMatrix::Reset(unsigned nRows, unsigned nCols, int nReserve) {
    // ConvertToMap leaves m_eLayout alone, so a Band matrix that ended up on maps gets a band
    // storage again here.
    if ((m_eLayout == Layout::Band) != IsBanded())
        AdoptNew();
    // A negative reserve counts as 0; cast directly to size_t it would become a huge request.
    m_pStorage->Reset(nRows, nCols, static_cast<std::size_t>(std::max(nReserve, 0)));
    m_dZeroThreshold = 0.0;
    m_dLargest = 0.0;
}

// Inserts straight into the new storage, past the threshold, so small values and stored zeros
// survive. The old storage is read until the copy is complete and freed by Adopt, which voids
// pointers and spans into it.
void CSparseMatrix::ConvertToMap() {
    auto map = std::make_unique<CSparseMapStorage>();
    map->Reset(GetRowCount(), GetColCount(), GetEntryCount());
    for (unsigned i = 1; i <= GetRowCount(); ++i) {
        for (unsigned c = m_pStorage->NextInRow(i, 1); c != 0; c = m_pStorage->NextInRow(i, c + 1))
            map->Insert(i, c, *m_pStorage->Find(i, c));
    }
    Adopt(std::move(map), false);
}

double CSparseMatrix::GetAt(unsigned i, unsigned j) const {
    const double* value = m_pStorage->Find(i, j);
    return value ? *value : 0.0;
}

bool CSparseMatrix::Insert(unsigned i, unsigned j, double dValue, bool bForce) {
    // Written as a negated "greater than" so that NaN is refused as well. With a threshold of 0
    // only exact zeros and NaN are turned away.
    if (!bForce && !(std::fabs(dValue) > m_dZeroThreshold))
        return false;
    Note(dValue);
    m_pStorage->Insert(i, j, dValue);
    // Entries in columns 1 and 1000 of one row need a window of at least 1000 slots for 2 values;
    // many such rows make the maps the smaller choice.
    if (m_pStorage->IsCrowded(m_nBandSlotLimit, kBandSlotsPerEntry))
        ConvertToMap();
    return true;
}

// The columns must ascend without repeats: the first and last set the window, and NoteStoredAt
// counts every listed column whose flag is set.
void CSparseMatrix::InsertRow(unsigned i, const unsigned* pCols, const double* pValues, std::size_t nCount) {
    // The window spans all the given columns, also those whose values will not pass.
    const CSparseStorage::CRowWindow span =
        nCount == 0 ? CSparseStorage::CRowWindow{} : m_pStorage->AppendEmptyRow(i, pCols[0], pCols[nCount - 1]);
    // No window came back, for instance because row i already has one, so the values go in singly.
    // An empty list also ends here.
    if (span.pValues == nullptr) {
        for (std::size_t k = 0; k < nCount; ++k)
            Insert(i, pCols[k], pValues[k], false);
        return;
    }
    // The threshold on locals: the flag stores could alias the members and force reloads every entry.
    double largest = m_dLargest;
    double zero = m_dZeroThreshold;
    for (std::size_t k = 0; k < nCount; ++k) {
        const double value = pValues[k];
        const double magnitude = std::fabs(value);
        if (magnitude > zero) {
            span.pValues[pCols[k] - span.nFirst] = value;
            span.pStored[pCols[k] - span.nFirst] = 1;
            // The threshold rises within the row, but values already written are not tested again:
            // a tiny value may stay ahead of a large one and be dropped after it.
            if (magnitude > largest) {
                largest = magnitude;
                zero = std::max(zero, magnitude * kThresholdFactor);
            }
        }
    }
    m_dLargest = largest;
    m_dZeroThreshold = zero;
    // Reads the flags set above, so it has to follow the loop, and it brings the entry count up to
    // date for the crowding test.
    m_pStorage->NoteStoredAt(i, pCols, nCount);
    if (m_pStorage->IsCrowded(m_nBandSlotLimit, kBandSlotsPerEntry))
        ConvertToMap();
}

// A value at or below the threshold, or NaN, removes a stored entry and otherwise does nothing.
// With a threshold of 1e-9, setting 1e-12 clears the position.
void CSparseMatrix::SetAt(unsigned i, unsigned j, double dValue) {
    double* stored = m_pStorage->Find(i, j);
    if (std::fabs(dValue) > m_dZeroThreshold) {
        if (!stored) {
            Insert(i, j, dValue, true);
            return;
        }
        *stored = dValue;
        Note(dValue);
    } else if (stored) {
        m_pStorage->Remove(i, j);
    }
}

void CSparseMatrix::RemoveAt(unsigned i, unsigned j) {
    // The map storage's Remove needs an entry that exists, so a missing one is filtered out here.
    if (m_pStorage->Find(i, j))
        m_pStorage->Remove(i, j);
}

// A sum stays stored even when it cancels: 2.0 plus -2.0 leaves a stored 0.0. For a missing entry,
// bKeepSmall lets any value but exact zero past the threshold.
void CSparseMatrix::Accumulate(unsigned i, unsigned j, double dValue, bool bKeepSmall) {
    if (double* stored = m_pStorage->Find(i, j)) {
        *stored += dValue;
        Note(*stored);
    } else if (!bKeepSmall) {
        Insert(i, j, dValue, false);
    } else if (dValue != 0.0) {
        Insert(i, j, dValue, true);
    }
}

// Returns a proxy with the matrix and the position, since a missing entry has no double to refer
// to.
CSparseMatrix::CEntryRef CSparseMatrix::operator()(unsigned i, unsigned j) {
    return {*this, i, j};
}

// The last argument tells a walk along a row (true) from one down a column (false).
CSparseMatrix::CWalk CSparseMatrix::WalkRow(unsigned i, unsigned nFrom) {
    return {*this, i, nFrom, true};
}

CSparseMatrix::CConstWalk CSparseMatrix::WalkRow(unsigned i, unsigned nFrom) const {
    return {*this, i, nFrom, true};
}

CSparseMatrix::CWalk CSparseMatrix::WalkColumn(unsigned j, unsigned nFrom) {
    return {*this, j, nFrom, false};
}

CSparseMatrix::CConstWalk CSparseMatrix::WalkColumn(unsigned j, unsigned nFrom) const {
    return {*this, j, nFrom, false};
}

CSparseRowRange CSparseMatrix::MakeRange(unsigned i) {
    return {*this, i, 1, GetColCount()};
}

CSparseRowRange CSparseMatrix::MakeRange(unsigned i, unsigned nFirst, unsigned nLast) {
    return {*this, i, nFirst, nLast};
}

const CSparseRowRange CSparseMatrix::MakeRange(unsigned i) const {
    // The range is built from a non-const matrix, so const is cast away here and put back on the
    // returned range.
    return const_cast<CSparseMatrix*>(this)->MakeRange(i);
}

const CSparseRowRange CSparseMatrix::MakeRange(unsigned i, unsigned nFirst, unsigned nLast) const {
    return const_cast<CSparseMatrix*>(this)->MakeRange(i, nFirst, nLast);
}

void CSparseMatrix::ExchangeRows(unsigned a, unsigned b) {
    m_pStorage->ExchangeRows(a, b);
}

// The band storage writes column c to index c - 1 and touches stored positions only, so the caller
// must clear both arrays first.
void CSparseMatrix::CopyRow(unsigned i, double* pValues, std::uint8_t* pStored) const {
    m_pStorage->CopyRow(i, pValues, pStored);
}

// The values bypass Insert and Note, so the caller supplies the largest magnitude and the
// threshold that belong to them.
void CSparseMatrix::FillDense(unsigned nRows, const double* pValues, const std::uint8_t* pStored,
                              double dLargest, double dZeroThreshold) {
    m_pStorage->FillDense(nRows, pValues, pStored);
    m_dLargest = dLargest;
    m_dZeroThreshold = dZeroThreshold;
}
