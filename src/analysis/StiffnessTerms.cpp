/*
 * Records the members' stiffness terms and their largest magnitude, then replays members and
 * supports into the elimination's solver under a given joint order.
 */
#include "analysis/StiffnessTerms.h"

#include "analysis/JointOrder.h"
#include "analysis/StiffnessAssembler.h"

#include <algorithm>
#include <cmath>

void CStiffnessTerms::AddMember(unsigned a, unsigned b, double kxx, double kxy, double kyy) {
    m_dLargest = std::max({m_dLargest, std::fabs(kxx), std::fabs(kxy), std::fabs(kyy)});
    m_Members.push_back({a, b, kxx, kxy, kyy});
}

void CStiffnessTerms::FillMembers(CSparseSolver& solver, const CJointOrder& order) const {
    CStiffnessAssembler assembler(m_nJoints, m_Members.size());
    // The terms hold zero-based joints while the order takes one-based numbers, so joint 0 is
    // looked up as 1.
    for (const CMemberTerm& m : m_Members)
        assembler.AddMember(order(m.nA + 1), order(m.nB + 1), m.dXX, m.dXY, m.dYY);
    assembler.Fill(solver);
}

void CStiffnessTerms::FillSupports(CSparseSolver& solver, const CJointOrder& order) const {
    for (const CSupportTerm& s : m_Supports) {
        if (s.bHinge)
            CStiffnessAssembler::AddHinge(solver, order(s.nJoint + 1), s.dPenalty);
        else
            CStiffnessAssembler::AddRoller(solver, order(s.nJoint + 1), s.dPenalty, s.dNx, s.dNy);
    }
}
