#pragma once

#include "platform/Point.h"

#include <QString>
#include <vector>

class CJoint;
class CMember;

// A truss as the hand methods see it: joints with their coordinates, loads and supports, members between
// them, and what the stiffness solution found, all in the model's display units. It refers back to the
// model's elements only so that a view can find them; the hand methods read nothing else.
class CStaticsTruss {
public:
    enum class ESupport { None, Hinge, Roller };

    struct Joint {
        QString name;
        double x = 0.0;
        double y = 0.0;
        double fx = 0.0;
        double fy = 0.0;
        ESupport support = ESupport::None;
        // The roller's unit normal, from the ground toward the joint.
        double nx = 0.0;
        double ny = 0.0;
        // Where the joint is drawn, in logical units.
        CPoint pos;
        const CJoint* pJoint = nullptr;
    };
    struct Member {
        QString name;
        int joint1 = 0;
        int joint2 = 0;
        // The stiffness solution's force, positive in tension.
        double force = 0.0;
        const CMember* pMember = nullptr;
    };
    // The stiffness solution's reaction at a supported joint.
    struct Reaction {
        int joint = 0;
        double rx = 0.0;
        double ry = 0.0;
    };

    // Without an element the joint is drawn at its coordinates taken as inches.
    int AddJoint(const QString& name, double x, double y, const CJoint* element = nullptr);
    // Returns the member's index; the name is made from the joints' names ("A-B").
    int AddMember(int joint1, int joint2, double force = 0.0, const CMember* element = nullptr);
    void SetLoad(int joint, double fx, double fy);
    void SetHinge(int joint);
    void SetRoller(int joint, double nx, double ny);
    // What the stiffness solution said; a truss without it is walked without the comparison.
    // After a failed one, the joints free to move and the sentence that says how.
    void SetSolution(bool valid, std::vector<Reaction> reactions, std::vector<int> moving = {},
                     const QString& freeMotion = {});
    void SetUnits(const QString& force, const QString& length);

    const std::vector<Joint>& Joints() const { return m_Joints; }
    const std::vector<Member>& Members() const { return m_Members; }
    const Joint& JointAt(int j) const { return m_Joints[static_cast<size_t>(j)]; }
    const Member& MemberAt(int m) const { return m_Members[static_cast<size_t>(m)]; }
    // The members at a joint, in the member list's order.
    const std::vector<int>& MembersAt(int joint) const { return m_MembersAt[static_cast<size_t>(joint)]; }
    // The other end of a member.
    int OtherEnd(int member, int joint) const;
    // The unit vector along the member from the joint toward its other end: the pull of a member in tension.
    void Direction(int member, int joint, double& ex, double& ey) const;
    int FindJoint(const QString& name) const;
    int FindMember(const QString& name) const;

    bool HasSolution() const { return m_bHasSolution; }
    bool IsSolutionValid() const { return m_bSolutionValid; }
    const std::vector<Reaction>& SolvedReactions() const { return m_Reactions; }
    const std::vector<int>& MovingJoints() const { return m_Moving; }
    const QString& FreeMotion() const { return m_strFreeMotion; }
    const QString& ForceUnit() const { return m_strForceUnit; }
    const QString& LengthUnit() const { return m_strLengthUnit; }

    // A hinge gives two reaction components and a roller one.
    int ReactionCount() const;
    // m + r - 2j.
    int Excess() const;

private:
    std::vector<Joint> m_Joints;
    std::vector<Member> m_Members;
    std::vector<std::vector<int>> m_MembersAt;
    std::vector<Reaction> m_Reactions;
    std::vector<int> m_Moving;
    bool m_bHasSolution = false;
    bool m_bSolutionValid = false;
    QString m_strFreeMotion;
    QString m_strForceUnit;
    QString m_strLengthUnit;
};
