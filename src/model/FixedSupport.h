#pragma once

#include "model/Support.h"

// The hinge (pinned) support: blocks both displacement components of its joint. Its ground plate lies
// under the legs.
class CFixedSupport : public CSupport {
    KESTRANA_DECLARE_SERIAL(CFixedSupport)

public:
    // Loading.
    CFixedSupport();
    CFixedSupport(int jointX, int jointY, int dirX, int dirY, int size);

    void Serialize(CArchive& ar) override;
    // Recomputes the angle unless it was set, then draws in copy mode.
    void Draw(CDC& dc) override;
    // Recomputes the angle and draws the outline in not-xor mode.
    void DrawOutline(CDC& dc) override;
    // The angle from J and D, snapped to eighth turns; kept when D equals J.
    void ComputeAngle() { TurnToDirection(); }

private:
    void BuildSymbol() override;
};
