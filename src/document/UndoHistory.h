#pragma once

#include <QByteArray>
#include <QString>
#include <cstddef>
#include <vector>

// The model as the file writes it, with what the file leaves out but a step can change.
struct CModelSnapshot {
    QByteArray bytes;
    bool bLabelsShown = false;

    bool operator==(const CModelSnapshot&) const = default;
};

// The states of the model after each editing step, with the position of the one shown. Undo and Redo move
// the position; a new step drops the steps ahead of it. The oldest states go first once either budget is
// exceeded.
class CUndoHistory {
public:
    static constexpr std::size_t kMaxSteps = 100;
    static constexpr qsizetype kMaxBytes = qsizetype{64} << 20;

    // Forgets every step; the state given is the one the file holds.
    void Reset(CModelSnapshot state);
    // False, and nothing recorded, when the state is the current one.
    bool Record(CModelSnapshot state, const QString& name);
    // The current state changed without a step (a Solve asked for the student's record).
    void Replace(CModelSnapshot state);

    const CModelSnapshot& Current() const { return m_States[m_nCurrent].state; }
    bool CanUndo() const { return m_nCurrent > 0; }
    bool CanRedo() const { return m_nCurrent + 1 < m_States.size(); }
    // The names of the steps that Undo and Redo would take back or do again.
    const QString& UndoName() const { return m_States[m_nCurrent].name; }
    const QString& RedoName() const { return m_States[m_nCurrent + 1].name; }
    // Move one step and return the state to show.
    const CModelSnapshot& Undo();
    const CModelSnapshot& Redo();

    // The file now holds the current state.
    void MarkSaved(CModelSnapshot state);
    // The file holds none of the states (the model came from a recovered copy).
    void ForgetSaved() { m_Saved = {}; }
    // Whether the current state differs from what the file holds.
    bool DiffersFromSaved() const;
    std::size_t Steps() const { return m_States.size() - 1; }
    qsizetype Bytes() const { return m_nBytes; }

private:
    struct Entry {
        CModelSnapshot state;
        // The step that led to this state; empty for the first.
        QString name;
    };
    void Trim();

    std::vector<Entry> m_States{Entry{}};
    std::size_t m_nCurrent = 0;
    qsizetype m_nBytes = 0;
    CModelSnapshot m_Saved;
};
