#pragma once

#include <QColor>
#include <optional>

class CDC;
class CMember;

// What a hand method adds to the drawing while it is worked: the colours it gives members and the marks it
// draws over the truss.
class IDrawingOverlay {
public:
    virtual ~IDrawingOverlay() = default;
    // The colour the member takes; none to draw it as usual.
    virtual std::optional<QColor> MemberColor(const CMember* member) const = 0;
    virtual void Draw(CDC& dc) const = 0;
};
