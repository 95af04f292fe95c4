#pragma once

#include <cstddef>
#include <vector>

class CJointOrder;
class CSparseSolver;

// The stiffness of a plane truss as the terms that make it up, before any matrix holds them: every
// member's k c^2, k c s and k s^2 between two joints and every support's springs, in the order they were
// added. Each factorization assembles them straight into its own storage, summing every position in that
// same order, so that all of them factor the very numbers the elimination would. Joints are zero-based
// here; joint j owns the equations 2j (x) and 2j + 1 (y).
class CStiffnessTerms {
public:
    struct CMemberTerm {
        unsigned nA;
        unsigned nB;
        double dXX;
        double dXY;
        double dYY;
    };
    struct CSupportTerm {
        unsigned nJoint;
        bool bHinge;
        double dPenalty;
        double dNx;
        double dNy;

        // The spring's 2-by-2 block: a hinge holds both directions, a roller its normal (nx, ny).
        double XX() const { return bHinge ? dPenalty : dPenalty * dNx * dNx; }
        double XY() const { return bHinge ? 0.0 : dPenalty * dNy * dNx; }
        double YY() const { return bHinge ? dPenalty : dPenalty * dNy * dNy; }
    };

    explicit CStiffnessTerms(unsigned nJoints = 0) : m_nJoints(nJoints) {}

    // Room for the members to come, so that they are stored without growing.
    void ReserveMembers(std::size_t count) { m_Members.reserve(count); }
    // A member between the different joints a and b.
    void AddMember(unsigned a, unsigned b, double kxx, double kxy, double kyy);
    void AddHinge(unsigned joint, double p) { m_Supports.push_back({joint, true, p, 0.0, 0.0}); }
    void AddRoller(unsigned joint, double p, double nx, double ny) {
        m_Supports.push_back({joint, false, p, nx, ny});
    }

    unsigned GetJointCount() const { return m_nJoints; }
    unsigned GetUnknownCount() const { return 2 * m_nJoints; }
    const std::vector<CMemberTerm>& Members() const { return m_Members; }
    const std::vector<CSupportTerm>& Supports() const { return m_Supports; }
    // The largest magnitude among the member terms.
    double GetLargestMemberTerm() const { return m_dLargest; }

    // The elimination's matrix, with every joint at its place in the order: first the members' sums, then
    // the supports' springs.
    void FillMembers(CSparseSolver& solver, const CJointOrder& order) const;
    void FillSupports(CSparseSolver& solver, const CJointOrder& order) const;

private:
    unsigned m_nJoints;
    std::vector<CMemberTerm> m_Members;
    std::vector<CSupportTerm> m_Supports;
    double m_dLargest = 0.0;
};
