#pragma once

#include "analysis/JointsWalk.h"
#include "reports/HandEquationText.h"

#include <QString>
#include <QStringList>

class CStaticsTruss;

// The method of joints' working as a student writes it: each part a few lines of text, for the pane, the
// exported file and the printed pages alike. Equations are written twice, with the symbols of the forces
// and then with the numbers put in; direction cosines as exact fractions where the geometry gives them.
class CJointsText : public CHandEquationText {
public:
    CJointsText(const CStaticsTruss& truss, const CJointsWalk& walk)
        : CHandEquationText(truss), m_walk(walk) {}

    // The count of members, reactions and joints, and why the walk stops where it stops (empty when it
    // does not).
    QStringList Opening() const;
    QStringList Blocked() const;
    QStringList ZeroForce() const;
    QStringList Reactions() const;
    QStringList Step(int step) const;
    QStringList Checks() const;
    QStringList Comparison() const;
    // Everything, in the order of the working, with a blank line between the parts.
    QStringList All() const;
    // All of it as UTF-8 text with CRLF line ends, replacing an older file only once written whole; false
    // with a message naming the file when it cannot be written.
    bool WriteTo(const QString& path, QString* error) const;

private:
    const CJointsWalk& m_walk;
};
