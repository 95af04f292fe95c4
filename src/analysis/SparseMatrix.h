#pragma once

#include "analysis/SparseStorage.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <type_traits>

class CSparseBandStorage;
class CSparseRowRange;

// A sparse matrix of doubles with one-based rows and columns; a vector is a matrix of one column. Built
// for Gaussian elimination: entries are found by row and by column, rows and columns are walked in sorted
// order, row ranges are scaled, added and exchanged, and values that are negligible against the largest
// magnitude ever stored are not kept when they are inserted.
//
// The zero threshold is the larger of its previous value and 2^-52 times the largest magnitude stored by
// an insertion, an overwrite or an addition; it only grows until Reset (the solver recomputes it before it
// factors). Reads outside the dimensions give 0, writes outside them grow the dimensions.
class CSparseMatrix {
public:
    // Band keeps each row as a window of consecutive columns (fast for entries near the diagonal; the
    // production layout); Map keeps ordered maps per row and per column (any pattern, slower; the reference
    // of the equivalence tests). A band matrix turns itself into a map one when its windows would hold far
    // more slots than entries; Reset brings back the chosen layout.
    enum class Layout { Band, Map };
    // Windows up to this many slots are always acceptable; beyond it they must be dense enough.
    static constexpr std::size_t kDefaultBandSlotLimit = std::size_t{1} << 25;
    // 2^-52, the double-precision machine epsilon.
    static constexpr double kThresholdFactor = 2.220446049250313e-16;
    // Windows beyond the slot limit must hold at least one entry per this many slots.
    static constexpr std::size_t kBandSlotsPerEntry = 128;

    template <class TMatrix> class TWalk;
    using CWalk = TWalk<CSparseMatrix>;
    using CConstWalk = TWalk<const CSparseMatrix>;
    class CEntryRef;

    CSparseMatrix();
    explicit CSparseMatrix(Layout eLayout, std::size_t nBandSlotLimit = kDefaultBandSlotLimit);
    CSparseMatrix(const CSparseMatrix& other);
    CSparseMatrix(CSparseMatrix&& other);
    CSparseMatrix& operator=(const CSparseMatrix& other);
    CSparseMatrix& operator=(CSparseMatrix&& other);
    virtual ~CSparseMatrix();

    virtual void Reset(unsigned nRows, unsigned nCols, int nReserve);

    unsigned GetRowCount() const { return m_pStorage->GetRowCount(); }
    unsigned GetColCount() const { return m_pStorage->GetColCount(); }
    std::size_t GetEntryCount() const { return m_pStorage->GetEntryCount(); }
    double GetZeroThreshold() const { return m_dZeroThreshold; }
    double GetLargest() const { return m_dLargest; }
    // Value slots held by the storage, in use or free for reuse.
    std::size_t GetSlotCount() const { return m_pStorage->GetSlotCount(); }
    Layout GetLayout() const { return m_eLayout; }
    // False once a band matrix has turned into a map one.
    bool IsBanded() const { return m_bBanded; }

    double GetAt(unsigned i, unsigned j) const;
    // Stores a new entry, unless bForce is false and |dValue| is not above the threshold; (i, j) must not
    // be stored yet. Returns whether it stored.
    bool Insert(unsigned i, unsigned j, double dValue, bool bForce);
    // Inserts entries of row i given in ascending column order, exactly as Insert without force would one
    // after the other; none of those positions may be stored yet.
    void InsertRow(unsigned i, const unsigned* pCols, const double* pValues, std::size_t nCount);
    // Overwrites or inserts a value above the threshold; removes the entry for any other value.
    void SetAt(unsigned i, unsigned j, double dValue);
    void RemoveAt(unsigned i, unsigned j);
    CEntryRef operator()(unsigned i, unsigned j);

    // Stored entries of row i from column nFrom on, and of column j from row nFrom on, in ascending order.
    CWalk WalkRow(unsigned i, unsigned nFrom = 1);
    CConstWalk WalkRow(unsigned i, unsigned nFrom = 1) const;
    CWalk WalkColumn(unsigned j, unsigned nFrom = 1);
    CConstWalk WalkColumn(unsigned j, unsigned nFrom = 1) const;

    // Row i over all columns or over [nFirst, nLast]. A range of a const matrix is only read.
    CSparseRowRange MakeRange(unsigned i);
    CSparseRowRange MakeRange(unsigned i, unsigned nFirst, unsigned nLast);
    const CSparseRowRange MakeRange(unsigned i) const;
    const CSparseRowRange MakeRange(unsigned i, unsigned nFirst, unsigned nLast) const;

    void ExchangeRows(unsigned a, unsigned b);

    // Row i as dense values over the columns: pValues[c - 1] takes the value and pStored[c - 1] is set for
    // every stored column c; other elements are left as they are.
    void CopyRow(unsigned i, double* pValues, std::uint8_t* pStored) const;
    // A matrix just reset takes the stored entries of nRows dense rows of its column count (row 1 first)
    // and the threshold state of the arithmetic that made them.
    void FillDense(unsigned nRows, const double* pValues, const std::uint8_t* pStored, double dLargest,
                   double dZeroThreshold);

protected:
    void Note(double dValue) {
        const double magnitude = dValue < 0 ? -dValue : dValue;
        if (magnitude > m_dLargest) {
            m_dLargest = magnitude;
            if (magnitude * kThresholdFactor > m_dZeroThreshold)
                m_dZeroThreshold = magnitude * kThresholdFactor;
        }
    }
    CSparseStorage& Storage() { return *m_pStorage; }
    const CSparseStorage& Storage() const { return *m_pStorage; }
    // The band storage for the solver's elimination and substitution, null once the matrix holds a map.
    CSparseBandStorage* Band() const;
    std::size_t GetBandSlotLimit() const { return m_nBandSlotLimit; }
    void ConvertToMap();

    double m_dZeroThreshold = 0.0;
    double m_dLargest = 0.0;

private:
    friend class CSparseRowRange;

    void Adopt(std::unique_ptr<CSparseStorage> pStorage, bool bBanded);
    // A new empty storage of the chosen layout.
    void AdoptNew();
    std::unique_ptr<CSparseStorage> NewStorage() const;
    // Writes over a stored value without threshold maintenance.
    void Overwrite(unsigned i, unsigned j, double dValue) { *m_pStorage->Find(i, j) = dValue; }
    // Adds to a stored value with threshold maintenance, or inserts with the threshold test.
    // Adds into a stored entry, or inserts: with the threshold test, or when bKeepSmall every non-zero value.
    void Accumulate(unsigned i, unsigned j, double dValue, bool bKeepSmall = false);

    std::unique_ptr<CSparseStorage> m_pStorage;
    bool m_bBanded = false;
    Layout m_eLayout = Layout::Band;
    std::size_t m_nBandSlotLimit = kDefaultBandSlotLimit;
};

// A position in a walk along a row (Index is the column) or a column (Index is the row). It names the
// position, not a storage node, so it stays valid when entries elsewhere are inserted or removed.
template <class TMatrix> class CSparseMatrix::TWalk {
public:
    TWalk(TMatrix& matrix, unsigned nLine, unsigned nFrom, bool bRow)
        : m_pMatrix(&matrix), m_nLine(nLine), m_bRow(bRow), m_nAt(Seek(nFrom)) {}

    bool AtEnd() const { return m_nAt == 0; }
    unsigned Index() const { return m_nAt; }
    double Value() const { return *m_pMatrix->Storage().Find(Row(), Column()); }
    // Changes the value in place; it stays stored whatever it is, and threshold maintenance applies.
    void SetValue(double dValue) requires(!std::is_const_v<TMatrix>) {
        m_pMatrix->Overwrite(Row(), Column(), dValue);
        m_pMatrix->Note(dValue);
    }
    void Next() { m_nAt = Seek(m_nAt + 1); }

private:
    unsigned Seek(unsigned nFrom) const {
        const CSparseStorage& storage = m_pMatrix->Storage();
        return m_bRow ? storage.NextInRow(m_nLine, nFrom) : storage.NextInColumn(m_nLine, nFrom);
    }
    unsigned Row() const { return m_bRow ? m_nLine : m_nAt; }
    unsigned Column() const { return m_bRow ? m_nAt : m_nLine; }

    TMatrix* m_pMatrix;
    unsigned m_nLine;
    bool m_bRow;
    unsigned m_nAt;
};

// One position of a matrix, read with GetAt and written with SetAt.
class CSparseMatrix::CEntryRef {
public:
    CEntryRef(CSparseMatrix& matrix, unsigned i, unsigned j) : m_Matrix(matrix), m_nRow(i), m_nCol(j) {}
    operator double() const { return m_Matrix.GetAt(m_nRow, m_nCol); }
    CEntryRef& operator=(double dValue) {
        m_Matrix.SetAt(m_nRow, m_nCol, dValue);
        return *this;
    }

private:
    CSparseMatrix& m_Matrix;
    unsigned m_nRow;
    unsigned m_nCol;
};
