#pragma once

#include <QString>
#include <memory>
#include <vector>

class CJoint;
class CMember;
struct TrussSettings;

// How one joint moves in a motion that no member resists and no support prevents, scaled so that the
// joint that moves most moves by 1.
struct CJointMotion {
    CJoint* pJoint;
    double dx;
    double dy;
};

// The motion a truss is free to make when Solve cannot hold it: a null vector of its stiffness, found from
// the system itself. Every member is taken with unit stiffness and every support as an exact unit spring,
// so that no penalty scales the picture; the null vector comes from two steps of inverse iteration with a
// tiny shift on the factorization that Solve would use, and is kept only when it stretches no member and
// moves no support (a failure that is only numerical finds nothing).
class CFreeMotion {
public:
    template <class T> using OwnedList = std::vector<std::unique_ptr<T>>;

    // The joints that move, in the joint list's order; empty when the truss has no such motion.
    static std::vector<CJointMotion> Find(const OwnedList<CJoint>& joints, const OwnedList<CMember>& members,
                                          const TrussSettings& settings);
    // "Joint C can move horizontally: add a support or a member." and the like.
    static QString Sentence(const std::vector<CJointMotion>& motion);
};
