#pragma once

#include "model/Element.h"
#include "model/ElementGeometry.h"

// The hinge (pinned) support: blocks both displacement components of its joint. Drawn as a pin at the
// joint, a body with a rounded top and two legs, and a ground plate under the legs. Defined by its joint
// point J, on the supported joint, and its direction point D, toward which the ground lies.
class CFixedSupport : public CElement {
    KESTRANA_DECLARE_SERIAL(CFixedSupport)

public:
    // Loading.
    CFixedSupport();
    // size is the radius of the rounded top before scaling (7 for what the program creates).
    CFixedSupport(int jointX, int jointY, int dirX, int dirY, int size);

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
    // Recomputes the angle unless it was set, then draws in copy mode.
    void Draw(CDC& dc) override;
    // Recomputes the angle and draws the outline in not-xor mode.
    void DrawOutline(CDC& dc) override;

    // Changing a point or the angle recomputes the symbol and its bounding rectangle.
    CPoint GetJointPoint() const { return m_ptJoint; }
    void SetJointPoint(CPoint p);
    CPoint GetDirectionPoint() const { return m_ptDirection; }
    void SetDirectionPoint(CPoint p);
    // The symbol's angle in radians; 0 is upright with the ground below the joint.
    double GetAngle() const { return m_dAngle; }
    // Sets the angle and marks it as set, so that drawing keeps it.
    void SetAngle(double theta);
    bool IsAngleSet() const { return m_bAngleSet; }
    // The angle from J and D, snapped to eighth turns; kept when D equals J.
    void ComputeAngle();
    int32_t GetSize() const { return m_nSize; }
    const ElementGeometry::SupportSymbol& GetSymbol() const { return m_pSymbol; }

private:
    // Angle as drawing sees it, then the symbol.
    void UpdateSymbol();
    // The 25 symbol points and the bounding rectangle from the current angle.
    void BuildSymbol();

    bool m_bAngleSet = false;
    CPoint m_ptDirection;
    CRect m_rcBound;
    int32_t m_nSize = 0;
    CPoint m_ptJoint;
    ElementGeometry::SupportSymbol m_pSymbol{};
    double m_dAngle = 0.0;
};
