#pragma once

#include "analysis/SparseMatrix.h"

#include <utility>
#include <vector>

// Where each joint's two equations stand in the stiffness matrix. The band of the matrix, and with it the
// time of the elimination, follows the largest difference between the positions of two joined joints, so
// a truss numbered the way it was drawn is factored in a reverse Cuthill-McKee order of its joint graph
// when that order has less than half the band of the list order. A truss numbered well already keeps the
// list order, and with it the arithmetic it always had.
class CJointOrder {
public:
    enum class EChoice {
        // The reverse Cuthill-McKee order when it halves the band, otherwise the list order.
        Automatic,
        ListOrder,
        Reordered,
    };
    using MemberJoints = std::vector<std::pair<unsigned, unsigned>>;

    // The list order of no joints.
    CJointOrder() = default;
    // Joints are numbered from 1 to nJoints; each member joins two of them.
    CJointOrder(unsigned nJoints, const MemberJoints& members, EChoice choice);

    // The one-based position of a one-based joint.
    unsigned operator()(unsigned joint) const { return m_Position.empty() ? joint : m_Position[joint - 1]; }
    bool IsReordered() const { return !m_Position.empty(); }
    // Largest difference between the positions of two joined joints, in the list order and in this one.
    unsigned GetListBand() const { return m_nListBand; }
    unsigned GetBand() const { return m_nBand; }

    // A column of two equations per joint, from the list order to this one and back.
    CSparseMatrix ToMatrixOrder(const CSparseMatrix& column) const;
    CSparseMatrix ToListOrder(const CSparseMatrix& column) const;

private:
    CSparseMatrix Permuted(const CSparseMatrix& column, bool toMatrix) const;

    std::vector<unsigned> m_Position;
    unsigned m_nListBand = 0;
    unsigned m_nBand = 0;
};
