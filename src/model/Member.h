#pragma once

#include "model/Element.h"
#include "model/ElementGeometry.h"

#include <QString>
#include <array>
#include <cstdint>

class CJoint;

// End codes by which the document and the file name a member's two ends.
enum EEndCode : int { END_1 = 10, END_2 = 20 };

// A straight two-force bar between two joints, drawn as a bar with a round eye around each end joint.
class CMember : public CElement {
    KESTRANA_DECLARE_SERIAL(CMember)

public:
    // The radius of the eyes at the ends of a member drawn by the user or by an editing rule.
    static constexpr int kHalfWidth = 7;

    static constexpr int kOutlinePoints = 42;
    using Outline = std::array<CPoint, kOutlinePoints>;
    static constexpr double kInitialModulus = 29500000.0;
    // The eyes' radius of every member the program makes, in logical units.
    static constexpr int kEyeRadius = 7;
    static QColor BodyColor() { return {175, 175, 255}; }

    // Loading: results 0, area 1, no joints.
    CMember();
    // A new member from end 1 to end 2 with eyes of radius halfWidth; joints not yet set.
    CMember(int x1, int y1, int x2, int y2, int halfWidth);

    void Serialize(CArchive& ar) override;
    void Rescale(int originX, int originY, double factor, int offsetX, int offsetY) override;
    // An end lies in r, or the axis crosses an edge of r inside the bounding rectangle.
    bool IntersectsRect(const CRect& r) const override;
    // The two ends, normalized and enlarged by the half width; stored and returned.
    CRect GetBoundingRect() override;
    void GetEndPoints(CPoint& first, CPoint& second) const override;
    // On the bar, but not on the hit square of either end joint.
    bool HitTest(int x, int y) const override;
    void Draw(CDC& dc) override;
    // The same drawing with the bar filled in the colour given instead of its own, outlined in the style
    // given.
    void Draw(CDC& dc, const QColor& body, EPenStyle outline = PS_SOLID);
    // The black pen of the bar's outline: one pixel when solid, two when dashed so that the dashes show.
    static CPen OutlinePen(EPenStyle style);
    // The outline in the device context's current raster operation, no fill.
    void DrawOutline(CDC& dc) override;

    // Ends and joints; endCode END_1 (10) names end 1, any other value end 2.
    void SetJoint(int endCode, CJoint* joint);
    CJoint* GetJoint1() const { return m_pJoint1; }
    CJoint* GetJoint2() const { return m_pJoint2; }
    CPoint GetEnd1() const { return m_ptEnd1; }
    CPoint GetEnd2() const { return m_ptEnd2; }
    // Moves one end and recomputes the direction, the outline and the bounding rectangle.
    void SetEndPoint(int endCode, CPoint p);

    // Names: the smaller of the two joints' current names, "-", the larger ("A-B", "AA-B").
    static QString CombinedName(const QString& first, const QString& second);
    const QString& GetName() const { return m_strName; }
    const QString& GetInitialName() const { return m_strInitialName; }
    // Both names := the combined name of the joints (when added, or when a joint was merged away).
    void SetName();
    // The current name only := the combined name (after a joint was renamed).
    void UpdateName();

    // Material, in the modulus and area units of the settings.
    double GetModulus() const { return m_dModulus; }
    void SetModulus(double modulus) { m_dModulus = modulus; }
    double GetArea() const { return m_dArea; }
    void SetArea(double area) { m_dArea = area; }
    // Distance between the joints' physical coordinates, in the length unit; 0 for joints so far apart that
    // the distance is beyond the range of numbers (the solution refuses such a member as one of zero length).
    double GetLength() const { return m_dLength; }
    void ComputeLength();

    // Results of the last solution; magnitudes below 1e-8 are stored as 0.
    double GetForce() const { return m_dForce; }
    void SetForce(double force);
    double GetStress() const { return m_dStress; }
    void SetStress(double stress);
    // Member number 1..M given by the solution (-1 before).
    int32_t GetNumber() const { return m_nNumber; }
    void SetNumber(int32_t number) { m_nNumber = number; }

    // Direction from end 1 to end 2, (-pi, pi]; kept when the ends coincide.
    double GetAngle() const { return m_dAngle; }
    void ComputeAngle();
    // The angle from the ends, and the outline built again when it or anything else it depends on changed.
    void RefreshOutline();
    int32_t GetHalfWidth() const { return m_nHalfWidth; }
    // Outline of the last Draw, DrawOutline, construction, end move or Rescale.
    const Outline& GetOutline() const {
        if (m_bOutlineStale)
            BuildOutline();
        return m_pOutline;
    }

    // Element numbers of the end joints as files hold them; meaningful only while writing and reading.
    int32_t GetJoint1Index() const { return m_nJoint1Index; }
    int32_t GetJoint2Index() const { return m_nJoint2Index; }
    void SetJoint1Index(int32_t index) { m_nJoint1Index = index; }
    void SetJoint2Index(int32_t index) { m_nJoint2Index = index; }
    // Before saving, once every element has its number: the numbers of the two joints (-1 for none).
    void StoreReferenceIndices();

private:
    // The 42 outline points from the ends, m_dAngle and the scaled half width, and the four bar corners.
    void BuildOutline() const;
    QString JointNames() const;

    double m_dStress = 0.0;
    double m_dForce = 0.0;
    QString m_strInitialName;
    QString m_strName;
    int32_t m_nJoint2Index = -1;
    int32_t m_nJoint1Index = -1;
    int32_t m_nNumber = -1;
    double m_dModulus = kInitialModulus;
    double m_dLength = 0.0;
    double m_dArea = 1.0;
    mutable ElementGeometry::BarCorners m_pCorners{};
    CRect m_rcBound;
    CJoint* m_pJoint2 = nullptr;
    CJoint* m_pJoint1 = nullptr;
    CPoint m_ptEnd1;
    CPoint m_ptEnd2;
    double m_dAngle = 0.0;
    int32_t m_nHalfWidth = 0;
    mutable Outline m_pOutline{};
    mutable bool m_bOutlineStale = false;
};
