// The fast factorizations against the elimination with partial pivoting, which defines what a singular
// truss is: a truss the fast path accepts must be one the elimination accepts, with the same displacements
// to 1e-9 of the largest where the system is well conditioned and within what its condition allows
// elsewhere; everything else goes to the elimination anyway. Random trusses include
// mechanisms, near-mechanisms, members without area and inclined rollers.
#include "analysis/StiffnessFactor.h"

#include "analysis/CholmodLlt.h"
#include "analysis/JointOrder.h"
#include "analysis/SparseSolver.h"
#include "analysis/StiffnessTerms.h"

#include <Eigen/Dense>
#include <QFile>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <gtest/gtest.h>
#include <numbers>
#include <random>
#include <string>
#include <vector>

namespace {

constexpr double kModulus = 29.5e6;
constexpr double kPenaltyFactor = 1e5;

struct CPoint {
    double x;
    double y;
};

// Terms of a truss in inches, pounds and psi: members from their area and geometry, supports with the
// penalty of the Solve command.
class CTrussTerms {
public:
    explicit CTrussTerms(std::vector<CPoint> joints) : m_Joints(std::move(joints)) {}
    void Member(unsigned a, unsigned b, double area) { m_Members.push_back({a, b, area}); }
    void Hinge(unsigned j) { m_Supports.push_back({j, true, 0.0}); }
    // The roller's stored angle in radians: 0 rolls on a horizontal surface.
    void Roller(unsigned j, double angle) { m_Supports.push_back({j, false, angle}); }

    CStiffnessTerms Terms() const {
        CStiffnessTerms terms(static_cast<unsigned>(m_Joints.size()));
        for (const CBar& m : m_Members) {
            const double dx = m_Joints[m.b].x - m_Joints[m.a].x;
            const double dy = m_Joints[m.b].y - m_Joints[m.a].y;
            const double length = std::hypot(dx, dy);
            const double c = dx / length;
            const double s = dy / length;
            const double k = m.area * kModulus / length;
            terms.AddMember(m.a, m.b, k * c * c, k * c * s, k * s * s);
        }
        const double p = kPenaltyFactor * terms.GetLargestMemberTerm();
        for (const CSupport& s : m_Supports) {
            if (s.hinge)
                terms.AddHinge(s.joint, p);
            else
                terms.AddRoller(s.joint, p, -std::sin(s.angle), std::cos(s.angle));
        }
        return terms;
    }
    std::vector<double> Loads() const {
        std::vector<double> loads(2 * m_Joints.size());
        for (std::size_t j = 0; j < m_Joints.size(); ++j) {
            loads[2 * j] = 100.0 * std::sin(3.0 * static_cast<double>(j) + 1.0);
            loads[2 * j + 1] = -1000.0;
        }
        return loads;
    }
    std::size_t JointCount() const { return m_Joints.size(); }

private:
    struct CBar {
        unsigned a;
        unsigned b;
        double area;
    };
    struct CSupport {
        unsigned joint;
        bool hinge;
        double angle;
    };
    std::vector<CPoint> m_Joints;
    std::vector<CBar> m_Members;
    std::vector<CSupport> m_Supports;
};

// The elimination as the Solve command runs it: the order it chooses, the matrix it fills, its pivot test.
struct CElimination {
    CJointOrder order;
    CSparseSolver solver;
    bool factored;

    explicit CElimination(const CStiffnessTerms& terms) {
        CJointOrder::MemberJoints joined;
        for (const auto& m : terms.Members())
            joined.emplace_back(m.nA + 1, m.nB + 1);
        order = CJointOrder(terms.GetJointCount(), joined, CJointOrder::EChoice::Automatic);
        terms.FillMembers(solver, order);
        terms.FillSupports(solver, order);
        factored = solver.Factor();
    }
    std::vector<double> Solve(const std::vector<double>& loads) const {
        const auto n = static_cast<unsigned>(loads.size());
        CSparseMatrix column;
        column.Reset(n, 1, static_cast<int>(n));
        for (unsigned i = 0; i < n; ++i)
            column.Insert(i + 1, 1, loads[i], false);
        const CSparseMatrix x = order.ToListOrder(solver.Solve(order.ToMatrixOrder(column)));
        std::vector<double> result(n);
        for (unsigned i = 0; i < n; ++i)
            result[i] = x.GetAt(i + 1, 1);
        return result;
    }
};

double Deviation(const std::vector<double>& x, const std::vector<double>& reference) {
    double difference = 0.0;
    double scale = 0.0;
    for (std::size_t i = 0; i < x.size(); ++i) {
        difference = std::max(difference, std::fabs(x[i] - reference[i]));
        scale = std::max(scale, std::fabs(reference[i]));
    }
    return difference / scale;
}

// The 2-norm condition of the terms' matrix.
double Condition(const CStiffnessTerms& terms) {
    const Eigen::Index n = terms.GetUnknownCount();
    Eigen::MatrixXd k = Eigen::MatrixXd::Zero(n, n);
    auto block = [&k](unsigned a, unsigned b, double sign, double xx, double xy, double yy) {
        k(2 * a, 2 * b) += sign * xx;
        k(2 * a, 2 * b + 1) += sign * xy;
        k(2 * a + 1, 2 * b) += sign * xy;
        k(2 * a + 1, 2 * b + 1) += sign * yy;
    };
    for (const auto& m : terms.Members()) {
        block(m.nA, m.nA, 1.0, m.dXX, m.dXY, m.dYY);
        block(m.nB, m.nB, 1.0, m.dXX, m.dXY, m.dYY);
        block(m.nA, m.nB, -1.0, m.dXX, m.dXY, m.dYY);
        block(m.nB, m.nA, -1.0, m.dXX, m.dXY, m.dYY);
    }
    for (const auto& s : terms.Supports())
        block(s.nJoint, s.nJoint, 1.0, s.XX(), s.XY(), s.YY());
    const Eigen::VectorXd eigenvalues = Eigen::SelfAdjointEigenSolver<Eigen::MatrixXd>(k).eigenvalues();
    return eigenvalues.cwiseAbs().maxCoeff() / eigenvalues.cwiseAbs().minCoeff();
}

// A small random truss: a jittered grid of joints, members between near joints (some without area, some
// left out so that parts can move), one to three supports (hinges, rollers at any angle or at right
// angles), and now and then a joint pushed almost onto the line of its neighbours.
CTrussTerms RandomTruss(std::mt19937& random) {
    std::uniform_int_distribution<unsigned> side(2, 4);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    const unsigned columns = side(random);
    const unsigned rows = side(random) - 1;
    std::vector<CPoint> joints;
    for (unsigned r = 0; r < rows; ++r) {
        for (unsigned c = 0; c < columns; ++c)
            joints.push_back({100.0 * c + 20.0 * unit(random), 100.0 * r + 20.0 * unit(random)});
    }
    if (unit(random) < 0.2 && columns >= 3) {
        // Nearly collinear with its row neighbours: a near-mechanism when nothing else braces it.
        const double offset = std::pow(10.0, -1.0 - 9.0 * unit(random));
        joints[1] = {0.5 * (joints[0].x + joints[2].x), 0.5 * (joints[0].y + joints[2].y) + offset};
    }
    // Shuffled numbering, so that both orders of the envelope and the elimination's own get their turn.
    std::vector<unsigned> number(joints.size());
    for (unsigned i = 0; i < number.size(); ++i)
        number[i] = i;
    std::shuffle(number.begin(), number.end(), random);
    std::vector<CPoint> numbered(joints.size());
    for (unsigned i = 0; i < joints.size(); ++i)
        numbered[number[i]] = joints[i];
    CTrussTerms truss(numbered);
    const double leaveOut = unit(random) < 0.5 ? 0.0 : 0.2 * unit(random);
    auto area = [&] { return unit(random) < 0.05 ? 0.0 : std::pow(10.0, -2.0 + 3.0 * unit(random)); };
    auto at = [&](unsigned r, unsigned c) { return number[r * columns + c]; };
    for (unsigned r = 0; r < rows; ++r) {
        for (unsigned c = 0; c < columns; ++c) {
            if (c + 1 < columns && unit(random) >= leaveOut)
                truss.Member(at(r, c), at(r, c + 1), area());
            if (r + 1 < rows && unit(random) >= leaveOut)
                truss.Member(at(r, c), at(r + 1, c), area());
            if (r + 1 < rows && c + 1 < columns && unit(random) >= leaveOut)
                truss.Member(at(r, c), at(r + 1, c + 1), area());
        }
    }
    const auto supports = std::uniform_int_distribution<unsigned>(1, 6)(random) / 2 + 1;
    for (unsigned s = 0; s < supports; ++s) {
        const unsigned j = at(0, s == 0 ? 0 : (s == 1 ? columns - 1 : columns / 2 - 1 + s % 2));
        const double kind = unit(random);
        if (kind < 0.4)
            truss.Hinge(j);
        else if (kind < 0.7)
            truss.Roller(j, std::numbers::pi / 2 * std::floor(4.0 * unit(random)));
        else
            truss.Roller(j, 2.0 * std::numbers::pi * unit(random));
    }
    return truss;
}

// Ten thousand trusses in a fraction of a second; `make sweep` runs a million.
unsigned SweepSize() {
    const char* size = std::getenv("KESTRANA_FACTOR_SWEEP");
    return size ? static_cast<unsigned>(std::strtoul(size, nullptr, 10)) : 10000u;
}

TEST(StiffnessFactor, AcceptsOnlyWhatTheEliminationAcceptsAndAgreesWithIt) {
    std::mt19937 random(20261219);
    unsigned accepted = 0;
    unsigned standing = 0;
    unsigned failing = 0;
    unsigned wellConditioned = 0;
    const unsigned sweep = SweepSize();
    for (unsigned t = 0; t < sweep; ++t) {
        const CTrussTerms truss = RandomTruss(random);
        const CStiffnessTerms terms = truss.Terms();
        const CElimination elimination(terms);
        CStiffnessFactor fast;
        const bool clear = fast.Factor(terms);
        standing += elimination.factored;
        failing += !elimination.factored;
        if (!clear)
            continue;
        ++accepted;
        ASSERT_TRUE(elimination.factored) << "truss " << t;
        const double deviation = Deviation(fast.Solve(truss.Loads()), elimination.Solve(truss.Loads()));
        // The penalty alone makes the condition 1e5 or more; beyond that a well-conditioned truss allows
        // a factor of 100.
        const double condition = Condition(terms);
        wellConditioned += condition <= 1e7;
        ASSERT_LE(deviation, condition <= 1e7 ? 1e-9 : 100.0 * condition * 2.2e-16) << "truss " << t;
    }
    // The sweep holds both kinds, and the fast path takes most of the trusses that stand.
    EXPECT_GT(failing, sweep / 10);
    EXPECT_GT(accepted, standing / 2);
    EXPECT_GT(wellConditioned, accepted / 6);
    std::printf("%u trusses: %u stand, %u fail, %u taken by the fast path, %u of them well conditioned\n",
                sweep, standing, failing, accepted, wellConditioned);
}

// A braced lattice of side by side joints, hinged at one bottom corner and rolling at the other,
// numbered row by row or in a shuffled order.
CTrussTerms Lattice(unsigned side, bool shuffled) {
    std::vector<unsigned> number(side * side);
    for (unsigned i = 0; i < number.size(); ++i)
        number[i] = i;
    if (shuffled)
        std::shuffle(number.begin(), number.end(), std::mt19937(7));
    std::vector<CPoint> joints(number.size());
    for (unsigned r = 0; r < side; ++r) {
        for (unsigned c = 0; c < side; ++c)
            joints[number[r * side + c]] = {100.0 * c, 100.0 * r};
    }
    CTrussTerms truss(joints);
    auto at = [&](unsigned r, unsigned c) { return number[r * side + c]; };
    for (unsigned r = 0; r < side; ++r) {
        for (unsigned c = 0; c < side; ++c) {
            if (c + 1 < side)
                truss.Member(at(r, c), at(r, c + 1), 1.0);
            if (r + 1 < side)
                truss.Member(at(r, c), at(r + 1, c), 1.0);
            if (r + 1 < side && c + 1 < side)
                truss.Member(at(r, c), at(r + 1, c + 1), 1.0);
        }
    }
    truss.Hinge(at(0, 0));
    truss.Roller(at(0, side - 1), 0.0);
    return truss;
}

CTrussTerms Chain(unsigned panels) {
    std::vector<CPoint> joints;
    for (unsigned p = 0; p <= panels; ++p) {
        joints.push_back({240.0 * p, 0.0});
        joints.push_back({240.0 * p, 240.0});
    }
    CTrussTerms truss(joints);
    for (unsigned p = 0; p < panels; ++p) {
        truss.Member(2 * p, 2 * p + 2, 4.0);
        truss.Member(2 * p + 1, 2 * p + 3, 4.0);
        truss.Member(2 * p + 2, 2 * p + 3, 2.0);
        truss.Member(2 * p, 2 * p + 3, 2.0);
    }
    truss.Member(0, 1, 2.0);
    truss.Hinge(0);
    truss.Roller(2 * panels, 0.0);
    return truss;
}

// A wheel: a hub joined by spokes to every joint of a rim polygon, hinged and rolling on the rim. Every
// rim joint's rows reach back to the hub in any profile order, so that the envelope grows as the cube
// of the rim while a fill-reducing order that takes the hub last has almost no fill.
CTrussTerms Wheel(unsigned rim, bool shuffled) {
    std::vector<unsigned> number(rim + 1);
    for (unsigned i = 0; i <= rim; ++i)
        number[i] = i;
    if (shuffled)
        std::shuffle(number.begin(), number.end(), std::mt19937(11));
    std::vector<CPoint> joints(rim + 1);
    joints[number[rim]] = {0.0, 0.0};
    for (unsigned i = 0; i < rim; ++i) {
        const double angle = 2.0 * std::numbers::pi * i / rim;
        joints[number[i]] = {1000.0 * std::cos(angle), 1000.0 * std::sin(angle)};
    }
    CTrussTerms truss(joints);
    for (unsigned i = 0; i < rim; ++i) {
        truss.Member(number[i], number[(i + 1) % rim], 2.0);
        truss.Member(number[rim], number[i], 1.0);
    }
    truss.Hinge(number[0]);
    truss.Roller(number[rim / 2], 0.0);
    return truss;
}

int ThreadCount() {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("Threads:"))
            return line.mid(8).trimmed().toInt();
    }
    return -1;
}

struct CMethodCase {
    const char* name;
    CTrussTerms truss;
    CStiffnessFactor::EMethod method;
};

// Trusses that a profile order keeps narrow go to the envelope, whatever their numbering, a wheel whose
// hub every joint reaches goes to CHOLMOD, and both agree with the elimination; CHOLMOD starts no threads.
TEST(StiffnessFactor, ChoosesByCostAndAgreesWithTheElimination) {
    using EMethod = CStiffnessFactor::EMethod;
    const std::vector<CMethodCase> cases = {
        {"chain", Chain(40), EMethod::Envelope},
        {"small lattice", Lattice(6, false), EMethod::Envelope},
        {"lattice", Lattice(40, true), EMethod::Envelope},
        {"wheel", Wheel(300, false), EMethod::Sparse},
        {"shuffled wheel", Wheel(300, true), EMethod::Sparse},
    };
    const int threads = ThreadCount();
    for (const CMethodCase& c : cases) {
        const CStiffnessTerms terms = c.truss.Terms();
        CStiffnessFactor fast;
        ASSERT_TRUE(fast.Factor(terms)) << c.name;
        EXPECT_EQ(fast.GetMethod(), c.method) << c.name;
        const CElimination elimination(terms);
        ASSERT_TRUE(elimination.factored) << c.name;
        EXPECT_LE(Deviation(fast.Solve(c.truss.Loads()), elimination.Solve(c.truss.Loads())), 1e-9) << c.name;
    }
    EXPECT_EQ(ThreadCount(), threads);
}

// CHOLMOD's supernodal loops ask OpenMP for threads of their own on a lattice this size already; they
// run on the calling thread, and the factorization still agrees with the elimination.
TEST(StiffnessFactor, CholmodRunsOnTheCallingThread) {
    const CTrussTerms lattice = Lattice(32, false);
    const CStiffnessTerms terms = lattice.Terms();
    const int threads = ThreadCount();
    CCholmodLlt cholmod;
    ASSERT_TRUE(cholmod.Analyze(terms));
    ASSERT_TRUE(cholmod.Factor(CStiffnessFactor::kClearRatio));
    EXPECT_EQ(ThreadCount(), threads);
    const CElimination elimination(terms);
    ASSERT_TRUE(elimination.factored);
    EXPECT_LE(Deviation(cholmod.Solve(lattice.Loads()), elimination.Solve(lattice.Loads())), 1e-9);
}

// A shuffled chain has a wide band in its list order; the envelope takes the order of the smaller
// profile and costs as much as the chain numbered along its length.
TEST(StiffnessFactor, TheEnvelopeTakesTheOrderOfTheSmallerProfile) {
    const CStiffnessTerms terms = Chain(300).Terms();
    CStiffnessFactor alongSpan;
    ASSERT_TRUE(alongSpan.Factor(terms));
    // The same chain numbered in reverse pairs: joints of one panel far apart in the list.
    CStiffnessTerms scrambled(terms.GetJointCount());
    const unsigned n = terms.GetJointCount();
    auto renumber = [n](unsigned j) { return j % 2 == 0 ? j / 2 : n - 1 - j / 2; };
    for (const auto& m : terms.Members())
        scrambled.AddMember(renumber(m.nA), renumber(m.nB), m.dXX, m.dXY, m.dYY);
    for (const auto& s : terms.Supports()) {
        if (s.bHinge)
            scrambled.AddHinge(renumber(s.nJoint), s.dPenalty);
        else
            scrambled.AddRoller(renumber(s.nJoint), s.dPenalty, s.dNx, s.dNy);
    }
    CStiffnessFactor fast;
    ASSERT_TRUE(fast.Factor(scrambled));
    EXPECT_EQ(fast.GetMethod(), CStiffnessFactor::EMethod::Envelope);
    EXPECT_LE(fast.GetFactorSize(), 1.5 * alongSpan.GetFactorSize());
}

} // namespace
