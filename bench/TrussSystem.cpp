#include "TrussSystem.h"

#include "analysis/SparseAccumulator.h"
#include "analysis/SparseSolver.h"

#include <cmath>

namespace {
constexpr double kPenaltyFactor = 100000.0;

void AddAt(CSparseSolver& solver, unsigned r, unsigned c, double v) {
    const double sum = solver.GetAt(r, c) + v;
    solver.RemoveAt(r, c);
    solver.Insert(r, c, sum, false);
}
} // namespace

double AssembleTrussStiffness(const CBenchTruss& truss, CSparseSolver& solver) {
    const auto joints = static_cast<unsigned>(truss.joints.size());
    double penalty = 0.0;
    CSparseAccumulator accumulator(joints);
    for (const CBenchMember& m : truss.members) {
        const CBenchJoint& a = truss.joints[m.nJoint1];
        const CBenchJoint& b = truss.joints[m.nJoint2];
        const double length = std::hypot(b.dX - a.dX, b.dY - a.dY);
        const double c = (b.dX - a.dX) / length;
        const double s = (b.dY - a.dY) / length;
        const double k = m.dArea * m.dModulus / length;
        const double kxx = k * c * c;
        const double kxy = k * c * s;
        const double kyy = k * s * s;
        for (double term : {kyy, kxy, kxx}) {
            if (std::fabs(term) > penalty)
                penalty = std::fabs(term);
        }
        accumulator.AddMember(m.nJoint1 + 1, m.nJoint2 + 1, kxx, kxy, kyy);
    }
    accumulator.Finish();
    const unsigned n = 2 * joints;
    const auto count = static_cast<int>(accumulator.GetCount());
    solver.Reset(n, n, count + static_cast<int>(0.2 * count));
    solver.ClearFactored();
    accumulator.ForEach([&solver](unsigned r, unsigned c, double v) {
        if (v != 0.0)
            solver.Insert(r, c, v, false);
    });

    penalty *= kPenaltyFactor;
    for (const CBenchSupport& support : truss.supports) {
        const unsigned x = 2 * support.nJoint + 1;
        const unsigned y = x + 1;
        if (support.bHinge) {
            AddAt(solver, x, x, penalty);
            AddAt(solver, y, y, penalty);
        } else {
            const double nx = -std::sin(support.dAngle);
            const double ny = std::cos(support.dAngle);
            AddAt(solver, x, x, penalty * nx * nx);
            AddAt(solver, x, y, penalty * ny * nx);
            AddAt(solver, y, x, penalty * ny * nx);
            AddAt(solver, y, y, penalty * ny * ny);
        }
    }
    return penalty;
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
