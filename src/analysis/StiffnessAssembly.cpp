// The linear system K u = F of the truss in inches, pounds and psi: direct stiffness assembly, penalty springs
// for the supports, and the load vector.
#include "analysis/MemberInInches.h"
#include "document/KestranaDoc.h"
#include "document/UserInteraction.h"
#include "model/Force.h"
#include "model/Joint.h"
#include "model/Member.h"
#include "model/Units.h"

#include <cmath>
#include <map>

namespace {
constexpr double kPenaltyFactor = 100000.0;
} // namespace

void CKestranaDoc::AssembleStiffness() {
    m_bNeedsSolve = false;
    const uint64_t n = 2 * static_cast<uint64_t>(m_JointList.size());

    // Contributions are summed per position first so that the matrix is filled once, row by row.
    std::map<uint64_t, double> sums;
    auto add = [&sums, n](uint64_t r, uint64_t c, double v) { sums[(r - 1) * n + (c - 1)] += v; };
    for (const auto& member : m_MemberList) {
        const MemberInInches m(*member, m_Settings);
        const double k = m.area * m.modulus / m.length;
        const double kxx = k * m.c * m.c;
        const double kxy = k * m.c * m.s;
        const double kyy = k * m.s * m.s;
        for (double term : {kyy, kxy, kxx}) {
            if (std::fabs(term) > m_dPenalty)
                m_dPenalty = std::fabs(term);
        }
        const uint64_t ia = 2 * static_cast<uint64_t>(member->GetJoint1()->GetNumber()) - 1;
        const uint64_t ib = 2 * static_cast<uint64_t>(member->GetJoint2()->GetNumber()) - 1;
        for (auto [p, q, sign] : {std::tuple{ia, ia, 1.0}, {ib, ib, 1.0}, {ia, ib, -1.0}, {ib, ia, -1.0}}) {
            add(p, q, sign * kxx);
            add(p, q + 1, sign * kxy);
            add(p + 1, q, sign * kxy);
            add(p + 1, q + 1, sign * kyy);
        }
    }

    const auto count = static_cast<int>(sums.size());
    m_Solver.Reset(static_cast<unsigned>(n), static_cast<unsigned>(n), count + static_cast<int>(0.2 * count));
    m_Solver.ClearFactored();
    for (const auto& [key, value] : sums) {
        if (value != 0.0)
            m_Solver.Insert(static_cast<unsigned>(key / n + 1), static_cast<unsigned>(key % n + 1), value, false);
    }
}

void CKestranaDoc::ApplySupportConstraints() {
    m_dPenalty *= kPenaltyFactor;
    const double p = m_dPenalty;
    auto addAt = [this](unsigned r, unsigned c, double v) {
        const double sum = m_Solver.GetAt(r, c) + v;
        m_Solver.RemoveAt(r, c);
        m_Solver.Insert(r, c, sum, false);
    };
    for (const auto& joint : m_JointList) {
        int16_t kind = 0;
        double nx = 0.0;
        double ny = 0.0;
        if (!joint->GetSupport(kind, nx, ny))
            continue;
        const auto x = static_cast<unsigned>(2 * joint->GetNumber() - 1);
        const unsigned y = x + 1;
        if (kind == KIND_ROLLER) {
            addAt(x, x, p * nx * nx);
            addAt(x, y, p * ny * nx);
            addAt(y, x, p * ny * nx);
            addAt(y, y, p * ny * ny);
        } else if (kind == KIND_HINGE) {
            addAt(x, x, p);
            addAt(y, y, p);
        } else {
            m_ui.FatalMessage(QStringLiteral(
                "Internal Error: Bad support type code in constraint module.  The application will terminate."));
        }
    }
}

void CKestranaDoc::BuildLoadVector() {
    const auto n = static_cast<unsigned>(2 * m_JointList.size());
    m_LoadVector.Reset(n, 1, static_cast<int>(2 * m_ForceList.size()));
    const double factor = Units::ForceToPounds(m_Settings.nUnitSystem);
    for (const auto& joint : m_JointList) {
        double fx = 0.0;
        double fy = 0.0;
        if (const CForce* force = joint->GetForce())
            force->GetComponents(fx, fy);
        const auto j = static_cast<unsigned>(joint->GetNumber());
        m_LoadVector.Insert(2 * j - 1, 1, fx * factor, false);
        m_LoadVector.Insert(2 * j, 1, fy * factor, false);
    }
}
