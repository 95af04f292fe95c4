#pragma once

#include <cstdint>

class CElement;
class CJoint;
class CFixedSupport;
class CRollerSupport;

// The reaction at one supported joint after a solution: the force the support exerts on the joint, in the
// force unit of the document's unit system.
class CReaction {
public:
    CReaction(CJoint* joint, CFixedSupport* hinge, double rx, double ry);
    CReaction(CJoint* joint, CRollerSupport* roller, double rx, double ry);
    virtual ~CReaction() = default;

    CJoint* GetJoint() const { return m_pJoint; }
    int16_t GetKind() const { return m_nKind; }
    CRollerSupport* GetRoller() const { return m_pRoller; }
    CFixedSupport* GetHinge() const { return m_pHinge; }
    // The roller for a roller reaction, the hinge otherwise.
    CElement* GetSupport() const;
    double GetRx() const { return m_dRx; }
    double GetRy() const { return m_dRy; }

private:
    CJoint* m_pJoint;
    int16_t m_nKind;
    CRollerSupport* m_pRoller = nullptr;
    CFixedSupport* m_pHinge = nullptr;
    double m_dRx;
    double m_dRy;
};
