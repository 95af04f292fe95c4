/*
 * Generates the two families of test trusses, bridges and square lattices, entirely from their
 * size and numbering. Each is first built in a plain order that makes the joint indexes easy to
 * compute, and Renumber then applies another numbering where one is asked for. The numbering
 * changes the band of the stiffness matrix but not the structure.
 */
#include "TrussModels.h"

#include <algorithm>
#include <numeric>
#include <random>

namespace {
constexpr double kSteel = 29.0e6;
constexpr double kChordArea = 20.0;
constexpr double kWebArea = 10.0;

// number[j] is the new index of joint j and must be a permutation of all joints, or some would be
// lost. Members keep their order, while supports and loads are sorted again because
// BuildTrussLoadVector relies on loads in joint order.
void Renumber(CBenchTruss& truss, const std::vector<unsigned>& number) {
    std::vector<CBenchJoint> joints(truss.joints.size());
    for (unsigned j = 0; j < joints.size(); ++j)
        joints[number[j]] = truss.joints[j];
    truss.joints = joints;
    for (CBenchMember& m : truss.members) {
        m.nJoint1 = number[m.nJoint1];
        m.nJoint2 = number[m.nJoint2];
    }
    for (CBenchSupport& s : truss.supports)
        s.nJoint = number[s.nJoint];
    for (CBenchLoad& l : truss.loads)
        l.nJoint = number[l.nJoint];
    std::sort(truss.supports.begin(), truss.supports.end(),
              [](const CBenchSupport& a, const CBenchSupport& b) { return a.nJoint < b.nJoint; });
    std::sort(truss.loads.begin(), truss.loads.end(),
              [](const CBenchLoad& a, const CBenchLoad& b) { return a.nJoint < b.nJoint; });
}
} // namespace

CBenchTruss MakePrattBridge(unsigned nJoints, EPrattNumbering numbering) {
    // The division comes first, so 1000 to 1003 joints all give 500 panels, and 501 bottom plus
    // 499 top joints make 1000. The count is even, which puts a bottom joint at midspan, and never
    // below 4.
    const unsigned panels = std::max(4u, nJoints / 4 * 2);
    const double panel = 240.0;
    CBenchTruss truss;
    truss.strName = numbering == EPrattNumbering::AlongSpan ? "pratt" : "pratt-drawn";
    // Sketch order: bottom joints 0..p, then top joints 1..p-1.
    auto bottom = [](unsigned i) { return i; };
    // Valid for i from 1 to panels - 1: top(1) follows directly after bottom(panels).
    auto top = [panels](unsigned i) { return panels + i; };
    for (unsigned i = 0; i <= panels; ++i)
        truss.joints.push_back({i * panel, 0.0});
    for (unsigned i = 1; i < panels; ++i)
        truss.joints.push_back({i * panel, panel});
    auto add = [&truss](unsigned a, unsigned b, double area) {
        truss.members.push_back({a, b, kSteel, area});
    };
    for (unsigned i = 0; i < panels; ++i)
        add(bottom(i), bottom(i + 1), kChordArea);
    for (unsigned i = 1; i + 1 < panels; ++i)
        add(top(i), top(i + 1), kChordArea);
    add(bottom(0), top(1), kChordArea);
    add(top(panels - 1), bottom(panels), kChordArea);
    for (unsigned i = 1; i < panels; ++i)
        add(bottom(i), top(i), kWebArea);
    // The diagonals fall toward the middle of the span.
    for (unsigned i = 1; i + 1 < panels; ++i) {
        // With 4 panels, i = 1 joins top 1 to bottom 2 and i = 2 joins top 3 to bottom 2, so both
        // meet at midspan.
        if (2 * i < panels)
            add(top(i), bottom(i + 1), kWebArea);
        else
            add(top(i + 1), bottom(i), kWebArea);
    }
    truss.supports.push_back({bottom(0), true, 0.0});
    truss.supports.push_back({bottom(panels), false, 0.0});
    for (unsigned i = 1; i < panels; ++i)
        truss.loads.push_back({bottom(i), 0.0, -10000.0});
    if (numbering == EPrattNumbering::AlongSpan) {
        std::vector<unsigned> number(truss.joints.size());
        number[bottom(0)] = 0;
        // Joined joints end up at most 3 numbers apart, as top(i + 1) at 2i + 2 and bottom(i) at
        // 2i - 1, whatever the length. In sketch order they are up to panels + 1 apart.
        for (unsigned i = 1; i < panels; ++i) {
            number[bottom(i)] = 2 * i - 1;
            number[top(i)] = 2 * i;
        }
        number[bottom(panels)] = 2 * panels - 1;
        Renumber(truss, number);
    }
    return truss;
}

CBenchTruss MakeLattice(unsigned nSide, bool bShuffled) {
    const double spacing = 100.0;
    CBenchTruss truss;
    truss.strName = bShuffled ? "lattice-shuffled" : "lattice";
    auto at = [nSide](unsigned row, unsigned col) { return row * nSide + col; };
    for (unsigned row = 0; row < nSide; ++row) {
        for (unsigned col = 0; col < nSide; ++col)
            truss.joints.push_back({col * spacing, row * spacing});
    }
    auto add = [&truss](unsigned a, unsigned b) { truss.members.push_back({a, b, kSteel, kWebArea}); };
    for (unsigned row = 0; row < nSide; ++row) {
        // Members run only to the right, up or both, so each pair of neighbors is joined once.
        for (unsigned col = 0; col < nSide; ++col) {
            if (col + 1 < nSide)
                add(at(row, col), at(row, col + 1));
            if (row + 1 < nSide)
                add(at(row, col), at(row + 1, col));
            if (col + 1 < nSide && row + 1 < nSide)
                add(at(row, col), at(row + 1, col + 1));
        }
    }
    truss.supports.push_back({at(0, 0), true, 0.0});
    truss.supports.push_back({at(0, nSide - 1), false, 0.0});
    for (unsigned col = 0; col < nSide; ++col)
        truss.loads.push_back({at(nSide - 1, col), 0.0, -1000.0});
    if (bShuffled) {
        std::vector<unsigned> number(truss.joints.size());
        std::iota(number.begin(), number.end(), 0u);
        // The fixed seed repeats the same order on every run with the same standard library, so
        // timings stay comparable.
        std::shuffle(number.begin(), number.end(), std::mt19937(1234));
        Renumber(truss, number);
    }
    return truss;
}
