#pragma once

#include <QString>

// A drawing target that keeps what is drawn between BeginGroup and EndGroup together as one named part, so
// that a picture can be taken apart again element by element (the SVG export).
class IDrawingGroups {
public:
    virtual ~IDrawingGroups() = default;
    // id names the part (empty for none), kind says what it is ("member", "joint", "legend", ...).
    virtual void BeginGroup(const QString& id, const QString& kind) = 0;
    virtual void EndGroup() = 0;
};
