#pragma once

#include "analysis/SectionWork.h"
#include "platform/Point.h"
#include "reports/DrawingOverlay.h"

#include <vector>

class CStaticsTruss;

// What the drawing adds while a section is worked: the cut line, the members it cuts, the other side faded,
// and the free body of the side kept with its loads and reactions, each cut member as an unknown tension
// arrow, and the points the moments are taken about with the lines of the members that meet there.
class CSectionOverlay : public IDrawingOverlay {
public:
    // Without a work, only the members the line crosses (while the cut is drawn, the line itself is the
    // drawing's); with one, also the line as it was let go, in logical units.
    CSectionOverlay(const CStaticsTruss& truss, const CSectionCut& cut, const CSectionWork* work,
                    std::vector<CPoint> line = {});

    std::optional<QColor> MemberColor(const CMember* member) const override;
    void Draw(CDC& dc) const override;

    static QColor FadedColor() { return {205, 205, 205}; }

private:
    void DrawMomentPoints(CDC& dc) const;

    const CStaticsTruss& m_truss;
    const CSectionCut& m_cut;
    const CSectionWork* m_pWork;
    std::vector<CPoint> m_Line;
};
