// Undo and Redo: the model is taken through the file's writer after every editing step and put back with
// the same reader that opens a file.
#include "document/CommandIds.h"
#include "document/CoreMessages.h"
#include "document/DrawingSurface.h"
#include "document/KestranaDoc.h"
#include "document/UserInteraction.h"
#include "model/Element.h"
#include "platform/Archive.h"
#include "platform/View.h"
#include "platform/WaitCursor.h"

#include <utility>

namespace {

// What changed between two states, for a step that nobody named.
QString GuessedStepName(const CKestranaDoc::ElementCounts& before, const CKestranaDoc::ElementCounts& after,
                        bool labelsToggled) {
    if (after.forces > before.forces)
        return QStringLiteral("Add Force");
    if (after.hinges > before.hinges)
        return QStringLiteral("Add Hinge Support");
    if (after.rollers > before.rollers)
        return QStringLiteral("Add Roller Support");
    if (after.members > before.members)
        return QStringLiteral("Add Member");
    if (after.joints < before.joints || after.members < before.members || after.forces < before.forces ||
        after.hinges < before.hinges || after.rollers < before.rollers)
        return QStringLiteral("Delete");
    if (labelsToggled)
        return QStringLiteral("Show Labels");
    return QStringLiteral("Edit");
}

} // namespace

CKestranaDoc::ElementCounts CKestranaDoc::CountElements() const {
    return {m_Model.m_JointList.size(), m_Model.m_MemberList.size(), m_Model.m_ForceList.size(),
            m_Model.m_HingeList.size(), m_Model.m_RollerList.size()};
}

CModelSnapshot CKestranaDoc::TakeSnapshot() {
    // The file keeps the mode and the kind to add, but switching them is no editing step. Elements are
    // numbered in the order the reader gives them, so a state put back writes the same bytes again.
    const int16_t mode = std::exchange(m_nMode, MODE_ADD);
    const int16_t kind = std::exchange(m_nAddKind, KIND_MEMBER);
    ElementList drawn = std::exchange(m_Model.m_DrawList, DrawOrderAsRead());
    CArchive ar = CArchive::ForStoring();
    Serialize(ar);
    m_Model.m_DrawList = std::move(drawn);
    m_nMode = mode;
    m_nAddKind = kind;
    return {ar.Buffer(), m_Model.m_bShowLabels};
}

void CKestranaDoc::ResetUndo() {
    if (!m_bKeepsHistory)
        return;
    m_Undo.Reset(TakeSnapshot());
    m_UndoCounts = CountElements();
}

bool CKestranaDoc::CommitStep(const QString& name) {
    // The deflected positions are no part of the model.
    if (!m_bKeepsHistory || m_nMode == MODE_DEFLECTED)
        return false;
    const ElementCounts counts = CountElements();
    const bool labelsToggled = m_Undo.Current().bLabelsShown != m_Model.m_bShowLabels;
    if (!m_Undo.Record(TakeSnapshot(),
                       name.isEmpty() ? GuessedStepName(m_UndoCounts, counts, labelsToggled) : name))
        return false;
    m_UndoCounts = counts;
    if (m_onStep)
        m_onStep();
    return true;
}

void CKestranaDoc::OnEditUndo() {
    if (m_Undo.CanUndo())
        RestoreSnapshot(m_Undo.Undo());
}

void CKestranaDoc::OnEditRedo() {
    if (m_Undo.CanRedo())
        RestoreSnapshot(m_Undo.Redo());
}

void CKestranaDoc::RestoreSnapshot(const CModelSnapshot& state) {
    CMyWaitCursor wait;
    const int16_t mode = m_nMode;
    const int16_t kind = m_nAddKind;
    const TrussSettings settings = m_Model.m_Settings;
    try {
        CArchive ar = CArchive::ForLoading(state.bytes);
        Serialize(ar);
    } catch (const CArchiveException& e) {
        // The bytes are the program's own writing; reading them back cannot fail unless something is broken.
        m_ui.MessageBox(CoreMessage(ECoreMessage::StateNotRestored).arg(e.Description()));
    }
    m_nMode = mode;
    m_nAddKind = kind;
    m_Model.SetSolved(false);
    if (state.bLabelsShown)
        OnViewShowLabels();
    if (m_Model.m_Settings != settings)
        RefreshDrawingAids();
    m_UndoCounts = CountElements();
    SetModifiedFlag(m_Undo.DiffersFromSaved());
    // The lists make their rows as after opening a file; the drawing keeps its place and is painted anew.
    for (CView* view : GetViews()) {
        if (dynamic_cast<IDrawingSurface*>(view) == nullptr)
            view->OnInitialUpdate();
        else
            view->OnUpdate(nullptr, HINT_ALL, nullptr);
    }
    if (m_onStep)
        m_onStep();
}

bool CKestranaDoc::OnUpdateUndoCommand(CCmdUI& ui) const {
    const bool notDeflected = m_nMode != MODE_DEFLECTED;
    if (ui.m_nID == ID_EDIT_UNDO) {
        ui.Enable(notDeflected && m_Undo.CanUndo());
        ui.SetText(m_Undo.CanUndo() ? QStringLiteral("Undo %1").arg(m_Undo.UndoName())
                                    : QStringLiteral("Undo"));
        return true;
    }
    if (ui.m_nID == ID_EDIT_REDO) {
        ui.Enable(notDeflected && m_Undo.CanRedo());
        ui.SetText(m_Undo.CanRedo() ? QStringLiteral("Redo %1").arg(m_Undo.RedoName())
                                    : QStringLiteral("Redo"));
        return true;
    }
    return false;
}

CFileResult CKestranaDoc::OnSaveDocument(const QString& path) {
    CFileResult result = CDocument::OnSaveDocument(path);
    if (result.ok && m_bKeepsHistory)
        m_Undo.MarkSaved(TakeSnapshot());
    return result;
}
