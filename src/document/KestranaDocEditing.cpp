// The editing rules: how members join joints, how loads and supports attach, what goes with what.
#include "document/CoreMessages.h"
#include "document/DrawingSurface.h"
#include "document/KestranaDoc.h"
#include "document/UserInteraction.h"
#include "model/EditLabel.h"
#include "model/FixedSupport.h"
#include "model/Force.h"
#include "model/Joint.h"
#include "model/Member.h"
#include "model/Reaction.h"
#include "model/RollerSupport.h"
#include "platform/DC.h"
#include "platform/WaitCursor.h"

#include <algorithm>

namespace {

constexpr int kMemberHalfWidth = 7;

template <class T> bool Contains(const std::vector<T*>& list, const T* item) {
    return std::find(list.begin(), list.end(), item) != list.end();
}

template <class T> void Erase(std::vector<T*>& list, const T* item) {
    auto it = std::find(list.begin(), list.end(), item);
    if (it != list.end())
        list.erase(it);
}

template <class T> bool Contains(const CKestranaDoc::OwnedList<T>& list, const T* item) {
    return std::any_of(list.begin(), list.end(), [item](const auto& p) { return p.get() == item; });
}

template <class T> void Destroy(CKestranaDoc::OwnedList<T>& list, const T* item) {
    auto it = std::find_if(list.begin(), list.end(), [item](const auto& p) { return p.get() == item; });
    if (it != list.end())
        list.erase(it);
}

template <class T> void AppendOwned(CKestranaDoc::OwnedList<T>& list, T* item) {
    if (!Contains(list, item))
        list.emplace_back(item);
}

} // namespace

CJoint* CKestranaDoc::FindJointContaining(CPoint p) const {
    for (const auto& j : m_Model.m_JointList) {
        if (j->ContainsPoint(p.x, p.y))
            return j.get();
    }
    return nullptr;
}

bool CKestranaDoc::FindJointAt(CPoint& p) {
    m_pHitJoint = FindJointContaining(p);
    if (m_pHitJoint == nullptr)
        return false;
    p = m_pHitJoint->GetPos();
    return true;
}

bool CKestranaDoc::EndsShareJoint(CPoint a, CPoint b) const {
    const CJoint* first = FindJointContaining(a);
    const CJoint* second = FindJointContaining(b);
    if (first != nullptr)
        return second == first;
    return second == nullptr && CJoint::SquareAt(a).PtInRect(CPoint(b.x, -b.y));
}

bool CKestranaDoc::HasJoint(const CJoint* joint) const {
    return Contains(m_Model.m_JointList, joint);
}

void CKestranaDoc::AddElement(std::unique_ptr<CElement> element) {
    m_Model.SetSolved(false);
    CElement* e = element.release();
    if (auto* member = dynamic_cast<CMember*>(e))
        AddMember(member);
    else if (auto* joint = dynamic_cast<CJoint*>(e))
        AddJoint(joint);
    else if (auto* force = dynamic_cast<CForce*>(e))
        AddForce(force);
    else if (auto* hinge = dynamic_cast<CFixedSupport*>(e))
        AddHingeSupport(hinge);
    else if (auto* roller = dynamic_cast<CRollerSupport*>(e))
        AddRollerSupport(roller);
    else if (auto* label = dynamic_cast<CEditLabel*>(e))
        AddLabel(label);
    else
        delete e;
    SetModifiedFlag();
}

void CKestranaDoc::RemoveElement(CElement* element) {
    m_Model.SetSolved(false);
    if (auto* member = dynamic_cast<CMember*>(element))
        RemoveMember(member);
    else if (auto* force = dynamic_cast<CForce*>(element))
        RemoveForce(force);
    else if (auto* roller = dynamic_cast<CRollerSupport*>(element))
        RemoveRollerSupport(roller);
    else if (auto* hinge = dynamic_cast<CFixedSupport*>(element))
        RemoveHingeSupport(hinge);
    SetModifiedFlag();
}

CJoint* CKestranaDoc::JoinEnd(CPoint end) {
    m_pHitJoint = FindJointContaining(end);
    CJoint* joint = m_pHitJoint;
    m_pHitJoint = nullptr;
    if (joint == nullptr) {
        auto created = std::make_unique<CJoint>(end);
        joint = created.get();
        AddElement(std::move(created));
    }
    return joint;
}

void CKestranaDoc::AddMember(CMember* member) {
    std::unique_ptr<CMember> owned(member);
    CPoint e1, e2;
    member->GetEndPoints(e1, e2);
    if (EndsShareJoint(e1, e2))
        return;
    CJoint* j1 = JoinEnd(e1);
    member->SetJoint(END_1, j1);
    CJoint* j2 = JoinEnd(e2);
    member->SetJoint(END_2, j2);
    j1->AddAdjacent(j2);
    j2->AddAdjacent(j1);
    m_Model.m_MemberList.push_back(std::move(owned));
    if (!Contains(m_DrawList, static_cast<CElement*>(member)))
        m_DrawList.push_back(member);
    member->SetName();
    member->SetModulus(m_Model.m_Settings.dDefaultModulus);
    member->SetArea(m_Model.m_Settings.dDefaultArea);
    m_Model.MarkNeedsSolve();
    NotifyElement(EElementEvent::Added, member);
}

void CKestranaDoc::AddJoint(CJoint* joint) {
    AppendOwned(m_Model.m_JointList, joint);
    if (m_bShowLabels)
        WithPreparedDC([this, joint](CDC& dc) { MakeLabel(joint, dc); });
    NotifyElement(EElementEvent::Added, joint);
}

void CKestranaDoc::MakeLabel(CJoint* joint, CDC& dc) {
    auto label = std::make_unique<CEditLabel>(joint, dc);
    label->SetText(joint->GetName(), dc.GetTextExtent(joint->GetName()));
    label->Draw(dc);
    AddLabel(label.release());
}

void CKestranaDoc::AddLabel(CEditLabel* label) {
    if (!Contains(m_Model.m_LabelList, label))
        m_Model.m_LabelList.emplace(m_Model.m_LabelList.begin(), label);
    if (!Contains(m_DrawList, static_cast<CElement*>(label)))
        m_DrawList.push_back(label);
}

void CKestranaDoc::AddForce(CForce* force) {
    AppendOwned(m_Model.m_ForceList, force);
    if (!Contains(m_DrawList, static_cast<CElement*>(force)))
        m_DrawList.push_back(force);
    m_pHitJoint = FindJointContaining(force->GetJointPoint());
    if (m_pHitJoint != nullptr)
        m_pHitJoint->SetForce(force);
    else
        m_ui.MessageBox(CoreMessage(ECoreMessage::ForceOffJoint), MB_OK);
}

void CKestranaDoc::AddHingeSupport(CFixedSupport* hinge) {
    AppendOwned(m_Model.m_HingeList, hinge);
    AttachSupport(hinge, [hinge](CJoint& joint) { joint.SetHinge(hinge); });
}

void CKestranaDoc::AddRollerSupport(CRollerSupport* roller) {
    AppendOwned(m_Model.m_RollerList, roller);
    AttachSupport(roller, [roller](CJoint& joint) { joint.SetRoller(roller); });
}

void CKestranaDoc::AttachSupport(CSupport* support, const std::function<void(CJoint&)>& attach) {
    m_pHitJoint = FindJointContaining(support->GetJointPoint());
    if (m_pHitJoint != nullptr)
        attach(*m_pHitJoint);
    else
        m_ui.MessageBox(CoreMessage(ECoreMessage::SupportOffJoint), MB_OK);
    m_Model.MarkNeedsSolve();
    if (!Contains(m_DrawList, static_cast<CElement*>(support)))
        m_DrawList.insert(m_DrawList.begin(), support);
}

bool CKestranaDoc::IsConnected(const CJoint* a, const CJoint* b) const {
    return std::any_of(m_Model.m_MemberList.begin(), m_Model.m_MemberList.end(), [a, b](const auto& m) {
        return (m->GetJoint1() == a && m->GetJoint2() == b) || (m->GetJoint1() == b && m->GetJoint2() == a);
    });
}

void CKestranaDoc::RemoveMember(CMember* member, bool removeOrphans) {
    NotifyElement(EElementEvent::Removed, member);
    auto it = std::find_if(m_Model.m_MemberList.begin(), m_Model.m_MemberList.end(),
                           [member](const auto& p) { return p.get() == member; });
    if (it == m_Model.m_MemberList.end())
        return;
    std::unique_ptr<CMember> owned = std::move(*it);
    m_Model.m_MemberList.erase(it);
    CJoint* j1 = member->GetJoint1();
    CJoint* j2 = member->GetJoint2();
    // A second member between the same two joints keeps them adjacent, so neither becomes an orphan.
    if (j1 != j2 && !IsConnected(j1, j2)) {
        j1->RemoveAdjacent(j2);
        j2->RemoveAdjacent(j1);
    }
    Erase(m_DrawList, static_cast<CElement*>(member));
    Erase(m_SelectionList, static_cast<CElement*>(member));
    owned.reset();
    m_Model.MarkNeedsSolve();
    if (removeOrphans)
        RemoveOrphanJoints();
}

CRect CKestranaDoc::RemoveLabelsOf(CJoint* joint) {
    CRect area;
    for (auto it = m_Model.m_LabelList.begin(); it != m_Model.m_LabelList.end();) {
        if ((*it)->GetJoint() != joint) {
            ++it;
            continue;
        }
        CRect r = (*it)->GetBoundingRect();
        r.NormalizeRect();
        area.UnionRect(area, r);
        Erase(m_DrawList, static_cast<CElement*>(it->get()));
        Erase(m_SelectionList, static_cast<CElement*>(it->get()));
        it = m_Model.m_LabelList.erase(it);
    }
    return area;
}

void CKestranaDoc::RemoveOrphanJoints() {
    for (auto it = m_Model.m_JointList.begin(); it != m_Model.m_JointList.end();) {
        CJoint* joint = it->get();
        if (!joint->GetAdjacentJoints().empty()) {
            joint->SetIsolated(false);
            ++it;
            continue;
        }
        joint->SetIsolated(true);
        NotifyElement(EElementEvent::Removed, joint);
        std::unique_ptr<CJoint> owned = std::move(*it);
        it = m_Model.m_JointList.erase(it);
        Erase(m_SelectionList, static_cast<CElement*>(joint));
        CRect area = RemoveJointAttachments(joint);
        if (m_bShowLabels) {
            const CRect labels = RemoveLabelsOf(joint);
            area.UnionRect(area, labels);
        }
        InvalidateLogical(area);
        if (m_pHitJoint == joint)
            m_pHitJoint = nullptr;
    }
}

CRect CKestranaDoc::RemoveJointAttachments(CJoint* joint) {
    CRect area;
    auto take = [this, &area](CElement* e) {
        CRect r = e->GetBoundingRect();
        r.NormalizeRect();
        area.UnionRect(area, r);
        Erase(m_DrawList, e);
        Erase(m_SelectionList, e);
    };
    if (CFixedSupport* hinge = joint->GetHinge()) {
        take(hinge);
        NotifyElement(EElementEvent::Removed, hinge);
        DeleteReactionFor(hinge);
        joint->SetHinge(nullptr);
        Destroy(m_Model.m_HingeList, hinge);
        m_Model.MarkNeedsSolve();
    }
    if (CRollerSupport* roller = joint->GetRoller()) {
        take(roller);
        NotifyElement(EElementEvent::Removed, roller);
        DeleteReactionFor(roller);
        joint->SetRoller(nullptr);
        Destroy(m_Model.m_RollerList, roller);
        m_Model.MarkNeedsSolve();
    }
    if (CForce* force = joint->GetForce()) {
        take(force);
        joint->SetForce(nullptr);
        Destroy(m_Model.m_ForceList, force);
    }
    area.NormalizeRect();
    return area;
}

void CKestranaDoc::DeleteReactionFor(const CElement* support) {
    auto it = std::find_if(m_Model.m_ReactionList.begin(), m_Model.m_ReactionList.end(),
                           [support](const auto& r) { return r->GetSupport() == support; });
    if (it != m_Model.m_ReactionList.end())
        m_Model.m_ReactionList.erase(it);
}

void CKestranaDoc::RemoveForce(CForce* force) {
    for (const auto& j : m_Model.m_JointList) {
        if (j->GetForce() == force) {
            j->SetForce(nullptr);
            break;
        }
    }
    Erase(m_DrawList, static_cast<CElement*>(force));
    Erase(m_SelectionList, static_cast<CElement*>(force));
    Destroy(m_Model.m_ForceList, force);
}

void CKestranaDoc::RemoveRollerSupport(CRollerSupport* roller) {
    DetachSupport(roller, [roller](CJoint& joint) {
        if (joint.GetRoller() != roller)
            return false;
        joint.SetRoller(nullptr);
        return true;
    });
    Destroy(m_Model.m_RollerList, roller);
}

void CKestranaDoc::RemoveHingeSupport(CFixedSupport* hinge) {
    DetachSupport(hinge, [hinge](CJoint& joint) {
        if (joint.GetHinge() != hinge)
            return false;
        joint.SetHinge(nullptr);
        return true;
    });
    Destroy(m_Model.m_HingeList, hinge);
}

void CKestranaDoc::DetachSupport(CSupport* support, const std::function<bool(CJoint&)>& detach) {
    NotifyElement(EElementEvent::Removed, support);
    for (const auto& j : m_Model.m_JointList) {
        if (detach(*j))
            break;
    }
    Erase(m_DrawList, static_cast<CElement*>(support));
    Erase(m_SelectionList, static_cast<CElement*>(support));
    DeleteReactionFor(support);
    m_Model.MarkNeedsSolve();
}

void CKestranaDoc::SplitMembersAt(CPoint a, CPoint b) {
    if (m_nAddKind != KIND_MEMBER)
        return;
    CMyWaitCursor wait;
    bool split = false;
    // A split member leaves its place to the next one and its halves join the end of the list, where the
    // walk still reaches them: a sketch lying along a member is split at both of its ends.
    for (size_t i = 0; i < m_Model.m_MemberList.size();) {
        CMember* m = m_Model.m_MemberList[i].get();
        if (m->HitTest(a.x, a.y)) {
            SplitMember(a, m);
            split = true;
        } else if (m->HitTest(b.x, b.y)) {
            SplitMember(b, m);
            split = true;
        } else {
            ++i;
        }
    }
    if (split)
        RemoveOrphanJoints();
}

void CKestranaDoc::SplitMember(CPoint p, CMember* member) {
    CPoint e1, e2;
    member->GetEndPoints(e1, e2);
    // The end joints must outlive the split member: removed with their only member they would take their
    // supports and loads along and come back under new names.
    m_Model.SetSolved(false);
    RemoveMember(member, false);
    SetModifiedFlag();
    auto first = std::make_unique<CMember>(e1.x, e1.y, p.x, p.y, kMemberHalfWidth);
    auto second = std::make_unique<CMember>(p.x, p.y, e2.x, e2.y, kMemberHalfWidth);
    CMember* a = first.get();
    CMember* b = second.get();
    AddElement(std::move(first));
    AddElement(std::move(second));
    NotifyElement(EElementEvent::Changed, a);
    NotifyElement(EElementEvent::Changed, b);
}

bool CKestranaDoc::MergeCoincidentJoint(CJoint* joint) {
    for (const auto& other : m_Model.m_JointList) {
        if (other.get() != joint && other->GetX() == joint->GetX() && other->GetY() == joint->GetY())
            return MergeJoints(joint, other.get());
    }
    return true;
}

bool CKestranaDoc::MergeJoints(CJoint* keep, CJoint* other) {
    m_Model.SetSolved(false);
    m_Model.MarkNeedsSolve();
    SetModifiedFlag();
    // A hinge and a roller are taken each on its own: a joint that had both keeps both.
    if (other->GetHinge() != nullptr && keep->GetHinge() == nullptr) {
        keep->SetHinge(other->GetHinge());
        other->SetHinge(nullptr);
    }
    if (other->GetRoller() != nullptr && keep->GetRoller() == nullptr) {
        keep->SetRoller(other->GetRoller());
        other->SetRoller(nullptr);
    }
    if (other->GetForce() != nullptr && keep->GetForce() == nullptr) {
        keep->SetForce(other->GetForce());
        other->SetForce(nullptr);
    }
    NotifyElement(EElementEvent::Removed, other);

    std::vector<CMember*> atOther;
    for (const auto& m : m_Model.m_MemberList) {
        if (m->GetJoint1() == other || m->GetJoint2() == other)
            atOther.push_back(m.get());
    }
    // A member between the two joints would have both ends on the kept joint; it goes once the others have
    // moved over, so that no joint is orphaned on the way.
    std::vector<CMember*> degenerate;
    for (CMember* r : atOther) {
        const int end = r->GetJoint1() == other ? END_1 : END_2;
        CJoint* far = end == END_1 ? r->GetJoint2() : r->GetJoint1();
        if (far == keep) {
            degenerate.push_back(r);
            continue;
        }
        far->RemoveAdjacent(other);
        keep->AddAdjacent(far);
        far->AddAdjacent(keep);
        r->SetJoint(end, keep);
        r->SetEndPoint(end, keep->GetPos());
        r->SetName();
        NotifyElement(EElementEvent::Renamed, r);
    }
    // The orphan pass waits until the merge is complete: run now it could delete either joint mid-way.
    for (CMember* r : degenerate)
        RemoveMember(r, false);
    // The last solution's records of this joint would outlive it.
    for (auto it = m_Model.m_ReactionList.begin(); it != m_Model.m_ReactionList.end();) {
        if ((*it)->GetJoint() != other) {
            ++it;
            continue;
        }
        NotifyElement(EElementEvent::Removed, (*it)->GetSupport());
        it = m_Model.m_ReactionList.erase(it);
    }
    // What the kept joint could not take would be left unattached and invisible; it goes with the joint.
    CRect area = RemoveJointAttachments(other);
    if (m_bShowLabels)
        area.UnionRect(area, RemoveLabelsOf(other));
    InvalidateLogical(area);
    if (m_pHitJoint == other)
        m_pHitJoint = nullptr;
    Erase(m_SelectionList, static_cast<CElement*>(other));
    Destroy(m_Model.m_JointList, other);
    RemoveOrphanJoints();
    return Contains(m_Model.m_JointList, keep);
}

void CKestranaDoc::OnPropertiesEdited(CElement* element, bool stiffness) {
    const bool resultsShown = m_Model.IsSolved();
    m_Model.SetSolved(false);
    if (stiffness)
        m_Model.MarkNeedsSolve();
    SetModifiedFlag();
    NotifyElement(EElementEvent::Changed, element);
    // Every result shown, not only this element's, is now unknown.
    if (resultsShown)
        UpdateAllViews(nullptr, HINT_ALL);
}

void CKestranaDoc::OnJointNameChanged(CJoint* joint) {
    NotifyElement(EElementEvent::Renamed, joint);
    for (const auto& m : m_Model.m_MemberList) {
        if (m->GetJoint1() != joint && m->GetJoint2() != joint)
            continue;
        m->UpdateName();
        NotifyElement(EElementEvent::Renamed, m.get());
    }
    if (!m_bShowLabels)
        return;
    WithPreparedDC([this, joint](CDC& dc) {
        for (const auto& label : m_Model.m_LabelList) {
            if (label->GetJoint() == joint)
                label->SetText(joint->GetName(), dc.GetTextExtent(joint->GetName()));
        }
    });
    UpdateAllViews(nullptr);
}

void CKestranaDoc::AddToSelection(CElement* element) {
    if (Contains(m_SelectionList, element))
        return;
    m_SelectionList.insert(m_SelectionList.begin(), element);
    element->SetSelected(true);
}

void CKestranaDoc::PruneSelection() {
    std::erase_if(m_SelectionList, [](CElement* e) { return !e->IsSelected(); });
}

void CKestranaDoc::ClearSelection() {
    if (m_SelectionList.empty())
        return;
    CRect area(0, 0, 1, 1);
    const ElementList selected = std::move(m_SelectionList);
    m_SelectionList.clear();
    for (CElement* e : selected) {
        e->SetSelected(false);
        area.UnionRect(area, e->GetBoundingRect());
        NotifyElement(EElementEvent::Changed, e);
    }
    m_rcLastSelection = area;
}

void CKestranaDoc::OnEditDelete() {
    CMyWaitCursor wait;
    const int n = static_cast<int>(m_SelectionList.size());
    std::unique_ptr<IProgress> progress =
        m_ui.BeginProgress(CoreMessage(ECoreMessage::DeletingElements), n);
    // Removing a member can take forces and supports with an orphaned joint; those leave the selection as
    // they go, so the walk always takes the current head.
    // The bar steps once for every element that leaves the selection, taken along or not.
    while (!m_SelectionList.empty()) {
        const size_t before = m_SelectionList.size();
        CElement* e = m_SelectionList.front();
        m_SelectionList.erase(m_SelectionList.begin());
        if (dynamic_cast<CJoint*>(e) == nullptr && dynamic_cast<CEditLabel*>(e) == nullptr)
            RemoveElement(e);
        else
            e->SetSelected(false);
        for (size_t gone = before - m_SelectionList.size(); gone > 0; --gone)
            progress->Step();
    }
    UpdateAllViews(nullptr);
}

void CKestranaDoc::OnViewShowLabels() {
    if (m_bShowLabels) {
        m_bShowLabels = false;
        CRect area;
        for (const auto& label : m_Model.m_LabelList) {
            CRect r = label->GetBoundingRect();
            r.NormalizeRect();
            area.UnionRect(area, r);
            Erase(m_DrawList, static_cast<CElement*>(label.get()));
            Erase(m_SelectionList, static_cast<CElement*>(label.get()));
        }
        m_Model.m_LabelList.clear();
        InvalidateLogical(area);
        return;
    }
    m_bShowLabels = true;
    WithPreparedDC([this](CDC& dc) {
        for (const auto& joint : m_Model.m_JointList)
            MakeLabel(joint.get(), dc);
    });
}

void CKestranaDoc::OnEditFont() {
    CLogFont font = m_lfLabelFont;
    if (m_ui.ChooseFont(font)) {
        font.SetFaceName(font.lfFaceName);
        m_lfLabelFont = font;
    }
    UpdateAllViews(nullptr);
}
