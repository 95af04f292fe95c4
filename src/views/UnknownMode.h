#pragma once

#include "views/EditMode.h"

// A mode code outside the known ones: the program cannot go on.
class CUnknownMode : public CEditMode {
public:
    using CEditMode::CEditMode;

    void OnPress(const SMouse& m) override;
    void OnRelease(const SMouse& m) override;
};
