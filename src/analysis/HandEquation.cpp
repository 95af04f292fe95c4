/*
 * Builds one equilibrium equation term by term and evaluates it. AddForce decides by lookup
 * whether a force is an unknown or already a number, so the same building code serves at any stage
 * of a solution. Constant sums the known products, and Residual starts from that sum.
 */
#include "analysis/HandEquation.h"

#include <cmath>

namespace {
// A coefficient this small is a member at right angles to the sum (or a force through the moment's point)
// that rounding left a trace of.
constexpr double kNoComponent = 1e-12;
} // namespace

void CHandEquation::AddForce(const CHandUnknown& force, double coefficient, const Values& values) {
    if (std::fabs(coefficient) < kNoComponent)
        return;
    const auto known = values.find(force);
    // The split is made once: the number is copied here, and a force found later stays an unknown
    // term of this equation.
    if (known == values.end())
        m_Terms.push_back({force, coefficient});
    else
        m_Known.push_back({false, force, coefficient, known->second});
}

void CHandEquation::AddLoad(int joint, double coefficient, double value) {
    if (std::fabs(coefficient) < kNoComponent || value == 0.0)
        return;
    m_Known.push_back(
        {true, CHandUnknown::OfReaction(joint, CHandUnknown::EComponent::None), coefficient, value});
}

double CHandEquation::Constant() const {
    double k = 0.0;
    for (const Known& known : m_Known)
        k += known.coefficient * known.value;
    return k;
}

double CHandEquation::Residual(const Values& values) const {
    double r = Constant();
    for (const Term& term : m_Terms) {
        const auto value = values.find(term.unknown);
        if (value != values.end())
            r += term.coefficient * value->second;
    }
    return r;
}

// Returns the first match, so an unknown should be added only once per equation; 0 means that it
// does not appear.
double CHandEquation::CoefficientOf(const CHandUnknown& unknown) const {
    for (const Term& term : m_Terms) {
        if (term.unknown == unknown)
            return term.coefficient;
    }
    return 0.0;
}
