// The linear system K u = F of the truss in inches, pounds and psi: direct stiffness assembly, penalty springs
// for the supports, and the load vector.
#include "analysis/MemberInInches.h"
#include "analysis/StiffnessAssembler.h"
#include "document/KestranaDoc.h"
#include "document/UserInteraction.h"
#include "model/Force.h"
#include "model/Joint.h"
#include "model/Member.h"
#include "model/Units.h"

#include <algorithm>

// Fills m_Solver and raises m_dPenalty, so it must run before ApplySupportConstraints, which
// scales that value and adds springs to the filled matrix.
void CKestranaDoc::AssembleStiffness() {
    m_bNeedsSolve = false;
    CStiffnessAssembler assembler(static_cast<unsigned>(m_JointList.size()), m_MemberList.size());
    for (const auto& member : m_MemberList) {
        const MemberInInches m(*member, m_Settings);
        // With area 2, modulus 30000 and length 100, k is 600; at c = 0.6 and s = 0.8 the three
        // terms are 216, 288 and 384.
        const double k = m.area * m.modulus / m.length;
        assembler.AddMember(static_cast<unsigned>(member->GetJoint1()->GetNumber()),
                            static_cast<unsigned>(member->GetJoint2()->GetNumber()), k * m.c * m.c, k * m.c * m.s,
                            k * m.s * m.s);
    }
    // A larger value already in m_dPenalty is kept; otherwise the largest member term takes its
    // place, still unscaled.
    m_dPenalty = std::max(m_dPenalty, assembler.GetLargestTerm());
    assembler.Fill(m_Solver);
}

void CKestranaDoc::ApplySupportConstraints() {
    // A largest term of 600 becomes 60,000,000, so stiff against the members that a held joint
    // barely moves. The member is scaled in place, so each further call multiplies it again.
    m_dPenalty *= CStiffnessAssembler::kPenaltyFactor;
    for (const auto& joint : m_JointList) {
        int16_t kind = 0;
        double nx = 0.0;
        double ny = 0.0;
        if (!joint->GetSupport(kind, nx, ny))
            continue;
        const auto j = static_cast<unsigned>(joint->GetNumber());
        if (kind == KIND_ROLLER) {
            CStiffnessAssembler::AddRoller(m_Solver, j, m_dPenalty, nx, ny);
        } else if (kind == KIND_HINGE) {
            CStiffnessAssembler::AddHinge(m_Solver, j, m_dPenalty);
        } else {
            m_ui.FatalMessage(QStringLiteral(
                "Internal Error: Bad support type code in constraint module.  The application will terminate."));
        }
    }
}

void CKestranaDoc::BuildLoadVector() {
    const auto n = static_cast<unsigned>(2 * m_JointList.size());
    // One column with two rows per joint; the reserve counts two components per force, not per
    // joint.
    m_LoadVector.Reset(n, 1, static_cast<int>(2 * m_ForceList.size()));
    const double factor = Units::ForceToPounds(m_Settings.nUnitSystem);
    for (const auto& joint : m_JointList) {
        double fx = 0.0;
        double fy = 0.0;
        if (const CForce* force = joint->GetForce())
            force->GetComponents(fx, fy);
        const auto j = static_cast<unsigned>(joint->GetNumber());
        // Joint 3 fills rows 5 and 6, the same x and y rows that its springs use in the matrix.
        m_LoadVector.Insert(2 * j - 1, 1, fx * factor, false);
        m_LoadVector.Insert(2 * j, 1, fy * factor, false);
    }
}
