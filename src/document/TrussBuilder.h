#pragma once

#include "platform/Point.h"

class CKestranaDoc;
class CMember;
class CForce;
class CFixedSupport;
class CRollerSupport;
class CTrussTemplate;

// Builds a truss through the document's editing rules from physical coordinates, the way a user sketches it:
// every point lies on the grid, and a joint gets its physical coordinates from the grid when the first
// member reaches it. Used for example models, tests and benchmarks.
class CTrussBuilder {
public:
    // The drawing origin is the document's; an empty document gets one near the bottom-left corner.
    explicit CTrussBuilder(CKestranaDoc& doc);

    // The grid point of a physical position (rounded to whole grid spaces).
    CPoint ToLogical(double x, double y) const;
    // Ends on an existing member split it, as a sketched member does. Null when both ends fall on one grid
    // point. The member returned may itself have been split when one of its ends lay on it.
    CMember* AddMember(double x1, double y1, double x2, double y2);
    // Tail on the joint unless headOnJoint; the arrow is turned to the components.
    CForce* AddForce(double x, double y, double fx, double fy, bool headOnJoint = false);
    // The members of a Pratt bridge from (0, 0), panels of the given length and height, in the order a student
    // draws them: bottom chord, top chord, end posts, verticals, then the diagonals sloping down to midspan.
    void AddPrattBridge(int panels, double panelLength, double height);
    // The same bridge panel by panel from the left, so that the joints are numbered along the span.
    void AddPrattBridgeAlongSpan(int panels, double panelLength, double height);
    // Draws the template into the empty document on the grid scale that fits it, centred in the drawing area,
    // and gives its joints the template's coordinates exactly; false, with nothing drawn, when no scale fits.
    bool AddTemplate(const CTrussTemplate& shape);
    CFixedSupport* AddHinge(double x, double y);
    // angle: the roller's stored angle in radians (0 rolls on a horizontal surface).
    CRollerSupport* AddRoller(double x, double y, double angle);

private:
    void AssignCoordinates(CMember& member) const;

    CKestranaDoc& m_doc;
};
