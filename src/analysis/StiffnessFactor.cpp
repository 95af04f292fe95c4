#include "analysis/StiffnessFactor.h"

#include "analysis/JointOrder.h"
#include "analysis/StiffnessTerms.h"

namespace {

// The envelope's work per stored entry of the matrix below which no fill-reducing order can gain enough
// to pay for its analysis; and how many more multiply-adds per second the envelope's dot products run
// than CHOLMOD on Debian's reference BLAS (from two to four and a half times, measured on braced lattices
// of 32 by 32 to 316 by 316 joints).
constexpr double kWorkPerEntryWithoutAnalysis = 64.0;
constexpr double kEnvelopeSpeedAdvantage = 3.0;
// The list order's envelope work per stored entry below which no other order is looked for: the numbering
// is already close to the best a profile can be.
constexpr double kWorkPerEntryOfAGoodOrder = 8.0;

CJointOrder::MemberJoints Joined(const CStiffnessTerms& terms) {
    CJointOrder::MemberJoints joined;
    joined.reserve(terms.Members().size());
    for (const auto& m : terms.Members())
        joined.emplace_back(m.nA + 1, m.nB + 1);
    return joined;
}

} // namespace

bool CStiffnessFactor::Factor(const CStiffnessTerms& terms, double dClearRatio) {
    m_eMethod = EMethod::None;
    m_dFactorSize = 0.0;
    m_pCholmod.reset();
    const unsigned joints = terms.GetJointCount();
    const double entries = 3.0 * joints + 4.0 * static_cast<double>(terms.Members().size());
    CEnvelopeLdlt::CCost envelope = m_Envelope.Plan(terms, CJointOrder());
    if (envelope.dWork > kWorkPerEntryOfAGoodOrder * entries) {
        CEnvelopeLdlt reordered;
        const CEnvelopeLdlt::CCost reorderedCost =
            reordered.Plan(terms, CJointOrder(joints, Joined(terms), CJointOrder::EChoice::Reordered));
        if (reorderedCost.dWork < envelope.dWork) {
            envelope = reorderedCost;
            m_Envelope = std::move(reordered);
        }
    }
    if (envelope.dWork > kWorkPerEntryWithoutAnalysis * entries) {
        auto cholmod = std::make_unique<CCholmodLlt>();
        if (cholmod->Analyze(terms) &&
            kEnvelopeSpeedAdvantage * cholmod->GetPredictedWork() < envelope.dWork) {
            m_dFactorSize = cholmod->GetFactorEntries();
            const bool clear = cholmod->Factor(dClearRatio);
            m_dSmallestRatio = cholmod->GetSmallestPivotRatio();
            if (!clear)
                return false;
            m_pCholmod = std::move(cholmod);
            m_eMethod = EMethod::Sparse;
            return true;
        }
    }
    m_dFactorSize = envelope.dSlots;
    const bool clear = m_Envelope.Factor(terms, dClearRatio);
    m_dSmallestRatio = m_Envelope.GetSmallestPivotRatio();
    if (!clear)
        return false;
    m_eMethod = EMethod::Envelope;
    return true;
}

std::vector<double> CStiffnessFactor::Solve(const std::vector<double>& loads) const {
    switch (m_eMethod) {
    case EMethod::Envelope:
        return m_Envelope.Solve(loads);
    case EMethod::Sparse:
        return m_pCholmod->Solve(loads);
    case EMethod::None:
        break;
    }
    return std::vector<double>(loads.size(), 0.0);
}
