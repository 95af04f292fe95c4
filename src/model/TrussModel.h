#pragma once

#include "model/AnswerSheet.h"
#include "model/ExtensionBlock.h"
#include "model/StudentInfo.h"
#include "model/TrussSettings.h"

#include <memory>
#include <vector>

class CJoint;
class CMember;
class CForce;
class CFixedSupport;
class CRollerSupport;
class CEditLabel;
class CReaction;
class CKestranaDoc;

// The truss itself, with no window, dialog or user to ask: one owning list per kind of element, the
// reactions of the last solution, the settings, the student's record and whether the results stand.
class CTrussModel {
public:
    template <class T> using OwnedList = std::vector<std::unique_ptr<T>>;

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

private:
    // The document's editing rules still work on the lists themselves.
    friend class CKestranaDoc;

    OwnedList<CMember> m_MemberList;
    OwnedList<CJoint> m_JointList;
    OwnedList<CForce> m_ForceList;
    OwnedList<CFixedSupport> m_HingeList;
    OwnedList<CRollerSupport> m_RollerList;
    OwnedList<CReaction> m_ReactionList;
    OwnedList<CEditLabel> m_LabelList;
    TrussSettings m_Settings;
    CStudentInfo m_StudentInfo;
    CExtensionBlock m_Extensions;
    CAnswerSheet m_Answers;
    bool m_bSolved = false;
    bool m_bNeedsSolve = true;
};
