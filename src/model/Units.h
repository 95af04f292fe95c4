#pragma once

#include <QString>
#include <cstdint>

// The unit codes stored in settings and files, the unit strings shown beside numbers, and the factors
// between the selectable units and the solver's inches, pounds, psi and square inches.
namespace Units {

enum EFamily : int32_t { ENGLISH = 3000, SI = 3010 };
enum ESystem : int32_t {
    FEET_POUNDS = 4000,
    INCHES_POUNDS = 4010,
    FEET_KIPS = 4020,
    INCHES_KIPS = 4030,
    METERS_NEWTONS = 5000,
    CENTIMETERS_NEWTONS = 5010,
    MILLIMETERS_NEWTONS = 5020,
    METERS_KN = 5030,
    CENTIMETERS_KN = 5040,
    MILLIMETERS_KN = 5050,
};
enum ELength : int32_t { FEET = 6000, INCHES = 6010, METERS = 6020, CENTIMETERS = 6030, MILLIMETERS = 6040 };
enum EArea : int32_t { SQ_INCHES = 7000, SQ_CENTIMETERS = 7010, SQ_MILLIMETERS = 7020, SQ_FEET = 7030, SQ_METERS = 7040 };
enum EModulus : int32_t { PSI = 7050, KPA = 7060, MPA = 7070, GPA = 7080 };

// Unit strings; an unknown code gives an empty string.
QString ForceUnitString(int32_t unitSystem);
QString LengthUnitString(int32_t unitSystem);
QString AreaUnitString(int32_t areaUnit);
QString ModulusUnitString(int32_t modulusUnit);
// The length-unit code that belongs to a unit system, 0 for an unknown one.
int32_t LengthUnitOf(int32_t unitSystem);

// Factors into the solver's units; an unknown code gives 1.
double LengthToInches(int32_t unitSystem);
double ForceToPounds(int32_t unitSystem);
double ModulusToPsi(int32_t modulusUnit);
double AreaToSquareInches(int32_t areaUnit);

// Conversions out of the solver's units, in place; an unknown code leaves the value unchanged.
void ForceFromPounds(int32_t unitSystem, double& value);
void LengthFromInches(int32_t unitSystem, double& value);
void StressFromPsi(int32_t modulusUnit, double& value);

// Logical units (0.01 inch) per drawing unit, or 0 for a code outside the table.
double LogicalPerDrawingUnit(int32_t drawingUnits);

} // namespace Units
