#include "analysis/FreeMotion.h"

#include "analysis/MemberInInches.h"
#include "analysis/SparseSolver.h"
#include "analysis/StiffnessAssembler.h"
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
bool FactorShifted(const Kinematics& k, unsigned jointCount, CSparseSolver& solver) {
    CStiffnessAssembler assembler(jointCount, k.bars.size());
    for (const auto& bar : k.bars)
        assembler.AddMember(bar.a + 1, bar.b + 1, bar.c * bar.c, bar.c * bar.s, bar.s * bar.s);
    assembler.Fill(solver);
    for (const Restraint& r : k.restraints) {
        if (r.hinge)
            CStiffnessAssembler::AddHinge(solver, r.joint + 1, 1.0);
        else
            CStiffnessAssembler::AddRoller(solver, r.joint + 1, 1.0, r.nx, r.ny);
    }
    for (unsigned j = 1; j <= jointCount; ++j)
        CStiffnessAssembler::AddHinge(solver, j, kShift);
    return solver.Factor();
}

std::vector<double> Normalized(const CSparseMatrix& x, unsigned n) {
    std::vector<double> v(n);
    double largest = 0.0;
    for (unsigned i = 0; i < n; ++i) {
        v[i] = x.GetAt(i + 1, 1);
        largest = std::max(largest, std::fabs(v[i]));
    }
    if (largest > 0.0 && std::isfinite(largest)) {
        for (double& e : v)
            e /= largest;
    }
    return v;
}

CSparseMatrix AsColumn(const std::vector<double>& v) {
    CSparseMatrix m;
    m.Reset(static_cast<unsigned>(v.size()), 1, static_cast<int>(v.size()));
    for (unsigned i = 0; i < v.size(); ++i)
        m.Insert(i + 1, 1, v[i], true);
    return m;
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
    CSparseSolver solver;
    if (!FactorShifted(k, jointCount, solver))
        return {};
    // A start with no symmetry of its own, so that it is not orthogonal to the motion by chance.
    std::vector<double> v(n);
    for (unsigned i = 0; i < n; ++i)
        v[i] = 1.0 + 0.5 * std::sin(1.7 * (i + 1));
    for (int step = 0; step < 2; ++step)
        v = Normalized(solver.Solve(AsColumn(v)), n);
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
