#pragma once

#include "analysis/SectionWork.h"
#include "reports/HandEquationText.h"

// The method of sections' working as a student writes it, for the pane, the exported file and the printed
// page alike: the cut and the side kept, the reactions the side carries, one step per cut force with the
// equation that holds it alone, and the checks.
class CSectionText : public CHandEquationText {
public:
    CSectionText(const CStaticsTruss& truss, const CSectionWork& work)
        : CHandEquationText(truss), m_work(work) {}

    // Why the section gives no forces, in a sentence; empty when it gives them.
    QString Refusal() const;
    // The members cut and the side kept, with the warning of a cut through more than three members.
    QStringList Opening() const;
    // Empty when the side carries no support.
    QStringList Reactions() const;
    QStringList Step(int step) const;
    // The other side and the stiffness solution.
    QStringList Checks() const;
    QStringList All() const;
    bool WriteTo(const QString& path, QString* error) const { return WriteLines(All(), path, error); }
    // "joint I" or "(25.000, 5.000)": where a step's moments are taken.
    QString MomentPoint(const CHandEquation& equation) const;

private:
    QString Names(const std::vector<CHandUnknown>& forces) const;

    const CSectionWork& m_work;
};
