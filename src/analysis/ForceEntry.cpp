/*
 * Reads a typed force into a number and an optional unit system, then converts it to the model's
 * force unit. Parse keeps a missing unit as no system, so that In can take the number as already
 * being in the model's unit, while AsIf lets a caller impose a unit.
 */
#include "analysis/ForceEntry.h"

#include "model/Units.h"

#include <QLocale>
#include <QRegularExpression>
#include <cmath>

namespace {

struct CUnitSpelling {
    const char* text;
    int32_t system;
};

// Spellings are compared without regard to case: nobody types millinewtons for a truss.
constexpr CUnitSpelling kSpellings[] = {
    {"lb", Units::FEET_POUNDS},    {"lbs", Units::FEET_POUNDS},       {"lbf", Units::FEET_POUNDS},
    {"pound", Units::FEET_POUNDS}, {"pounds", Units::FEET_POUNDS},    {"kip", Units::FEET_KIPS},
    {"kips", Units::FEET_KIPS},    {"k", Units::FEET_KIPS},           {"klb", Units::FEET_KIPS},
    {"n", Units::METERS_NEWTONS},  {"newton", Units::METERS_NEWTONS}, {"newtons", Units::METERS_NEWTONS},
    {"kn", Units::METERS_KN},
};

} // namespace

const int32_t CForceEntry::kForceSystems[4] = {Units::FEET_POUNDS, Units::FEET_KIPS, Units::METERS_NEWTONS,
                                               Units::METERS_KN};

std::optional<CForceEntry> CForceEntry::Parse(const QString& text) {
    // A digit is needed on at least one side of the point, so "5." and ".5" pass. In "3e" the
    // exponent has no digits, so the e is read as a unit and refused below.
    static const QRegularExpression kEntry(
        QStringLiteral("^\\s*([-+]?(?:\\d+\\.?\\d*|\\.\\d+)(?:[eE][-+]?\\d+)?)\\s*([A-Za-z]*)\\s*$"));
    const QRegularExpressionMatch m = kEntry.match(text);
    if (!m.hasMatch())
        return std::nullopt;
    bool ok = false;
    CForceEntry entry;
    entry.dValue = QLocale::c().toDouble(m.captured(1), &ok);
    if (!ok || !std::isfinite(entry.dValue))
        return std::nullopt;
    const QString unit = m.captured(2).toLower();
    if (unit.isEmpty())
        return entry;
    for (const CUnitSpelling& s : kSpellings) {
        if (unit == QLatin1String(s.text)) {
            entry.unitSystem = s.system;
            return entry;
        }
    }
    // An unknown unit refuses the whole entry instead of dropping the unit.
    return std::nullopt;
}

double CForceEntry::AsIf(int32_t typedSystem, int32_t modelUnitSystem) const {
    // Pounds are the common measure: at 1000 pounds to the kip, 2 kips become 2000 lb.
    return dValue * Units::ForceToPounds(typedSystem) / Units::ForceToPounds(modelUnitSystem);
}

double CForceEntry::In(int32_t modelUnitSystem) const {
    return unitSystem ? AsIf(*unitSystem, modelUnitSystem) : dValue;
}

bool CForceEntry::SameForceUnit(int32_t a, int32_t b) {
    // Comparing the unit texts lets different systems match when their force unit is the same.
    return Units::ForceUnitString(a) == Units::ForceUnitString(b);
}
