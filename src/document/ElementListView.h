#pragma once

class CElement;
class CMember;
class CJoint;
class CReaction;

// The row operations of the element list that the document and the solver call to keep it in step.
class IElementListView {
public:
    virtual ~IElementListView() = default;
    virtual void InsertElement(CElement* element) = 0;
    virtual void RemoveElement(CElement* element) = 0;
    virtual void AddSupportRow(CReaction* reaction) = 0;
    virtual void ClearSupportRows() = 0;
    virtual void RefreshAll() = 0;
    virtual void ClearAll() = 0;
    virtual void ClearMemberOrder() = 0;
    virtual void AppendMember(CMember* member) = 0;
    virtual void RefreshMemberRows() = 0;
    virtual void ClearJointOrder() = 0;
    virtual void AppendJoint(CJoint* joint) = 0;
    virtual void RefreshJointRows() = 0;
};
