/*
 * Stores each matrix row as a window of consecutive columns in a shared pool, where a flag beside
 * each value tells entries from holes. m_Rows locates the windows, and m_Columns keeps for each
 * column a range of rows to search. Widen enlarges a window in place at the pool's end or moves it
 * there, and Compact closes the gaps once they outweigh the windows. AddScaledRow is the
 * elimination step and relies on Widen for room. Any call that widens a row can move windows, so
 * spans and pointers have to be fetched after it.
 */
#include "analysis/SparseBandStorage.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace {
// Garbage left by moved rows is squeezed out once it outweighs the windows and is worth the copy.
constexpr std::size_t kCompactionFloor = 4096;

// Columns a window of nWidth columns gets beyond its last one for fill-in to come.
unsigned RoomFor(unsigned nWidth) {
    // Half the width again, but at least 4: a width of 20 gets 10, a width of 6 gets 4.
    return std::max(4u, nWidth / 2);
}
} // namespace

CSparseBandStorage::CSparseBandStorage() {
    Reset(0, 0, 0);
}

std::unique_ptr<CSparseStorage> CSparseBandStorage::Clone() const {
    return std::make_unique<CSparseBandStorage>(*this);
}

void CSparseBandStorage::Reset(unsigned nRows, unsigned nCols, std::size_t nReserve) {
    m_Pool.Release();
    // Windows hold the holes between a row's entries too.
    m_Pool.Reserve(nReserve + nReserve / 2);
    m_Rows.assign(std::size_t{nRows} + 1, CRow{});
    m_Columns.assign(std::size_t{nCols} + 1, CColumn{});
    m_nWindowSlots = 0;
    m_nEntries = 0;
    m_nRows = nRows;
    m_nCols = nCols;
}

// Dimensions only grow, so passing 0 leaves that dimension as it is. The resize can move the rows,
// so references to them are taken afterwards.
void CSparseBandStorage::GrowDimensions(unsigned i, unsigned j) {
    if (i > m_nRows) {
        m_Rows.resize(std::size_t{i} + 1);
        m_nRows = i;
    }
    if (j > m_nCols) {
        m_Columns.resize(std::size_t{j} + 1);
        m_nCols = j;
    }
}

void CSparseBandStorage::Remove(unsigned i, unsigned j) {
    const CRow& row = m_Rows[i];
    // Only the flag is cleared. The value stays behind and the column's range is not narrowed, so
    // readers must go by the flags. The column has to lie within the row's window.
    m_Pool.Stored()[row.nOffset + (j - row.nFirst)] = 0;
    NoteRemoved();
}

unsigned CSparseBandStorage::NextInRow(unsigned i, unsigned c) const {
    // For i = 0 the unsigned subtraction wraps to the largest number, so one test rejects both 0
    // and rows past the end. The result 0 can mean "none" because columns count from 1.
    if (i - 1 >= m_nRows)
        return 0;
    const CRow& row = m_Rows[i];
    const std::uint8_t* stored = m_Pool.Stored() + row.nOffset;
    for (unsigned col = std::max(c, row.nFirst); col < row.nFirst + row.nWidth; ++col) {
        if (stored[col - row.nFirst])
            return col;
    }
    return 0;
}

unsigned CSparseBandStorage::NextInColumn(unsigned j, unsigned r) const {
    if (j - 1 >= m_nCols)
        return 0;
    // The range is only an outer bound, as removals and exchanges leave it wide, so each row in it
    // is looked up.
    for (unsigned i = std::max(r, m_Columns[j].nFirst); i <= m_Columns[j].nLast; ++i) {
        if (Find(i, j))
            return i;
    }
    return 0;
}

void CSparseBandStorage::IncludeRowInColumns(unsigned i) {
    const CRow& row = m_Rows[i];
    const std::uint8_t* stored = m_Pool.Stored() + row.nOffset;
    for (unsigned k = 0; k < row.nWidth; ++k) {
        if (stored[k]) {
            CColumn& column = m_Columns[row.nFirst + k];
            column.nFirst = std::min(column.nFirst, i);
            column.nLast = std::max(column.nLast, i);
        }
    }
}

void CSparseBandStorage::ExchangeRows(unsigned a, unsigned b) {
    if (a == b || a == 0 || b == 0)
        return;
    GrowDimensions(std::max(a, b), 0);
    // Only the descriptions of the windows change places; the values stay where they are in the
    // pool. Offsets therefore need not follow the row numbers, which Compact has to allow for.
    std::swap(m_Rows[a], m_Rows[b]);
    IncludeRowInColumns(a);
    IncludeRowInColumns(b);
}

CSparseBandStorage::CSpan CSparseBandStorage::AppendRow(unsigned i, unsigned nFirst, unsigned nLast) {
    GrowDimensions(i, nLast);
    CRow& row = m_Rows[i];
    row.nFirst = nFirst;
    // Columns 3 to 8 are 6 wide and get 4 more, up to 12; with only 10 columns in the matrix the
    // window stops at 10 and is 8 wide. The row must not have a window yet, because its slots
    // would stay counted in m_nWindowSlots.
    row.nWidth = std::min(m_nCols, nLast + RoomFor(nLast - nFirst + 1)) - nFirst + 1;
    row.nOffset = m_Pool.Append(row.nWidth);
    m_nWindowSlots += row.nWidth;
    return Span(i);
}

void CSparseBandStorage::Reach(unsigned i, unsigned nLast) {
    const CRow& row = m_Rows[i];
    // A row without a window starts at nLast itself, since its nFirst means nothing yet.
    Widen(i, row.nWidth ? row.nFirst : nLast, nLast);
}

unsigned CSparseBandStorage::LastInRow(unsigned i) const {
    const CRow& row = m_Rows[i];
    const std::uint8_t* stored = m_Pool.Stored() + row.nOffset;
    for (unsigned k = row.nWidth; k > 0; --k) {
        if (stored[k - 1])
            return row.nFirst + k - 1;
    }
    return 0;
}

void CSparseBandStorage::Survey(double& dLargest, unsigned& nLower, unsigned& nUpper) const {
    dLargest = 0.0;
    nLower = 0;
    nUpper = 0;
    for (unsigned i = 1; i <= m_nRows; ++i) {
        const CRow& row = m_Rows[i];
        const double* values = m_Pool.Values() + row.nOffset;
        const std::uint8_t* stored = m_Pool.Stored() + row.nOffset;
        // Without a branch on the flags, whose holes the processor cannot predict: a slot not stored
        // counts as 0.
        double largest = dLargest;
        for (unsigned k = 0; k < row.nWidth; ++k) {
            const double value = values[k];
            const double a = stored[k] ? std::fabs(value) : 0.0;
            // A NaN loses this comparison, so it never becomes the largest.
            largest = a > largest ? a : largest;
        }
        dLargest = largest;
        unsigned first = 0;
        unsigned last = 0;
        for (unsigned k = 0; k < row.nWidth && first == 0; ++k)
            first = stored[k] ? row.nFirst + k : 0;
        for (unsigned k = row.nWidth; k > 0 && last == 0; --k)
            last = stored[k - 1] ? row.nFirst + k - 1 : 0;
        // An empty row has first = 0 and must not count as reaching to column 0. For row 5 with
        // entries from column 3 to 9, the lower width is 2 and the upper 4.
        if (first != 0 && first < i)
            nLower = std::max(nLower, i - first);
        if (last > i)
            nUpper = std::max(nUpper, last - i);
    }
}

void CSparseBandStorage::FillDense(unsigned nRows, const double* pValues, const std::uint8_t* pStored) {
    // Whole rows as windows only when they are all the storage's rows.
    if (nRows != m_nRows) {
        CSparseStorage::FillDense(nRows, pValues, pStored);
        return;
    }
    const std::size_t width = m_nCols;
    auto filled = [&](unsigned i) {
        const std::uint8_t* stored = pStored + (i - 1) * width;
        // The search is for the value 1 exactly, so flags have to be 0 or 1.
        return std::find(stored, stored + width, 1) != stored + width;
    };
    std::size_t rows = 0;
    for (unsigned i = 1; i <= m_nRows; ++i)
        rows += filled(i) ? 1 : 0;
    // All windows are appended at once, so the pointers taken below stay good for the whole copy.
    // Rows without entries get no window.
    std::size_t at = m_Pool.Append(rows * width);
    m_nWindowSlots += rows * width;
    // Locals, so that the flag stores do not make the compiler reload the members every column.
    double* values = m_Pool.Values();
    std::uint8_t* flags = m_Pool.Stored();
    CColumn* columns = m_Columns.data();
    std::size_t entries = 0;
    for (unsigned i = 1; i <= m_nRows; ++i) {
        if (!filled(i))
            continue;
        m_Rows[i] = {at, 1, m_nCols};
        const std::size_t from = (i - 1) * width;
        std::memcpy(values + at, pValues + from, width * sizeof(double));
        std::memcpy(flags + at, pStored + from, width);
        for (unsigned c = 1; c <= m_nCols; ++c) {
            if (pStored[from + c - 1]) {
                ++entries;
                columns[c].nFirst = std::min(columns[c].nFirst, i);
                columns[c].nLast = std::max(columns[c].nLast, i);
            }
        }
        at += width;
    }
    m_nEntries += entries;
}

void CSparseBandStorage::Widen(unsigned i, unsigned j) {
    GrowDimensions(i, j);
    Widen(i, j, j);
}

void CSparseBandStorage::Widen(unsigned i, unsigned nLo, unsigned nHi) {
    CRow& row = m_Rows[i];
    const unsigned end = row.nFirst + row.nWidth;
    if (row.nWidth == 0) {
        row.nFirst = nLo;
        row.nWidth = nHi - nLo + 1;
        row.nOffset = m_Pool.Append(row.nWidth);
        m_nWindowSlots += row.nWidth;
        return;
    }
    if (nLo >= row.nFirst && nHi < end)
        return;
    const unsigned first = std::min(row.nFirst, nLo);
    unsigned last = std::max(end - 1, nHi);
    // Columns added on the left push the old contents up: widening 5 to 8 so that it holds 3 gives
    // first = 3 and a shift of 2.
    const std::size_t shift = row.nFirst - first;
    if (row.nOffset + row.nWidth == m_Pool.Size()) {
        // The last row of the pool grows where it is, as rows do while they are filled in order.
        const std::size_t grow = (last - first + 1) - row.nWidth;
        m_Pool.Append(grow);
        if (shift) {
            double* values = m_Pool.Values() + row.nOffset;
            std::uint8_t* stored = m_Pool.Stored() + row.nOffset;
            std::memmove(values + shift, values, row.nWidth * sizeof(double));
            std::memmove(stored + shift, stored, row.nWidth);
            // The slots of the new left columns still carry the flags of the entries that were
            // moved.
            std::fill_n(stored, shift, std::uint8_t{0});
        }
        row.nFirst = first;
        row.nWidth = last - first + 1;
        m_nWindowSlots += grow;
        return;
    }
    // A row that moves gets room to grow further to the right, where elimination adds its fill-in.
    if (nHi >= end)
        last = std::min(std::max(m_nCols, nHi), last + RoomFor(last - first + 1));
    // For a window 3 to 8 that must reach 10, the width of 8 earns 4 more columns, so last is 14
    // if the matrix is that wide. Widening to the left alone adds no spare room.
    const unsigned width = last - first + 1;
    const std::size_t from = row.nOffset;
    const unsigned oldWidth = row.nWidth;
    const std::size_t to = m_Pool.Append(width);
    std::memcpy(m_Pool.Values() + to + shift, m_Pool.Values() + from, oldWidth * sizeof(double));
    std::memcpy(m_Pool.Stored() + to + shift, m_Pool.Stored() + from, oldWidth);
    row.nOffset = to;
    row.nFirst = first;
    row.nWidth = width;
    m_nWindowSlots += width - oldWidth;
    // What the pool holds beyond the live windows was left by moved rows. With 1000 live slots it
    // takes more than 4096 of garbage to compact, with 5000 live more than 5000.
    const std::size_t garbage = m_Pool.Size() - m_nWindowSlots;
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
    // Taken in order of offset, each window moves down or stays, so it cannot overwrite one that
    // is still to be moved. Row order would not ensure this after an exchange or a move.
    std::sort(order.begin(), order.end(),
              [this](unsigned a, unsigned b) { return m_Rows[a].nOffset < m_Rows[b].nOffset; });
    std::size_t at = 0;
    for (unsigned i : order) {
        CRow& row = m_Rows[i];
        if (row.nOffset != at) {
            // The old and new places can overlap when the gap is narrower than the window, hence
            // memmove.
            std::memmove(m_Pool.Values() + at, m_Pool.Values() + row.nOffset, row.nWidth * sizeof(double));
            std::memmove(m_Pool.Stored() + at, m_Pool.Stored() + row.nOffset, row.nWidth);
            row.nOffset = at;
        }
        at += row.nWidth;
    }
    m_Pool.Truncate(at);
}

namespace {

// The order of the arguments matters: a NaN in a loses, but one in b would be returned. New
// magnitudes therefore go first and the running peak second.
double Larger(double a, double b) {
    return a > b ? a : b;
}

// Compares four flags at once. Four bytes of 1 read the same in either byte order, and memcpy
// allows any alignment.
bool FourStored(const std::uint8_t* pStored) {
    std::uint32_t flags;
    std::memcpy(&flags, pStored, sizeof flags);
    return flags == 0x01010101u;
}

// to[0..3] += from[0..3] * m for four entries stored in both rows, the magnitudes of the sums gathered
// into peak. The vector version computes each sum and each comparison exactly as the scalar one; NaN never
// wins a comparison in either.
#if defined(__GNUC__)
using CLanes = double __attribute__((vector_size(16)));
using CLaneBits = long long __attribute__((vector_size(16)));

struct CPeak {
    CLanes low = {0.0, 0.0};
    CLanes high = {0.0, 0.0};

    double Largest() const { return Larger(Larger(low[0], low[1]), Larger(high[0], high[1])); }
};

void AddFourScaled(double* __restrict to, const double* __restrict from, double m, CPeak& peak) {
    const CLanes factor = {m, m};
    // The mask clears the sign bit, which turns each lane into its absolute value.
    const CLaneBits magnitudeBits = {0x7fffffffffffffffLL, 0x7fffffffffffffffLL};
    CLanes sum[2];
    CLanes add[2];
    std::memcpy(sum, to, sizeof sum);
    std::memcpy(add, from, sizeof add);
    sum[0] += add[0] * factor;
    sum[1] += add[1] * factor;
    std::memcpy(to, sum, sizeof sum);
    const CLanes a = reinterpret_cast<CLanes>(reinterpret_cast<CLaneBits>(sum[0]) & magnitudeBits);
    const CLanes b = reinterpret_cast<CLanes>(reinterpret_cast<CLaneBits>(sum[1]) & magnitudeBits);
    // Each lane keeps its own peak. Adding {1, 1, 1, 1} times -3 to {1, 2, 3, 4} gives {-2, -1, 0,
    // 1}, so from zero low becomes {2, 1}, high {0, 1} and Largest 2.
    peak.low = a > peak.low ? a : peak.low;
    peak.high = b > peak.high ? b : peak.high;
}
#else
struct CPeak {
    double value = 0.0;

    double Largest() const { return value; }
};

void AddFourScaled(double* to, const double* from, double m, CPeak& peak) {
    for (int c = 0; c < 4; ++c) {
        to[c] += from[c] * m;
        peak.value = Larger(std::fabs(to[c]), peak.value);
    }
}
#endif

} // namespace

// Nothing here tests the threshold, so the magnitudes are gathered and returned once: noting them together
// is the same as noting each in turn, only the largest counts.
double CSparseBandStorage::AddScaledRow(unsigned l, unsigned k, unsigned nFrom, unsigned nLast, double m) {
    // This comes before the spans are taken, because Reach can move row l and, through Compact,
    // row k as well. Only the right end is widened: nFrom must not lie left of either window, and
    // row k must reach nLast.
    if (m_Rows[l].nFirst + m_Rows[l].nWidth <= nLast)
        Reach(l, nLast);
    const CSpan target = Span(l);
    const CSpan source = Span(k);
    const double* __restrict from = source.pValues + (nFrom - source.nFirst);
    const std::uint8_t* __restrict fromStored = source.pStored + (nFrom - source.nFirst);
    // Both rows are indexed from nFrom, so t is the same column in each. The __restrict pointers
    // require l and k to be different rows.
    double* __restrict to = target.pValues + (nFrom - target.nFirst);
    std::uint8_t* __restrict toStored = target.pStored + (nFrom - target.nFirst);
    const unsigned count = nLast - nFrom + 1;
    CPeak blocks;
    double peak = 0.0;
    unsigned t = 0;
    while (t < count) {
        // The count is tested first so that no flag past nLast is read: with six columns, the
        // first four can go together and the last two go singly. After a hole the test resumes one
        // column on, so a group of four can start anywhere.
        if (t + 4 <= count && FourStored(fromStored + t) && FourStored(toStored + t)) {
            AddFourScaled(to + t, from + t, m, blocks);
            t += 4;
            continue;
        }
        if (fromStored[t]) {
            const double product = from[t] * m;
            if (toStored[t]) {
                // An entry that cancels stays stored: 10 + 4 * -2.5 leaves a stored 0.
                to[t] += product;
                peak = Larger(std::fabs(to[t]), peak);
            } else if (product != 0.0) {
                // A hole becomes an entry only for a product that is not zero, so a stored 0 in
                // row k causes no fill-in.
                to[t] = product;
                toStored[t] = 1;
                NoteStored(l, nFrom + t);
                peak = Larger(std::fabs(product), peak);
            }
        }
        ++t;
    }
    return Larger(blocks.Largest(), peak);
}
