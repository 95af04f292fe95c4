#pragma once

#include "views/EditMode.h"

// Mode 1092: a release picks the crossing of the members under the pointer.
class CIntersectionMode : public CEditMode {
public:
    using CEditMode::CEditMode;

    void OnRelease(const SMouse& m) override;
};
