/*
 * Turns a kind code into an element of the matching class, built from the two points and owned by
 * the caller.
 */
#include "views/ElementFactory.h"

#include "document/UserInteraction.h"
#include "model/EditLabel.h"
#include "model/FixedSupport.h"
#include "model/Force.h"
#include "model/Member.h"
#include "model/RollerSupport.h"

std::unique_ptr<CElement> CreateElement(int16_t kind, CPoint first, CPoint second, IUserInteraction& ui) {
    switch (kind) {
    case KIND_MEMBER:
        return std::make_unique<CMember>(first.x, first.y, second.x, second.y, CMember::kHalfWidth);
    case KIND_ROLLER:
        return std::make_unique<CRollerSupport>(first.x, first.y, second.x, second.y, CSupport::kSize);
    case KIND_HINGE:
        return std::make_unique<CFixedSupport>(first.x, first.y, second.x, second.y, CSupport::kSize);
    case KIND_FORCE_HEAD:
    // Both force codes make a CForce, so the code is passed on to keep them apart.
    case KIND_FORCE_TAIL:
        return std::make_unique<CForce>(first.x, first.y, second.x, second.y, kind);
    case KIND_LABEL:
        // A label takes neither point.
        return std::make_unique<CEditLabel>();
    default:
        // No return follows, so this branch relies on FatalMessage not coming back.
        ui.FatalMessage(QStringLiteral("Internal Error: Bad Element Code."));
    }
}
