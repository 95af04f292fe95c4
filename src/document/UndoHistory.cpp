/*
 * Keeps whole model snapshots in a list with an index to the one shown, so stepping back or forth
 * only moves the index. The list is never empty, so the current state can be read without a check.
 * Changes to the list also adjust m_nBytes, the total that Trim weighs against the byte budget.
 */
#include "document/UndoHistory.h"

#include <utility>

void CUndoHistory::Reset(CModelSnapshot state) {
    m_Saved = state;
    m_nBytes = state.bytes.size();
    m_States.clear();
    m_States.push_back({std::move(state), QString()});
    m_nCurrent = 0;
}

bool CUndoHistory::Record(CModelSnapshot state, const QString& name) {
    if (state == m_States[m_nCurrent].state)
        return false;
    while (m_States.size() > m_nCurrent + 1) {
        m_nBytes -= m_States.back().state.bytes.size();
        m_States.pop_back();
    }
    m_nBytes += state.bytes.size();
    m_States.push_back({std::move(state), name});
    m_nCurrent = m_States.size() - 1;
    Trim();
    return true;
}

void CUndoHistory::Replace(CModelSnapshot state) {
    CModelSnapshot& current = m_States[m_nCurrent].state;
    m_nBytes += state.bytes.size() - current.bytes.size();
    current = std::move(state);
}

// The current state always stays, however large it is.
void CUndoHistory::Trim() {
    std::size_t drop = 0;
    qsizetype bytes = m_nBytes;
    // The limit counts steps, one fewer than the states kept: with 102 states, the last one
    // current and the bytes within budget, 101 > 100 drops one and 100 ends the loop.
    while (drop < m_nCurrent && (m_States.size() - drop - 1 > kMaxSteps || bytes > kMaxBytes)) {
        bytes -= m_States[drop].state.bytes.size();
        ++drop;
    }
    if (drop == 0)
        return;
    m_States.erase(m_States.begin(), m_States.begin() + static_cast<std::ptrdiff_t>(drop));
    m_States.front().name.clear();
    m_nCurrent -= drop;
    m_nBytes = bytes;
}

const CModelSnapshot& CUndoHistory::Undo() {
    if (CanUndo())
        --m_nCurrent;
    return m_States[m_nCurrent].state;
}

const CModelSnapshot& CUndoHistory::Redo() {
    if (CanRedo())
        ++m_nCurrent;
    return m_States[m_nCurrent].state;
}

void CUndoHistory::MarkSaved(CModelSnapshot state) {
    Replace(state);
    m_Saved = std::move(state);
}

// Only the bytes are compared, so a change of bLabelsShown alone does not count as a difference.
bool CUndoHistory::DiffersFromSaved() const { return m_States[m_nCurrent].state.bytes != m_Saved.bytes; }
