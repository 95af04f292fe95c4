#pragma once

#include "analysis/HandEquation.h"

#include <QString>
#include <QStringList>
#include <vector>

class CStaticsTruss;

// The hand methods' equations, amounts and verdicts as a student writes them, for the panes, the exported
// files and the printed pages alike. Equations are written with the symbols of the forces or with the numbers
// put in; direction cosines as exact fractions where the geometry gives them.
class CHandEquationText {
public:
    explicit CHandEquationText(const CStaticsTruss& truss) : m_truss(truss) {}

    // "ΣFx = 0:  F_AB + (1/√2) F_AH + A_x = 0"; numbers true puts in the values of the known forces.
    QString Equation(const CHandEquation& equation, bool numbers) const;
    // The equation with symbols, indented, and again with the numbers put in when that differs.
    QStringList EquationLines(const CHandEquation& equation) const;
    // "F_BC = −7.071 kip: compression".
    QString Verdict(const CHandUnknown& force, double value) const;
    // "−7.071 kip".
    QString Amount(double value) const;
    static QString Number(double value);
    // "ΣFx = 0", "ΣFy = 0", "ΣM_A = 0", "ΣM about (25.000, 5.000) = 0", "ΣF along (0.600, 0.800) = 0".
    QString EquationName(const CHandEquation& equation) const;
    QString JointNames(const std::vector<int>& joints) const;
    // "A", "A and B", "A, B and C".
    static QString Listed(const QStringList& items);
    // The lines as UTF-8 text with CRLF line ends, replacing an older file only once written whole; false
    // with a message naming the file when it cannot be written.
    static bool WriteLines(const QStringList& lines, const QString& path, QString* error);

protected:
    const CStaticsTruss& m_truss;
};
