/*
 * Turns a generated truss into the stiffness terms, joint order and load vectors that the solvers
 * take. MemberTerms supplies the member stiffness throughout, so the solvers work on the same
 * numbers. Supports become stiff springs scaled from the largest member term, which is why members
 * are added before supports. Truss joints are zero-based, while CJointOrder and CSparseMatrix are
 * addressed from one.
 */
#include "TrussSystem.h"

#include "analysis/SparseSolver.h"
#include "analysis/StiffnessAssembler.h"

CMemberTerms MemberTerms(const CBenchTruss& truss, const CBenchMember& member) {
    const CBenchJoint& a = truss.joints[member.nJoint1];
    const CBenchJoint& b = truss.joints[member.nJoint2];
    // The two joints must not coincide, as the length is a divisor. Swapping the ends flips both c
    // and s and leaves the products unchanged. A member rising 4 over a run of 3 has c = 0.6 and s
    // = 0.8, giving 0.36k, 0.48k and 0.64k.
    const double length = std::hypot(b.dX - a.dX, b.dY - a.dY);
    const double c = (b.dX - a.dX) / length;
    const double s = (b.dY - a.dY) / length;
    const double k = member.dArea * member.dModulus / length;
    return {k * c * c, k * c * s, k * s * s};
}

double PenaltyOf(const CBenchTruss& truss) {
    double largest = 0.0;
    for (const CBenchMember& m : truss.members) {
        const CMemberTerms terms = MemberTerms(truss, m);
        // The cross term is negative for a member that falls to the right, hence the magnitude.
        for (double term : {terms.dYY, terms.dXY, terms.dXX})
            largest = std::max(largest, std::fabs(term));
    }
    return largest * CStiffnessAssembler::kPenaltyFactor;
}

CJointOrder TrussJointOrder(const CBenchTruss& truss) {
    CJointOrder::MemberJoints members;
    members.reserve(truss.members.size());
    for (const CBenchMember& m : truss.members)
        members.emplace_back(m.nJoint1 + 1, m.nJoint2 + 1);
    return CJointOrder(static_cast<unsigned>(truss.joints.size()), members, CJointOrder::EChoice::Automatic);
}

void AssembleTrussStiffness(const CBenchTruss& truss, const CJointOrder& order, CSparseSolver& solver) {
    CStiffnessAssembler assembler(static_cast<unsigned>(truss.joints.size()), truss.members.size());
    for (const CBenchMember& m : truss.members) {
        const CMemberTerms terms = MemberTerms(truss, m);
        assembler.AddMember(order(m.nJoint1 + 1), order(m.nJoint2 + 1), terms.dXX, terms.dXY, terms.dYY);
    }
    assembler.Fill(solver);
    const double penalty = assembler.GetLargestTerm() * CStiffnessAssembler::kPenaltyFactor;
    for (const CBenchSupport& support : truss.supports) {
        // Supports must go through the same order as the members, or the springs would hold other
        // joints. A roller at angle 0 gets the direction (0, 1), so it holds only the vertical
        // movement.
        const unsigned joint = order(support.nJoint + 1);
        if (support.bHinge)
            CStiffnessAssembler::AddHinge(solver, joint, penalty);
        else
            CStiffnessAssembler::AddRoller(solver, joint, penalty, -std::sin(support.dAngle),
                                           std::cos(support.dAngle));
    }
}

void BuildTrussLoadVector(const CBenchTruss& truss, CSparseMatrix& loads) {
    const auto n = static_cast<unsigned>(2 * truss.joints.size());
    loads.Reset(n, 1, static_cast<int>(2 * truss.loads.size()));
    // Walks the loads once alongside the joints, so they must be sorted with at most one per
    // joint: an entry that is passed over would hold next there, and the later joints would get
    // zero.
    auto next = truss.loads.begin();
    for (unsigned j = 0; j < truss.joints.size(); ++j) {
        double fx = 0.0;
        double fy = 0.0;
        if (next != truss.loads.end() && next->nJoint == j) {
            fx = next->dFx;
            fy = next->dFy;
            ++next;
        }
        loads.Insert(2 * j + 1, 1, fx, false);
        loads.Insert(2 * j + 2, 1, fy, false);
    }
}

std::vector<double> DenseLoadVector(const CBenchTruss& truss) {
    std::vector<double> loads(2 * truss.joints.size(), 0.0);
    for (const CBenchLoad& load : truss.loads) {
        // Placed by index, so the order of the loads does not matter here; joint 3 fills entries 6
        // and 7. A second load on a joint would replace the first, not add to it.
        loads[2 * load.nJoint] = load.dFx;
        loads[2 * load.nJoint + 1] = load.dFy;
    }
    return loads;
}

CStiffnessTerms TrussTerms(const CBenchTruss& truss) {
    CStiffnessTerms terms(static_cast<unsigned>(truss.joints.size()));
    terms.ReserveMembers(truss.members.size());
    for (const CBenchMember& m : truss.members) {
        const CMemberTerms t = MemberTerms(truss, m);
        // Joints go in by their zero-based list numbers, with no order applied.
        terms.AddMember(m.nJoint1, m.nJoint2, t.dXX, t.dXY, t.dYY);
    }
    const double penalty = terms.GetLargestMemberTerm() * CStiffnessAssembler::kPenaltyFactor;
    for (const CBenchSupport& support : truss.supports) {
        if (support.bHinge)
            terms.AddHinge(support.nJoint, penalty);
        else
            terms.AddRoller(support.nJoint, penalty, -std::sin(support.dAngle), std::cos(support.dAngle));
    }
    return terms;
}
