#pragma once

#include "platform/Point.h"
#include "platform/Rect.h"

class CElement;
class CForce;
class CJoint;
class CKestranaDoc;
class CKestranaView;
class CMember;
class CRollerSupport;
struct ForceProperties;

// What the context menus and the properties mode do to one element of the drawing: delete it, or show its
// property dialog and, when the user confirms it, apply the values to the element and the document.
class CElementCommands {
public:
    explicit CElementCommands(CKestranaView& view);

    // Deletes the element alone, as the document deletes a selection; nothing for null.
    void Delete(CElement* element);
    // Nothing for null, or for a hinge, which has nothing to edit.
    void EditProperties(CElement* element);
    // A force just drawn along (dx, dy): its dialog proposes components of 1 along that direction and shows
    // the angle; Cancel keeps the force as drawn.
    void EditDrawnForce(CForce& force, double dx, double dy);
    // New physical coordinates for the joint, as its dialog gives them: what hangs on it follows, and a joint
    // already there merges into it.
    void MoveJointTo(CJoint& joint, double x, double y);

private:
    void EditJoint(CJoint& joint);
    void EditMember(CMember& member);
    void EditForce(CForce& force, ForceProperties p);
    void EditRoller(CRollerSupport& roller);
    // After its coordinates changed: it moves with what hangs on it, and a joint at the same coordinates merges
    // into it.
    void MoveJoint(CJoint* joint);
    // Members at the joint whose ends now meet go, with the hinges, rollers and forces of both their joints.
    CRect RemoveCollapsedMembers(CJoint* joint);
    // The logical area, normalized and widened by 20 units, is painted anew.
    void Invalidate(CRect area);

    CKestranaView& m_view;
    CKestranaDoc& m_doc;
};
