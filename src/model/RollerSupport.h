#pragma once

#include "model/Support.h"

#include <cstdint>

// Unit in which the user last entered a roller's angle.
enum EAngleUnit : uint16_t { ANGLE_RADIANS = 9000, ANGLE_DEGREES = 9001 };

// The roller support: blocks only the displacement along the normal of its rolling surface. Drawn like
// the hinge with two wheels between body and plate.
class CRollerSupport : public CSupport {
    KESTRANA_DECLARE_SERIAL(CRollerSupport)

public:
    // Loading.
    CRollerSupport();
    CRollerSupport(int jointX, int jointY, int dirX, int dirY, int size);

    void Serialize(CArchive& ar) override;
    void Draw(CDC& dc) override;
    // The outline in not-xor mode.
    void DrawOutline(CDC& dc) override;
    // The angle from J and D, snapped to eighth turns, unless the angle was set; kept when D equals J.
    void ComputeAngle();
    // (a, b) = (-sin theta, cos theta): the unit normal of the rolling surface, from the ground toward the
    // joint.
    void GetDirection(double& a, double& b) const;
    uint16_t GetAngleUnit() const { return m_nAngleUnit; }
    void SetAngleUnit(uint16_t unit) { m_nAngleUnit = unit; }
    CPoint GetWheelCentre(int wheel) const { return wheel == 1 ? m_ptWheel1 : m_ptWheel2; }
    const CRect& GetWheelBox(int wheel) const { return wheel == 1 ? m_rcWheel1 : m_rcWheel2; }

private:
    // The 25 symbol points, the wheels and the bounding rectangle.
    void BuildSymbol() override;

    uint16_t m_nAngleUnit = ANGLE_DEGREES;
    CRect m_rcWheel1;
    CRect m_rcWheel2;
    CPoint m_ptWheel1;
    CPoint m_ptWheel2;
};
