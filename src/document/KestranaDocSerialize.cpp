// The ".trs" file: settings field by field, the label font, the student record and the five element lists.
#include "document/CoreMessages.h"
#include "document/DrawingSurface.h"
#include "document/KestranaDoc.h"
#include "model/ArchiveFields.h"
#include "model/FixedSupport.h"
#include "model/Force.h"
#include "model/Joint.h"
#include "model/Member.h"
#include "model/RollerSupport.h"
#include "model/Units.h"
#include "platform/Archive.h"

#include <algorithm>
#include <unordered_map>
#include <unordered_set>

namespace {

// Every element record is at least its class tag; a list count larger than the bytes left is refused.
constexpr qsizetype kMinimumRecordBytes = 2;

[[noreturn]] void Invalid(const QString& what) { throw CArchiveException(CArchiveException::badData, what); }

void SerializeFont(CArchive& ar, CLogFont& f) {
    SerializeField(ar, f.lfCharSet);
    SerializeField(ar, f.lfClipPrecision);
    SerializeField(ar, f.lfEscapement);
    QString face = f.lfFaceName;
    SerializeField(ar, face);
    f.SetFaceName(face);
    SerializeField(ar, f.lfHeight);
    SerializeField(ar, f.lfItalic);
    SerializeField(ar, f.lfOrientation);
    SerializeField(ar, f.lfOutPrecision);
    SerializeField(ar, f.lfPitchAndFamily);
    SerializeField(ar, f.lfQuality);
    SerializeField(ar, f.lfStrikeOut);
    SerializeField(ar, f.lfUnderline);
    SerializeField(ar, f.lfWeight);
    SerializeField(ar, f.lfWidth);
}

template <class T> void StoreList(CArchive& ar, const CKestranaDoc::OwnedList<T>& list) {
    ar.WriteCount(static_cast<uint32_t>(list.size()));
    for (const auto& e : list)
        ar.WriteObject(*e);
}

template <class T> void LoadList(CArchive& ar, CKestranaDoc::OwnedList<T>& list, const CRuntimeClass* cls) {
    const uint32_t n = ar.ReadCount(kMinimumRecordBytes);
    for (uint32_t i = 0; i < n; ++i) {
        std::unique_ptr<CObject> obj = ar.ReadObject(cls);
        list.emplace_back(static_cast<T*>(obj.release()));
    }
}

// Element number to element of one list; a number used twice in the list makes the file invalid.
template <class T> std::unordered_map<int32_t, T*> IndexOf(const CKestranaDoc::OwnedList<T>& list) {
    std::unordered_map<int32_t, T*> map;
    map.reserve(list.size());
    for (const auto& e : list) {
        if (!map.emplace(e->GetIndex(), e.get()).second)
            Invalid(CoreMessage(ECoreMessage::ElementNumberTwice).arg(e->GetIndex()));
    }
    return map;
}

template <class T> T* Lookup(const std::unordered_map<int32_t, T*>& map, int32_t index, const char* what) {
    auto it = map.find(index);
    if (it == map.end())
        Invalid(CoreMessage(ECoreMessage::UnknownElementReference).arg(QLatin1String(what)).arg(index));
    return it->second;
}

// The options sheet keeps narrower ranges for what the user types. A file may hold any setting the drawing
// can be laid out with: limits and grid that are positive and within the logical range, a positive grid
// scale (coordinates are divided by it). The default area and modulus only seed new members.
bool IsWorkable(const TrussSettings& s) {
    const double k = Units::LogicalPerDrawingUnit(s.nDrawingUnits);
    auto fits = [k](double v) { return v > 0.0 && v * k <= ElementGeometry::kLogicalLimit; };
    return fits(s.dLimitX) && fits(s.dLimitY) && fits(s.dGridResolution) && s.dGridScale > 0.0;
}

// The drawing view keeps a table of every grid point; beyond this many it would not be worth the memory.
constexpr int64_t kMaxGridPoints = int64_t{1} << 25;

bool IsKnownMode(int16_t mode) {
    return mode == MODE_SELECT || mode == MODE_ADD || mode == MODE_PROPERTIES || mode == MODE_DEFLECTED ||
           mode == MODE_INTERSECTION;
}

bool IsKnownKind(int16_t kind) {
    return kind == KIND_MEMBER || kind == KIND_ROLLER || kind == KIND_HINGE || kind == KIND_FORCE_HEAD ||
           kind == KIND_FORCE_TAIL;
}

} // namespace

void CKestranaDoc::NumberForSave() {
    int32_t n = 0;
    for (const auto& j : m_Model.m_JointList)
        j->SetIndex(++n);
    for (CElement* e : m_Model.m_DrawList)
        e->SetIndex(++n);
}

void CKestranaDoc::SerializeSettings(CArchive& ar) {
    TrussSettings& s = m_Model.m_Settings;
    int32_t nextJointName = g_nNextJointName;
    bool showGrid = s.bShowGrid;
    bool snapToGrid = s.bSnapToGrid;
    SerializeField(ar, m_sizeExtent);
    SerializeWord(ar, m_nAddKind);
    SerializeField(ar, m_nGridSpacing);
    SerializeWord(ar, m_nMode);
    SerializeField(ar, s.nDrawingUnits);
    SerializeField(ar, s.nLengthUnit);
    SerializeFlag(ar, showGrid);
    SerializeFlag(ar, snapToGrid);
    SerializeField(ar, nextJointName);
    SerializeField(ar, s.nUnitSystem);
    SerializeField(ar, s.nUnitFamily);
    SerializeField(ar, s.dLimitX);
    SerializeField(ar, s.dLimitY);
    SerializeField(ar, s.dGridResolution);
    SerializeField(ar, s.dGridScale);
    SerializeField(ar, s.nAreaUnit);
    SerializeField(ar, s.nModulusUnit);
    SerializeField(ar, s.dDefaultArea);
    SerializeField(ar, s.dDefaultModulus);
    SerializeField(ar, m_ptOrigin);
    SerializeFont(ar, m_Model.m_lfLabelFont);
    m_Model.m_StudentInfo.Serialize(ar);
    if (ar.IsLoading()) {
        if (!IsKnownMode(m_nMode) || !IsKnownKind(m_nAddKind))
            Invalid(CoreMessage(ECoreMessage::UnknownModeOrKind).arg(m_nMode).arg(m_nAddKind));
        if (nextJointName < 0)
            Invalid(CoreMessage(ECoreMessage::NegativeJointCounter).arg(nextJointName));
        if (!IsWorkable(s))
            Invalid(CoreMessage(ECoreMessage::LimitsCannotBeLaidOut));
        CheckLogical(m_ptOrigin);
        g_nNextJointName = nextJointName;
        s.bShowGrid = showGrid;
        s.bSnapToGrid = snapToGrid;
    }
}

void CKestranaDoc::StoreLists(CArchive& ar) {
    for (const auto& j : m_Model.m_JointList)
        j->StoreReferenceIndices();
    for (const auto& m : m_Model.m_MemberList)
        m->StoreReferenceIndices();
    StoreList(ar, m_Model.m_JointList);
    StoreList(ar, m_Model.m_MemberList);
    StoreList(ar, m_Model.m_ForceList);
    StoreList(ar, m_Model.m_RollerList);
    StoreList(ar, m_Model.m_HingeList);
}

void CKestranaDoc::LoadLists(CArchive& ar) {
    LoadList(ar, m_Model.m_JointList, KESTRANA_RUNTIME_CLASS(CJoint));
    LoadList(ar, m_Model.m_MemberList, KESTRANA_RUNTIME_CLASS(CMember));
    LoadList(ar, m_Model.m_ForceList, KESTRANA_RUNTIME_CLASS(CForce));
    LoadList(ar, m_Model.m_RollerList, KESTRANA_RUNTIME_CLASS(CRollerSupport));
    LoadList(ar, m_Model.m_HingeList, KESTRANA_RUNTIME_CLASS(CFixedSupport));
}

void CKestranaDoc::ResolveReferences() {
    const auto joints = IndexOf(m_Model.m_JointList);
    for (const auto& m : m_Model.m_MemberList) {
        m->SetJoint(END_1, Lookup(joints, m->GetJoint1Index(), "joint"));
        m->SetJoint(END_2, Lookup(joints, m->GetJoint2Index(), "joint"));
    }
    // A member whose two ends are one joint is left by damage; it has no length and no name of two joints.
    std::erase_if(m_Model.m_MemberList, [](const auto& m) { return m->GetJoint1() == m->GetJoint2(); });
    RebuildAdjacency(joints);
    // An attachment shared by two joints would be deleted with the first and left dangling at the second.
    std::unordered_set<const CElement*> attached;
    auto attachOnce = [&attached](CElement* e) {
        if (!attached.insert(e).second)
            Invalid(CoreMessage(ECoreMessage::ElementOnTwoJoints));
    };
    const auto rollers = IndexOf(m_Model.m_RollerList);
    const auto hinges = IndexOf(m_Model.m_HingeList);
    const auto forces = IndexOf(m_Model.m_ForceList);
    for (const auto& j : m_Model.m_JointList) {
        if (j->GetRollerIndex() != -1) {
            CRollerSupport* roller = Lookup(rollers, j->GetRollerIndex(), "roller support");
            attachOnce(roller);
            j->SetRoller(roller);
        }
        if (j->GetHingeIndex() != -1) {
            CFixedSupport* hinge = Lookup(hinges, j->GetHingeIndex(), "hinge support");
            attachOnce(hinge);
            j->SetHinge(hinge);
        }
        if (j->GetForceIndex() != -1) {
            CForce* force = Lookup(forces, j->GetForceIndex(), "force");
            attachOnce(force);
            j->SetForce(force);
        }
    }
    // Each list was inserted at the head in turn, so the draw list holds them in reverse.
    m_Model.m_DrawList = DrawOrderAsRead();
}

CKestranaDoc::ElementList CKestranaDoc::DrawOrderAsRead() const {
    ElementList order;
    order.reserve(m_Model.m_HingeList.size() + m_Model.m_RollerList.size() + m_Model.m_ForceList.size() +
                  m_Model.m_MemberList.size());
    for (auto it = m_Model.m_HingeList.rbegin(); it != m_Model.m_HingeList.rend(); ++it)
        order.push_back(it->get());
    for (auto it = m_Model.m_RollerList.rbegin(); it != m_Model.m_RollerList.rend(); ++it)
        order.push_back(it->get());
    for (auto it = m_Model.m_ForceList.rbegin(); it != m_Model.m_ForceList.rend(); ++it)
        order.push_back(it->get());
    for (auto it = m_Model.m_MemberList.rbegin(); it != m_Model.m_MemberList.rend(); ++it)
        order.push_back(it->get());
    return order;
}

// The editing rules delete a joint once its adjacency is empty, so adjacency must be what the members make
// it, whatever the file holds (deleting one of two members between the same joints used to leave them apart).
// The stored order is kept where the members confirm it: the writer put the adjacent joints in reverse, and
// taking them back in reverse lets a file opened and saved again come out byte for byte the same.
void CKestranaDoc::RebuildAdjacency(const std::unordered_map<int32_t, CJoint*>& joints) {
    for (const auto& m : m_Model.m_MemberList) {
        m->GetJoint1()->AddAdjacent(m->GetJoint2());
        m->GetJoint2()->AddAdjacent(m->GetJoint1());
    }
    // The members' joints are each joint's few neighbours: looking among them needs no table of all pairs.
    auto among = [](const std::vector<CJoint*>& list, const CJoint* j) {
        return std::ranges::find(list, j) != list.end();
    };
    std::vector<CJoint*> order;
    for (const auto& j : m_Model.m_JointList) {
        const std::vector<CJoint*>& byMembers = j->GetAdjacentJoints();
        const std::vector<int32_t>& indices = j->GetAdjacentIndices();
        order.clear();
        for (auto it = indices.rbegin(); it != indices.rend(); ++it) {
            const auto found = joints.find(*it);
            if (found != joints.end() && among(byMembers, found->second) && !among(order, found->second))
                order.push_back(found->second);
        }
        if (order.empty())
            continue;
        for (CJoint* other : byMembers) {
            if (!among(order, other))
                order.push_back(other);
        }
        j->ReorderAdjacent(order);
    }
}

void CKestranaDoc::Serialize(CArchive& ar) {
    if (ar.IsStoring()) {
        NumberForSave();
        SerializeSettings(ar);
        StoreLists(ar);
        m_Model.Extensions().Serialize(ar);
        return;
    }
    DeleteAllElements();
    SerializeSettings(ar);
    LoadLists(ar);
    m_Model.Extensions().Serialize(ar);
    ResolveReferences();
    NotifyLists(EListEvent::Loaded);
    CalcExtent();
    CalcGridSpacing();
    const int64_t gridPoints = int64_t{m_sizeExtent.cx / m_nGridSpacing + 1} * (m_sizeExtent.cy / m_nGridSpacing + 1);
    if (gridPoints > kMaxGridPoints)
        Invalid(CoreMessage(ECoreMessage::GridTooFine).arg(gridPoints));
    if (m_Model.m_bShowLabels)
        OnViewShowLabels();
    ResetSolver();
    if (IDrawingSurface* surface = DrawingSurface())
        surface->SetOrigin(m_ptOrigin.x, m_ptOrigin.y);
}

CFileResult CKestranaDoc::OnOpenDocument(const QString& path) {
    // A file that fails half-way must not cost the work being edited: the model is put back as it was.
    const CModelSnapshot current = TakeSnapshot();
    CFileResult result = CDocument::OnOpenDocument(path);
    if (!result.ok) {
        if (result.cleared) {
            RestoreSnapshot(current);
            result.cleared = false;
        }
        return result;
    }
    m_Model.SetSolved(false);
    ResetUndo();
    if (const QString& damage = m_Model.Extensions().Damage(); !damage.isEmpty())
        result.message = CoreMessage(ECoreMessage::ExtensionBlockDropped).arg(path, damage);
    return result;
}
