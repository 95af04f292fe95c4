#pragma once

#include "platform/Rect.h"

#include <memory>

class CDC;

// What the document asks of the drawing view: a device context prepared as for drawing (immediate drawing
// lands on the screen when it is released), invalidation of a logical area, and resets of its geometry.
class IDrawingSurface {
public:
    virtual ~IDrawingSurface() = default;
    virtual std::unique_ptr<CDC> GetPreparedDC() = 0;
    virtual void InvalidateLogicalRect(const CRect& logical) = 0;
    virtual void ResetGrid() = 0;
    virtual void SetOrigin(int x, int y) = 0;
    virtual void ResetForNewDocument() = 0;
};
