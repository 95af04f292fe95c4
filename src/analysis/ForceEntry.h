#pragma once

#include <QString>
#include <cstdint>
#include <optional>

// A force as a student types it: a number, then perhaps a force unit ("12.5 kN", "-3e3 lb", "40kips").
struct CForceEntry {
    double dValue = 0.0;
    // The unit system whose force unit was typed; none when only the number was.
    std::optional<int32_t> unitSystem;

    // Empty when the text is not a finite number with at most a known force unit after it. The number
    // takes a full stop as its decimal separator, whatever the locale.
    static std::optional<CForceEntry> Parse(const QString& text);

    // The value in the force unit of the given unit system, taking the typed unit or, without one, that
    // system's unit.
    double In(int32_t modelUnitSystem) const;
    // The number read as if it were in the force unit of typedSystem, expressed in modelUnitSystem's unit.
    double AsIf(int32_t typedSystem, int32_t modelUnitSystem) const;

    // One unit system for each force unit the program knows: lb, kip, N and kN.
    static const int32_t kForceSystems[4];
    // True when the two systems measure forces in the same unit.
    static bool SameForceUnit(int32_t a, int32_t b);
};
