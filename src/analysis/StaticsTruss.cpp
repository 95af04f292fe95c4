/*
 * Builds a truss step by step and answers questions about its geometry and its balance of
 * unknowns. Joints and members are known by their zero-based index in the order they were added,
 * so both joints of a member must exist before it is added. Loads, supports and the solution
 * overwrite what was set before.
 */
#include "analysis/StaticsTruss.h"

#include "model/Joint.h"
#include "model/Member.h"

#include <cmath>

int CStaticsTruss::AddJoint(const QString& name, double x, double y, const CJoint* element) {
    Joint joint;
    joint.name = name;
    joint.x = x;
    joint.y = y;
    joint.pJoint = element;
    // Without an element, a joint at (1.5, 2) is drawn at (150, 200); the casts cut fractions
    // toward zero.
    joint.pos = element != nullptr ? element->GetPos()
                                   : CPoint(static_cast<int>(x * 100.0), static_cast<int>(y * 100.0));
    m_Joints.push_back(joint);
    // Keeps m_MembersAt parallel to m_Joints, since AddMember indexes it by joint without a check.
    m_MembersAt.emplace_back();
    return static_cast<int>(m_Joints.size()) - 1;
}

int CStaticsTruss::AddMember(int joint1, int joint2, double force, const CMember* element) {
    Member member;
    member.name = CMember::CombinedName(JointAt(joint1).name, JointAt(joint2).name);
    member.joint1 = joint1;
    member.joint2 = joint2;
    member.force = force;
    member.pMember = element;
    m_Members.push_back(member);
    const int index = static_cast<int>(m_Members.size()) - 1;
    m_MembersAt[static_cast<size_t>(joint1)].push_back(index);
    m_MembersAt[static_cast<size_t>(joint2)].push_back(index);
    return index;
}

void CStaticsTruss::SetLoad(int joint, double fx, double fy) {
    m_Joints[static_cast<size_t>(joint)].fx = fx;
    m_Joints[static_cast<size_t>(joint)].fy = fy;
}

void CStaticsTruss::SetHinge(int joint) {
    m_Joints[static_cast<size_t>(joint)].support = ESupport::Hinge;
}

void CStaticsTruss::SetRoller(int joint, double nx, double ny) {
    Joint& j = m_Joints[static_cast<size_t>(joint)];
    j.support = ESupport::Roller;
    j.nx = nx;
    j.ny = ny;
}

void CStaticsTruss::SetSolution(bool valid, std::vector<Reaction> reactions, std::vector<int> moving,
                                const QString& freeMotion) {
    m_bHasSolution = true;
    m_bSolutionValid = valid;
    m_Reactions = std::move(reactions);
    m_Moving = std::move(moving);
    m_strFreeMotion = freeMotion;
}

void CStaticsTruss::SetUnits(const QString& force, const QString& length) {
    m_strForceUnit = force;
    m_strLengthUnit = length;
}

int CStaticsTruss::OtherEnd(int member, int joint) const {
    const Member& m = MemberAt(member);
    // The joint must be one of the member's two ends; any other index would yield joint1.
    return m.joint1 == joint ? m.joint2 : m.joint1;
}

void CStaticsTruss::Direction(int member, int joint, double& ex, double& ey) const {
    const Joint& from = JointAt(joint);
    const Joint& to = JointAt(OtherEnd(member, joint));
    const double dx = to.x - from.x;
    const double dy = to.y - from.y;
    // From (0, 0) to (3, 4) the length is 5 and the direction (0.6, 0.8); seen from the other end
    // both signs flip. The joints must not coincide, because the length divides.
    const double length = std::hypot(dx, dy);
    ex = dx / length;
    ey = dy / length;
}

int CStaticsTruss::FindJoint(const QString& name) const {
    for (size_t j = 0; j < m_Joints.size(); ++j) {
        if (m_Joints[j].name == name)
            return static_cast<int>(j);
    }
    return -1;
}

int CStaticsTruss::FindMember(const QString& name) const {
    for (size_t m = 0; m < m_Members.size(); ++m) {
        if (m_Members[m].name == name)
            return static_cast<int>(m);
    }
    return -1;
}

int CStaticsTruss::ReactionCount() const {
    int r = 0;
    for (const Joint& j : m_Joints)
        r += j.support == ESupport::Hinge ? 2 : j.support == ESupport::Roller ? 1 : 0;
    return r;
}

// A triangle of three members on a hinge and a roller gives 3 + 3 - 6 = 0: as many unknowns as
// equilibrium equations.
int CStaticsTruss::Excess() const {
    return static_cast<int>(m_Members.size()) + ReactionCount() - 2 * static_cast<int>(m_Joints.size());
}
