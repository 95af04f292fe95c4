#pragma once

#include "model/Element.h"
#include "model/ElementGeometry.h"

#include <array>

// An external load at a joint, drawn as an arrow from its joint point to its free point. A force drawn
// with its head on the joint (kind 1040) points at the joint; one with its tail on the joint (kind 1096)
// leaves it. Both are the same load.
class CForce : public CElement {
    KESTRANA_DECLARE_SERIAL(CForce)

public:
    static constexpr int kArrowPoints = 7;
    using Arrow = std::array<CPoint, kArrowPoints>;
    static QColor BodyColor() { return {255, 0, 0}; }

    // Loading: components 0; the kind follows the head-on-joint flag when the record is read.
    CForce();
    // kind KIND_FORCE_HEAD puts the arrow head on the joint, anything else the tail.
    CForce(int jointX, int jointY, int freeX, int freeY, int16_t kind);

    void Serialize(CArchive& ar) override;
    // Both points: x by the signed, y by the absolute distance from the origin.
    void Rescale(int originX, int originY, double factor, int offsetX, int offsetY) override;
    // Both points lie in r, or the arrow's axis crosses an edge of r inside the bounding rectangle.
    bool IntersectsRect(const CRect& r) const override;
    // Recomputes the arrow and returns its bounding rectangle.
    CRect GetBoundingRect() override;
    // Joint point, free point.
    void GetEndPoints(CPoint& first, CPoint& second) const override;
    // Inside the bounding rectangle and between the two sides of the shaft.
    bool HitTest(int x, int y) const override;
    void Draw(CDC& dc) override;
    // The arrow's outline in the device context's current raster operation, no fill.
    void DrawOutline(CDC& dc) override;

    CPoint GetJointPoint() const { return m_ptJoint; }
    void SetJointPoint(CPoint p) { m_ptJoint = p; }
    CPoint GetFreePoint() const { return m_ptFree; }
    void SetFreePoint(CPoint p) { m_ptFree = p; }
    bool IsHeadOnJoint() const { return m_bHeadOnJoint; }

    // Components in the force unit, x to the right and y upward.
    void SetComponents(double fx, double fy);
    void GetComponents(double& fx, double& fy) const;
    double GetFx() const { return m_dFx; }
    double GetFy() const { return m_dFy; }
    // Turns the arrow to the components' direction, keeping the joint point and the arrow's length. Both
    // components 0 give no direction and leave the arrow as it is.
    void AlignToComponents();

    // Direction from the joint point to the free point, (-pi, pi]; kept when the two coincide.
    double GetAngle() const { return m_dAngle; }
    void ComputeAngle();
    // The arrow of the last Draw, DrawOutline, GetBoundingRect, construction or load.
    const Arrow& GetArrow() const { return m_pArrow; }

private:
    // Direction, arrow, shaft corners and bounding rectangle from the two points.
    void ComputeArrow();
    void BuildArrow(double direction);

    double m_dFy = 0.0;
    double m_dFx = 0.0;
    bool m_bHeadOnJoint = false;
    ElementGeometry::BarCorners m_pCorners{};
    CRect m_rcBound;
    double m_dAngle = 0.0;
    Arrow m_pArrow{};
    CPoint m_ptFree;
    CPoint m_ptJoint;
};
