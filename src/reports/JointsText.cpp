/*
 * Puts the finished walk of the method of joints into words, one part per method, reading the walk
 * and the truss without changing them. All sets the parts in order: the opening, zero-force
 * members, reactions, the steps, and then either why the walk stopped or the checks and the
 * comparison. A refused walk ends after its opening. Equations, names and amounts are written by
 * the methods inherited from CHandEquationText, so they read the same here as elsewhere.
 */
#include "reports/JointsText.h"

#include "analysis/ExactFraction.h"
#include "analysis/StaticsTruss.h"
#include "reports/Determinacy.h"
#include "reports/HandMethodMessages.h"

#include <cmath>

namespace {

// Words for a count of unknown forces: "two", "three", ... as far as a joint usually goes.
QString CountWord(int n) {
    static const char* const kWords[] = {"no",   "one", "two",   "three", "four",
                                         "five", "six", "seven", "eight"};
    // A count beyond the table is written in digits: 9 gives "9".
    return n >= 0 && n < 9 ? QString::fromLatin1(kWords[n]) : QString::number(n);
}

} // namespace

QStringList CJointsText::Opening() const {
    const CDeterminacy count(static_cast<int>(m_truss.Members().size()), m_truss.ReactionCount(),
                             static_cast<int>(m_truss.Joints().size()));
    // A walk that was not blocked, or was blocked for a reason other than the three below, still
    // opens with the determinate sentence; Blocked then explains the stop.
    if (!m_walk.blocked)
        return {HandMessage(EHandMessage::Determinate).arg(count.Count())};
    switch (m_walk.blocked->reason) {
    case CWalkBlock::EReason::NoMembers:
        return {HandMessage(EHandMessage::NoMembers)};
    case CWalkBlock::EReason::Mechanism:
        // The description of the motion may be empty, which would leave a space at the end of the
        // sentence.
        return {HandMessage(EHandMessage::Mechanism).arg(count.Count(), m_truss.FreeMotion()).trimmed()};
    case CWalkBlock::EReason::Indeterminate:
        return {HandMessage(EHandMessage::Indeterminate).arg(count.Count()).arg(count.Excess())};
    default:
        return {HandMessage(EHandMessage::Determinate).arg(count.Count())};
    }
}

QStringList CJointsText::Blocked() const {
    // A refused walk has had its reason given by Opening, so nothing is added here.
    if (!m_walk.blocked || m_walk.IsRefused())
        return {};
    const CWalkBlock& block = *m_walk.blocked;
    // Joints grouped by their number of unknowns: "joints D and E each have three unknown forces, joint F
    // has four".
    QStringList groups;
    // Marks joints already named in a group. Groups keep the order of their first joint: counts 3,
    // 4, 3 for D, E, F give D and F together, then E.
    std::vector<bool> said(block.joints.size(), false);
    for (size_t i = 0; i < block.joints.size(); ++i) {
        if (said[i])
            continue;
        std::vector<int> same;
        for (size_t k = i; k < block.joints.size(); ++k) {
            if (block.unknownCounts[k] == block.unknownCounts[i]) {
                same.push_back(block.joints[k]);
                said[k] = true;
            }
        }
        const QString count = CountWord(block.unknownCounts[i]);
        // Two unknowns hold a joint up only when they are in line.
        const bool inLine = block.unknownCounts[i] == 2;
        groups << HandMessage(same.size() == 1
                                  ? (inLine ? EHandMessage::JointInLine : EHandMessage::JointUnknowns)
                                  : (inLine ? EHandMessage::JointsInLine : EHandMessage::JointsUnknowns))
                      .arg(JointNames(same), count);
    }
    QStringList lines{HandMessage(EHandMessage::NoOrder).arg(Listed(groups))};
    // An empty section means there is no cut to propose, so the general advice is given instead.
    if (block.section.empty()) {
        lines << HandMessage(EHandMessage::NoSection);
    } else {
        QStringList members;
        for (int m : block.section)
            members << m_truss.MemberAt(m).name;
        lines << HandMessage(EHandMessage::CutSection).arg(Listed(members));
    }
    return lines;
}

QStringList CJointsText::ZeroForce() const {
    QStringList lines{HandMessage(EHandMessage::ZeroForceTitle)};
    if (m_walk.zeroForce.empty())
        lines << HandMessage(EHandMessage::NoZeroForce);
    auto symbol = [this](int m) { return CHandUnknown::OfMember(m).Symbol(m_truss); };
    for (size_t i = 0; i < m_walk.zeroForce.size(); ++i) {
        const CZeroForceMember& z = m_walk.zeroForce[i];
        const QString joint = m_truss.JointAt(z.joint).name;
        // The skip below works only while the two entries of a pair stand next to each other. If
        // the entry before is member a with b as its other, then b with a at the same joint says
        // the same thing again.
        if (z.rule == CZeroForceMember::ERule::TwoMembers) {
            // Both members of the pair come one after the other; the sentence names them once.
            if (i > 0 && m_walk.zeroForce[i - 1].joint == z.joint &&
                m_walk.zeroForce[i - 1].member == z.other1)
                continue;
            lines << HandMessage(EHandMessage::ZeroTwoMembers).arg(joint, symbol(z.member), symbol(z.other1));
        } else {
            // The two members in line are named first; the member of this entry is the third one,
            // whose force is zero.
            lines << HandMessage(EHandMessage::ZeroThirdOfThree)
                         .arg(joint, symbol(z.other1), symbol(z.other2), symbol(z.member));
        }
    }
    return lines;
}

QStringList CJointsText::Reactions() const {
    // With reactionsFirst unset there are no equations to show here; the reactions turn up as
    // unknowns in the steps at their joints.
    if (!m_walk.reactionsFirst) {
        return {HandMessage(EHandMessage::ReactionsTitle),
                HandMessage(EHandMessage::ReactionsAtJoints).arg(m_truss.ReactionCount())};
    }
    QStringList lines{HandMessage(EHandMessage::ReactionsTitle)};
    for (const CHandEquation& e : m_walk.reactionEquations)
        lines << EquationLines(e);
    // at() throws if a reaction has no value, so the walk must have filled in all of these.
    for (const CHandUnknown& r : m_walk.reactionUnknowns)
        lines << QStringLiteral("  ") + Verdict(r, m_walk.values.at(r));
    return lines;
}

QStringList CJointsText::Step(int step) const {
    // Steps are indexed from 0 here but numbered from 1 in the text. The index is not checked and
    // must lie within the walk's steps.
    const CJointStep& s = m_walk.steps[static_cast<size_t>(step)];
    QStringList unknowns;
    for (const CHandUnknown& u : s.unknowns)
        unknowns << u.Symbol(m_truss);
    // The number is filled in first and the two names together in one call, so a percent sign in a
    // joint's name is not taken for a place still to be filled.
    QStringList lines{HandMessage(EHandMessage::StepTitle)
                          .arg(step + 1)
                          .arg(m_truss.JointAt(s.joint).name, unknowns.join(QStringLiteral(", ")))};
    for (const CHandEquation& e : s.equations)
        lines << EquationLines(e);
    // The results come from the step itself, after its equations, so the reader sees the working
    // before the answer.
    for (const CHandUnknown& u : s.unknowns)
        lines << QStringLiteral("  ") + Verdict(u, s.results.at(u));
    // A negative index means that no equation was left over as a check. Otherwise the step has a
    // pair and 1 - checkEquation picks the other one: with check 1, equation 0 found the force.
    if (s.checkEquation >= 0) {
        const CHandEquation& used = s.equations[static_cast<size_t>(1 - s.checkEquation)];
        const CHandEquation& check = s.equations[static_cast<size_t>(s.checkEquation)];
        // Only the first word of the check's name is kept, so "ΣFx = 0" becomes "ΣFx" and can be
        // set equal to the residual.
        lines << QStringLiteral("  ") + HandMessage(EHandMessage::StepCheck)
                                            .arg(EquationName(used),
                                                 EquationName(check).section(QLatin1Char(' '), 0, 0),
                                                 Number(s.checkResidual));
    }
    return lines;
}

QStringList CJointsText::Checks() const {
    // An unfinished walk has no forces for some members, so there is nothing to check yet.
    if (!m_walk.IsComplete())
        return {};
    QStringList lines{HandMessage(EHandMessage::ChecksTitle)};
    for (const CJointCheck& c : m_walk.checks) {
        // The residuals are what is left of the two sums at the joint; the equations follow with
        // numbers put in, indented further to show that they belong to it.
        lines << QStringLiteral("  ") +
                     HandMessage(EHandMessage::Check)
                         .arg(m_truss.JointAt(c.joint).name, Number(c.residualX), Number(c.residualY));
        for (const CHandEquation& e : c.equations)
            lines << QStringLiteral("    ") + Equation(e, true);
    }
    // Goes through the whole truss, not just the joints checked, and lists those for which
    // ReactionAt reports a reaction.
    for (int j = 0; j < static_cast<int>(m_truss.Joints().size()); ++j) {
        double rx = 0.0, ry = 0.0;
        if (m_walk.ReactionAt(m_truss, j, rx, ry))
            lines << QStringLiteral("  ") + HandMessage(EHandMessage::ReactionAt)
                                                .arg(m_truss.JointAt(j).name,
                                                     QStringLiteral("(%1, %2) %3")
                                                         .arg(Number(rx), Number(ry), m_truss.ForceUnit()));
    }
    return lines;
}

QStringList CJointsText::Comparison() const {
    if (!m_walk.IsComplete())
        return {};
    // A missing comparison is said openly, so that an empty list of mismatches is not read as
    // agreement.
    if (!m_walk.compared)
        return {HandMessage(EHandMessage::NotCompared)};
    if (m_walk.mismatches.empty())
        return {HandMessage(EHandMessage::Agreement)};
    QStringList lines;
    // Twelve significant digits in place of the usual three decimals, since two forces that differ
    // slightly could otherwise print the same.
    for (const CHandMismatch& m : m_walk.mismatches)
        lines << HandMessage(EHandMessage::Mismatch)
                     .arg(m.force.Symbol(m_truss), QString::number(m.hand, 'g', 12),
                          QString::number(m.stiffness, 'g', 12));
    return lines;
}

QStringList CJointsText::All() const {
    QStringList lines{HandMessage(EHandMessage::Title), QString()};
    lines << Opening();
    // Without a walk to show, the text is the title, a blank line and the reason for the refusal.
    if (m_walk.IsRefused())
        return lines;
    // The empty strings part the sections for the reader, and CJointsPages looks for such lines
    // when it chooses where to end a column.
    lines << QString() << ZeroForce() << QString() << Reactions();
    for (int s = 0; s < static_cast<int>(m_walk.steps.size()); ++s)
        lines << QString() << Step(s);
    lines << QString();
    // A walk that stopped midway still shows the steps it made; Blocked then takes the place of
    // the checks and the comparison, which need every force.
    if (m_walk.blocked)
        return lines << Blocked();
    return lines << Checks() << QString() << Comparison();
}

bool CJointsText::WriteTo(const QString& path, QString* error) const {
    return WriteLines(All(), path, error);
}
