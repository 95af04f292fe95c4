#pragma once

// How the drawing and the printed pictures show the results of a Solve. The program's profile remembers it;
// documents and files do not carry it, and with everything off the truss is drawn as it always was.
struct ResultsDisplay {
    // How the deflected view draws the displacements: as they are, times dMagnification, or times the
    // factor that makes the largest one a twentieth of the truss's size.
    enum class EDeflectionScale { TrueScale, Magnified, Automatic };

    bool bColorByForce = false;
    bool bShowMemberForces = false;
    EDeflectionScale eDeflectionScale = EDeflectionScale::TrueScale;
    double dMagnification = 100.0;

    bool operator==(const ResultsDisplay&) const = default;
};
