/*
 * Row arithmetic on a column range, done by walking stored entries in ascending column order and
 * writing through the matrix. Assign relies on that order to merge two rows in one pass.
 */
#include "analysis/SparseRowRange.h"

#include "analysis/SparseMatrix.h"

CSparseVector CSparseRowRange::ScaledCopy(double dFactor) const {
    CSparseVector copy(m_nFirst, m_nLast);
    for (auto walk = m_pMatrix->WalkRow(m_nRow, m_nFirst); !walk.AtEnd() && walk.Index() <= m_nLast;
         walk.Next())
        copy.Append(walk.Index(), walk.Value() * dFactor);
    return copy;
}

// The range's own column bounds are not checked here: the vector's columns alone decide which
// entries change.
void CSparseRowRange::Merge(const CSparseVector& vector, double dSign, bool bKeepSmall) {
    for (const auto& [col, value] : vector)
        m_pMatrix->Accumulate(m_nRow, col, dSign < 0 ? -value : value, bKeepSmall);
}

void CSparseRowRange::Assign(const CSparseRowRange& source) {
    // Read the source first: it may be this very row.
    const CSparseVector from = source.ScaledCopy(1.0);
    auto target = m_pMatrix->WalkRow(m_nRow, from.GetFirst());
    auto next = from.begin();
    // With target columns 2 and 5 and source columns 3 and 5, this removes 2, inserts 3 and
    // overwrites 5.
    while (next != from.end() || (!target.AtEnd() && target.Index() <= from.GetLast())) {
        const bool targetLeft = !target.AtEnd() && target.Index() <= from.GetLast();
        if (targetLeft && (next == from.end() || target.Index() < next->first)) {
            const unsigned col = target.Index();
            target.Next();
            m_pMatrix->RemoveAt(m_nRow, col);
        } else if (targetLeft && target.Index() == next->first) {
            m_pMatrix->Overwrite(m_nRow, next->first, next->second);
            target.Next();
            ++next;
        } else {
            // A value not above the threshold is dropped here, so the row can end up with fewer
            // entries than the source.
            m_pMatrix->Insert(m_nRow, next->first, next->second, false);
            ++next;
        }
    }
    m_nFirst = from.GetFirst();
    m_nLast = from.GetLast();
}

// Zero products stay stored, so the walk's pattern does not change under it.
void CSparseRowRange::Scale(double dFactor) {
    for (auto walk = m_pMatrix->WalkRow(m_nRow, m_nFirst); !walk.AtEnd() && walk.Index() <= m_nLast;
         walk.Next())
        m_pMatrix->Overwrite(m_nRow, walk.Index(), walk.Value() * dFactor);
}
