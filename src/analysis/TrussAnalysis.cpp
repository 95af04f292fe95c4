// The Solve command after the identification: numbering, factorization when the structure changed, the
// solution for the current loads, and the results written into the elements.
#include "analysis/TrussAnalysis.h"

#include "analysis/MemberInInches.h"
#include "analysis/StiffnessAssembler.h"
#include "model/FixedSupport.h"
#include "model/Force.h"
#include "model/Joint.h"
#include "model/Member.h"
#include "model/Reaction.h"
#include "model/RollerSupport.h"
#include "model/TrussModel.h"
#include "model/Units.h"
#include "platform/WaitCursor.h"

#include <algorithm>
#include <cmath>

namespace {
// Compared after the conversion to the user's length unit, so the cutoff is in that unit and not
// in inches.
constexpr double kDisplacementZero = 1e-7;

// A NaN fails the comparison and passes through unchanged, so AreResultsFinite can still see it.
double ZeroIfTiny(double v) {
    return std::fabs(v) < kDisplacementZero ? 0.0 : v;
}
} // namespace

CTrussAnalysis::CTrussAnalysis(CTrussModel& model)
    : m_Model(model), m_JointList(model.Joints()), m_MemberList(model.Members()), m_ForceList(model.Forces()),
      m_Settings(model.Settings()), m_ReactionList(model.Reactions()) {}

void CTrussAnalysis::Reset() {
    m_Solver.Reset(0, 0, 0);
    m_LoadVector.Reset(0, 0, 0);
    m_Displacements.Reset(0, 0, 0);
    m_dPenalty = 0.0;
    m_bSolutionValid = false;
    m_bFastFactor = false;
    m_FreeMotion.clear();
    m_Order = CJointOrder();
}

CMember* CTrussAnalysis::FindZeroLengthMember() const {
    // Joints a hair apart are no better than coincident ones: a length that is not a normal number gives an
    // infinite stiffness, and no result would be a number.
    for (const auto& m : m_MemberList) {
        const MemberInInches inches(*m, m_Settings);
        // These are the factors used later: ComputeMemberResults multiplies by modulus / length,
        // and CollectMemberTerms uses area times that as the member's stiffness. The area can push
        // the product out of range even when the quotient is finite, so both are tested.
        const double stiffness = inches.modulus / inches.length;
        if (!std::isnormal(m->GetLength()) || !std::isnormal(inches.length) || !std::isfinite(stiffness) ||
            !std::isfinite(inches.area * stiffness))
            return m.get();
    }
    return nullptr;
}

// Reads the values stored in the elements, so it tells about the current solution only after
// ComputeMemberResults and ComputeJointResults have run. An empty list counts as finite.
bool CTrussAnalysis::AreResultsFinite() const {
    auto finite = [](double a, double b) { return std::isfinite(a) && std::isfinite(b); };
    return std::all_of(m_MemberList.begin(), m_MemberList.end(),
                       [&](const auto& m) { return finite(m->GetForce(), m->GetStress()); }) &&
           std::all_of(m_JointList.begin(), m_JointList.end(),
                       [&](const auto& j) { return finite(j->GetDispX(), j->GetDispY()); }) &&
           std::all_of(m_ReactionList.begin(), m_ReactionList.end(),
                       [&](const auto& r) { return finite(r->GetRx(), r->GetRy()); });
}

// Numbers run from 1 in list order. The equations follow from them: joint n owns rows 2n - 1 (x)
// and 2n (y) of the load and displacement vectors.
void CTrussAnalysis::NumberElements() {
    int32_t n = 0;
    for (const auto& m : m_MemberList)
        m->SetNumber(++n);
    n = 0;
    for (const auto& j : m_JointList)
        j->SetNumber(++n);
}

// Reads the joint numbers, so NumberElements must have run first.
void CTrussAnalysis::ChooseJointOrder() {
    CJointOrder::MemberJoints members;
    members.reserve(m_MemberList.size());
    for (const auto& m : m_MemberList)
        members.emplace_back(m->GetJoint1()->GetNumber(), m->GetJoint2()->GetNumber());
    m_Order = CJointOrder(static_cast<unsigned>(m_JointList.size()), members, m_eOrdering);
}

unsigned CTrussAnalysis::MatrixJoint(const CJoint& joint) const {
    return m_Order(static_cast<unsigned>(joint.GetNumber()));
}

ESolveOutcome CTrussAnalysis::Solve() {
    m_FreeMotion.clear();
    m_pZeroLengthMember = nullptr;
    if (m_JointList.empty())
        return ESolveOutcome::NoJoints;
    // The assembly divides by each member's length; such a model is refused before anything changes.
    m_pZeroLengthMember = FindZeroLengthMember();
    if (m_pZeroLengthMember != nullptr)
        return ESolveOutcome::ZeroLengthMember;
    CMyWaitCursor wait;
    m_SolutionTime = QDateTime::currentDateTime();
    m_Model.SetSolved(true);
    NumberElements();
    // With an unchanged structure the penalty, the joint order and the factorization are kept, and
    // only the loads and the results are computed again.
    if (m_Model.NeedsSolve()) {
        m_Model.ClearNeedsSolve();
        // CollectMemberTerms takes the maximum with the old penalty and CollectSupportTerms
        // multiplies it, so without this zero the penalty would grow with each refactorization.
        m_dPenalty = 0.0;
        ChooseJointOrder();
        CollectMemberTerms();
        CollectSupportTerms();
        m_bSolutionValid = FactorStiffness();
    }
    // Remembered before the finite check can clear the flag: it separates NonFinite (factored, but
    // the numbers overflowed) from Singular.
    const bool factored = m_bSolutionValid;
    BuildLoadVector();
    const auto rows = static_cast<unsigned>(2 * m_JointList.size());
    SolveDisplacements();
    ComputeMemberResults();
    ComputeJointResults();
    // Arithmetic that ran out of range is a failed solution, whatever the factorization said: the results
    // become those of a failed one, all zero, and the user is told.
    const bool finite = AreResultsFinite();
    if (!finite) {
        m_bSolutionValid = false;
        // Reactions are the penalty times a displacement, and an infinite penalty times zero would
        // again be NaN, so both are zeroed before the results are recomputed.
        m_dPenalty = 0.0;
        m_Displacements.Reset(rows, 1, static_cast<int>(rows));
        ComputeMemberResults();
        ComputeJointResults();
    }
    if (m_bSolutionValid)
        return ESolveOutcome::Solved;
    m_FreeMotion = CFreeMotion::Find(m_JointList, m_MemberList, m_Settings);
    return factored ? ESolveOutcome::NonFinite : ESolveOutcome::Singular;
}

void CTrussAnalysis::CollectMemberTerms() {
    // Starts from empty terms, which drops the supports too, so CollectSupportTerms has to follow.
    m_Terms = CStiffnessTerms(static_cast<unsigned>(m_JointList.size()));
    m_Terms.ReserveMembers(m_MemberList.size());
    for (const auto& member : m_MemberList) {
        const MemberInInches m(*member, m_Settings);
        // Axial stiffness k = AE/L. With area 2, modulus 3e7 and length 100, k is 600000; for c =
        // 0.6 and s = 0.8 the terms are 216000, 288000 and 384000.
        const double k = m.area * m.modulus / m.length;
        m_Terms.AddMember(static_cast<unsigned>(member->GetJoint1()->GetNumber() - 1),
                          static_cast<unsigned>(member->GetJoint2()->GetNumber() - 1), k * m.c * m.c,
                          k * m.c * m.s, k * m.s * m.s);
    }
    m_dPenalty = std::max(m_dPenalty, m_Terms.GetLargestMemberTerm());
}

void CTrussAnalysis::CollectSupportTerms() {
    // Until here the penalty is the largest member term; scaling it ties the support springs to
    // the truss's own stiffness. Call this once after each CollectMemberTerms, as a second call
    // would scale it again and add the supports twice.
    m_dPenalty *= CStiffnessAssembler::kPenaltyFactor;
    for (const auto& joint : m_JointList) {
        int16_t kind = 0;
        double nx = 0.0;
        double ny = 0.0;
        if (!joint->GetSupport(kind, nx, ny))
            continue;
        const auto j = static_cast<unsigned>(joint->GetNumber() - 1);
        // Every kind other than a roller is held in both directions, and its normal is not used.
        if (kind == KIND_ROLLER)
            m_Terms.AddRoller(j, m_dPenalty, nx, ny);
        else
            m_Terms.AddHinge(j, m_dPenalty);
    }
}

// Fills the elimination's matrix without factoring it. Solve does not come through here: it
// collects the terms itself and leaves the filling to FactorStiffness.
void CTrussAnalysis::AssembleStiffness() {
    CollectMemberTerms();
    m_Terms.FillMembers(m_Solver, m_Order);
}

void CTrussAnalysis::ApplySupportConstraints() {
    CollectSupportTerms();
    m_Terms.FillSupports(m_Solver, m_Order);
}

bool CTrussAnalysis::FactorStiffness() {
    m_bFastFactor = !m_bExactElimination && m_Factor.Factor(m_Terms);
    if (m_bFastFactor) {
        // The elimination's matrix is not needed now, so Solver() is empty after a fast
        // factorization.
        m_Solver.Reset(0, 0, 0);
        return true;
    }
    // The fast factorization declined or was switched off; the same terms now go to the
    // elimination, whose verdict becomes the solution's validity.
    m_Terms.FillMembers(m_Solver, m_Order);
    m_Terms.FillSupports(m_Solver, m_Order);
    return m_Solver.Factor();
}

void CTrussAnalysis::SolveDisplacements() {
    const auto rows = static_cast<unsigned>(2 * m_JointList.size());
    m_Displacements.Reset(rows, 1, static_cast<int>(rows));
    // The elimination works in matrix order, so the loads are permuted going in and the
    // displacements coming out. The fast factor is given the loads in list order and its answer is
    // used as it comes.
    if (!m_bFastFactor || !m_bSolutionValid) {
        m_Displacements = m_Order.ToListOrder(m_Solver.Solve(m_Order.ToMatrixOrder(m_LoadVector)));
        return;
    }
    std::vector<double> loads(rows);
    // The vector counts from 0 and the matrix from 1: loads[0] is row 1, the x load of joint 1.
    for (unsigned i = 0; i < rows; ++i)
        loads[i] = m_LoadVector.GetAt(i + 1, 1);
    const std::vector<double> u = m_Factor.Solve(loads);
    const std::vector<std::uint8_t> stored(rows, 1);
    // The threshold handed to FillDense is relative to the largest displacement, so it scales with
    // the solution.
    double largest = 0.0;
    for (const double v : u)
        largest = std::max(largest, std::fabs(v));
    m_Displacements.FillDense(rows, u.data(), stored.data(), largest,
                              largest * CSparseMatrix::kThresholdFactor);
}

void CTrussAnalysis::BuildLoadVector() {
    const auto n = static_cast<unsigned>(2 * m_JointList.size());
    m_LoadVector.Reset(n, 1, static_cast<int>(2 * m_ForceList.size()));
    const double factor = Units::ForceToPounds(m_Settings.nUnitSystem);
    for (const auto& joint : m_JointList) {
        double fx = 0.0;
        double fy = 0.0;
        if (const CForce* force = joint->GetForce())
            force->GetComponents(fx, fy);
        // Both rows are written for every joint, with zeros where there is no force: joint 3 fills
        // rows 5 and 6.
        const auto j = static_cast<unsigned>(joint->GetNumber());
        m_LoadVector.Insert(2 * j - 1, 1, fx * factor, false);
        m_LoadVector.Insert(2 * j, 1, fy * factor, false);
    }
}

void CTrussAnalysis::ComputeMemberResults() {
    auto displacement = [this](const CJoint* j, unsigned offset) {
        return m_Displacements.GetAt(2 * static_cast<unsigned>(j->GetNumber()) - 1 + offset, 1);
    };
    for (const auto& member : m_MemberList) {
        const CJoint* a = member->GetJoint1();
        const CJoint* b = member->GetJoint2();
        const MemberInInches m(*member, m_Settings);
        // Stress is E/L times the elongation, the difference of the end displacements along the
        // member. With modulus 3e7, length 100 and elongation 0.01 it is 3000 psi, and an area of
        // 2 gives a force of 6000 pounds.
        double stress = (m.modulus / m.length) * (m.c * (displacement(b, 0) - displacement(a, 0)) +
                                                  m.s * (displacement(b, 1) - displacement(a, 1)));
        // Must come before the conversions: StressFromPsi changes stress in place, and the force
        // needs it in psi.
        double force = m.area * stress;
        Units::StressFromPsi(m_Settings.nModulusUnit, stress);
        Units::ForceFromPounds(m_Settings.nUnitSystem, force);
        member->SetStress(stress);
        member->SetForce(force);
    }
}

void CTrussAnalysis::ComputeJointResults() {
    // The reactions are rebuilt each time, and clearing the list destroys the old objects, so
    // pointers to them do not survive a solution.
    m_ReactionList.clear();
    const double p = m_dPenalty;
    auto forceUnit = [this](double& v) { Units::ForceFromPounds(m_Settings.nUnitSystem, v); };
    for (const auto& joint : m_JointList) {
        const auto j = static_cast<unsigned>(joint->GetNumber());
        double ux = m_Displacements.GetAt(2 * j - 1, 1);
        double uy = m_Displacements.GetAt(2 * j, 1);
        if (CFixedSupport* hinge = joint->GetHinge()) {
            // The computed ux and uy are only the give of the penalty spring. They yield the
            // reaction as -p times the displacement, while the joint itself is reported as not
            // moving.
            joint->SetDisplacement(0.0, 0.0);
            double rx = -p * ux;
            double ry = -p * uy;
            forceUnit(rx);
            forceUnit(ry);
            m_ReactionList.push_back(std::make_unique<CReaction>(joint.get(), hinge, rx, ry));
            continue;
        }
        if (CRollerSupport* roller = joint->GetRoller()) {
            const double alpha = roller->GetAngle();
            // The displacement along the roller's normal (sin, -cos); the reaction is -p * d along
            // that normal. For angle 0, uy = -1e-6 and p = 1e9, d is 1e-6, rx is zero and ry is
            // 1000.
            const double d = std::sin(alpha) * ux - std::cos(alpha) * uy;
            double rx = -p * std::sin(alpha) * d;
            double ry = p * std::cos(alpha) * d;
            forceUnit(rx);
            forceUnit(ry);
            m_ReactionList.push_back(std::make_unique<CReaction>(joint.get(), roller, rx, ry));
        }
        // A roller's joint comes here as well, since it can move along its track. The conversion
        // waits until now because the reactions above need inches.
        Units::LengthFromInches(m_Settings.nUnitSystem, ux);
        Units::LengthFromInches(m_Settings.nUnitSystem, uy);
        joint->SetDisplacement(ZeroIfTiny(ux), ZeroIfTiny(uy));
    }
}
