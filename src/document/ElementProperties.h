#pragma once

#include <QString>
#include <QStringList>
#include <cstdint>
#include <optional>

// What an element's property dialog shows and, when the user confirms it, gives back. Unit strings are
// shown only.

struct JointProperties {
    QString strUnit;
    double dX = 0.0;
    double dY = 0.0;
    // Comes back in upper case.
    QString strName;
    // The names of the other joints, which this one may not take.
    QStringList takenNames;
};

struct MaterialProperties {
    QString strModulusUnit;
    QString strAreaUnit;
    double dModulus = 0.0;
    double dArea = 0.0;
};

struct ForceProperties {
    QString strUnit;
    double dFx = 0.0;
    double dFy = 0.0;
    // For a force just drawn: the direction of its arrow in degrees counter-clockwise from +x, to show.
    std::optional<double> drawnAngle;
};

struct RollerProperties {
    // 9001 degrees, 9000 radians: the unit the angle is shown and entered in.
    uint16_t nAngleUnit = 9001;
    // The roller's stored angle t, in radians.
    double dAngle = 0.0;
};
