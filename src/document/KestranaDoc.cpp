/*
 * Sets up and empties the truss document, derives its drawing extent and grid from the settings,
 * and passes changes in the model on to the views. InitDefaults, CalcExtent and CalcGridSpacing
 * must run in that order, as each reads what the one before it wrote. Views are searched for by
 * interface at each notification, so a document without a list or a drawing still works. The
 * selection, the hit joint and the list's rows are plain pointers into the model, and emptying the
 * document drops them before the elements are destroyed.
 */
#include "document/KestranaDoc.h"

#include "analysis/TrussAnalysis.h"
#include "document/DrawingSurface.h"
#include "document/ElementListView.h"
#include "document/UserInteraction.h"
#include "model/EditLabel.h"
#include "model/FixedSupport.h"
#include "model/Force.h"
#include "model/Joint.h"
#include "model/Member.h"
#include "model/Reaction.h"
#include "model/RollerSupport.h"
#include "model/Units.h"
#include "platform/DC.h"
#include "platform/View.h"
#include "platform/WaitCursor.h"

#include <algorithm>

namespace {
constexpr int kFallbackExtent = 8000;
constexpr int kMinimumExtent = 1000;
constexpr int kFallbackGridSpacing = 20;
constexpr int kMinimumGridSpacing = 3;
} // namespace

// m_pAnalysis is declared after m_Model in the class, so the model it refers to is built before it
// and destroyed after it.
CKestranaDoc::CKestranaDoc(IUserInteraction& ui)
    : m_ui(ui), m_strVersion(QStringLiteral("Kestrana Version 1.0")),
      m_pAnalysis(std::make_unique<CTrussAnalysis>(m_Model)) {
    m_Model.SetListener(this);
    InitDefaults();
    CalcExtent();
    CalcGridSpacing();
}

CKestranaDoc::~CKestranaDoc() {
    DeleteAllElements();
}

bool CKestranaDoc::OnNewDocument() {
    if (!CDocument::OnNewDocument())
        return false;
    DeleteAllElements();
    InitDefaults();
    CalcExtent();
    CalcGridSpacing();
    g_nNextJointName = 0;
    m_Model.SetSolved(false);
    ResetSolver();
    NotifyLists(EListEvent::Cleared);
    if (IDrawingSurface* surface = DrawingSurface())
        surface->ResetForNewDocument();
    ResetUndo();
    return true;
}

// Leaves the elements, the extent and the grid spacing alone. The saved mode starts as the add
// mode too, so OnViewNormal has a mode to return to before any deflected view was shown.
void CKestranaDoc::InitDefaults() {
    m_Model.m_Settings = TrussSettings();
    m_nAddKind = KIND_MEMBER;
    m_nMode = MODE_ADD;
    m_nSavedMode = MODE_ADD;
    m_Model.m_bShowLabels = false;
    m_Model.MarkNeedsSolve();
    m_Model.m_lfLabelFont = CLogFont::FromPointSize(12, QStringLiteral("Arial"));
}

void CKestranaDoc::DeleteAllElements() {
    // The views hold plain pointers to rows; let them drop them before the elements go.
    NotifyLists(EListEvent::Cleared);
    m_SelectionList.clear();
    m_pHitJoint = nullptr;
    m_Model.DeleteAllElements();
}

// Truncates the limits to whole logical units and keeps each side at 1000 or more. With 100
// logical units per drawing unit, a limit of 36 gives 3600, while one of 5 gives 500 and is raised
// to 1000.
void CKestranaDoc::CalcExtent() {
    const double k = Units::LogicalPerDrawingUnit(m_Model.m_Settings.nDrawingUnits);
    if (k == 0) {
        m_sizeExtent = CSize(kFallbackExtent, kFallbackExtent);
    } else {
        m_sizeExtent = CSize(static_cast<int32_t>(m_Model.m_Settings.dLimitX * k),
                             static_cast<int32_t>(m_Model.m_Settings.dLimitY * k));
    }
    m_sizeExtent.cx = std::max(m_sizeExtent.cx, kMinimumExtent);
    m_sizeExtent.cy = std::max(m_sizeExtent.cy, kMinimumExtent);
}

// Needs the extent from CalcExtent for its upper bound, a quarter of the longer side. As that side
// is at least 1000, the bound is at least 250 and the spacing ends at 3 or more, so GetLimits can
// divide by it. On an extent of 1000 by 3000, a spacing of 900 comes down to 750.
void CKestranaDoc::CalcGridSpacing() {
    const double k = Units::LogicalPerDrawingUnit(m_Model.m_Settings.nDrawingUnits);
    m_nGridSpacing =
        k == 0 ? kFallbackGridSpacing : static_cast<int32_t>(m_Model.m_Settings.dGridResolution * k);
    m_nGridSpacing = std::max(m_nGridSpacing, kMinimumGridSpacing);
    const int32_t largestQuarter = std::max(m_sizeExtent.cx / 4, m_sizeExtent.cy / 4);
    if (m_nGridSpacing > largestQuarter)
        m_nGridSpacing = largestQuarter;
}

void CKestranaDoc::RefreshDrawingAids() {
    CMyWaitCursor wait;
    CalcExtent();
    CalcGridSpacing();
    if (IDrawingSurface* surface = DrawingSurface())
        surface->ResetGrid();
}

// Looking at the limits changes nothing: stored, the rounded extent would change the saved model when a view
// first asks, with no editing step (a spurious "Undo Edit" after Open).
CSize CKestranaDoc::GetLimits() const {
    // Whole grid steps only: an extent of 1000 with a spacing of 30 holds 33 steps, which gives
    // 990.
    return CSize(m_sizeExtent.cx / m_nGridSpacing * m_nGridSpacing,
                 m_sizeExtent.cy / m_nGridSpacing * m_nGridSpacing);
}

CPoint CKestranaDoc::GetDrawingCentre() {
    CRect all;
    for (CElement* e : m_Model.m_DrawList)
        all.UnionRect(all, e->GetBoundingRect());
    m_ptCentre = all.IsRectEmpty() ? CPoint(0, 0) : all.CenterPoint();
    return m_ptCentre;
}

bool CKestranaDoc::GridSettingsChanged(const TrussSettings& s) const {
    return s.nLengthUnit != m_Model.m_Settings.nLengthUnit ||
           s.dGridResolution != m_Model.m_Settings.dGridResolution ||
           s.dGridScale != m_Model.m_Settings.dGridScale;
}

QString CKestranaDoc::GetForceUnitString() const {
    return Units::ForceUnitString(m_Model.m_Settings.nUnitSystem);
}
QString CKestranaDoc::GetLengthUnitString() const {
    return Units::LengthUnitString(m_Model.m_Settings.nUnitSystem);
}
// Area and modulus have unit settings of their own, apart from the unit system that force and
// length follow.
QString CKestranaDoc::GetAreaUnitString() const {
    return Units::AreaUnitString(m_Model.m_Settings.nAreaUnit);
}
QString CKestranaDoc::GetModulusUnitString() const {
    return Units::ModulusUnitString(m_Model.m_Settings.nModulusUnit);
}
void CKestranaDoc::ForceFromPounds(double& value) const {
    Units::ForceFromPounds(m_Model.m_Settings.nUnitSystem, value);
}
void CKestranaDoc::LengthFromInches(double& value) const {
    Units::LengthFromInches(m_Model.m_Settings.nUnitSystem, value);
}
void CKestranaDoc::StressFromPsi(double& value) const {
    Units::StressFromPsi(m_Model.m_Settings.nModulusUnit, value);
}

IElementListView* CKestranaDoc::ListView() const {
    for (CView* v : GetViews()) {
        if (auto* list = dynamic_cast<IElementListView*>(v))
            return list;
    }
    return nullptr;
}

// A change goes to all views as a hint; the other events go to the element list alone. An event
// that is neither Added nor Removed takes the row out and inserts it again.
void CKestranaDoc::NotifyElement(EElementEvent event, CElement* element) {
    if (event == EElementEvent::Changed) {
        UpdateAllViews(nullptr, HINT_ELEMENT, element);
        return;
    }
    IElementListView* list = ListView();
    if (list == nullptr)
        return;
    if (event != EElementEvent::Added)
        list->RemoveElement(element);
    if (event != EElementEvent::Removed)
        list->InsertElement(element);
}

void CKestranaDoc::NotifyLists(EListEvent event) {
    IElementListView* list = ListView();
    if (list == nullptr)
        return;
    switch (event) {
    case EListEvent::Cleared:
        list->ClearAll();
        break;
    case EListEvent::Loaded:
        list->ClearAll();
        for (const auto& m : m_Model.m_MemberList)
            list->AppendMember(m.get());
        for (const auto& j : m_Model.m_JointList)
            list->AppendJoint(j.get());
        break;
    case EListEvent::Sorted:
        // No ClearAll here: members and joints each get their order cleared, refilled in the
        // model's new order, and then refreshed.
        list->ClearMemberOrder();
        for (const auto& m : m_Model.m_MemberList)
            list->AppendMember(m.get());
        list->RefreshMemberRows();
        list->ClearJointOrder();
        for (const auto& j : m_Model.m_JointList)
            list->AppendJoint(j.get());
        list->RefreshJointRows();
        break;
    case EListEvent::Solved:
        // Old support rows go first, or each solve would add its reactions to those of the last
        // one.
        list->ClearSupportRows();
        for (const auto& reaction : m_Model.m_ReactionList)
            list->AddSupportRow(reaction.get());
        list->RefreshAll();
        break;
    }
}

IDrawingSurface* CKestranaDoc::DrawingSurface() const {
    for (CView* v : GetViews()) {
        if (auto* surface = dynamic_cast<IDrawingSurface*>(v))
            return surface;
    }
    return nullptr;
}

void CKestranaDoc::InvalidateLogical(const CRect& rect) {
    if (rect.IsRectEmpty())
        return;
    if (IDrawingSurface* surface = DrawingSurface())
        surface->InvalidateLogicalRect(rect);
}
