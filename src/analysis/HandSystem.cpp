/*
 * Solves a small square set of equilibrium equations by Gaussian elimination. Solve and IsSolvable
 * share Eliminate, so they agree on which systems count as singular. Eliminate works on its own
 * augmented copy of the coefficients, and Solve writes to values only after it has succeeded.
 */
#include "analysis/HandSystem.h"

#include <algorithm>
#include <cmath>

namespace {

// A pivot below this share of the largest coefficient leaves the unknowns undetermined: for direction
// cosines it is the sine of the angle between two members.
constexpr double kSingular = 1e-9;

bool Eliminate(const std::vector<CHandEquation>& equations, const std::vector<CHandUnknown>& unknowns,
               std::vector<double>& x) {
    const size_t n = unknowns.size();
    if (n == 0 || equations.size() != n)
        return false;
    std::vector<std::vector<double>> a(n, std::vector<double>(n + 1, 0.0));
    double largest = 0.0;
    for (size_t i = 0; i < n; ++i) {
        for (size_t k = 0; k < n; ++k) {
            a[i][k] = equations[i].CoefficientOf(unknowns[k]);
            largest = std::max(largest, std::fabs(a[i][k]));
        }
        // Σ c·F + k = 0 becomes Σ c·F = −k, hence the changed sign in the right-hand column.
        a[i][n] = -equations[i].Constant();
    }
    for (size_t col = 0; col < n; ++col) {
        size_t pivot = col;
        for (size_t i = col + 1; i < n; ++i) {
            if (std::fabs(a[i][col]) > std::fabs(a[pivot][col]))
                pivot = i;
        }
        // The limit scales with the coefficients: with a largest of 4 the pivot must exceed 4e-9.
        // Using <= also rejects a matrix of zeros, where both sides are 0.
        if (std::fabs(a[pivot][col]) <= kSingular * largest)
            return false;
        std::swap(a[col], a[pivot]);
        for (size_t i = col + 1; i < n; ++i) {
            const double f = a[i][col] / a[col][col];
            for (size_t k = col; k <= n; ++k)
                a[i][k] -= f * a[col][k];
        }
    }
    x.assign(n, 0.0);
    // Back substitution from the last row up, dividing only by pivots that passed the test above.
    // The decrement inside the condition lets the unsigned index stop after row 0.
    for (size_t i = n; i-- > 0;) {
        double s = a[i][n];
        for (size_t k = i + 1; k < n; ++k)
            s -= a[i][k] * x[k];
        x[i] = s / a[i][i];
    }
    return true;
}

} // namespace

bool CHandSystem::Solve(const std::vector<CHandEquation>& equations,
                        const std::vector<CHandUnknown>& unknowns, CHandEquation::Values& values) {
    std::vector<double> x;
    if (!Eliminate(equations, unknowns, x))
        return false;
    for (size_t k = 0; k < unknowns.size(); ++k)
        values[unknowns[k]] = x[k];
    return true;
}

bool CHandSystem::IsSolvable(const std::vector<CHandEquation>& equations,
                             const std::vector<CHandUnknown>& unknowns) {
    std::vector<double> x;
    return Eliminate(equations, unknowns, x);
}
