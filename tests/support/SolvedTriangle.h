#pragma once

#include "support/DocFixture.h"

// The 3-4-5 triangle on a hinge at A and a roller at B, loaded at its apex C along C-B, solved. By the
// method of joints A-B pulls with 400 lb, B-C pushes with 500 lb and A-C carries nothing.
class SolvedTriangle : public DocFixture {
protected:
    void SetUp() override;
    // Members coloured by force, forces written on them.
    void Show(bool colours, bool forces);
};
