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
double Dot(const double* a, const double* b, std::size_t n) {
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

CEnvelopeLdlt::CCost CEnvelopeLdlt::Predict(const CStiffnessTerms& terms, const CJointOrder& order) {
    const std::vector<unsigned> first = FirstColumns(terms, Positions(terms, order));
    CCost cost;
    for (unsigned i = 0; i < first.size(); ++i) {
        const double width = i - first[i];
        cost.dWork += width * (width + 1.0) / 2.0;
        cost.dSlots += width + 1.0;
    }
    return cost;
}

void CEnvelopeLdlt::Assemble(const CStiffnessTerms& terms) {
    const unsigned n = terms.GetUnknownCount();
    m_First = FirstColumns(terms, m_Position);
    m_Diagonal.resize(n);
    std::size_t next = 0;
    for (unsigned i = 0; i < n; ++i) {
        next += i - m_First[i];
        m_Diagonal[i] = next++;
    }
    m_Values.assign(next, 0.0);
    // The lower triangle only, each position summed in the order of the terms.
    for (const CStiffnessTerms::CMemberTerm& m : terms.Members()) {
        const unsigned a = Place(m.nA);
        const unsigned b = Place(m.nB);
        for (const unsigned j : {a, b}) {
            Add(j, j, m.dXX);
            Add(j + 1, j, m.dXY);
            Add(j + 1, j + 1, m.dYY);
        }
        const unsigned r = std::max(a, b);
        const unsigned c = std::min(a, b);
        Add(r, c, -m.dXX);
        Add(r, c + 1, -m.dXY);
        Add(r + 1, c, -m.dXY);
        Add(r + 1, c + 1, -m.dYY);
    }
    for (const CStiffnessTerms::CSupportTerm& s : terms.Supports()) {
        const unsigned j = Place(s.nJoint);
        Add(j, j, s.XX());
        Add(j + 1, j, s.XY());
        Add(j + 1, j + 1, s.YY());
    }
}

bool CEnvelopeLdlt::Factor(const CStiffnessTerms& terms, const CJointOrder& order, double dClearRatio) {
    m_Position = Positions(terms, order);
    Assemble(terms);
    double largest = 0.0;
    for (const double v : m_Values)
        largest = std::max(largest, std::fabs(v));
    const double clear = dClearRatio * largest * CSparseMatrix::kThresholdFactor;
    const auto n = static_cast<unsigned>(m_First.size());
    m_Pivots.assign(n, 0.0);
    double* values = m_Values.data();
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
            const double l = g / m_Pivots[j];
            pivot -= g * l;
            row[j - fi] = l;
        }
        m_Pivots[i] = pivot;
        if (!(pivot >= clear) || !std::isfinite(pivot))
            return false;
    }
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
        x[i] /= m_Pivots[i];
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
