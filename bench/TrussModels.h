#pragma once

#include <string>
#include <vector>

// Generated plane trusses in inches, pounds and psi, usable on their own (for instance to draw the same
// trusses in a document): joints in the order of their numbers, members between zero-based joint
// indexes, supports and loads in joint order.
struct CBenchJoint {
    double dX;
    double dY;
};

struct CBenchMember {
    unsigned nJoint1;
    unsigned nJoint2;
    double dModulus;
    double dArea;
};

// A hinge, or a roller with its stored angle in radians (0 rolls on a horizontal surface).
struct CBenchSupport {
    unsigned nJoint;
    bool bHinge;
    double dAngle;
};

struct CBenchLoad {
    unsigned nJoint;
    double dFx;
    double dFy;
};

struct CBenchTruss {
    std::string strName;
    std::vector<CBenchJoint> joints;
    std::vector<CBenchMember> members;
    std::vector<CBenchSupport> supports;
    std::vector<CBenchLoad> loads;
};

enum class EPrattNumbering {
    // Bottom and top joints alternate from one end to the other: a narrow band.
    AlongSpan,
    // As a user sketches it: the bottom chord, then the top chord, then the web members.
    AsDrawn,
};

// A Pratt bridge of nJoints joints (rounded to a multiple of four): panels of 20 ft, 20 ft high, a hinge
// at the left end, a roller at the right, 10 kip on every inner bottom joint. Statically determinate.
CBenchTruss MakePrattBridge(unsigned nJoints, EPrattNumbering numbering);

// A square lattice of nSide by nSide joints 100 in apart, every cell braced by one diagonal, hinged at its
// bottom-left and rolling at its bottom-right corner, 1 kip down on every top joint. Numbered row by row,
// or in a shuffled order (always the same one).
CBenchTruss MakeLattice(unsigned nSide, bool bShuffled);
