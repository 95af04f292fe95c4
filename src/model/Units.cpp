/*
 * Turns unit codes into labels and multipliers, with inches, pounds, psi and square inches as the
 * common ground. A unit system code carries both a force and a length, so it is first reduced to
 * one of the two by ForceOf or LengthUnitOf, and the strings and factors are chosen from that.
 * Area and modulus codes are independent of the system and are switched on directly. To go from
 * one selectable unit to another, multiply by a factor into the solver's units and then convert
 * out in place.
 */
#include "model/Units.h"

namespace Units {
namespace {

enum class EForce { POUNDS, KIPS, NEWTONS, KILONEWTONS, NONE };

// Drops the length half of the system code, so FEET_KIPS and INCHES_KIPS both give KIPS. An
// unknown code gives NONE, which the callers turn into an empty string, a factor of 1 or an
// unchanged value.
EForce ForceOf(int32_t system) {
    switch (system) {
    case FEET_POUNDS:
    case INCHES_POUNDS:
        return EForce::POUNDS;
    case FEET_KIPS:
    case INCHES_KIPS:
        return EForce::KIPS;
    case METERS_NEWTONS:
    case CENTIMETERS_NEWTONS:
    case MILLIMETERS_NEWTONS:
        return EForce::NEWTONS;
    case METERS_KN:
    case CENTIMETERS_KN:
    case MILLIMETERS_KN:
        return EForce::KILONEWTONS;
    default:
        return EForce::NONE;
    }
}

} // namespace

// The 0 for an unknown system equals no ELength code, so the switches on this result fall through
// to their own default.
int32_t LengthUnitOf(int32_t system) {
    switch (system) {
    case FEET_POUNDS:
    case FEET_KIPS:
        return FEET;
    case INCHES_POUNDS:
    case INCHES_KIPS:
        return INCHES;
    case METERS_NEWTONS:
    case METERS_KN:
        return METERS;
    case CENTIMETERS_NEWTONS:
    case CENTIMETERS_KN:
        return CENTIMETERS;
    case MILLIMETERS_NEWTONS:
    case MILLIMETERS_KN:
        return MILLIMETERS;
    default:
        return 0;
    }
}

QString ForceUnitString(int32_t system) {
    switch (ForceOf(system)) {
    case EForce::POUNDS:
        return QStringLiteral("lb");
    case EForce::KIPS:
        return QStringLiteral("kip");
    case EForce::NEWTONS:
        return QStringLiteral("N");
    case EForce::KILONEWTONS:
        return QStringLiteral("kN");
    case EForce::NONE:
        break;
    }
    return {};
}

QString LengthUnitString(int32_t system) {
    switch (LengthUnitOf(system)) {
    case FEET:
        return QStringLiteral("ft");
    case INCHES:
        return QStringLiteral("in.");
    case METERS:
        return QStringLiteral("m");
    case CENTIMETERS:
        return QStringLiteral("cm");
    case MILLIMETERS:
        return QStringLiteral("mm");
    default:
        return {};
    }
}

QString AreaUnitString(int32_t area) {
    switch (area) {
    case SQ_INCHES:
        return QStringLiteral("in^2");
    case SQ_CENTIMETERS:
        return QStringLiteral("cm^2");
    case SQ_MILLIMETERS:
        return QStringLiteral("mm^2");
    case SQ_FEET:
        return QStringLiteral("ft^2");
    case SQ_METERS:
        return QStringLiteral("m^2");
    default:
        return {};
    }
}

QString ModulusUnitString(int32_t modulus) {
    switch (modulus) {
    case PSI:
        return QStringLiteral("psi");
    case KPA:
        return QStringLiteral("kPa");
    case MPA:
        return QStringLiteral("MPa");
    case GPA:
        return QStringLiteral("GPa");
    default:
        return {};
    }
}

// Inches share the default factor of 1 with unknown codes, so the result does not tell the two
// apart. A length of 5 in a feet system becomes 5 * 12 = 60 inches.
double LengthToInches(int32_t system) {
    switch (LengthUnitOf(system)) {
    case FEET:
        return 12.0;
    case METERS:
        return 39.3700787402;
    case CENTIMETERS:
        return 0.39370078740157477;
    case MILLIMETERS:
        return 0.03937007874015748;
    default:
        return 1;
    }
}

// Pounds and NONE both take the default of 1. A load of 2.5 kN becomes 2.5 * 224.8089431, about
// 562.02 pounds.
double ForceToPounds(int32_t system) {
    switch (ForceOf(system)) {
    case EForce::KIPS:
        return 1000.0;
    case EForce::NEWTONS:
        return 0.2248089431;
    case EForce::KILONEWTONS:
        return 224.8089431;
    default:
        return 1;
    }
}

// Takes a modulus code, not a unit system: 200 GPa becomes 200 * 145037.73773, about 29.0 million
// psi. PSI is covered by the default.
double ModulusToPsi(int32_t modulus) {
    switch (modulus) {
    case KPA:
        return 0.14503773773;
    case MPA:
        return 145.03773773;
    case GPA:
        return 145037.73773;
    default:
        return 1;
    }
}

double AreaToSquareInches(int32_t area) {
    switch (area) {
    case SQ_CENTIMETERS:
        return 0.155000310001;
    case SQ_MILLIMETERS:
        return 0.00155000310001;
    case SQ_FEET:
        return 144.0;
    case SQ_METERS:
        return 1550.00310001;
    default:
        return 1;
    }
}

// Overwrites its argument, so a second call on the same variable would scale it twice. 1000 pounds
// become 1 kip.
void ForceFromPounds(int32_t system, double& value) {
    switch (ForceOf(system)) {
    case EForce::POUNDS:
        value *= 1;
        break;
    case EForce::KIPS:
        value *= 0.001;
        break;
    case EForce::NEWTONS:
        value *= 4.44822161526;
        break;
    case EForce::KILONEWTONS:
        value *= 0.00444822161526;
        break;
    case EForce::NONE:
        break;
    }
}

void LengthFromInches(int32_t system, double& value) {
    switch (LengthUnitOf(system)) {
    case FEET:
        value *= 0.08333333333333333;
        break;
    case INCHES:
        value *= 1;
        break;
    case METERS:
        value *= 0.0254;
        break;
    case CENTIMETERS:
        value *= 2.54;
        break;
    case MILLIMETERS:
        value *= 25.4;
        break;
    default:
        break;
    }
}

// Stress is shown in the modulus unit, hence the modulus code: 1000 psi become about 6.89 MPa.
void StressFromPsi(int32_t modulus, double& value) {
    switch (modulus) {
    case PSI:
        value *= 1;
        break;
    case KPA:
        value *= 6.8947529317;
        break;
    case MPA:
        value *= 0.0068947529317;
        break;
    case GPA:
        value *= 6.8947529317e-06;
        break;
    default:
        break;
    }
}

// The centimeter factor is 100 / 2.54, as a logical unit is a hundredth of an inch. FEET and
// METERS are valid length codes but still give 0 here, so a caller must test the result before
// dividing by it.
double LogicalPerDrawingUnit(int32_t drawingUnits) {
    switch (drawingUnits) {
    case INCHES:
        return 100.0;
    case CENTIMETERS:
        return 39.37007874015748;
    case MILLIMETERS:
        return 3.937007874015748;
    default:
        return 0;
    }
}

} // namespace Units
