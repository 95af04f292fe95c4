#pragma once

#include "analysis/HandUnknown.h"

#include <map>
#include <vector>

class CStaticsTruss;

// One equation of equilibrium of a free body, Σ c·F + k = 0: the unknown forces with their coefficients,
// and the known ones (loads, reactions and member forces already found) whose products make up k. A force
// sum's coefficients are direction cosines; a moment's are lever arms about a joint. Nothing in it is tied
// to a joint: a section's free body writes the same equations.
class CHandEquation {
public:
    // A section's sums may be taken along any direction and its moments about any point.
    enum class EKind { ForceX, ForceY, Moment, ForceAlong, MomentAtPoint };
    using Values = std::map<CHandUnknown, double>;

    struct Term {
        CHandUnknown unknown;
        double coefficient;
    };
    // A known force: a load at a joint (load true, the unknown's index naming the joint), or a force found
    // before.
    struct Known {
        bool load;
        CHandUnknown force;
        double coefficient;
        double value;
    };

    CHandEquation(EKind kind, int about = -1) : m_eKind(kind), m_nAbout(about) {}
    static CHandEquation ForceAlong(double ux, double uy) { return {EKind::ForceAlong, ux, uy}; }
    static CHandEquation MomentAtPoint(double x, double y) { return {EKind::MomentAtPoint, x, y}; }

    EKind Kind() const { return m_eKind; }
    // The joint a moment is taken about; -1 for a force sum.
    int About() const { return m_nAbout; }
    // The direction of a ForceAlong sum, or the point of a MomentAtPoint.
    double VectorX() const { return m_dX; }
    double VectorY() const { return m_dY; }
    bool IsMoment() const { return m_eKind == EKind::Moment || m_eKind == EKind::MomentAtPoint; }
    const std::vector<Term>& Terms() const { return m_Terms; }
    const std::vector<Known>& KnownTerms() const { return m_Known; }

    // A force on the body: an unknown when values does not hold it, a known force when it does. Forces
    // with no component in the equation's sense are left out, as on paper.
    void AddForce(const CHandUnknown& force, double coefficient, const Values& values);
    void AddLoad(int joint, double coefficient, double value);
    // k: the sum of the known products.
    double Constant() const;
    // Σ c·F + k with the values given for the unknowns (0 for one it does not hold).
    double Residual(const Values& values) const;
    double CoefficientOf(const CHandUnknown& unknown) const;

private:
    CHandEquation(EKind kind, double x, double y) : m_eKind(kind), m_nAbout(-1), m_dX(x), m_dY(y) {}

    EKind m_eKind;
    int m_nAbout;
    double m_dX = 0.0;
    double m_dY = 0.0;
    std::vector<Term> m_Terms;
    std::vector<Known> m_Known;
};
