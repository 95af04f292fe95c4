#pragma once

#include "model/Element.h"
#include "model/ElementGeometry.h"

#include <cstdint>

// Unit in which the user last entered a roller's angle.
enum EAngleUnit : uint16_t { ANGLE_RADIANS = 9000, ANGLE_DEGREES = 9001 };

// The roller support: blocks only the displacement along the normal of its rolling surface. Drawn like
// the hinge with two wheels between body and plate. Defined by its joint point J and its direction point
// D, toward which the ground lies.
class CRollerSupport : public CElement {
    KESTRANA_DECLARE_SERIAL(CRollerSupport)

public:
    // Loading.
    CRollerSupport();
    // size is the radius of the rounded top before scaling (7 for what the program creates).
    CRollerSupport(int jointX, int jointY, int dirX, int dirY, int size);

    void Serialize(CArchive& ar) override;
    // The joint point: x by the signed, y by the absolute distance from the origin; D stays. The angle is
    // then fixed as it was.
    void Rescale(int originX, int originY, double factor, int offsetX, int offsetY) override;
    // The bounding rectangle and r have a non-empty intersection.
    bool IntersectsRect(const CRect& r) const override;
    // The bounding rectangle of the symbol as last computed.
    CRect GetBoundingRect() override { return m_rcBound; }
    // Joint point, direction point.
    void GetEndPoints(CPoint& first, CPoint& second) const override;
    // The point lies in the bounding rectangle.
    bool HitTest(int x, int y) const override;
    void Draw(CDC& dc) override;
    // The outline in not-xor mode.
    void DrawOutline(CDC& dc) override;

    // Changing a point or the angle recomputes the symbol and its bounding rectangle.
    CPoint GetJointPoint() const { return m_ptJoint; }
    void SetJointPoint(CPoint p);
    CPoint GetDirectionPoint() const { return m_ptDirection; }
    void SetDirectionPoint(CPoint p);
    // The symbol's angle in radians; 0 is upright with the ground below the joint.
    double GetAngle() const { return m_dAngle; }
    // Sets the angle and marks it as set, so that J and D no longer turn the roller.
    void SetAngle(double theta);
    bool IsAngleSet() const { return m_bAngleSet; }
    // The angle from J and D, snapped to eighth turns, unless the angle was set; kept when D equals J.
    void ComputeAngle();
    // (a, b) = (-sin theta, cos theta): the unit normal of the rolling surface, from the ground toward the
    // joint.
    void GetDirection(double& a, double& b) const;
    uint16_t GetAngleUnit() const { return m_nAngleUnit; }
    void SetAngleUnit(uint16_t unit) { m_nAngleUnit = unit; }
    int32_t GetSize() const { return m_nSize; }
    const ElementGeometry::SupportSymbol& GetSymbol() const { return m_pSymbol; }
    CPoint GetWheelCentre(int wheel) const { return wheel == 1 ? m_ptWheel1 : m_ptWheel2; }
    const CRect& GetWheelBox(int wheel) const { return wheel == 1 ? m_rcWheel1 : m_rcWheel2; }

private:
    // Angle (unless set), the 25 symbol points, the wheels and the bounding rectangle.
    void UpdateSymbol();

    uint16_t m_nAngleUnit = ANGLE_DEGREES;
    bool m_bAngleSet = false;
    CRect m_rcWheel1;
    CRect m_rcWheel2;
    CPoint m_ptWheel1;
    CPoint m_ptWheel2;
    int32_t m_nSize = 0;
    double m_dAngle = 0.0;
    CPoint m_ptDirection;
    ElementGeometry::SupportSymbol m_pSymbol{};
    CPoint m_ptJoint;
    CRect m_rcBound;
};
