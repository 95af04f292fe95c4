#pragma once

#include "analysis/FreeMotion.h"
#include "analysis/JointOrder.h"
#include "analysis/SolveOutcome.h"
#include "analysis/SparseMatrix.h"
#include "analysis/SparseSolver.h"
#include "analysis/StiffnessFactor.h"
#include "analysis/StiffnessTerms.h"

#include <QDateTime>
#include <memory>
#include <vector>

class CJoint;
class CMember;
class CForce;
class CReaction;
class CTrussModel;
struct TrussSettings;

// The direct stiffness solution of a truss: numbers the joints and members, assembles and
// factors the stiffness matrix with penalty springs for the supports when the structure changed, solves for
// the current loads, and writes the member forces, the joint displacements and the reactions. It reads the
// model's lists and settings and keeps the factorization between solutions.
class CTrussAnalysis {
public:
    template <class T> using OwnedList = std::vector<std::unique_ptr<T>>;

    explicit CTrussAnalysis(CTrussModel& model);

    // The Solve command after the identification. Refactors when the model needs it, and clears that.
    ESolveOutcome Solve();
    // The member that made the last solution end in ZeroLengthMember, null otherwise.
    const CMember* GetZeroLengthMember() const { return m_pZeroLengthMember; }
    // Forgets the factorization and the results of the last solution.
    void Reset();

    // The steps of a solution, in their order.
    void NumberElements();
    void AssembleStiffness();
    void ApplySupportConstraints();
    void BuildLoadVector();

    bool IsSolutionValid() const { return m_bSolutionValid; }
    // After a failed solution, how the truss can move (empty when no motion was found); it names joints of
    // the model as it was solved.
    const std::vector<CJointMotion>& GetFreeMotion() const { return m_FreeMotion; }
    const QDateTime& GetSolutionTime() const { return m_SolutionTime; }
    double GetPenalty() const { return m_dPenalty; }
    const CSparseSolver& Solver() const { return m_Solver; }
    const CSparseMatrix& LoadVector() const { return m_LoadVector; }
    const CSparseMatrix& Displacements() const { return m_Displacements; }
    // Every member force and stress, joint displacement and reaction is a finite number.
    bool AreResultsFinite() const;

    // How the next factorization orders the joints; the results come back in the joints' own order
    // either way.
    void SetOrdering(CJointOrder::EChoice choice) { m_eOrdering = choice; }
    // The order of the last factorization.
    const CJointOrder& GetJointOrder() const { return m_Order; }
    // Factor every truss by the elimination with partial pivoting, whose arithmetic the results were
    // first defined by, instead of the faster factorizations it otherwise only decides doubtful cases for.
    void SetExactElimination(bool exact) { m_bExactElimination = exact; }
    // The factorization the last solution used.
    CStiffnessFactor::EMethod GetFactorMethod() const {
        return m_bFastFactor ? m_Factor.GetMethod() : CStiffnessFactor::EMethod::None;
    }

private:
    // The first member whose length gives no finite stiffness (its joints coincide or nearly so), or null.
    CMember* FindZeroLengthMember() const;
    void ChooseJointOrder();
    void CollectMemberTerms();
    void CollectSupportTerms();
    // The fast factorization when it is certain, otherwise the elimination.
    bool FactorStiffness();
    void SolveDisplacements();
    // The joint's place in the stiffness matrix.
    unsigned MatrixJoint(const CJoint& joint) const;
    void ComputeMemberResults();
    void ComputeJointResults();

    CTrussModel& m_Model;
    const OwnedList<CJoint>& m_JointList;
    const OwnedList<CMember>& m_MemberList;
    const OwnedList<CForce>& m_ForceList;
    const TrussSettings& m_Settings;
    OwnedList<CReaction>& m_ReactionList;

    CJointOrder::EChoice m_eOrdering = CJointOrder::EChoice::Automatic;
    CJointOrder m_Order;
    CSparseSolver m_Solver;
    CStiffnessTerms m_Terms;
    CStiffnessFactor m_Factor;
    bool m_bExactElimination = false;
    bool m_bFastFactor = false;
    CSparseMatrix m_LoadVector;
    CSparseMatrix m_Displacements;
    double m_dPenalty = 0.0;
    bool m_bSolutionValid = false;
    const CMember* m_pZeroLengthMember = nullptr;
    QDateTime m_SolutionTime;
    std::vector<CJointMotion> m_FreeMotion;
};
