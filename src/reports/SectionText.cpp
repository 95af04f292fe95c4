/*
 * Writes a worked section out as lines of text. It solves nothing itself: the equations, values
 * and comparisons are read from the finished work, and the wording comes from HandMessage with
 * names and amounts filled in. All puts the parts in order: the title and Opening, then the
 * reactions, each step and the checks, with blank lines between. A blocked work ends after
 * Opening, which includes the refusal.
 */
#include "reports/SectionText.h"

#include "analysis/StaticsTruss.h"
#include "reports/HandMethodMessages.h"

#include <algorithm>

namespace {
using EProblem = CSectionCut::EProblem;
} // namespace

QString CSectionText::Names(const std::vector<CHandUnknown>& forces) const {
    QStringList names;
    for (const CHandUnknown& f : forces)
        names << f.Symbol(m_truss);
    return Listed(names);
}

QString CSectionText::Refusal() const {
    if (!m_work.blocked)
        return {};
    // Reasons not named here leave the switch, and the cut's own problem then supplies the
    // message.
    switch (m_work.blocked->reason) {
    case CSectionBlock::EReason::Mechanism:
        return HandMessage(EHandMessage::SectionMechanism).arg(m_truss.FreeMotion()).trimmed();
    case CSectionBlock::EReason::Reactions:
        return HandMessage(EHandMessage::SectionReactions);
    case CSectionBlock::EReason::NoEquation:
        return HandMessage(EHandMessage::SectionNoEquation);
    default:
        break;
    }
    const CSectionCut& cut = m_work.cut;
    switch (cut.Problem()) {
    case EProblem::TooShort:
        return HandMessage(EHandMessage::SectionTooShort);
    case EProblem::CutsNothing:
        return HandMessage(EHandMessage::SectionCutsNothing);
    case EProblem::ThroughJoint:
        // Element() is a joint's index for this problem but a member's index for NotSeparated,
        // where a negative value means that there is no member to name.
        return HandMessage(EHandMessage::SectionThroughJoint).arg(m_truss.JointAt(cut.Element()).name);
    case EProblem::NotSeparated:
        return cut.Element() < 0
                   ? HandMessage(EHandMessage::SectionNotSeparatedNoMember)
                   : HandMessage(EHandMessage::SectionNotSeparated).arg(m_truss.MemberAt(cut.Element()).name);
    default:
        return HandMessage(EHandMessage::SectionManyParts);
    }
}

QStringList CSectionText::Opening() const {
    // A cut that gives no single force is still shown, with why.
    if (m_work.blocked && m_work.blocked->reason != CSectionBlock::EReason::NoEquation)
        return {Refusal()};
    // Reached when nothing blocks the work, or when the cut is sound but gives no equation with a
    // single unknown.
    QStringList members;
    for (int m : m_work.cut.CutMembers())
        members << m_truss.MemberAt(m).name;
    // Both texts go in with one call, so a percent sign and digit in a member's name are not taken
    // for the second place to fill.
    QStringList lines{
        HandMessage(EHandMessage::SectionCut).arg(Listed(members), JointNames(m_work.SideJoints()))};
    // A plane body has three independent equations of equilibrium, so a fourth unknown cannot be
    // found from this side alone. Some forces may still come out, and those that the steps gave
    // are named.
    if (m_work.unknowns.size() > 3) {
        lines << HandMessage(EHandMessage::SectionTooMany).arg(m_work.unknowns.size());
        std::vector<CHandUnknown> found;
        for (const CSectionStep& s : m_work.steps)
            found.push_back(s.gives);
        if (!found.empty())
            lines << HandMessage(EHandMessage::SectionStillFound).arg(Names(found));
    }
    // Only the NoEquation reason gets this far, so the refusal follows the description of the cut.
    if (m_work.blocked)
        lines << Refusal();
    return lines;
}

// Empty when the side kept has no support, as its free body then carries no reaction, and also
// when no reactions were worked out or the work is blocked.
QStringList CSectionText::Reactions() const {
    const std::vector<int> side = m_work.SideJoints();
    const bool supported = std::any_of(side.begin(), side.end(), [&](int j) {
        return m_truss.JointAt(j).support != CStaticsTruss::ESupport::None;
    });
    if (!supported || m_work.reactionUnknowns.empty() || m_work.blocked)
        return {};
    QStringList lines{HandMessage(EHandMessage::ReactionsTitle)};
    for (const CHandEquation& e : m_work.reactionEquations)
        lines << EquationLines(e);
    for (const CHandUnknown& r : m_work.reactionUnknowns)
        lines << QStringLiteral("  ") + Verdict(r, m_work.values.at(r));
    return lines;
}

QString CSectionText::MomentPoint(const CHandEquation& equation) const {
    if (equation.Kind() == CHandEquation::EKind::Moment)
        return QStringLiteral("joint ") + m_truss.JointAt(equation.About()).name;
    return QStringLiteral("(%1, %2)").arg(Number(equation.VectorX()), Number(equation.VectorY()));
}

// The index counts from 0 and must be below the number of steps; the text counts from 1, so index
// 0 is printed as step 1.
QStringList CSectionText::Step(int step) const {
    const CSectionStep& s = m_work.steps[static_cast<size_t>(step)];
    const QString equation = EquationName(s.equation);
    QStringList lines{
        HandMessage(EHandMessage::SectionStep).arg(step + 1).arg(s.gives.Symbol(m_truss), equation)};
    const auto symbol = [this](int m) { return CHandUnknown::OfMember(m).Symbol(m_truss); };
    QString why;
    // A moment equation needs both line members, whose forces pass through the point and so drop
    // out. For the others the count of line members picks the reason: none, one to sum across, or
    // two that are parallel. With line1 = 2 and line2 = -1 the text is the one for a sum across
    // member 2.
    if (s.equation.IsMoment())
        why = HandMessage(EHandMessage::SectionLinesMeet)
                  .arg(symbol(s.line1), symbol(s.line2), MomentPoint(s.equation));
    else if (s.line1 < 0)
        why = HandMessage(EHandMessage::SectionAlong);
    else if (s.line2 < 0)
        why = HandMessage(EHandMessage::SectionAcross).arg(symbol(s.line1));
    else
        why = HandMessage(EHandMessage::SectionParallel).arg(symbol(s.line1), symbol(s.line2));
    lines << QStringLiteral("  ") + why;
    lines << EquationLines(s.equation);
    lines << QStringLiteral("  ") + Verdict(s.gives, s.value);
    return lines;
}

QStringList CSectionText::Checks() const {
    if (m_work.blocked)
        return {};
    QStringList lines;
    if (m_work.otherSide.empty()) {
        lines << HandMessage(EHandMessage::SectionOtherSideUnchecked);
    } else if (m_work.otherSideAgrees) {
        // The sides are numbered 0 and 1, so 1 minus the kept side is the other one.
        lines << HandMessage(EHandMessage::SectionOtherSide)
                     .arg(JointNames(m_work.cut.JointsOn(1 - m_work.side)));
    } else {
        for (const auto& [force, value] : m_work.otherSide) {
            // Only forces that both sides gave can be set against each other. Once the sides
            // disagree, each shared force is listed with both amounts, whether or not that one
            // differs.
            const auto here = m_work.values.find(force);
            if (here != m_work.values.end())
                lines << HandMessage(EHandMessage::SectionOtherSideDiffers)
                             .arg(force.Symbol(m_truss), Amount(here->second), Amount(value));
        }
    }
    // This must come before the test of the mismatches: their list is also empty when nothing was
    // compared, and would read as agreement.
    if (!m_work.compared)
        return lines << HandMessage(EHandMessage::NotCompared);
    if (m_work.mismatches.empty())
        return lines << HandMessage(EHandMessage::Agreement);
    for (const CHandMismatch& m : m_work.mismatches)
        lines << HandMessage(EHandMessage::SectionMismatch)
                     .arg(m.force.Symbol(m_truss), Amount(m.hand), Amount(m.stiffness));
    return lines;
}

QStringList CSectionText::All() const {
    QStringList lines{HandMessage(EHandMessage::SectionTitle), QString()};
    lines << Opening();
    // The parts below expect a work that is not blocked. Forces found before a NoEquation block
    // are at most named by Opening, and their steps are not written out.
    if (m_work.blocked)
        return lines;
    // Asked for once and tested, so that no stray blank line is left when there are no reactions
    // to show.
    if (const QStringList reactions = Reactions(); !reactions.isEmpty())
        lines << QString() << reactions;
    for (int s = 0; s < static_cast<int>(m_work.steps.size()); ++s)
        lines << QString() << Step(s);
    return lines << QString() << Checks();
}
