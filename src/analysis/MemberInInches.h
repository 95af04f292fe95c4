#pragma once

class CMember;
struct TrussSettings;

// A member as the solver sees it: direction cosines from its joints' coordinates, and its length, modulus
// and area in inches, psi and square inches. Making one refreshes the member's stored length.
struct MemberInInches {
    MemberInInches(CMember& member, const TrussSettings& settings);

    double c = 0.0;
    double s = 0.0;
    double length = 0.0;
    double modulus = 0.0;
    double area = 0.0;
};
