#pragma once

#include <cstddef>
#include <vector>

class CJointOrder;
class CStiffnessTerms;

// The LDL^T factorization of a symmetric stiffness matrix held in its envelope: row i from its first
// stored column to the diagonal, one contiguous run per row, with the joints placed by an order. Work and
// storage follow the profile (the sum of the rows' widths), not the largest width, so that an order with a
// small profile pays off even when its band is no narrower. The inner loops are dot products of two
// contiguous rows.
class CEnvelopeLdlt {
public:
    // Multiply-adds and stored values of the factorization of the terms' matrix in the order.
    struct CCost {
        double dWork = 0.0;
        double dSlots = 0.0;
    };
    // Places the joints of the terms in the order and lays out the rows; what factoring them would cost.
    CCost Plan(const CStiffnessTerms& terms, const CJointOrder& order);

    // Assembles the terms as planned and factors them. True when every pivot is at least dClearRatio times
    // the threshold (2^-52 times the largest magnitude in the matrix); the factorization stops at the first
    // pivot that is not.
    bool Factor(const CStiffnessTerms& terms, double dClearRatio);
    // The solution for loads in the joints' own order (x and y of joint j at 2j and 2j + 1); after a
    // Factor that returned true.
    std::vector<double> Solve(const std::vector<double>& loads) const;
    // The smallest pivot over the threshold, as far as the factorization went.
    double GetSmallestPivotRatio() const { return m_dSmallestRatio; }

private:
    void Assemble(const CStiffnessTerms& terms);
    unsigned Place(unsigned joint) const { return 2 * m_Position[joint]; }

    std::vector<unsigned> m_Position;
    // Per row: its first column and the place of its diagonal in the values.
    std::vector<unsigned> m_First;
    std::vector<std::size_t> m_Diagonal;
    std::vector<double> m_Values;
    double m_dSmallestRatio = 0.0;
    // The reciprocals of the pivots.
    std::vector<double> m_Inverses;
};
