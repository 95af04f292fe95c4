/*
 * Turns a joint's support into the reaction components to be found, and gives each force its
 * direction and its printed symbol. ReactionsAt chooses the components and ReactionDirection has
 * to match that choice: X and Y point along the positive axes, and only Normal takes the direction
 * stored with the joint.
 */
#include "analysis/HandUnknown.h"

#include "analysis/StaticsTruss.h"

#include <cmath>

namespace {
constexpr double kOnAxis = 1e-12;
} // namespace

std::vector<CHandUnknown> CHandUnknown::ReactionsAt(const CStaticsTruss& truss, int joint) {
    const CStaticsTruss::Joint& j = truss.JointAt(joint);
    switch (j.support) {
    case CStaticsTruss::ESupport::Hinge:
        return {OfReaction(joint, EComponent::X), OfReaction(joint, EComponent::Y)};
    case CStaticsTruss::ESupport::Roller:
        // A roller on level ground pushes straight up or down: its unknown is the y component itself.
        if (std::fabs(j.nx) < kOnAxis)
            return {OfReaction(joint, EComponent::Y)};
        // The sign of the normal is dropped here: a normal of (−1, 0) gives an X unknown whose
        // positive value still pushes towards +x.
        if (std::fabs(j.ny) < kOnAxis)
            return {OfReaction(joint, EComponent::X)};
        return {OfReaction(joint, EComponent::Normal)};
    default:
        return {};
    }
}

void CHandUnknown::ReactionDirection(const CStaticsTruss& truss, double& ux, double& uy) const {
    const CStaticsTruss::Joint& joint = truss.JointAt(index);
    ux = component == EComponent::X ? 1.0 : component == EComponent::Normal ? joint.nx : 0.0;
    uy = component == EComponent::Y ? 1.0 : component == EComponent::Normal ? joint.ny : 0.0;
}

QString CHandUnknown::ComponentName() const {
    switch (component) {
    case EComponent::X:
        return QStringLiteral("x");
    case EComponent::Y:
        return QStringLiteral("y");
    case EComponent::Normal:
        return QStringLiteral("n");
    default:
        return {};
    }
}

QString CHandUnknown::Symbol(const CStaticsTruss& truss) const {
    if (kind == EKind::Reaction)
        return truss.JointAt(index).name + QLatin1Char('_') + ComponentName();
    const CStaticsTruss::Member& m = truss.MemberAt(index);
    QString name = m.name;
    // Without its hyphen "AA-B" would read the same as "A-AB", so it goes only when both joint
    // names are one character long.
    if (truss.JointAt(m.joint1).name.size() == 1 && truss.JointAt(m.joint2).name.size() == 1)
        name.remove(QLatin1Char('-'));
    return QStringLiteral("F_") + name;
}
