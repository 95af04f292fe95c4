/*
 * Carries out deletions and property edits on a single element. An edit fills a property struct
 * from the element, hands it to the document's dialog and, once confirmed, writes the values
 * through the model and has the drawing repainted. Forces, rollers and moved joints repaint the
 * union of their old and new areas. A joint with new coordinates also goes through a merge with
 * any joint at the same place and the removal of members that shrank to nothing.
 */
#include "views/ElementCommands.h"

#include "document/ElementProperties.h"
#include "document/KestranaDoc.h"
#include "document/UserInteraction.h"
#include "model/FixedSupport.h"
#include "model/Force.h"
#include "model/Joint.h"
#include "model/Member.h"
#include "model/RollerSupport.h"
#include "platform/DC.h"
#include "platform/WaitCursor.h"
#include "views/KestranaView.h"

#include <cmath>
#include <numbers>
#include <vector>

namespace {

constexpr int kRepaintMargin = 20;
constexpr double kDirectionStep = 5.0;

void Unite(CRect& area, CElement& element) {
    CRect r = element.GetBoundingRect();
    // Normalized first, so that a rectangle with swapped edges still counts in the union.
    r.NormalizeRect();
    area.UnionRect(area, r);
}

} // namespace

CElementCommands::CElementCommands(CKestranaView& view) : m_view(view), m_doc(*view.GetDocument()) {}

void CElementCommands::Delete(CElement* element) {
    if (element == nullptr)
        return;
    CMyWaitCursor wait;
    // The earlier selection goes first, so that the document's delete takes this element alone.
    m_doc.ClearSelection();
    element->SetSelected(true);
    m_doc.AddToSelection(element);
    m_doc.OnEditDelete();
}

void CElementCommands::EditProperties(CElement* element) {
    if (element == nullptr)
        return;
    // Joints carry KIND_NONE. The casts rest on the kind alone, so kind and class have to agree.
    switch (element->GetKind()) {
    case KIND_NONE:
        EditJoint(static_cast<CJoint&>(*element));
        break;
    case KIND_MEMBER:
        EditMember(static_cast<CMember&>(*element));
        break;
    case KIND_FORCE_HEAD:
    case KIND_FORCE_TAIL: {
        auto& force = static_cast<CForce&>(*element);
        // A force that already has components is shown without a proposed angle; EditDrawnForce is
        // the one that passes an angle.
        EditForce(force, {m_doc.GetForceUnitString(), force.GetFx(), force.GetFy(), std::nullopt});
        break;
    }
    case KIND_ROLLER:
        EditRoller(static_cast<CRollerSupport&>(*element));
        break;
    default:
        break;
    }
}

void CElementCommands::EditJoint(CJoint& joint) {
    JointProperties p{m_doc.GetLengthUnitString(), joint.GetX(), joint.GetY(), joint.GetName(), {}};
    for (const auto& other : m_doc.Model().Joints()) {
        // The joint's own name is left out, so that keeping it does not count as taken.
        if (other.get() != &joint)
            p.takenNames.append(other->GetName());
    }
    if (!m_doc.UI().EditJointProperties(p))
        return;
    if (p.strName != joint.GetName()) {
        m_doc.Model().RenameJoint(joint, p.strName);
        if (m_doc.AreLabelsShown())
            m_doc.UpdateAllViews(nullptr);
    }
    MoveJointTo(joint, p.dX, p.dY);
}

void CElementCommands::MoveJointTo(CJoint& joint, double x, double y) {
    // Compared before the coordinates are overwritten. An unchanged pair skips the move and the
    // merge.
    const bool moved = x != joint.GetX() || y != joint.GetY();
    m_doc.Model().SetJointCoords(joint, x, y);
    if (moved)
        MoveJoint(&joint);
}

void CElementCommands::EditMember(CMember& member) {
    member.ComputeLength();
    MaterialProperties p{m_doc.GetModulusUnitString(), m_doc.GetAreaUnitString(), member.GetModulus(),
                         member.GetArea()};
    if (!m_doc.UI().EditMaterialProperties(p))
        return;
    m_doc.Model().SetMaterial(member, p.dModulus, p.dArea);
    m_doc.UpdateAllViews(&m_view);
}

void CElementCommands::EditDrawnForce(CForce& force, double dx, double dy) {
    if (dx == 0.0 && dy == 0.0)
        return;
    // An arrow drawn by hand is no truer than a few degrees: the direction proposed is the nearest 5 degrees,
    // so that an arrow drawn down proposes 0 and -1, not -0.019 and -0.9998.
    double degrees = std::round(std::atan2(dy, dx) * 180.0 / std::numbers::pi / kDirectionStep) * kDirectionStep;
    // atan2 gives -180 to 180 degrees, and the dialog gets 0 to 360: an arrow with dx 2 and dy
    // -100 lies at about -88.9, rounds to -90 and becomes 270.
    if (degrees < 0.0)
        degrees += 360.0;
    const double radians = degrees * std::numbers::pi / 180.0;
    // Components of a whole unit where the arrow is level or upright, not 6.1e-17.
    const auto tidy = [](double v) { return std::fabs(v) < 1e-12 ? 0.0 : v; };
    EditForce(force, {m_doc.GetForceUnitString(), tidy(std::cos(radians)), tidy(std::sin(radians)), degrees});
}

void CElementCommands::EditForce(CForce& force, ForceProperties p) {
    CRect area;
    // The old area is taken before the edit, because the arrow as it was has to be painted over
    // too.
    Unite(area, force);
    if (!m_doc.UI().EditForceComponents(p))
        return;
    // Zero for both components counts as a removal: the force is not touched again once the model
    // has been told, and its old area alone is repainted.
    const bool removed = p.dFx == 0.0 && p.dFy == 0.0;
    m_doc.Model().SetForceComponents(force, p.dFx, p.dFy);
    if (!removed) {
        force.Draw(*m_view.GetPreparedDC());
        Unite(area, force);
    }
    Invalidate(area);
}

void CElementCommands::EditRoller(CRollerSupport& roller) {
    RollerProperties p{roller.GetAngleUnit(), roller.GetAngle()};
    CRect area;
    Unite(area, roller);
    if (!m_doc.UI().EditRollerAngle(p))
        return;
    m_doc.Model().SetRollerAngle(roller, p.nAngleUnit, p.dAngle);
    // The turned symbol can reach beyond where the old one was.
    Unite(area, roller);
    Invalidate(area);
}

void CElementCommands::MoveJoint(CJoint* joint) {
    CMyWaitCursor wait;
    CRect area = m_doc.RepositionJoint(joint, false);
    area.NormalizeRect();
    // Merged after the move, the other joint's members and attachments are taken over where they already are.
    const size_t joints = m_doc.Model().Joints().size();
    // A merge shows as a changed joint count and repaints the whole drawing. The joint pointer is
    // used again only if the document reports the joint as kept.
    const bool kept = m_doc.MergeCoincidentJoint(joint);
    if (m_doc.Model().Joints().size() != joints)
        m_view.InvalidateAll();
    if (kept)
        area.UnionRect(area, RemoveCollapsedMembers(joint));
    Invalidate(area);
}

CRect CElementCommands::RemoveCollapsedMembers(CJoint* joint) {
    // Gathered before anything is removed, since a removal changes the member list that the loop
    // is walking.
    std::vector<CMember*> collapsed;
    for (const auto& m : m_doc.Model().Members()) {
        if ((m->GetJoint1() == joint || m->GetJoint2() == joint) && m->GetEnd1() == m->GetEnd2())
            collapsed.push_back(m.get());
    }
    CRect area;
    auto remove = [this, &area](CElement* e) {
        // Null is normal here, as a joint may lack a hinge, a roller or a force. The area is taken
        // while the element still exists.
        if (e == nullptr)
            return;
        Unite(area, *e);
        m_doc.RemoveElement(e);
    };
    // Removing a member deletes only joints that are left without members, never another member.
    for (CMember* m : collapsed) {
        // The attachments go before the member, because removing the member can delete a joint and
        // leave j pointing at nothing.
        for (CJoint* j : {m->GetJoint2(), m->GetJoint1()}) {
            remove(j->GetHinge());
            remove(j->GetRoller());
            remove(j->GetForce());
        }
        remove(m);
    }
    return area;
}

void CElementCommands::Invalidate(CRect area) {
    area.NormalizeRect();
    // The margin is added on each side, so a 100 by 40 area is painted as 140 by 80.
    area.InflateRect(kRepaintMargin, kRepaintMargin);
    m_view.InvalidateLogicalRect(area);
}
