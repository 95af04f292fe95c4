#pragma once

#include "analysis/SolveOutcome.h"
#include "document/ResultsDisplay.h"
#include "document/UndoHistory.h"
#include "document/UpdateHints.h"
#include "model/TrussModel.h"
#include "platform/Document.h"
#include "platform/LogFont.h"
#include "platform/Rect.h"

#include <QDateTime>
#include <QString>
#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

class CDC;
class CElement;
class CJoint;
class CMember;
class CForce;
class CFixedSupport;
class CRollerSupport;
class CSupport;
class CEditLabel;
class CReaction;
struct CJointMotion;
class IUserInteraction;
class IElementListView;
class IDrawingSurface;
class CTrussAnalysis;

// Program modes: what a mouse click in the drawing means.
enum EMode : int16_t {
    MODE_SELECT = 1070,
    MODE_ADD = 1080,
    MODE_PROPERTIES = 1090,
    MODE_DEFLECTED = 1091,
    MODE_INTERSECTION = 1092,
};

// The truss document: owns every element through one list per kind, keeps the cross-kind draw and
// selection lists, the settings, the student record and the solver state, and carries out the editing
// rules and the document's commands.
class CKestranaDoc : public CDocument, private ITrussModelListener {
public:
    template <class T> using OwnedList = std::vector<std::unique_ptr<T>>;
    using ElementList = CTrussModel::ElementList;

    explicit CKestranaDoc(IUserInteraction& ui);
    ~CKestranaDoc() override;

    IUserInteraction& UI() const { return m_ui; }

    // Lifecycle.
    bool OnNewDocument() override;
    // A file that cannot be read leaves a new, empty document and a message naming the file.
    CFileResult OnOpenDocument(const QString& path) override;
    void DeleteContents() override { DeleteAllElements(); }
    void InitDefaults();
    void DeleteAllElements();
    void Serialize(CArchive& ar) override;
    CFileResult OnSaveDocument(const QString& path) override;

    // The truss the document holds.
    CTrussModel& Model() { return m_Model; }
    const CTrussModel& Model() const { return m_Model; }

    // Settings and geometry.
    void CalcExtent();
    void CalcGridSpacing();
    void RefreshDrawingAids();
    CSize GetLimits() const;
    CPoint GetDrawingCentre();
    bool GridSettingsChanged(const TrussSettings& settings) const;
    // What the options sheet's pages store when they are applied. The physical units replace the document's.
    void ApplyPhysicalUnits(int32_t unitFamily, int32_t unitSystem, int32_t lengthUnit);
    // The drawing-aid fields of aids (snap, grid display, resolution, drawing units, limits, scale) replace
    // the document's. On a document with joints a new resolution or scale is asked about first; unless the
    // user accepts, the document and aids keep the current resolution and scale.
    void ApplyDrawingAids(TrussSettings& aids);
    // A change of units leaves no results standing and makes the next Solve build the stiffness anew.
    void UnitsMayHaveChanged(const TrussSettings& before);
    // After a change of unit system from that of from: joint coordinates, loads, and the members' modulus and
    // area (into the new system's matching units) are converted, and the grid scale too unless the user set
    // a new one.
    void ConvertUnits(const TrussSettings& from, bool convertGridScale);
    CSize GetExtent() const { return m_sizeExtent; }
    int GetGridSpacing() const { return m_nGridSpacing; }
    CPoint GetOrigin() const { return m_ptOrigin; }
    void SetOrigin(CPoint origin) { m_ptOrigin = origin; }
    const CLogFont& GetLabelFont() const { return m_Model.LabelFont(); }
    const QString& GetVersion() const { return m_strVersion; }

    // Units of the current settings.
    QString GetForceUnitString() const;
    QString GetLengthUnitString() const;
    QString GetAreaUnitString() const;
    QString GetModulusUnitString() const;
    void ForceFromPounds(double& value) const;
    void LengthFromInches(double& value) const;
    void StressFromPsi(double& value) const;

    // Mode and the kind of element the add mode makes.
    int16_t GetMode() const { return m_nMode; }
    void SetMode(int16_t mode) { m_nMode = mode; }
    int16_t GetAddKind() const { return m_nAddKind; }
    void SetAddKind(int16_t kind) { m_nAddKind = kind; }
    bool AreLabelsShown() const { return m_Model.AreLabelsShown(); }
    // How the results are shown; a change repaints the drawing.
    const ResultsDisplay& GetResultsDisplay() const { return m_ResultsDisplay; }
    void SetResultsDisplay(const ResultsDisplay& display);
    // What the deflected view multiplies the displacements by under the current scale (1 at true scale,
    // and when nothing moves), and the status bar's words for it.
    double GetDeflectionMagnification() const;
    QString DeflectionScaleText() const;

    // Element lists.
    const ElementList& DrawList() const { return m_Model.DrawList(); }
    const ElementList& Selection() const { return m_SelectionList; }
    CJoint* GetHitJoint() const { return m_pHitJoint; }

    // Editing, by the model's rules.
    void AddElement(std::unique_ptr<CElement> element);
    void RemoveElement(CElement* element);
    // The joint under p, kept as the hit joint, with p moved onto it.
    bool FindJointAt(CPoint& p);
    // In the add mode's member kind only.
    void SplitMembersAt(CPoint a, CPoint b);
    bool MergeCoincidentJoint(CJoint* joint);
    void OnJointNameChanged(CJoint* joint);
    // What the views are told of an element and of all the lists at once.
    void NotifyElement(EElementEvent event, CElement* element);
    void NotifyLists(EListEvent event);

    // Joint at a member intersection. The crossing of two members' lines: physical coordinates, and the
    // logical point as drawn, truncated like a joint position but kept in doubles until it is known to fit.
    struct MemberCrossing {
        double dX = 0.0;
        double dY = 0.0;
        double dLx = 0.0;
        double dLy = 0.0;
    };
    // False when the members are parallel (equal slopes, or both vertical).
    static bool IntersectMembers(const CMember& m1, const CMember& m2, MemberCrossing& crossing);
    // Selects the members under p; when there are at least two, a joint is added where the first two cross.
    void PickIntersection(CPoint p);
    void AddJointAtIntersection();

    // Selection.
    void AddToSelection(CElement* element);
    void PruneSelection();
    void ClearSelection();
    CRect GetLastSelectionRect() const { return m_rcLastSelection; }

    // Commands.
    bool OnCommand(unsigned id) override;
    bool OnUpdateCommand(CCmdUI& ui) override;
    void OnEditDelete();
    void OnViewShowLabels();
    void OnEditFont();
    void OnSortMembers();
    void OnOptions();
    void OnViewDeflected();
    void OnViewNormal();
    // Joints to their deflected or normal logical positions, with what hangs on them; the changed area.
    CRect RepositionJoints(bool deflected);
    CRect RepositionJoint(CJoint* joint, bool deflected);

    // Solution, carried out by the document's analysis.
    void OnSolve();
    // Solves and shows what went wrong, as the Solve command does after the identification.
    ESolveOutcome SolveTruss();
    void NumberElements();
    void AssembleStiffness();
    void ApplySupportConstraints();
    void BuildLoadVector();
    const CTrussAnalysis& Analysis() const { return *m_pAnalysis; }
    CTrussAnalysis& Analysis() { return *m_pAnalysis; }
    bool IsSolutionValid() const;
    // Results stand for the truss as it is and the solution held: only then is any result a number.
    bool AreResultsValid() const;
    // Why the results are unknown, for the reports; empty when they are valid.
    QString UnknownResultsReason() const;
    // After a failed solution, the joints that can move and how; empty otherwise.
    const std::vector<CJointMotion>& GetFreeMotion() const;
    const QDateTime& GetSolutionTime() const;
    double GetPenalty() const;
    // What the status bar says of the last intersection pick or of the current results; empty when it has
    // nothing to say.
    QString GetStatusText() const;

    // Text export.
    void OnExportData();
    // Writes the whole report to a file; false with a message naming the file when it cannot be written.
    // Both sort the members by name, as the report lists them.
    bool ExportTo(const QString& path, QString* error);
    QString ExportText();
    void SortMemberList();
    // The title up to its first full stop with the extension ("bridge.trs" gives "bridge.txt"), or the
    // title itself when it has no such stem.
    QString ProposedFileName(const QString& extension) const;

    // "Export Tables (CSV)...": the joint, member and reaction tables as three files beside the name chosen.
    void OnExportTables();

    // Undo and Redo. After every command and mouse action the window commits a step: when the model differs
    // from the current state, the new state is recorded under the caller's name, else under a name made from
    // what changed.
    struct ElementCounts {
        std::size_t joints = 0, members = 0, forces = 0, hinges = 0, rollers = 0;
    };
    bool CommitStep(const QString& name = QString());
    void OnEditUndo();
    void OnEditRedo();
    const CUndoHistory& UndoHistory() const { return m_Undo; }
    // Called after every recorded step, undo and redo (the window's autosave listens).
    void SetStepListener(std::function<void()> listener) { m_onStep = std::move(listener); }
    // The model as the file writes it, with the labels' visibility.
    CModelSnapshot TakeSnapshot();
    // A document that nobody edits step by step (the command-line tool's) keeps no history: opening, solving
    // and saving take no copy of the model, and no step is recorded.
    void KeepNoHistory() {
        m_bKeepsHistory = false;
        m_Undo.Reset({});
    }
    // The file does not hold the model (it came from a recovered copy): modified until saved, whatever is undone.
    void MarkUnsaved() {
        m_Undo.ForgetSaved();
        SetModifiedFlag();
    }

    // The drawing view the document speaks to; null when there is none.
    IDrawingSurface* DrawingSurface() const;

private:
    // The element list the notifiers speak to; null when there is none.
    IElementListView* ListView() const;
    // Why a joint may not go where the first two selected members cross; empty when it may.
    QString CrossingRefusal(const CMember& m1, const CMember& m2, const MemberCrossing& crossing) const;
    // What the model tells its listener.
    void OnElementEvent(EElementEvent event, CElement* element) override;
    void OnListEvent(EListEvent event) override;
    void OnForget(CElement* element) override;
    void OnAttachmentOffJoint(CElement* element) override;
    void OnModified() override;
    void OnResultsWithdrawn() override;
    void OnAreaChanged(const CRect& area) override;
    std::unique_ptr<CDC> PreparedDC() override;
    // The joint's logical position from its coordinates, deflected by its displacement times magnification.
    CPoint PositionOf(const CJoint& joint, bool deflected, double magnification) const;
    CRect MoveJointTo(CJoint* joint, CPoint pos, const std::vector<CMember*>& members);
    void InvalidateWidened(CRect area);
    void InvalidateLogical(const CRect& rect);
    void NumberForSave();
    void SerializeSettings(CArchive& ar);
    void StoreLists(CArchive& ar);
    void LoadLists(CArchive& ar);
    void ResolveReferences();
    void RebuildAdjacency(const std::unordered_map<int32_t, CJoint*>& joints);
    void ResetSolver();
    // The draw list as the reader rebuilds it: hinges, rollers, forces and members, each list reversed.
    ElementList DrawOrderAsRead() const;
    void ResetUndo();
    void RestoreSnapshot(const CModelSnapshot& state);
    bool OnUpdateUndoCommand(CCmdUI& ui) const;
    ElementCounts CountElements() const;

    IUserInteraction& m_ui;

    CSize m_sizeExtent;
    CJoint* m_pHitJoint = nullptr;
    int32_t m_nGridSpacing = 20;
    int16_t m_nAddKind = 1010;
    CTrussModel m_Model;
    ElementList m_SelectionList;
    int16_t m_nMode = MODE_ADD;
    int16_t m_nSavedMode = MODE_ADD;
    bool m_bIntersectionPending = false;
    CRect m_rcLastSelection;
    CPoint m_ptCentre;
    QString m_strVersion;
    CPoint m_ptOrigin;
    ResultsDisplay m_ResultsDisplay;
    // Why the last intersection pick added no joint, for the status bar while the pick mode lasts.
    QString m_strPickMessage;

    std::unique_ptr<CTrussAnalysis> m_pAnalysis;

    CUndoHistory m_Undo;
    bool m_bKeepsHistory = true;
    // What the current state of the history holds, to name a step by what it changed.
    ElementCounts m_UndoCounts;
    std::function<void()> m_onStep;
};
