/*
 * Finds a column by binary search, which relies on ascending entries; a column not stored reads
 * 0.0.
 */
#include "analysis/SparseVector.h"

#include <algorithm>

double CSparseVector::GetAt(unsigned c) const {
    const auto it = std::lower_bound(m_Entries.begin(), m_Entries.end(), c,
                                     [](const CEntry& entry, unsigned col) { return entry.first < col; });
    return it != m_Entries.end() && it->first == c ? it->second : 0.0;
}
