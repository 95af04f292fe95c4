#include "support/SolvedTriangle.h"

void SolvedTriangle::SetUp() {
    CTrussBuilder b(doc);
    b.AddMember(0, 0, 8, 0);
    b.AddMember(8, 0, 4, 3);
    b.AddMember(4, 3, 0, 0);
    b.AddHinge(0, 0);
    b.AddRoller(8, 0, 0.0);
    // Head on the joint, so that the arrow lies outside the triangle, away from the members' middles.
    b.AddForce(4, 3, 400, -300, true);
    doc.SolveTruss();
}

void SolvedTriangle::Show(bool colours, bool forces) {
    ResultsDisplay display;
    display.bColorByForce = colours;
    display.bShowMemberForces = forces;
    doc.SetResultsDisplay(display);
}
