#pragma once

#include "model/Element.h"
#include "model/ElementGeometry.h"

// What the hinge and the roller share: a symbol drawn from the joint point J, on the supported joint, turned
// so that the ground lies toward the direction point D; a pin at the joint, a body with a rounded top and two
// legs, and a ground plate. The angle 0 draws the symbol upright with the ground below the joint.
class CSupport : public CElement {
    KESTRANA_DECLARE_DYNAMIC(CSupport)

public:
    // The size of a support's symbol as the user or an editing rule adds it.
    static constexpr int kSize = 7;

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

    // Changing a point or the angle recomputes the symbol and its bounding rectangle.
    CPoint GetJointPoint() const { return m_ptJoint; }
    void SetJointPoint(CPoint p);
    CPoint GetDirectionPoint() const { return m_ptDirection; }
    void SetDirectionPoint(CPoint p);
    // The symbol's angle in radians.
    double GetAngle() const { return m_dAngle; }
    // Sets the angle and marks it as set, so that J and D no longer turn the symbol when it is drawn.
    void SetAngle(double theta);
    bool IsAngleSet() const { return m_bAngleSet; }
    int32_t GetSize() const { return m_nSize; }
    const ElementGeometry::SupportSymbol& GetSymbol() const { return m_pSymbol; }

protected:
    explicit CSupport(int16_t kind) : CElement(kind) {}
    // size is the radius of the rounded top before scaling (7 for what the program creates).
    CSupport(int16_t kind, int jointX, int jointY, int dirX, int dirY, int size);

    // The angle from J and D, snapped to eighth turns; kept when D equals J.
    void TurnToDirection();
    // The angle from J and D unless it was set, then the symbol.
    void UpdateSymbol();
    // The 25 symbol points (and whatever else the kind draws) and the bounding rectangle from the angle.
    virtual void BuildSymbol() = 0;
    // After reading: the stored points must lie within the logical limit, and the symbol with its bounds is
    // built from them at the stored angle rather than taken from the file.
    void RebuildLoaded();
    // The symbol in copy mode: body, the wheels when given, plate and pin, all in the selection colour
    // when selected.
    void DrawSymbol(CDC& dc, const CRect* wheel1 = nullptr, const CRect* wheel2 = nullptr) const;

    bool m_bAngleSet = false;
    CPoint m_ptDirection;
    CRect m_rcBound;
    int32_t m_nSize = 0;
    CPoint m_ptJoint;
    ElementGeometry::SupportSymbol m_pSymbol{};
    double m_dAngle = 0.0;
};
