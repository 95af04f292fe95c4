#include "TrussSystem.h"

#include "analysis/SparseAccumulator.h"
#include "analysis/SparseSolver.h"

namespace {
constexpr double kPenaltyFactor = 100000.0;
} // namespace

CMemberTerms MemberTerms(const CBenchTruss& truss, const CBenchMember& member) {
    const CBenchJoint& a = truss.joints[member.nJoint1];
    const CBenchJoint& b = truss.joints[member.nJoint2];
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
        for (double term : {terms.dYY, terms.dXY, terms.dXX})
            largest = std::max(largest, std::fabs(term));
    }
    return largest * kPenaltyFactor;
}

void AssembleTrussStiffness(const CBenchTruss& truss, CSparseSolver& solver) {
    const auto joints = static_cast<unsigned>(truss.joints.size());
    double penalty = 0.0;
    CSparseAccumulator accumulator(joints, truss.members.size());
    for (const CBenchMember& m : truss.members) {
        const CMemberTerms terms = MemberTerms(truss, m);
        for (double term : {terms.dYY, terms.dXY, terms.dXX}) {
            if (std::fabs(term) > penalty)
                penalty = std::fabs(term);
        }
        accumulator.AddMember(m.nJoint1 + 1, m.nJoint2 + 1, terms.dXX, terms.dXY, terms.dYY);
    }
    accumulator.Finish();
    const unsigned n = 2 * joints;
    const auto count = static_cast<int>(accumulator.GetCount());
    solver.Reset(n, n, count + static_cast<int>(0.2 * count));
    solver.ClearFactored();
    accumulator.InsertInto(solver);
    ForEachSpring(truss, penalty * kPenaltyFactor, [&solver](unsigned r, unsigned c, double v) {
        const double sum = solver.GetAt(r, c) + v;
        solver.RemoveAt(r, c);
        solver.Insert(r, c, sum, false);
    });
}

void BuildTrussLoadVector(const CBenchTruss& truss, CSparseMatrix& loads) {
    const auto n = static_cast<unsigned>(2 * truss.joints.size());
    loads.Reset(n, 1, static_cast<int>(2 * truss.loads.size()));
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
        loads[2 * load.nJoint] = load.dFx;
        loads[2 * load.nJoint + 1] = load.dFy;
    }
    return loads;
}
