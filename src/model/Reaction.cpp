/*
 * Each constructor sets the kind together with its matching pointer and leaves the other null, so
 * GetSupport can choose by kind alone; the pointers are not owned.
 */
#include "model/Reaction.h"

#include "model/Element.h"
#include "model/FixedSupport.h"
#include "model/RollerSupport.h"

CReaction::CReaction(CJoint* joint, CFixedSupport* hinge, double rx, double ry)
    : m_pJoint(joint), m_nKind(KIND_HINGE), m_pHinge(hinge), m_dRx(rx), m_dRy(ry) {}

CReaction::CReaction(CJoint* joint, CRollerSupport* roller, double rx, double ry)
    : m_pJoint(joint), m_nKind(KIND_ROLLER), m_pRoller(roller), m_dRx(rx), m_dRy(ry) {}

CElement* CReaction::GetSupport() const {
    if (m_nKind == KIND_ROLLER)
        return m_pRoller;
    return m_pHinge;
}
