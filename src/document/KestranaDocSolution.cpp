// The Solve and Export Data commands, handed to the analysis and the text export.
#include "analysis/FreeMotion.h"
#include "analysis/TrussAnalysis.h"
#include "document/CoreMessages.h"
#include "document/KestranaDoc.h"
#include "document/UserInteraction.h"
#include "model/Member.h"
#include "model/Reaction.h"
#include "reports/TextExport.h"

// The record is edited in a copy, so cancelling the dialog leaves the model as it was and nothing
// is solved.
void CKestranaDoc::OnSolve() {
    CStudentInfo edited = m_Model.m_StudentInfo;
    if (!m_ui.EditStudentInfo(edited))
        return;
    m_Model.m_StudentInfo = edited;
    // The outcome is not looked at here: after a failed solve too, the history's current state is
    // replaced.
    SolveTruss();
    // The student's record and the element numbers are kept with the model, but solving is no editing step.
    if (m_bKeepsHistory)
        m_Undo.Replace(TakeSnapshot());
}

// Two kinds of failure are told apart. Without joints or with a zero-length member it returns
// early and the lists hear nothing; after a singular or non-finite solution the error is shown and
// the lists are still notified, as after a success.
ESolveOutcome CKestranaDoc::SolveTruss() {
    const ESolveOutcome outcome = m_pAnalysis->Solve();
    switch (outcome) {
    case ESolveOutcome::NoJoints:
        return outcome;
    case ESolveOutcome::ZeroLengthMember:
        m_ui.MessageBox(
            CoreMessage(ECoreMessage::ZeroLengthMember).arg(m_pAnalysis->GetZeroLengthMember()->GetName()),
            MB_OK);
        return outcome;
    case ESolveOutcome::Singular:
    case ESolveOutcome::NonFinite: {
        // How the truss can move, when that is known, is the useful part of the message.
        const QString motion = CFreeMotion::Sentence(GetFreeMotion());
        m_ui.ShowSolutionError(CoreMessage(ECoreMessage::SolutionError) +
                               (motion.isEmpty() ? QString() : QStringLiteral("\n\n") + motion));
        break;
    }
    case ESolveOutcome::Solved:
        break;
    }
    NotifyLists(EListEvent::Solved);
    return outcome;
}

void CKestranaDoc::NumberElements() { m_pAnalysis->NumberElements(); }

// The needs-solve mark is taken off before the matrix is assembled; ResetSolver puts it back.
void CKestranaDoc::AssembleStiffness() {
    m_Model.ClearNeedsSolve();
    m_pAnalysis->AssembleStiffness();
}

void CKestranaDoc::ApplySupportConstraints() { m_pAnalysis->ApplySupportConstraints(); }
void CKestranaDoc::BuildLoadVector() { m_pAnalysis->BuildLoadVector(); }
bool CKestranaDoc::IsSolutionValid() const { return m_pAnalysis->IsSolutionValid(); }

// Solved alone is not enough: a model can count as solved while its solution is invalid, which
// UnknownResultsReason reports as a failed solve.
bool CKestranaDoc::AreResultsValid() const {
    return m_Model.IsSolved() && IsSolutionValid();
}

QString CKestranaDoc::UnknownResultsReason() const {
    if (AreResultsValid())
        return {};
    // Asked before the free motion, so a truss not yet solved is not reported as a failed one.
    if (!m_Model.IsSolved())
        return CoreMessage(ECoreMessage::ResultsNotSolved);
    const QString motion = CFreeMotion::Sentence(GetFreeMotion());
    const QString failed = CoreMessage(ECoreMessage::ResultsFailed);
    return motion.isEmpty() ? failed : failed + QLatin1Char(' ') + motion;
}
const std::vector<CJointMotion>& CKestranaDoc::GetFreeMotion() const { return m_pAnalysis->GetFreeMotion(); }
const QDateTime& CKestranaDoc::GetSolutionTime() const { return m_pAnalysis->GetSolutionTime(); }
double CKestranaDoc::GetPenalty() const { return m_pAnalysis->GetPenalty(); }

void CKestranaDoc::ResetSolver() {
    m_pAnalysis->Reset();
    m_Model.MarkNeedsSolve();
}

QString CKestranaDoc::ExportText() {
    SortMemberList();
    return CTextExport(*this).Text();
}

bool CKestranaDoc::ExportTo(const QString& path, QString* error) {
    // The members are sorted only once the file could be opened.
    bool opened = false;
    const bool written = CTextExport(*this).WriteTo(path, error, &opened);
    if (opened)
        SortMemberList();
    return written;
}

// The title is cut at its first dot: "span.old.dat" with "txt" gives "span.txt". A title without a
// dot, or with its only dot in front, is proposed unchanged, without the extension.
QString CKestranaDoc::ProposedFileName(const QString& extension) const {
    const QString title = GetTitle();
    const qsizetype dot = title.indexOf(QLatin1Char('.'));
    return dot > 0 ? title.left(dot) + QLatin1Char('.') + extension : title;
}

void CKestranaDoc::OnExportData() {
    const std::optional<QString> path = m_ui.GetSaveFileName(ProposedFileName("txt"), QStringLiteral("txt"));
    // No path means the dialog was cancelled, which is no error and shows no message.
    if (!path)
        return;
    QString error;
    if (!ExportTo(*path, &error))
        m_ui.MessageBox(error, MB_OK);
}
