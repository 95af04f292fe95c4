#include "analysis/FreeMotion.h"

#include "analysis/JointOrder.h"
#include "analysis/MemberInInches.h"
#include "analysis/SparseSolver.h"
#include "analysis/StiffnessFactor.h"
#include "analysis/StiffnessTerms.h"
#include "model/Joint.h"
#include "model/Member.h"

#include <QStringList>
#include <algorithm>
#include <cmath>
#include <unordered_map>

namespace {

// Against unit stiffnesses: the shift that keeps the shifted matrix regular, the residual a motion may leave
// in any member or support, and the share of the largest movement below which a joint counts as still.
constexpr double kShift = 1e-8;
constexpr double kResidual = 1e-6;
constexpr double kStill = 1e-6;
constexpr int kNamedJoints = 5;

struct Restraint {
    unsigned joint; // zero-based
    bool hinge;
    double nx;
    double ny;
};

// The model as the motion sees it: joints by their place in the list, members by their direction.
struct Kinematics {
    struct Bar {
        unsigned a;
        unsigned b;
        double c;
        double s;
    };
    std::vector<Bar> bars;
    std::vector<Restraint> restraints;
};

Kinematics Collect(const CFreeMotion::OwnedList<CJoint>& joints,
                   const CFreeMotion::OwnedList<CMember>& members, const TrussSettings& settings) {
    Kinematics k;
    std::unordered_map<const CJoint*, unsigned> index;
    for (unsigned i = 0; i < joints.size(); ++i) {
        index.emplace(joints[i].get(), i);
        int16_t kind = KIND_NONE;
        double nx = 0.0;
        double ny = 0.0;
        if (joints[i]->GetSupport(kind, nx, ny))
            k.restraints.push_back({i, kind != KIND_ROLLER, nx, ny});
    }
    for (const auto& member : members) {
        const MemberInInches m(*member, settings);
        // A member without stiffness holds nothing, whatever its geometry.
        if (m.area * m.modulus == 0.0)
            continue;
        k.bars.push_back({index.at(member->GetJoint1()), index.at(member->GetJoint2()), m.c, m.s});
    }
    return k;
}

// Unit member stiffnesses and unit support springs, plus the shift on every diagonal.
CStiffnessTerms ShiftedTerms(const Kinematics& k, unsigned jointCount) {
    CStiffnessTerms terms(jointCount);
    for (const auto& bar : k.bars)
        terms.AddMember(bar.a, bar.b, bar.c * bar.c, bar.c * bar.s, bar.s * bar.s);
    for (const Restraint& r : k.restraints) {
        if (r.hinge)
            terms.AddHinge(r.joint, 1.0);
        else
            terms.AddRoller(r.joint, 1.0, r.nx, r.ny);
    }
    for (unsigned j = 0; j < jointCount; ++j)
        terms.AddHinge(j, kShift);
    return terms;
}

// Solves with the shifted matrix: the fast factorization when it is sure of it, otherwise the elimination.
class CShiftedSolver {
public:
    explicit CShiftedSolver(const CStiffnessTerms& terms) : m_bFast(m_Fast.Factor(terms)) {
        if (m_bFast)
            return;
        terms.FillMembers(m_Elimination, m_Order);
        terms.FillSupports(m_Elimination, m_Order);
        m_bFactored = m_Elimination.Factor();
    }
    bool IsFactored() const { return m_bFast || m_bFactored; }
    std::vector<double> Solve(const std::vector<double>& v) const {
        if (m_bFast)
            return m_Fast.Solve(v);
        const auto n = static_cast<unsigned>(v.size());
        CSparseMatrix column;
        column.Reset(n, 1, static_cast<int>(n));
        for (unsigned i = 0; i < n; ++i)
            column.Insert(i + 1, 1, v[i], true);
        const CSparseMatrix x = m_Elimination.Solve(column);
        std::vector<double> result(n);
        for (unsigned i = 0; i < n; ++i)
            result[i] = x.GetAt(i + 1, 1);
        return result;
    }

private:
    CStiffnessFactor m_Fast;
    bool m_bFast;
    CJointOrder m_Order;
    CSparseSolver m_Elimination;
    bool m_bFactored = false;
};

std::vector<double> Normalized(std::vector<double> v) {
    double largest = 0.0;
    for (const double e : v)
        largest = std::max(largest, std::fabs(e));
    if (largest > 0.0 && std::isfinite(largest)) {
        for (double& e : v)
            e /= largest;
    }
    return v;
}

// The largest stretch of a member or movement along a support that the motion makes.
double Residual(const Kinematics& k, const std::vector<double>& v) {
    double worst = 0.0;
    for (const auto& bar : k.bars)
        worst = std::max(worst, std::fabs(bar.c * (v[2 * bar.b] - v[2 * bar.a]) +
                                          bar.s * (v[2 * bar.b + 1] - v[2 * bar.a + 1])));
    for (const Restraint& r : k.restraints) {
        const double x = v[2 * r.joint];
        const double y = v[2 * r.joint + 1];
        worst =
            std::max(worst, r.hinge ? std::max(std::fabs(x), std::fabs(y)) : std::fabs(r.nx * x + r.ny * y));
    }
    return worst;
}

// Components to six decimals, so that a horizontal motion reads exactly (1, 0).
double Rounded(double v) {
    const double r = std::round(v * 1e6) / 1e6;
    return r == 0.0 ? 0.0 : r;
}

QString NameList(const std::vector<CJointMotion>& motion) {
    QStringList names;
    for (const CJointMotion& m : motion)
        names << m.pJoint->GetName();
    if (names.size() > kNamedJoints) {
        const qsizetype others = names.size() - kNamedJoints;
        names = names.mid(0, kNamedJoints);
        names << QStringLiteral("%1 %2").arg(others).arg(others == 1 ? "other" : "others");
    }
    if (names.size() == 1)
        return names[0];
    const QString last = names.takeLast();
    return names.join(QStringLiteral(", ")) + QStringLiteral(" and ") + last;
}

} // namespace

std::vector<CJointMotion> CFreeMotion::Find(const OwnedList<CJoint>& joints,
                                            const OwnedList<CMember>& members,
                                            const TrussSettings& settings) {
    const auto jointCount = static_cast<unsigned>(joints.size());
    const unsigned n = 2 * jointCount;
    if (n == 0)
        return {};
    const Kinematics k = Collect(joints, members, settings);
    const CShiftedSolver solver(ShiftedTerms(k, jointCount));
    if (!solver.IsFactored())
        return {};
    // A start with no symmetry of its own, so that it is not orthogonal to the motion by chance.
    std::vector<double> v(n);
    for (unsigned i = 0; i < n; ++i)
        v[i] = 1.0 + 0.5 * std::sin(1.7 * (i + 1));
    for (int step = 0; step < 2; ++step)
        v = Normalized(solver.Solve(v));
    if (Residual(k, v) > kResidual)
        return {};
    std::vector<double> movement(jointCount);
    unsigned most = 0;
    for (unsigned j = 0; j < jointCount; ++j) {
        movement[j] = std::hypot(v[2 * j], v[2 * j + 1]);
        if (movement[j] > movement[most])
            most = j;
    }
    if (!(movement[most] > 0.0))
        return {};
    // The joint that moves most moves by 1, along the positive direction of its larger component.
    const double ax = v[2 * most];
    const double ay = v[2 * most + 1];
    const double sign = (std::fabs(ax) >= std::fabs(ay) ? ax : ay) < 0.0 ? -1.0 : 1.0;
    const double scale = sign / movement[most];
    std::vector<CJointMotion> motion;
    for (unsigned j = 0; j < jointCount; ++j) {
        if (movement[j] > kStill * movement[most])
            motion.push_back({joints[j].get(), Rounded(v[2 * j] * scale), Rounded(v[2 * j + 1] * scale)});
    }
    return motion;
}

QString CFreeMotion::Sentence(const std::vector<CJointMotion>& motion) {
    if (motion.empty())
        return {};
    const bool horizontal =
        std::all_of(motion.begin(), motion.end(), [](const auto& m) { return m.dy == 0.0; });
    const bool vertical =
        std::all_of(motion.begin(), motion.end(), [](const auto& m) { return m.dx == 0.0; });
    const bool one = motion.size() == 1;
    QString how;
    if (horizontal)
        how = QStringLiteral("horizontally");
    else if (vertical)
        how = QStringLiteral("vertically");
    else
        how = one ? QStringLiteral("in the direction of the arrow")
                  : QStringLiteral("in the directions of the arrows");
    return QStringLiteral("%1 %2 can move %3: add a support or a member.")
        .arg(one ? QStringLiteral("Joint") : QStringLiteral("Joints"), NameList(motion), how);
}
