/*
 * Turns a member into direction cosines and solver units, reading its length only after
 * ComputeLength has refreshed it.
 */
#include "analysis/MemberInInches.h"

#include "model/Joint.h"
#include "model/Member.h"
#include "model/TrussSettings.h"
#include "model/Units.h"

MemberInInches::MemberInInches(CMember& member, const TrussSettings& settings) {
    member.ComputeLength();
    const double l = member.GetLength();
    // The cosines are ratios, so they need no conversion: joints at (0, 0) and (3, 4) give 0.6 and
    // 0.8.
    c = (member.GetJoint2()->GetX() - member.GetJoint1()->GetX()) / l;
    s = (member.GetJoint2()->GetY() - member.GetJoint1()->GetY()) / l;
    length = l * Units::LengthToInches(settings.nUnitSystem);
    modulus = member.GetModulus() * Units::ModulusToPsi(settings.nModulusUnit);
    area = member.GetArea() * Units::AreaToSquareInches(settings.nAreaUnit);
}
