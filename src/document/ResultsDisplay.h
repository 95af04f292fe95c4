#pragma once

// How the drawing and the printed pictures show the results of a Solve. The program's profile remembers it;
// documents and files do not carry it, and with everything off the truss is drawn as it always was.
struct ResultsDisplay {
    bool bColorByForce = false;
    bool bShowMemberForces = false;

    bool operator==(const ResultsDisplay&) const = default;
};
