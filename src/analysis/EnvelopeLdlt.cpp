#include "analysis/EnvelopeLdlt.h"

#include "analysis/JointOrder.h"
#include "analysis/SparseMatrix.h"
#include "analysis/StiffnessTerms.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

using CPair = double __attribute__((vector_size(16)));

CPair Load(const double* p) {
    CPair v;
    std::memcpy(&v, p, sizeof v);
    return v;
}

// Four running sums in two vector registers: the rows are long enough that the order of the additions is
// worth the speed.
__attribute__((always_inline)) inline double Dot(const double* a, const double* b, std::size_t n) {
    CPair s0 = {0.0, 0.0};
    CPair s1 = {0.0, 0.0};
    std::size_t k = 0;
    for (; k + 4 <= n; k += 4) {
        s0 += Load(a + k) * Load(b + k);
        s1 += Load(a + k + 2) * Load(b + k + 2);
    }
    const CPair s = s0 + s1;
    double sum = s[0] + s[1];
    for (; k < n; ++k)
        sum += a[k] * b[k];
    return sum;
}

// The first stored column of every row: a joint's two rows reach back to the first equation of the
// earliest joint that a member joins to it, and always to its own x equation.
std::vector<unsigned> FirstColumns(const CStiffnessTerms& terms, const std::vector<unsigned>& position) {
    std::vector<unsigned> first(terms.GetUnknownCount());
    for (unsigned j = 0; j < terms.GetJointCount(); ++j)
        first[2 * position[j]] = first[2 * position[j] + 1] = 2 * position[j];
    for (const CStiffnessTerms::CMemberTerm& m : terms.Members()) {
        const unsigned a = position[m.nA];
        const unsigned b = position[m.nB];
        const unsigned later = 2 * std::max(a, b);
        const unsigned earlier = 2 * std::min(a, b);
        first[later] = std::min(first[later], earlier);
        first[later + 1] = std::min(first[later + 1], earlier);
    }
    return first;
}

std::vector<unsigned> Positions(const CStiffnessTerms& terms, const CJointOrder& order) {
    std::vector<unsigned> position(terms.GetJointCount());
    for (unsigned j = 0; j < position.size(); ++j)
        position[j] = order(j + 1) - 1;
    return position;
}

} // namespace

CEnvelopeLdlt::CCost CEnvelopeLdlt::Plan(const CStiffnessTerms& terms, const CJointOrder& order) {
    m_Position = Positions(terms, order);
    m_First = FirstColumns(terms, m_Position);
    const auto n = static_cast<unsigned>(m_First.size());
    m_Diagonal.resize(n);
    CCost cost;
    std::size_t next = 0;
    for (unsigned i = 0; i < n; ++i) {
        const double width = i - m_First[i];
        cost.dWork += width * (width + 1.0) / 2.0;
        next += i - m_First[i];
        m_Diagonal[i] = next++;
    }
    cost.dSlots = static_cast<double>(next);
    return cost;
}

void CEnvelopeLdlt::Assemble(const CStiffnessTerms& terms) {
    m_Values.assign(m_Diagonal.empty() ? 0 : m_Diagonal.back() + 1, 0.0);
    double* values = m_Values.data();
    const std::size_t* diagonal = m_Diagonal.data();
    // The lower triangle only, each position summed in the order of the terms: a joint's own block at
    // (x, x), (y, x) and (y, y), where the y row's diagonal follows the x row's.
    auto addOwn = [&](unsigned j, double xx, double xy, double yy) {
        values[diagonal[j]] += xx;
        values[diagonal[j + 1] - 1] += xy;
        values[diagonal[j + 1]] += yy;
    };
    for (const CStiffnessTerms::CMemberTerm& m : terms.Members()) {
        const unsigned a = Place(m.nA);
        const unsigned b = Place(m.nB);
        addOwn(a, m.dXX, m.dXY, m.dYY);
        addOwn(b, m.dXX, m.dXY, m.dYY);
        const unsigned r = std::max(a, b);
        const unsigned c = std::min(a, b);
        double* x = values + (diagonal[r] - (r - c));
        double* y = values + (diagonal[r + 1] - (r + 1 - c));
        x[0] -= m.dXX;
        x[1] -= m.dXY;
        y[0] -= m.dXY;
        y[1] -= m.dYY;
    }
    for (const CStiffnessTerms::CSupportTerm& s : terms.Supports())
        addOwn(Place(s.nJoint), s.XX(), s.XY(), s.YY());
}

bool CEnvelopeLdlt::Factor(const CStiffnessTerms& terms, double dClearRatio) {
    Assemble(terms);
    double largest = 0.0;
    for (const double v : m_Values)
        largest = std::max(largest, std::fabs(v));
    const double threshold = largest * CSparseMatrix::kThresholdFactor;
    const double clear = dClearRatio * threshold;
    double smallest = HUGE_VAL;
    const auto n = static_cast<unsigned>(m_First.size());
    m_Inverses.assign(n, 0.0);
    double* values = m_Values.data();
    const double* inverses = m_Inverses.data();
    // Row by row: first the row's entries times the pivots they will be divided by, from dot products with
    // the finished rows above, then the division and the row's own pivot.
    for (unsigned i = 0; i < n; ++i) {
        const unsigned fi = m_First[i];
        double* row = values + (m_Diagonal[i] - (i - fi));
        for (unsigned j = fi; j < i; ++j) {
            const unsigned fj = m_First[j];
            const unsigned k0 = std::max(fi, fj);
            const double* above = values + (m_Diagonal[j] - (j - fj));
            row[j - fi] -= Dot(row + (k0 - fi), above + (k0 - fj), j - k0);
        }
        double pivot = row[i - fi];
        for (unsigned j = fi; j < i; ++j) {
            const double g = row[j - fi];
            const double l = g * inverses[j];
            pivot -= g * l;
            row[j - fi] = l;
        }
        smallest = std::min(smallest, pivot);
        if (!(pivot >= clear) || !std::isfinite(pivot)) {
            m_dSmallestRatio = smallest / threshold;
            return false;
        }
        m_Inverses[i] = 1.0 / pivot;
    }
    m_dSmallestRatio = smallest / threshold;
    return true;
}

std::vector<double> CEnvelopeLdlt::Solve(const std::vector<double>& loads) const {
    const auto n = static_cast<unsigned>(m_First.size());
    std::vector<double> x(n);
    for (unsigned j = 0; j < m_Position.size(); ++j) {
        x[Place(j)] = loads[2 * j];
        x[Place(j) + 1] = loads[2 * j + 1];
    }
    const double* values = m_Values.data();
    for (unsigned i = 0; i < n; ++i) {
        const unsigned fi = m_First[i];
        x[i] -= Dot(values + (m_Diagonal[i] - (i - fi)), x.data() + fi, i - fi);
    }
    for (unsigned i = 0; i < n; ++i)
        x[i] *= m_Inverses[i];
    for (unsigned i = n; i-- > 0;) {
        const unsigned fi = m_First[i];
        const double* row = values + (m_Diagonal[i] - (i - fi));
        const double xi = x[i];
        for (unsigned c = fi; c < i; ++c)
            x[c] -= row[c - fi] * xi;
    }
    std::vector<double> solution(n);
    for (unsigned j = 0; j < m_Position.size(); ++j) {
        solution[2 * j] = x[Place(j)];
        solution[2 * j + 1] = x[Place(j) + 1];
    }
    return solution;
}
