#pragma once

#include "analysis/CholmodLlt.h"
#include "analysis/EnvelopeLdlt.h"

#include <memory>
#include <vector>

class CStiffnessTerms;

// The fast factorization of a truss's stiffness, chosen by its predicted cost: the envelope LDL^T in the
// joint order of the smaller profile (the list order or reverse Cuthill-McKee) when its work is close to
// what any sparse factorization needs, otherwise whichever of it and CHOLMOD's sparse Cholesky the
// symbolic analysis predicts to be cheaper.
//
// The matrix is symmetric and, when the truss stands, positive definite. Its verdict is only given when it
// is beyond doubt: every pivot far above the elimination's threshold. Anything closer (a mechanism, a
// near-mechanism, a pivot that is not positive) is left to the elimination with partial pivoting, whose
// pivot test defines what a singular truss is.
class CStiffnessFactor {
public:
    enum class EMethod {
        None,
        Envelope,
        Sparse,
    };
    // How far above the threshold every pivot must be for the verdict to stand without the elimination.
    static constexpr double kClearRatio = 1e6;

    // True when the truss certainly stands; false when the elimination has to decide. A smaller ratio
    // than the usual is for the tests that look for the margin the verdicts need.
    bool Factor(const CStiffnessTerms& terms, double dClearRatio = kClearRatio);
    // The displacements for loads in the joints' own order; after a Factor that returned true.
    std::vector<double> Solve(const std::vector<double>& loads) const;
    EMethod GetMethod() const { return m_eMethod; }
    // The factor's stored values (envelope) or entries (CHOLMOD), for the memory it takes.
    double GetFactorSize() const { return m_dFactorSize; }
    // The smallest pivot of the last factorization over the elimination's threshold (as far as it went).
    double GetSmallestPivotRatio() const { return m_dSmallestRatio; }

private:
    EMethod m_eMethod = EMethod::None;
    double m_dFactorSize = 0.0;
    double m_dSmallestRatio = 0.0;
    CEnvelopeLdlt m_Envelope;
    std::unique_ptr<CCholmodLlt> m_pCholmod;
};
