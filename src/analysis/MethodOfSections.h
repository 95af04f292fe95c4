#pragma once

#include "analysis/SectionWork.h"

class CStaticsTruss;

// The method of sections as a course teaches it, worked on any cut of any truss: the free body of one side,
// its reactions from the whole truss, and for each cut force an equation that holds it alone — moments
// about the point where the lines of two other cut members meet, or, where those run parallel, the forces
// across them. The other side gives the same forces as a check, and all are held against the stiffness
// solution.
class CMethodOfSections {
public:
    // side: the side to keep (0 or 1), or -1 for the smaller.
    static CSectionWork Work(const CStaticsTruss& truss, const CSectionCut& cut, int side = -1);
    // The side's moments about any point the student picks: the cut forces unknown, the reactions known.
    static CHandEquation MomentAbout(const CStaticsTruss& truss, const CSectionWork& work, double x,
                                     double y);
};
