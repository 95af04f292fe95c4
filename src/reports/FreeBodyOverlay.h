#pragma once

#include "analysis/FreeBody.h"
#include "analysis/JointsWalk.h"
#include "reports/DrawingOverlay.h"

#include <QColor>
#include <optional>

class CDC;
class CMember;
class CStaticsTruss;

// What the drawing adds while the method of joints is walked: the members found so far in the colour of
// their force, the current joint ringed, and its free-body diagram at it: unknown members as tension arrows
// labelled with their names, known forces as arrows in their sense with their values.
class CFreeBodyOverlay : public IDrawingOverlay {
public:
    // page 0 is the working before the first step, 1 to n the steps, n + 1 the checks.
    CFreeBodyOverlay(const CStaticsTruss& truss, const CJointsWalk& walk, int page);

    // The colour of a member found by the current page; none for one still unknown.
    std::optional<QColor> MemberColor(const CMember* member) const override;
    void Draw(CDC& dc) const override;
    // A free body's arrows with their labels, and a ring round its centre when asked: the joint's, a
    // section's.
    static void DrawBody(CDC& dc, const CStaticsTruss& truss, const CFreeBody& body, bool ring);

    static QColor UnknownColor() { return {130, 0, 170}; }
    static QColor ReactionColor() { return {0, 150, 0}; }

private:
    const CStaticsTruss& m_truss;
    const CJointsWalk& m_walk;
    // The step shown, -1 on the first and the last page.
    int m_nStep;
    // Forces found up to the page shown.
    CHandEquation::Values m_Known;
};
