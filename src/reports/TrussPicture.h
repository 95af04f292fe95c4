#pragma once

#include "platform/Rect.h"

#include <QSizeF>

class CDC;
class CKestranaDoc;
class IDrawingGroups;

// The truss as the drawing shows it (members, supports, loads, joint labels, and the results that the
// drawing adds: member colours with dashes for compression, forces, the legend, free motion), for a
// picture of its own. The legend stands above the truss's top-left corner. Each member, joint, support,
// load and the legend can be kept together as a named group of the target.
class CTrussPicture {
public:
    // labelAllJoints: every joint is named, whether the drawing shows labels or not.
    CTrussPicture(const CKestranaDoc& doc, bool labelAllJoints);

    // The logical rectangle the picture covers, normalized, with a margin; measured in dc.
    CRect Extent(CDC& dc) const;
    // Draws in dc's current mapping; groups, when given, is told where each element's drawing begins and
    // ends.
    void Draw(CDC& dc, IDrawingGroups* groups) const;

    // The scale (1.0: the drawing's own size) at which an extent of the given logical size fits a page
    // of the given size in inches, less a margin on every side.
    static double FitScale(CSize extent, QSizeF pageInches, double marginInches);

private:
    CRect TrussBounds() const;
    CRect LegendRect(CDC& dc) const;
    void DrawMembers(CDC& dc, IDrawingGroups* groups) const;
    void DrawJoints(CDC& dc, IDrawingGroups* groups) const;

    const CKestranaDoc& m_doc;
    bool m_bLabelAllJoints;
};
