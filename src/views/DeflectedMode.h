#pragma once

#include "views/EditMode.h"

// Mode 1091: while the deflected shape is shown the left button and the pointer change nothing.
class CDeflectedMode : public CEditMode {
public:
    using CEditMode::CEditMode;
};
