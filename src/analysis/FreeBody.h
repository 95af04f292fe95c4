#pragma once

#include "analysis/HandUnknown.h"
#include "platform/Point.h"

#include <optional>
#include <vector>

class CStaticsTruss;
struct CJointsWalk;
struct CSectionWork;

// A free-body diagram: the forces on a part of the truss as arrows at the points where they act, in
// logical units. Unknown member forces are drawn as tension, pulling away from the body; known ones in
// their sense, a compression pushing into it. Nothing in it is tied to a joint: a section's free body is
// the same arrows at the cut members.
class CFreeBody {
public:
    struct Arrow {
        enum class EKind { Load, Reaction, Member };
        EKind kind;
        // The member or reaction the arrow stands for (the load's joint for a load).
        CHandUnknown force;
        CPoint anchor;
        // Unit vector of the arrow's sense, y up.
        double ux;
        double uy;
        // The head touches the anchor (a push); otherwise the tail does.
        bool headOnAnchor;
        // The force's value when known (its magnitude along the arrow for loads).
        std::optional<double> value;
    };

    // The joint of step `step` as its equations see it: the forces found before it known, its own unknown.
    static CFreeBody AtJoint(const CStaticsTruss& truss, const CJointsWalk& walk, int step);
    // The kept side of a section: its loads, its reactions with their values, and each cut member as an
    // unknown tension arrow where the cut crosses it.
    static CFreeBody OfSection(const CStaticsTruss& truss, const CSectionWork& work);

    CPoint Centre() const { return m_ptCentre; }
    const std::vector<Arrow>& Arrows() const { return m_Arrows; }

private:
    CPoint m_ptCentre;
    std::vector<Arrow> m_Arrows;
};
