#include "analysis/StiffnessFactor.h"

#include "analysis/StiffnessTerms.h"

namespace {

// The envelope's work per stored entry of the matrix below which no fill-reducing order can gain enough
// to pay for its analysis; the envelope's loops also run faster per multiply-add than the supernodal ones
// at this size, by about this much.
constexpr double kWorkPerEntryWithoutAnalysis = 64.0;
constexpr double kEnvelopeSpeedAdvantage = 1.5;

CJointOrder::MemberJoints Joined(const CStiffnessTerms& terms) {
    CJointOrder::MemberJoints joined;
    joined.reserve(terms.Members().size());
    for (const auto& m : terms.Members())
        joined.emplace_back(m.nA + 1, m.nB + 1);
    return joined;
}

} // namespace

bool CStiffnessFactor::Factor(const CStiffnessTerms& terms) {
    m_eMethod = EMethod::None;
    m_dFactorSize = 0.0;
    m_pCholmod.reset();
    const CJointOrder::MemberJoints joined = Joined(terms);
    const unsigned joints = terms.GetJointCount();
    CJointOrder list(joints, joined, CJointOrder::EChoice::ListOrder);
    CJointOrder reordered(joints, joined, CJointOrder::EChoice::Reordered);
    const CEnvelopeLdlt::CCost listCost = CEnvelopeLdlt::Predict(terms, list);
    const CEnvelopeLdlt::CCost reorderedCost = CEnvelopeLdlt::Predict(terms, reordered);
    const bool useList = listCost.dWork <= reorderedCost.dWork;
    const CEnvelopeLdlt::CCost envelope = useList ? listCost : reorderedCost;
    m_Order = useList ? std::move(list) : std::move(reordered);

    const double entries = 3.0 * joints + 4.0 * static_cast<double>(terms.Members().size());
    if (envelope.dWork > kWorkPerEntryWithoutAnalysis * entries) {
        auto cholmod = std::make_unique<CCholmodLlt>();
        if (cholmod->Analyze(terms) &&
            kEnvelopeSpeedAdvantage * cholmod->GetPredictedWork() < envelope.dWork) {
            m_dFactorSize = cholmod->GetFactorEntries();
            if (!cholmod->Factor(kClearRatio))
                return false;
            m_pCholmod = std::move(cholmod);
            m_eMethod = EMethod::Sparse;
            return true;
        }
    }
    m_dFactorSize = envelope.dSlots;
    if (!m_Envelope.Factor(terms, m_Order, kClearRatio))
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
