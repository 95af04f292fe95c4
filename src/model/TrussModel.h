#pragma once

#include "model/AnswerSheet.h"
#include "model/ExtensionBlock.h"
#include "model/StudentInfo.h"
#include "model/TrussModelListener.h"
#include "model/TrussSettings.h"
#include "platform/LogFont.h"
#include "platform/Point.h"
#include "platform/Rect.h"

#include <functional>
#include <memory>
#include <vector>

class CElement;
class CJoint;
class CMember;
class CForce;
class CFixedSupport;
class CRollerSupport;
class CEditLabel;
class CReaction;
class CSupport;
class CKestranaDoc;

// The truss itself, with no window, dialog or user to ask: one owning list per kind of element, the
// elements in drawing order, the reactions of the last solution, the settings, the student's record,
// whether the results stand, and the editing rules that keep all of it consistent. What the rules do is
// told to the listener.
class CTrussModel {
public:
    template <class T> using OwnedList = std::vector<std::unique_ptr<T>>;
    using ElementList = std::vector<CElement*>;

    CTrussModel();
    ~CTrussModel();
    CTrussModel(const CTrussModel&) = delete;
    CTrussModel& operator=(const CTrussModel&) = delete;

    const OwnedList<CJoint>& Joints() const { return m_JointList; }
    const OwnedList<CMember>& Members() const { return m_MemberList; }
    const OwnedList<CForce>& Forces() const { return m_ForceList; }
    const OwnedList<CFixedSupport>& Hinges() const { return m_HingeList; }
    const OwnedList<CRollerSupport>& Rollers() const { return m_RollerList; }
    const OwnedList<CEditLabel>& Labels() const { return m_LabelList; }
    // One per supported joint after a solution, in the joint list's order.
    const OwnedList<CReaction>& Reactions() const { return m_ReactionList; }
    OwnedList<CReaction>& Reactions() { return m_ReactionList; }
    // Members, forces, supports and labels in the order they are drawn.
    const ElementList& DrawList() const { return m_DrawList; }

    // Null for none.
    void SetListener(ITrussModelListener* listener) { m_pListener = listener; }

    const TrussSettings& Settings() const { return m_Settings; }
    void SetSettings(const TrussSettings& settings) { m_Settings = settings; }
    CStudentInfo& StudentInfo() { return m_StudentInfo; }
    const CStudentInfo& StudentInfo() const { return m_StudentInfo; }

    // The student's hand results, kept in the file's extension block.
    CAnswerSheet& Answers() { return m_Answers; }
    const CAnswerSheet& Answers() const { return m_Answers; }
    // What the file holds after its element lists; its sections are the model's data such as the answers.
    CExtensionBlock& Extensions() { return m_Extensions; }
    const CExtensionBlock& Extensions() const { return m_Extensions; }

    // True while the results of a solution stand for the current truss.
    bool IsSolved() const { return m_bSolved; }
    void SetSolved(bool solved) { m_bSolved = solved; }
    // The structure changed since the stiffness was last factored.
    bool NeedsSolve() const { return m_bNeedsSolve; }
    void MarkNeedsSolve() { m_bNeedsSolve = true; }
    void ClearNeedsSolve() { m_bNeedsSolve = false; }

    // Every element and reaction goes, the reactions and labels before the elements they point at, and so
    // does the data of the extension block.
    void DeleteAllElements();

    // Joint labels: while they are shown every joint has one, made with the label font.
    bool AreLabelsShown() const { return m_bShowLabels; }
    void ShowLabels(bool show);
    const CLogFont& LabelFont() const { return m_lfLabelFont; }
    void SetLabelFont(const CLogFont& font) { m_lfLabelFont = font; }

    // The editing rules. AddElement takes a member with the joints its ends make or find, a joint, a force
    // or support on the joint under its joint point, or a label.
    void AddElement(std::unique_ptr<CElement> element);
    // A member with the joints it leaves alone, a force or a support; joints and labels are not removed so.
    void RemoveElement(CElement* element);
    CJoint* FindJointContaining(CPoint p) const;
    // A member from a to b would have one joint at both ends: b lies on the joint a resolves to, or, where a
    // lies on none, in the square of the joint a new member would make there.
    bool EndsShareJoint(CPoint a, CPoint b) const;
    bool HasJoint(const CJoint* joint) const;
    // Splits every member that a or b lies on at that point.
    void SplitMembersAt(CPoint a, CPoint b);
    void SplitMember(CPoint p, CMember* member);
    // Both return false when the kept joint itself went because no member was left at it.
    bool MergeCoincidentJoint(CJoint* joint);
    bool MergeJoints(CJoint* keep, CJoint* other);
    // The joint's name changed: its members are renamed and its label follows.
    void JointRenamed(CJoint* joint);
    void RemoveOrphanJoints();
    // The property edits. None leaves a result standing; the next Solve builds the stiffness anew unless only
    // a load changed. A joint's coordinates are then its own, no longer the drawing's.
    void RenameJoint(CJoint& joint, const QString& name);
    void SetJointCoords(CJoint& joint, double x, double y);
    // A joint the user just drew on the grid takes the grid point's coordinates, unless it has its own.
    void PlaceNewJoint(CJoint* joint, double x, double y);
    void SetMaterial(CMember& member, double modulus, double area);
    // A force of no components goes.
    void SetForceComponents(CForce& force, double fx, double fy);
    void SetRollerAngle(CRollerSupport& roller, uint16_t unit, double angle);

    // Adds joint and puts it in every member: each is replaced by two pieces, from its end joints to joint.
    // Returns the area the pieces cover.
    CRect AddJointOnMembers(std::unique_ptr<CJoint> joint, const std::vector<CMember*>& members);

private:
    // The document's reader, writer, undo and deflected view still work on the lists themselves.
    friend class CKestranaDoc;

    void AddMember(std::unique_ptr<CMember> member);
    void AddJoint(std::unique_ptr<CJoint> joint);
    void AddForce(std::unique_ptr<CForce> force);
    void AddHinge(std::unique_ptr<CFixedSupport> hinge);
    void AddRoller(std::unique_ptr<CRollerSupport> roller);
    void AddLabel(std::unique_ptr<CEditLabel> label);
    // What adding hinges and rollers share; attach sets the joint's reference.
    void AttachSupport(CSupport* support, const std::function<void(CJoint&)>& attach);
    void RemoveMember(CMember* member, bool removeOrphans = true);
    void RemoveForce(CForce* force);
    void RemoveHinge(CFixedSupport* hinge);
    void RemoveRoller(CRollerSupport* roller);
    // What removing hinges and rollers share; detach clears the reference of the joint that has it.
    void DetachSupport(CSupport* support, const std::function<bool(CJoint&)>& detach);
    CRect RemoveJointAttachments(CJoint* joint);
    CRect RemoveLabelsOf(CJoint* joint);
    void DeleteReactionFor(const CElement* support);
    CJoint* JoinEnd(CPoint end);
    bool IsConnected(const CJoint* a, const CJoint* b) const;
    void MakeLabel(CJoint* joint, CDC& dc);
    // Runs use with the listener's device context, or one that measures text as the screen would.
    void WithLabelDC(const std::function<void(CDC&)>& use);
    // Takes the element out of the drawing order and tells the listener it goes.
    void Forget(CElement* element);
    void Notify(EElementEvent event, CElement* element);
    void Modified();
    // What every property edit does after it: the results go, and the stiffness when it depends on the edit.
    void PropertiesEdited(CElement* element, bool stiffness);
    void AreaChanged(const CRect& area);

    OwnedList<CMember> m_MemberList;
    OwnedList<CJoint> m_JointList;
    OwnedList<CForce> m_ForceList;
    OwnedList<CFixedSupport> m_HingeList;
    OwnedList<CRollerSupport> m_RollerList;
    OwnedList<CReaction> m_ReactionList;
    OwnedList<CEditLabel> m_LabelList;
    ElementList m_DrawList;
    ITrussModelListener* m_pListener = nullptr;
    TrussSettings m_Settings;
    CLogFont m_lfLabelFont;
    bool m_bShowLabels = false;
    CStudentInfo m_StudentInfo;
    CExtensionBlock m_Extensions;
    CAnswerSheet m_Answers;
    bool m_bSolved = false;
    bool m_bNeedsSolve = true;
};
