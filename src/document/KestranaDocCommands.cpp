// The document's commands and their enabling.
#include "analysis/FreeMotion.h"
#include "document/CommandIds.h"
#include "document/CoreMessages.h"
#include "document/KestranaDoc.h"
#include "document/UserInteraction.h"
#include "model/Joint.h"
#include "model/Member.h"
#include "model/NameOrder.h"
#include "platform/WaitCursor.h"
#include "reports/CsvTables.h"
#include "reports/Determinacy.h"
#include "reports/ResultsOverlay.h"

#include <QFileInfo>

// Joints keep their order and with it their numbering, so no new solve is called for; the element
// list is not told of the new member order.
void CKestranaDoc::SortMemberList() {
    StableSortByName(m_Model.m_MemberList);
}

void CKestranaDoc::OnSortMembers() {
    CMyWaitCursor wait;
    // Stable sorts leave elements of equal name in their present order. Both lists are sorted
    // before the notification, since NotifyLists walks them both to rebuild the rows' order.
    StableSortByName(m_Model.m_MemberList);
    StableSortByName(m_Model.m_JointList);
    // Joints are numbered in list order: a factorization made for the old order no longer fits.
    m_Model.MarkNeedsSolve();
    NotifyLists(EListEvent::Sorted);
}

void CKestranaDoc::OnExportTables() {
    const std::optional<QString> path = m_ui.GetSaveFileName(ProposedFileName("csv"), QStringLiteral("csv"));
    if (!path)
        return;
    const QFileInfo chosen(*path);
    const QString folder = chosen.absolutePath();
    // Cuts at the last dot only: "bridge.v2.csv" gives "bridge.v2".
    const QString stem = chosen.completeBaseName();
    // The tables already there are gathered first, so one question covers them all and any answer
    // but Yes leaves before a file is written.
    QStringList existing;
    for (const QString& table : CCsvTables::FilePaths(folder, stem)) {
        if (QFileInfo::exists(table))
            existing << QFileInfo(table).fileName();
    }
    // The dialog asked about the name chosen; the tables beside it are other files.
    if (!existing.isEmpty() && m_ui.MessageBox(CoreMessage(existing.size() == 1 ? ECoreMessage::TableExists
                                                                                : ECoreMessage::TablesExist)
                                                   .arg(existing.join(QStringLiteral(", "))),
                                               MB_YESNO) != IDYES)
        return;
    QString error;
    if (!CCsvTables(*this).WriteFiles(folder, stem, &error))
        m_ui.MessageBox(error, MB_OK);
}

void CKestranaDoc::SetResultsDisplay(const ResultsDisplay& display) {
    if (display == m_ResultsDisplay)
        return;
    // Stored before the joints move, because RepositionJoints reads the magnification from it.
    m_ResultsDisplay = display;
    // A new scale moves the joints of a deflected view at once.
    if (m_nMode == MODE_DEFLECTED)
        RepositionJoints(true);
    UpdateAllViews(nullptr, HINT_RESULTS);
}

// The first case that fits wins: a refused pick, the deflected scale, nothing for an unsolved
// truss, then the count for a valid solution or the free motion for a failed one. The pick message
// may outlive its mode, so the mode is tested with it.
QString CKestranaDoc::GetStatusText() const {
    if (m_nMode == MODE_INTERSECTION && !m_strPickMessage.isEmpty())
        return m_strPickMessage;
    if (m_nMode == MODE_DEFLECTED)
        return DeflectionScaleText();
    if (!m_Model.IsSolved())
        return {};
    const CDeterminacy count = CDeterminacy::Of(*this);
    if (IsSolutionValid())
        return count.Text();
    // A failure that no free motion explains is left to the message the user has seen.
    const QString motion = CFreeMotion::Sentence(GetFreeMotion());
    return motion.isEmpty() ? QString() : count.UnstableText() + QStringLiteral(". ") + motion;
}

// Returns true for each command handled here and false for the rest. The mode commands only set
// state that later clicks in the drawing read.
bool CKestranaDoc::OnCommand(unsigned id) {
    auto addMode = [this](int16_t kind) {
        m_nAddKind = kind;
        m_nMode = MODE_ADD;
    };
    // Forces written on the members move with them, beyond the area that the members moved through.
    auto repaintForces = [this] {
        if (CResultsOverlay(*this).ShowsForces())
            UpdateAllViews(nullptr, HINT_RESULTS);
    };
    switch (id) {
    case ID_EDIT_SELECT:
        m_nMode = MODE_SELECT;
        return true;
    case ID_ADD_MEMBER:
        addMode(KIND_MEMBER);
        return true;
    case ID_FORCE_HEAD:
        addMode(KIND_FORCE_HEAD);
        return true;
    case ID_FORCE_TAIL:
        addMode(KIND_FORCE_TAIL);
        return true;
    case ID_ADD_HINGE:
        addMode(KIND_HINGE);
        return true;
    case ID_ADD_ROLLER:
        addMode(KIND_ROLLER);
        return true;
    case ID_PROPERTIES:
        m_nMode = MODE_PROPERTIES;
        return true;
    case ID_ADD_JOINT_AT_INTERSECTION:
        m_nMode = MODE_INTERSECTION;
        // A refusal from an earlier pick would otherwise show as soon as the mode is entered
        // again.
        m_strPickMessage.clear();
        return true;
    case ID_EDIT_DELETE:
        OnEditDelete();
        return true;
    case ID_EDIT_UNDO:
        OnEditUndo();
        return true;
    case ID_EDIT_REDO:
        OnEditRedo();
        return true;
    case ID_VIEW_SHOW_LABELS:
        OnViewShowLabels();
        return true;
    case ID_EDIT_OPTIONS:
        OnOptions();
        return true;
    case ID_EDIT_FONT:
        OnEditFont();
        return true;
    case ID_SORT_MEMBERS:
        OnSortMembers();
        return true;
    case ID_SOLVE: {
        // The drawing is painted anew only when it shows results, before the Solve or after it.
        const bool motionBefore = CResultsOverlay(*this).ShowsFreeMotion();
        // Replaces the state that motionBefore was read from, so that flag must be taken before
        // it. When a truss that could move now solves and both display flags are off, only
        // motionBefore tells that the old motion has to be painted away.
        OnSolve();
        if (m_ResultsDisplay.bColorByForce || m_ResultsDisplay.bShowMemberForces || motionBefore ||
            CResultsOverlay(*this).ShowsFreeMotion())
            UpdateAllViews(nullptr, HINT_RESULTS);
        return true;
    }
    case ID_EXPORT_DATA:
        OnExportData();
        return true;
    case ID_EXPORT_TABLES:
        OnExportTables();
        return true;
    case ID_VIEW_DEFLECTED:
        OnViewDeflected();
        // Runs after the joints have moved, so the forces are painted at the members' new places.
        repaintForces();
        return true;
    case ID_VIEW_NORMAL:
        OnViewNormal();
        repaintForces();
        return true;
    default:
        return false;
    }
}

bool CKestranaDoc::OnUpdateCommand(CCmdUI& ui) {
    const bool notDeflected = m_nMode != MODE_DEFLECTED;
    // Forces and supports need a joint to sit on. Adding a member does not, so it stays enabled in
    // an empty document.
    const bool canAttach = !m_Model.m_JointList.empty() && notDeflected;
    auto addKind = [&](int16_t kind, bool enabled) {
        ui.Enable(enabled);
        // The kind is kept when another mode is chosen, so it is checked only while the add mode
        // is on.
        ui.SetCheck(m_nMode == MODE_ADD && m_nAddKind == kind);
    };
    // Undo and redo are answered first, as the switch below has no case for them.
    if (OnUpdateUndoCommand(ui))
        return true;
    switch (ui.m_nID) {
    case ID_EDIT_SELECT:
        ui.SetCheck(m_nMode == MODE_SELECT);
        return true;
    case ID_ADD_MEMBER:
        addKind(KIND_MEMBER, notDeflected);
        return true;
    case ID_FORCE_HEAD:
        addKind(KIND_FORCE_HEAD, canAttach);
        return true;
    case ID_FORCE_TAIL:
        addKind(KIND_FORCE_TAIL, canAttach);
        return true;
    case ID_ADD_HINGE:
        addKind(KIND_HINGE, canAttach);
        return true;
    case ID_ADD_ROLLER:
        addKind(KIND_ROLLER, canAttach);
        return true;
    case ID_PROPERTIES:
        ui.SetCheck(m_nMode == MODE_PROPERTIES);
        return true;
    case ID_EDIT_DELETE:
        ui.Enable(!m_SelectionList.empty() && notDeflected);
        return true;
    case ID_VIEW_SHOW_LABELS:
        ui.SetCheck(m_Model.m_bShowLabels);
        return true;
    case ID_EDIT_OPTIONS:
    case ID_EDIT_FONT:
    case ID_SOLVE:
        ui.Enable(true);
        return true;
    case ID_SORT_MEMBERS:
        // Members alone decide this: joints without members leave the command disabled, though it
        // sorts both.
        ui.Enable(!m_Model.m_MemberList.empty());
        return true;
    case ID_ADD_JOINT_AT_INTERSECTION:
        // The deflected view shows joints where they are not: no pick may be made on it.
        ui.Enable(!m_Model.m_MemberList.empty() && m_nMode != MODE_DEFLECTED);
        ui.SetCheck(m_nMode == MODE_INTERSECTION);
        return true;
    case ID_EXPORT_DATA:
    case ID_EXPORT_TABLES:
        ui.Enable(AreResultsValid());
        return true;
    case ID_INDICATOR_MESSAGE:
        // With nothing to say, the text already set is left alone and the command still counts as
        // handled.
        if (const QString text = GetStatusText(); !text.isEmpty())
            ui.SetText(text);
        return true;
    case ID_VIEW_DEFLECTED:
        ui.Enable(AreResultsValid());
        ui.SetCheck(m_nMode == MODE_DEFLECTED);
        return true;
    case ID_VIEW_NORMAL:
        // Enable is not called, so the way back from the deflected view is not shut when the
        // results become invalid.
        ui.SetCheck(m_nMode != MODE_DEFLECTED);
        return true;
    default:
        return false;
    }
}
