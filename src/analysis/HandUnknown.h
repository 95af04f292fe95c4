#pragma once

#include <QString>
#include <tuple>
#include <vector>

class CStaticsTruss;

// A force that a hand method solves for: the axial force of a member (positive in tension) or a component of
// the reaction at a supported joint, along x, along y, or along an inclined roller's normal.
struct CHandUnknown {
    enum class EKind { Member, Reaction };
    enum class EComponent { None, X, Y, Normal };

    EKind kind = EKind::Member;
    // The member's index, or the supported joint's.
    int index = 0;
    EComponent component = EComponent::None;

    static CHandUnknown OfMember(int member) { return {EKind::Member, member, EComponent::None}; }
    static CHandUnknown OfReaction(int joint, EComponent component) {
        return {EKind::Reaction, joint, component};
    }

    // The reaction components a joint's support gives: x and y at a hinge; at a roller the one along its
    // normal, named x or y when the normal lies along an axis; none at a free joint.
    static std::vector<CHandUnknown> ReactionsAt(const CStaticsTruss& truss, int joint);

    bool IsMember() const { return kind == EKind::Member; }
    // The unit vector along which a positive value pushes the joint it acts on (reactions only).
    void ReactionDirection(const CStaticsTruss& truss, double& ux, double& uy) const;
    // "F_AB" (a member between joints of longer names keeps its hyphen: "F_AA-B"), "A_x", "A_y", "E_n".
    QString Symbol(const CStaticsTruss& truss) const;
    // "x", "y" or "n"; empty for a member.
    QString ComponentName() const;

    friend bool operator==(const CHandUnknown& a, const CHandUnknown& b) {
        return a.kind == b.kind && a.index == b.index && a.component == b.component;
    }
    friend bool operator<(const CHandUnknown& a, const CHandUnknown& b) {
        return std::tie(a.kind, a.index, a.component) < std::tie(b.kind, b.index, b.component);
    }
};
