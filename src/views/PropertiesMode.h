#pragma once

#include "views/EditMode.h"

// Mode 1090: the pointer marks joints; a release opens the property dialog of the element under it.
class CPropertiesMode : public CEditMode {
public:
    using CEditMode::CEditMode;

    void OnRelease(const SMouse& m) override;
    void OnHover(const SMouse& m) override;
};
