#include "reports/JointsText.h"

#include "analysis/ExactFraction.h"
#include "analysis/StaticsTruss.h"
#include "platform/SafeFileWriter.h"
#include "reports/Determinacy.h"
#include "reports/HandMethodMessages.h"

#include <cmath>

namespace {

const QChar kMinus(0x2212);

// Words for a count of unknown forces: "two", "three", ... as far as a joint usually goes.
QString CountWord(int n) {
    static const char* const kWords[] = {"no",   "one", "two",   "three", "four",
                                         "five", "six", "seven", "eight"};
    return n >= 0 && n < 9 ? QString::fromLatin1(kWords[n]) : QString::number(n);
}

// "A", "A and B", "A, B and C".
QString Listed(const QStringList& items) {
    if (items.size() <= 1)
        return items.join(QString());
    return items.mid(0, items.size() - 1).join(QStringLiteral(", ")) + QStringLiteral(" and ") + items.last();
}

// One term of a sum: its sign and what follows it.
struct CTerm {
    bool negative;
    QString body;
};

QString Joined(const std::vector<CTerm>& terms) {
    if (terms.empty())
        return QStringLiteral("0");
    QString text;
    for (size_t i = 0; i < terms.size(); ++i) {
        if (i == 0)
            text += terms[i].negative ? QString(kMinus) : QString();
        else
            text += terms[i].negative ? QStringLiteral(" %1 ").arg(kMinus) : QStringLiteral(" + ");
        text += terms[i].body;
    }
    return text;
}

} // namespace

QString CJointsText::Number(double value) {
    if (std::fabs(value) < 5e-4)
        value = 0.0;
    return QString::asprintf("%.3f", value).replace(QLatin1Char('-'), kMinus);
}

QString CJointsText::Amount(double value) const {
    return Number(value) + QLatin1Char(' ') + m_truss.ForceUnit();
}

QString CJointsText::JointNames(const std::vector<int>& joints) const {
    QStringList names;
    for (int j : joints)
        names << m_truss.JointAt(j).name;
    return Listed(names);
}

QString CJointsText::EquationName(const CHandEquation& equation) const {
    switch (equation.Kind()) {
    case CHandEquation::EKind::ForceX:
        return QStringLiteral("\u03a3Fx = 0");
    case CHandEquation::EKind::ForceY:
        return QStringLiteral("\u03a3Fy = 0");
    default:
        return QStringLiteral("\u03a3M_%1 = 0").arg(m_truss.JointAt(equation.About()).name);
    }
}

QString CJointsText::Equation(const CHandEquation& equation, bool numbers) const {
    const bool moment = equation.Kind() == CHandEquation::EKind::Moment;
    // A direction cosine is written exactly where it can be; a lever arm is a length.
    auto factor = [moment](double c) {
        const double size = std::fabs(c);
        if (moment)
            return Number(size) + QLatin1Char(' ');
        if (std::fabs(size - 1.0) < 1e-12)
            return QString();
        return QStringLiteral("(%1) ").arg(CExactFraction::Text(size));
    };
    std::vector<CTerm> terms;
    for (const CHandEquation::Term& t : equation.Terms())
        terms.push_back({t.coefficient < 0.0, factor(t.coefficient) + t.unknown.Symbol(m_truss)});
    for (const CHandEquation::Known& k : equation.KnownTerms()) {
        if (!k.load && !numbers) {
            terms.push_back({k.coefficient < 0.0, factor(k.coefficient) + k.force.Symbol(m_truss)});
            continue;
        }
        const QString f = factor(k.coefficient).trimmed();
        if (f.isEmpty())
            terms.push_back({Number(k.value) != Number(0.0) && (k.coefficient < 0.0) != (k.value < 0.0),
                             Number(std::fabs(k.value))});
        else
            terms.push_back({k.coefficient < 0.0, QStringLiteral("%1(%2)").arg(f, Number(k.value))});
    }
    return EquationName(equation) + QStringLiteral(":  ") + Joined(terms) + QStringLiteral(" = 0");
}

QStringList CJointsText::EquationLines(const CHandEquation& equation) const {
    const QString symbols = Equation(equation, false);
    const QString numbers = Equation(equation, true);
    QStringList lines{QStringLiteral("  ") + symbols};
    if (numbers != symbols)
        lines << QStringLiteral("  ") + numbers;
    return lines;
}

QString CJointsText::Verdict(const CHandUnknown& force, double value) const {
    QString text = force.Symbol(m_truss) + QStringLiteral(" = ") + Amount(value);
    if (!force.IsMember())
        return text;
    const bool zero = Number(value) == Number(0.0);
    return text + QStringLiteral(": ") +
           HandMessage(zero          ? EHandMessage::ZeroForce
                       : value > 0.0 ? EHandMessage::Tension
                                     : EHandMessage::Compression);
}

QStringList CJointsText::Opening() const {
    const CDeterminacy count(static_cast<int>(m_truss.Members().size()), m_truss.ReactionCount(),
                             static_cast<int>(m_truss.Joints().size()));
    if (!m_walk.blocked)
        return {HandMessage(EHandMessage::Determinate).arg(count.Count())};
    switch (m_walk.blocked->reason) {
    case CWalkBlock::EReason::NoMembers:
        return {HandMessage(EHandMessage::NoMembers)};
    case CWalkBlock::EReason::Mechanism:
        return {HandMessage(EHandMessage::Mechanism).arg(count.Count(), m_truss.FreeMotion()).trimmed()};
    case CWalkBlock::EReason::Indeterminate:
        return {HandMessage(EHandMessage::Indeterminate).arg(count.Count()).arg(count.Excess())};
    default:
        return {HandMessage(EHandMessage::Determinate).arg(count.Count())};
    }
}

QStringList CJointsText::Blocked() const {
    if (!m_walk.blocked || m_walk.IsRefused())
        return {};
    const CWalkBlock& block = *m_walk.blocked;
    // Joints grouped by their number of unknowns: "joints D and E each have three unknown forces, joint F
    // has four".
    QStringList groups;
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
        if (z.rule == CZeroForceMember::ERule::TwoMembers) {
            // Both members of the pair come one after the other; the sentence names them once.
            if (i > 0 && m_walk.zeroForce[i - 1].joint == z.joint &&
                m_walk.zeroForce[i - 1].member == z.other1)
                continue;
            lines << HandMessage(EHandMessage::ZeroTwoMembers).arg(joint, symbol(z.member), symbol(z.other1));
        } else {
            lines << HandMessage(EHandMessage::ZeroThirdOfThree)
                         .arg(joint, symbol(z.other1), symbol(z.other2), symbol(z.member));
        }
    }
    return lines;
}

QStringList CJointsText::Reactions() const {
    if (!m_walk.reactionsFirst) {
        return {HandMessage(EHandMessage::ReactionsTitle),
                HandMessage(EHandMessage::ReactionsAtJoints).arg(m_truss.ReactionCount())};
    }
    QStringList lines{HandMessage(EHandMessage::ReactionsTitle)};
    for (const CHandEquation& e : m_walk.reactionEquations)
        lines << EquationLines(e);
    for (const CHandUnknown& r : m_walk.reactionUnknowns)
        lines << QStringLiteral("  ") + Verdict(r, m_walk.values.at(r));
    return lines;
}

QStringList CJointsText::Step(int step) const {
    const CJointStep& s = m_walk.steps[static_cast<size_t>(step)];
    QStringList unknowns;
    for (const CHandUnknown& u : s.unknowns)
        unknowns << u.Symbol(m_truss);
    QStringList lines{HandMessage(EHandMessage::StepTitle)
                          .arg(step + 1)
                          .arg(m_truss.JointAt(s.joint).name, unknowns.join(QStringLiteral(", ")))};
    for (const CHandEquation& e : s.equations)
        lines << EquationLines(e);
    for (const CHandUnknown& u : s.unknowns)
        lines << QStringLiteral("  ") + Verdict(u, s.results.at(u));
    if (s.checkEquation >= 0) {
        const CHandEquation& used = s.equations[static_cast<size_t>(1 - s.checkEquation)];
        const CHandEquation& check = s.equations[static_cast<size_t>(s.checkEquation)];
        lines << QStringLiteral("  ") + HandMessage(EHandMessage::StepCheck)
                                            .arg(EquationName(used),
                                                 EquationName(check).section(QLatin1Char(' '), 0, 0),
                                                 Number(s.checkResidual));
    }
    return lines;
}

QStringList CJointsText::Checks() const {
    if (!m_walk.IsComplete())
        return {};
    QStringList lines{HandMessage(EHandMessage::ChecksTitle)};
    for (const CJointCheck& c : m_walk.checks) {
        lines << QStringLiteral("  ") +
                     HandMessage(EHandMessage::Check)
                         .arg(m_truss.JointAt(c.joint).name, Number(c.residualX), Number(c.residualY));
        for (const CHandEquation& e : c.equations)
            lines << QStringLiteral("    ") + Equation(e, true);
    }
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
    if (!m_walk.compared)
        return {HandMessage(EHandMessage::NotCompared)};
    if (m_walk.mismatches.empty())
        return {HandMessage(EHandMessage::Agreement)};
    QStringList lines;
    for (const CHandMismatch& m : m_walk.mismatches)
        lines << HandMessage(EHandMessage::Mismatch)
                     .arg(m.force.Symbol(m_truss), QString::number(m.hand, 'g', 12),
                          QString::number(m.stiffness, 'g', 12));
    return lines;
}

QStringList CJointsText::All() const {
    QStringList lines{HandMessage(EHandMessage::Title), QString()};
    lines << Opening();
    if (m_walk.IsRefused())
        return lines;
    lines << QString() << ZeroForce() << QString() << Reactions();
    for (int s = 0; s < static_cast<int>(m_walk.steps.size()); ++s)
        lines << QString() << Step(s);
    lines << QString();
    if (m_walk.blocked)
        return lines << Blocked();
    return lines << Checks() << QString() << Comparison();
}

bool CJointsText::WriteTo(const QString& path, QString* error) const {
    const QByteArray bytes = (All().join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toUtf8();
    QString reason;
    if (CSafeFileWriter::Write(path, bytes, &reason))
        return true;
    if (error != nullptr)
        *error = HandMessage(EHandMessage::NotWritten).arg(path, reason);
    return false;
}
