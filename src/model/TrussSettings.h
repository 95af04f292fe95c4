/*
 * Groups a truss's unit codes, grid, limits and default modulus and area; the defaults select
 * feet, pounds, psi and square inches.
 */
#pragma once

#include <cstdint>

// The truss's settings, copied whole to and from the options sheet.
struct TrussSettings {
    int32_t nUnitFamily = 3000;
    int32_t nUnitSystem = 4000;
    bool bSnapToGrid = true;
    bool bShowGrid = true;
    double dGridResolution = 0.2;
    int32_t nLengthUnit = 6000;
    int32_t nDrawingUnits = 6010;
    double dLimitX = 80.0;
    double dLimitY = 80.0;
    double dGridScale = 1.0;
    double dDefaultModulus = 29500000.0;
    double dDefaultArea = 10.0;
    int32_t nModulusUnit = 7050;
    int32_t nAreaUnit = 7000;

    // Doubles are compared exactly, without a tolerance.
    bool operator==(const TrussSettings&) const = default;
};
