// The editing rules: how members join joints, how loads and supports attach, what goes with what.
#include "model/EditLabel.h"
#include "model/FixedSupport.h"
#include "model/Force.h"
#include "model/Joint.h"
#include "model/Member.h"
#include "model/Reaction.h"
#include "model/RollerSupport.h"
#include "model/TrussModel.h"
#include "platform/DC.h"
#include "platform/WaitCursor.h"

#include <QImage>
#include <QPainter>
#include <algorithm>

namespace {

template <class T> bool Contains(const std::vector<T*>& list, const T* item) {
    return std::find(list.begin(), list.end(), item) != list.end();
}

// Removes the first match only, which is enough because the adders check Contains before they put
// an element in the drawing order. An item that is not there, such as a joint, leaves the list
// alone.
template <class T> void Erase(std::vector<T*>& list, const T* item) {
    auto it = std::find(list.begin(), list.end(), item);
    if (it != list.end())
        list.erase(it);
}

template <class T> bool Contains(const CTrussModel::OwnedList<T>& list, const T* item) {
    return std::any_of(list.begin(), list.end(), [item](const auto& p) { return p.get() == item; });
}

template <class T> void Destroy(CTrussModel::OwnedList<T>& list, const T* item) {
    auto it = std::find_if(list.begin(), list.end(), [item](const auto& p) { return p.get() == item; });
    if (it != list.end())
        list.erase(it);
}

template <class T> void AppendOwned(CTrussModel::OwnedList<T>& list, std::unique_ptr<T> item) {
    if (!Contains(list, item.get()))
        list.push_back(std::move(item));
}

// Moves ownership to the concrete type without a check at run time, so the caller must have
// matched GetKind to T first.
template <class T> std::unique_ptr<T> As(std::unique_ptr<CElement> element) {
    return std::unique_ptr<T>(static_cast<T*>(element.release()));
}

} // namespace

void CTrussModel::Notify(EElementEvent event, CElement* element) {
    if (m_pListener != nullptr)
        m_pListener->OnElementEvent(event, element);
}

// Call this while the element is still alive and destroy it afterwards: the listener receives the
// pointer and may have to drop its own copy of it.
void CTrussModel::Forget(CElement* element) {
    Erase(m_DrawList, element);
    if (m_pListener != nullptr)
        m_pListener->OnForget(element);
}

void CTrussModel::Modified() {
    if (m_pListener != nullptr)
        m_pListener->OnModified();
}

// An empty rectangle is dropped here, so callers may pass the area they gathered without asking
// whether anything was in it.
void CTrussModel::AreaChanged(const CRect& area) {
    if (m_pListener != nullptr && !area.IsRectEmpty())
        m_pListener->OnAreaChanged(area);
}

void CTrussModel::WithLabelDC(const std::function<void(CDC&)>& use) {
    // A listener may also have no device context to give; null then leads to the same fallback as
    // having no listener. Either way use runs exactly once.
    if (std::unique_ptr<CDC> dc = m_pListener != nullptr ? m_pListener->PreparedDC() : nullptr) {
        use(*dc);
        return;
    }
    // Without a drawing, text is still measured as the screen would show it.
    QImage image(1, 1, QImage::Format_ARGB32);
    QPainter painter(&image);
    CDC dc(&painter);
    dc.SetMapModeLoEnglish(96, 96);
    dc.SetROP2(R2_NOTXORPEN);
    dc.SelectFont(m_lfLabelFont);
    use(dc);
}

CJoint* CTrussModel::FindJointContaining(CPoint p) const {
    // Where the squares of two joints overlap, the one earlier in the joint list wins.
    for (const auto& j : m_JointList) {
        if (j->ContainsPoint(p.x, p.y))
            return j.get();
    }
    return nullptr;
}

bool CTrussModel::EndsShareJoint(CPoint a, CPoint b) const {
    const CJoint* first = FindJointContaining(a);
    const CJoint* second = FindJointContaining(b);
    if (first != nullptr)
        return second == first;
    // With a on no joint, b must be on none either, or the member would end at b's existing joint.
    // The square has y with the opposite sign, so b at (40, -60) is looked up as (40, 60).
    return second == nullptr && CJoint::SquareAt(a).PtInRect(CPoint(b.x, -b.y));
}

bool CTrussModel::HasJoint(const CJoint* joint) const {
    return Contains(m_JointList, joint);
}

void CTrussModel::AddElement(std::unique_ptr<CElement> element) {
    // Results go for every kind, even when AddMember then turns the member down, and Modified is
    // told in that case too.
    m_bSolved = false;
    switch (element->GetKind()) {
    case KIND_MEMBER:
        AddMember(As<CMember>(std::move(element)));
        break;
    // Joints are the elements that carry KIND_NONE.
    case KIND_NONE:
        AddJoint(As<CJoint>(std::move(element)));
        break;
    case KIND_FORCE_HEAD:
    case KIND_FORCE_TAIL:
        AddForce(As<CForce>(std::move(element)));
        break;
    case KIND_HINGE:
        AddHinge(As<CFixedSupport>(std::move(element)));
        break;
    case KIND_ROLLER:
        AddRoller(As<CRollerSupport>(std::move(element)));
        break;
    case KIND_LABEL:
        AddLabel(As<CEditLabel>(std::move(element)));
        break;
    default:
        break;
    }
    Modified();
}

// After a member, force or support has been removed the pointer is dead. Removing a member can
// also take its joints and whatever hangs on them, so other pointers the caller holds may be dead
// as well.
void CTrussModel::RemoveElement(CElement* element) {
    m_bSolved = false;
    switch (element->GetKind()) {
    case KIND_MEMBER:
        RemoveMember(static_cast<CMember*>(element));
        break;
    case KIND_FORCE_HEAD:
    case KIND_FORCE_TAIL:
        RemoveForce(static_cast<CForce*>(element));
        break;
    case KIND_ROLLER:
        RemoveRoller(static_cast<CRollerSupport*>(element));
        break;
    case KIND_HINGE:
        RemoveHinge(static_cast<CFixedSupport*>(element));
        break;
    default:
        break;
    }
    Modified();
}

CJoint* CTrussModel::JoinEnd(CPoint end) {
    if (CJoint* joint = FindJointContaining(end))
        return joint;
    auto created = std::make_unique<CJoint>(end);
    CJoint* joint = created.get();
    // Going through AddElement gives the new joint its label and its Added event, just like a
    // joint added directly. The bare pointer was taken before the move because the list owns the
    // joint from here on.
    AddElement(std::move(created));
    return joint;
}

void CTrussModel::AddMember(std::unique_ptr<CMember> member) {
    CPoint e1, e2;
    member->GetEndPoints(e1, e2);
    // A member that would begin and end on one joint is refused before any joint is made for it,
    // so nothing is left behind; the member itself is destroyed on return.
    if (EndsShareJoint(e1, e2))
        return;
    CJoint* j1 = JoinEnd(e1);
    member->SetJoint(END_1, j1);
    CJoint* j2 = JoinEnd(e2);
    member->SetJoint(END_2, j2);
    // Adjacency is kept on both sides, because RemoveOrphanJoints judges a joint by its own list
    // alone.
    j1->AddAdjacent(j2);
    j2->AddAdjacent(j1);
    CMember* m = member.get();
    m_MemberList.push_back(std::move(member));
    if (!Contains(m_DrawList, static_cast<CElement*>(m)))
        m_DrawList.push_back(m);
    // The name is set only now, when both end joints are known.
    m->SetName();
    // Modulus and area are taken from the settings on every add, so a caller that wants other
    // values has to set them afterwards.
    m->SetModulus(m_Settings.dDefaultModulus);
    m->SetArea(m_Settings.dDefaultArea);
    m_bNeedsSolve = true;
    Notify(EElementEvent::Added, m);
}

void CTrussModel::AddJoint(std::unique_ptr<CJoint> joint) {
    CJoint* j = joint.get();
    AppendOwned(m_JointList, std::move(joint));
    // Keeps the rule that every joint has a label while labels are shown.
    if (m_bShowLabels)
        WithLabelDC([this, j](CDC& dc) { MakeLabel(j, dc); });
    Notify(EElementEvent::Added, j);
}

void CTrussModel::MakeLabel(CJoint* joint, CDC& dc) {
    auto label = std::make_unique<CEditLabel>(joint, dc);
    // The text extent depends on the font selected in dc, which is why labels are made only inside
    // WithLabelDC.
    label->SetText(joint->GetName(), dc.GetTextExtent(joint->GetName()));
    label->Draw(dc);
    AddLabel(std::move(label));
}

// A new label goes to the front of the label list but to the end of the drawing order, so it is
// drawn after what is already there.
void CTrussModel::AddLabel(std::unique_ptr<CEditLabel> label) {
    CEditLabel* l = label.get();
    if (!Contains(m_LabelList, l))
        m_LabelList.insert(m_LabelList.begin(), std::move(label));
    if (!Contains(m_DrawList, static_cast<CElement*>(l)))
        m_DrawList.push_back(l);
}

void CTrussModel::AddForce(std::unique_ptr<CForce> force) {
    CForce* f = force.get();
    AppendOwned(m_ForceList, std::move(force));
    if (!Contains(m_DrawList, static_cast<CElement*>(f)))
        m_DrawList.push_back(f);
    // The force stays in the model even when no joint lies under its joint point; the listener is
    // then told that it hangs on nothing. The stiffness flag is left alone because a load does not
    // enter the stiffness.
    if (CJoint* joint = FindJointContaining(f->GetJointPoint()))
        joint->SetForce(f);
    else if (m_pListener != nullptr)
        m_pListener->OnAttachmentOffJoint(f);
}

void CTrussModel::AddHinge(std::unique_ptr<CFixedSupport> hinge) {
    CFixedSupport* h = hinge.get();
    AppendOwned(m_HingeList, std::move(hinge));
    // The two kinds differ only in which reference of the joint they fill, so that one step is
    // handed to AttachSupport.
    AttachSupport(h, [h](CJoint& joint) { joint.SetHinge(h); });
}

void CTrussModel::AddRoller(std::unique_ptr<CRollerSupport> roller) {
    CRollerSupport* r = roller.get();
    AppendOwned(m_RollerList, std::move(roller));
    AttachSupport(r, [r](CJoint& joint) { joint.SetRoller(r); });
}

void CTrussModel::AttachSupport(CSupport* support, const std::function<void(CJoint&)>& attach) {
    if (CJoint* joint = FindJointContaining(support->GetJointPoint()))
        attach(*joint);
    else if (m_pListener != nullptr)
        m_pListener->OnAttachmentOffJoint(support);
    // A support changes which displacements are held, so the stiffness has to be built anew.
    m_bNeedsSolve = true;
    // Supports go to the front of the drawing order, so members, forces and labels already in it
    // are drawn over them.
    if (!Contains(m_DrawList, static_cast<CElement*>(support)))
        m_DrawList.insert(m_DrawList.begin(), support);
}

// A member counts whichever way round it runs. RemoveMember relies on the removed member having
// left the list before it asks.
bool CTrussModel::IsConnected(const CJoint* a, const CJoint* b) const {
    return std::any_of(m_MemberList.begin(), m_MemberList.end(), [a, b](const auto& m) {
        return (m->GetJoint1() == a && m->GetJoint2() == b) || (m->GetJoint1() == b && m->GetJoint2() == a);
    });
}

void CTrussModel::RemoveMember(CMember* member, bool removeOrphans) {
    Notify(EElementEvent::Removed, member);
    auto it = std::find_if(m_MemberList.begin(), m_MemberList.end(),
                           [member](const auto& p) { return p.get() == member; });
    if (it == m_MemberList.end())
        return;
    // Ownership moves to a local so that the member is out of the list when IsConnected searches
    // it, yet still alive for its joints to be read and for Forget.
    std::unique_ptr<CMember> owned = std::move(*it);
    m_MemberList.erase(it);
    CJoint* j1 = member->GetJoint1();
    CJoint* j2 = member->GetJoint2();
    // A second member between the same two joints keeps them adjacent, so neither becomes an orphan.
    if (j1 != j2 && !IsConnected(j1, j2)) {
        j1->RemoveAdjacent(j2);
        j2->RemoveAdjacent(j1);
    }
    Forget(member);
    owned.reset();
    m_bNeedsSolve = true;
    // With false the end joints may stand without any member for a while. SplitMembersAt and
    // MergeJoints then run the orphan pass themselves once their joints are settled.
    if (removeOrphans)
        RemoveOrphanJoints();
}

CRect CTrussModel::RemoveLabelsOf(CJoint* joint) {
    CRect area;
    for (auto it = m_LabelList.begin(); it != m_LabelList.end();) {
        if ((*it)->GetJoint() != joint) {
            ++it;
            continue;
        }
        CRect r = (*it)->GetBoundingRect();
        r.NormalizeRect();
        // The area grows by each label before the label is erased, because its bounds cannot be
        // read afterwards.
        area.UnionRect(area, r);
        Forget(it->get());
        it = m_LabelList.erase(it);
    }
    return area;
}

void CTrussModel::RemoveOrphanJoints() {
    for (auto it = m_JointList.begin(); it != m_JointList.end();) {
        CJoint* joint = it->get();
        // A joint is an orphan when its adjacency list is empty. With members A-B and B-C,
        // removing A-B empties the list of A, which goes with its support and load, while B stays
        // because C is still next to it.
        if (!joint->GetAdjacentJoints().empty()) {
            joint->SetIsolated(false);
            ++it;
            continue;
        }
        joint->SetIsolated(true);
        Notify(EElementEvent::Removed, joint);
        // The joint leaves the list but lives to the end of this pass of the loop, since its
        // hinge, roller, force and labels are still found through it below.
        std::unique_ptr<CJoint> owned = std::move(*it);
        it = m_JointList.erase(it);
        Forget(joint);
        CRect area = RemoveJointAttachments(joint);
        if (m_bShowLabels) {
            const CRect labels = RemoveLabelsOf(joint);
            area.UnionRect(area, labels);
        }
        AreaChanged(area);
    }
}

CRect CTrussModel::RemoveJointAttachments(CJoint* joint) {
    CRect area;
    // Reads the bounds and has the element forgotten, so it must run before Destroy frees that
    // element.
    auto take = [this, &area](CElement* e) {
        CRect r = e->GetBoundingRect();
        r.NormalizeRect();
        area.UnionRect(area, r);
        Forget(e);
    };
    if (CFixedSupport* hinge = joint->GetHinge()) {
        take(hinge);
        Notify(EElementEvent::Removed, hinge);
        // The reaction points at the support, so it goes before the support is destroyed.
        DeleteReactionFor(hinge);
        joint->SetHinge(nullptr);
        Destroy(m_HingeList, hinge);
        m_bNeedsSolve = true;
    }
    if (CRollerSupport* roller = joint->GetRoller()) {
        take(roller);
        Notify(EElementEvent::Removed, roller);
        DeleteReactionFor(roller);
        joint->SetRoller(nullptr);
        Destroy(m_RollerList, roller);
        m_bNeedsSolve = true;
    }
    // A force needs neither a reaction lookup nor a new stiffness: it is only a load.
    if (CForce* force = joint->GetForce()) {
        take(force);
        joint->SetForce(nullptr);
        Destroy(m_ForceList, force);
    }
    area.NormalizeRect();
    return area;
}

void CTrussModel::DeleteReactionFor(const CElement* support) {
    // Matches by the support's address, and without a match nothing happens, as when the truss has
    // no reactions.
    auto it = std::find_if(m_ReactionList.begin(), m_ReactionList.end(),
                           [support](const auto& r) { return r->GetSupport() == support; });
    if (it != m_ReactionList.end())
        m_ReactionList.erase(it);
}

void CTrussModel::RemoveForce(CForce* force) {
    for (const auto& j : m_JointList) {
        // The joint's reference is cleared before the force is destroyed, or the joint would keep
        // a dangling pointer. A force hangs on one joint, so the search ends at the first match.
        if (j->GetForce() == force) {
            j->SetForce(nullptr);
            break;
        }
    }
    Forget(force);
    Destroy(m_ForceList, force);
}

void CTrussModel::RemoveRoller(CRollerSupport* roller) {
    // The callback returns true at the joint that had this roller, which ends the walk in
    // DetachSupport.
    DetachSupport(roller, [roller](CJoint& joint) {
        if (joint.GetRoller() != roller)
            return false;
        joint.SetRoller(nullptr);
        return true;
    });
    // Destroyed last, because DetachSupport still hands the pointer to the listener.
    Destroy(m_RollerList, roller);
}

void CTrussModel::RemoveHinge(CFixedSupport* hinge) {
    DetachSupport(hinge, [hinge](CJoint& joint) {
        if (joint.GetHinge() != hinge)
            return false;
        joint.SetHinge(nullptr);
        return true;
    });
    Destroy(m_HingeList, hinge);
}

void CTrussModel::DetachSupport(CSupport* support, const std::function<bool(CJoint&)>& detach) {
    Notify(EElementEvent::Removed, support);
    for (const auto& j : m_JointList) {
        if (detach(*j))
            break;
    }
    Forget(support);
    // The reaction is looked up by the support's address and must be gone before the caller
    // destroys the support.
    DeleteReactionFor(support);
    m_bNeedsSolve = true;
}

void CTrussModel::SplitMembersAt(CPoint a, CPoint b) {
    CMyWaitCursor wait;
    bool split = false;
    // A split member leaves its place to the next one and its halves join the end of the list, where the
    // walk still reaches them: a sketch lying along a member is split at both of its ends.
    for (size_t i = 0; i < m_MemberList.size();) {
        // The index stays put after a split. With three members, splitting the first leaves the
        // second at index 0 and puts the halves at 2 and 3.
        CMember* m = m_MemberList[i].get();
        // The walk comes to an end only if HitTest misses a member at its own end point; a half
        // that ends at a would otherwise be split there again and again.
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
    // One pass after all splits is enough, and by now the halves have restored the adjacency of
    // the end joints.
    if (split)
        RemoveOrphanJoints();
}

void CTrussModel::SplitMember(CPoint p, CMember* member) {
    CPoint e1, e2;
    // The end points are copied out because RemoveMember destroys the member.
    member->GetEndPoints(e1, e2);
    // The end joints must outlive the split member: removed with their only member they would take their
    // supports and loads along and come back under new names.
    m_bSolved = false;
    RemoveMember(member, false);
    Modified();
    auto first = std::make_unique<CMember>(e1.x, e1.y, p.x, p.y, CMember::kHalfWidth);
    auto second = std::make_unique<CMember>(p.x, p.y, e2.x, e2.y, CMember::kHalfWidth);
    CMember* a = first.get();
    CMember* b = second.get();
    // The first half makes the joint at p unless one is there already, and the second half finds
    // it, so both meet in one joint.
    AddElement(std::move(first));
    AddElement(std::move(second));
    Notify(EElementEvent::Changed, a);
    Notify(EElementEvent::Changed, b);
}

bool CTrussModel::MergeCoincidentJoint(CJoint* joint) {
    for (const auto& other : m_JointList) {
        // Coordinates must be exactly equal; there is no tolerance. The first match is merged and
        // the function returns at once, because MergeJoints changes the list this loop walks.
        if (other.get() != joint && other->GetX() == joint->GetX() && other->GetY() == joint->GetY())
            return MergeJoints(joint, other.get());
    }
    return true;
}

bool CTrussModel::MergeJoints(CJoint* keep, CJoint* other) {
    m_bSolved = false;
    m_bNeedsSolve = true;
    Modified();
    // A hinge and a roller are taken each on its own: a joint that had both keeps both.
    if (other->GetHinge() != nullptr && keep->GetHinge() == nullptr) {
        // The kept joint's own hinge wins. Clearing the reference in other keeps
        // RemoveJointAttachments from destroying the hinge that has just moved.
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
    // Told while other is still whole, before its members are moved away.
    Notify(EElementEvent::Removed, other);

    std::vector<CMember*> atOther;
    for (const auto& m : m_MemberList) {
        if (m->GetJoint1() == other || m->GetJoint2() == other)
            atOther.push_back(m.get());
    }
    // A member between the two joints would have both ends on the kept joint; it goes once the others have
    // moved over, so that no joint is orphaned on the way.
    std::vector<CMember*> degenerate;
    for (CMember* r : atOther) {
        // Finds which end sits on other, so that only that end moves. For a member from A to other
        // this is END_2, and far is A.
        const int end = r->GetJoint1() == other ? END_1 : END_2;
        CJoint* far = end == END_1 ? r->GetJoint2() : r->GetJoint1();
        if (far == keep) {
            degenerate.push_back(r);
            continue;
        }
        // Only far's side is tidied; the adjacency list of other goes with it at the end.
        far->RemoveAdjacent(other);
        keep->AddAdjacent(far);
        far->AddAdjacent(keep);
        r->SetJoint(end, keep);
        r->SetEndPoint(end, keep->GetPos());
        // The name is set anew because one of the end joints is now a different one.
        r->SetName();
        Notify(EElementEvent::Renamed, r);
    }
    // The orphan pass waits until the merge is complete: run now it could delete either joint mid-way.
    for (CMember* r : degenerate)
        RemoveMember(r, false);
    // The last solution's records of this joint would outlive it.
    for (auto it = m_ReactionList.begin(); it != m_ReactionList.end();) {
        // Matched by joint and not by support, so the reaction of a support that has moved to the
        // kept joint is found as well.
        if ((*it)->GetJoint() != other) {
            ++it;
            continue;
        }
        Notify(EElementEvent::Removed, (*it)->GetSupport());
        it = m_ReactionList.erase(it);
    }
    // What the kept joint could not take would be left unattached and invisible; it goes with the joint.
    CRect area = RemoveJointAttachments(other);
    if (m_bShowLabels)
        area.UnionRect(area, RemoveLabelsOf(other));
    AreaChanged(area);
    Forget(other);
    // Nothing may use other from here on: its members, reactions, attachments and labels have been
    // dealt with above.
    Destroy(m_JointList, other);
    RemoveOrphanJoints();
    // Compares addresses only, because keep may already be gone. If the only member ran between
    // the two joints, it was removed as degenerate, keep was left without neighbours, and the
    // result is false.
    return Contains(m_JointList, keep);
}

void CTrussModel::JointRenamed(CJoint* joint) {
    // The joint must already carry its new name, since members and labels read it from there.
    Notify(EElementEvent::Renamed, joint);
    for (const auto& m : m_MemberList) {
        if (m->GetJoint1() != joint && m->GetJoint2() != joint)
            continue;
        m->UpdateName();
        Notify(EElementEvent::Renamed, m.get());
    }
    // Hidden labels do not exist, and ShowLabels makes new ones from the names of that moment.
    if (!m_bShowLabels)
        return;
    WithLabelDC([this, joint](CDC& dc) {
        for (const auto& label : m_LabelList) {
            if (label->GetJoint() == joint)
                label->SetText(joint->GetName(), dc.GetTextExtent(joint->GetName()));
        }
    });
}

void CTrussModel::ShowLabels(bool show) {
    // Showing twice would give each joint a second label, so a repeated request ends here.
    if (show == m_bShowLabels)
        return;
    m_bShowLabels = show;
    if (show) {
        // One device context serves all labels, so it is prepared once and not for each joint.
        WithLabelDC([this](CDC& dc) {
            for (const auto& joint : m_JointList)
                MakeLabel(joint.get(), dc);
        });
        return;
    }
    CRect area;
    for (const auto& label : m_LabelList) {
        CRect r = label->GetBoundingRect();
        r.NormalizeRect();
        area.UnionRect(area, r);
        Forget(label.get());
    }
    m_LabelList.clear();
    AreaChanged(area);
}

CRect CTrussModel::AddJointOnMembers(std::unique_ptr<CJoint> joint, const std::vector<CMember*>& members) {
    CJoint* j = joint.get();
    // The joint goes in first, so that every piece ending at its position finds it and none makes
    // its own.
    AddJoint(std::move(joint));
    CRect area;
    for (const CMember* m : members) {
        const CPoint n = j->GetPos();
        const CPoint e1 = m->GetJoint1()->GetPos();
        const CPoint e2 = m->GetJoint2()->GetPos();
        auto first = std::make_unique<CMember>(e1.x, e1.y, n.x, n.y, CMember::kHalfWidth);
        auto second = std::make_unique<CMember>(e2.x, e2.y, n.x, n.y, CMember::kHalfWidth);
        area.UnionRect(area, first->GetBoundingRect());
        area.UnionRect(area, second->GetBoundingRect());
        // The pieces go in while the old members still stand. Removing first would orphan an end
        // joint that had no other member and take its support and load away. Two crossing members
        // become six in the list here and four after the removals.
        AddElement(std::move(first));
        AddElement(std::move(second));
    }
    // The pointers in members are dead after this loop.
    for (CMember* m : members)
        RemoveElement(m);
    area.NormalizeRect();
    return area;
}

void CTrussModel::RenameJoint(CJoint& joint, const QString& name) {
    joint.SetName(name);
    JointRenamed(&joint);
}

void CTrussModel::PropertiesEdited(CElement* element, bool stiffness) {
    // Remembered before the flag falls, so the listener hears of withdrawn results only when there
    // were some. The flags are already down when it is called and it can read the new state.
    const bool resultsShown = m_bSolved;
    m_bSolved = false;
    if (stiffness)
        m_bNeedsSolve = true;
    Modified();
    Notify(EElementEvent::Changed, element);
    if (resultsShown && m_pListener != nullptr)
        m_pListener->OnResultsWithdrawn();
}

void CTrussModel::SetJointCoords(CJoint& joint, double x, double y) {
    joint.SetCoords(x, y);
    joint.SetCoordsSet(true);
    PropertiesEdited(&joint, true);
}

void CTrussModel::PlaceNewJoint(CJoint* joint, double x, double y) {
    // The address is looked up before the joint is used, because the joint may have gone since it
    // was drawn; the two conditions must keep this order.
    if (!HasJoint(joint) || joint->AreCoordsSet())
        return;
    joint->SetCoords(x, y);
    joint->SetCoordsSet(true);
}

void CTrussModel::SetMaterial(CMember& member, double modulus, double area) {
    member.SetModulus(modulus);
    member.SetArea(area);
    // Told once after both values are in place, so the listener never sees the new modulus with
    // the old area.
    PropertiesEdited(&member, true);
}

void CTrussModel::SetForceComponents(CForce& force, double fx, double fy) {
    // Only when both components are exactly zero does the force go, so (0, -5) stays.
    // RemoveElement destroys the object behind the reference, hence the return at once.
    if (fx == 0.0 && fy == 0.0) {
        RemoveElement(&force);
        return;
    }
    force.SetComponents(fx, fy);
    force.AlignToComponents();
    // False, because a changed load leaves the factored stiffness usable.
    PropertiesEdited(&force, false);
}

void CTrussModel::SetRollerAngle(CRollerSupport& roller, uint16_t unit, double angle) {
    roller.SetAngleUnit(unit);
    roller.SetAngle(angle);
    // The direction in which a roller holds its joint enters the stiffness, hence true.
    PropertiesEdited(&roller, true);
}
