/*
 * Writes equilibrium equations, force values and verdicts as plain text. Equation turns each term
 * into a sign and a body, Joined strings them into a sum, and EquationName puts the kind of
 * equation in front. Number sits under the rest: it rounds to three decimals, and other methods
 * compare its text, not the raw value, to decide whether something is zero. Joint names and the
 * force unit come from the truss, which is held by reference and so must outlive this object.
 */
#include "reports/HandEquationText.h"

#include "analysis/ExactFraction.h"
#include "analysis/StaticsTruss.h"
#include "platform/SafeFileWriter.h"
#include "reports/HandMethodMessages.h"

#include <cmath>

namespace {

const QChar kMinus(0x2212);

// One term of a sum: its sign and what follows it.
struct CTerm {
    // The sign is kept apart from the body because it is written differently at the start of a sum
    // than between two terms.
    bool negative;
    QString body;
};

QString Joined(const std::vector<CTerm>& terms) {
    if (terms.empty())
        return QStringLiteral("0");
    QString text;
    // The first term takes a bare minus or nothing, later ones a spaced sign: a negative a, then a
    // positive b, give "−a + b". An empty sum has already returned "0", so an equation never lacks
    // its left side.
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

QString CHandEquationText::Listed(const QStringList& items) {
    // Without this case an empty list would reach last(), which needs at least one item.
    if (items.size() <= 1)
        return items.join(QString());
    return items.mid(0, items.size() - 1).join(QStringLiteral(", ")) + QStringLiteral(" and ") + items.last();
}

QString CHandEquationText::Number(double value) {
    // A value that would round to zero loses its sign first: −0.0004 would otherwise print as
    // "−0.000". Verdict and Equation rely on this when they compare with Number(0.0).
    if (std::fabs(value) < 5e-4)
        value = 0.0;
    return QString::asprintf("%.3f", value).replace(QLatin1Char('-'), kMinus);
}

QString CHandEquationText::Amount(double value) const {
    return Number(value) + QLatin1Char(' ') + m_truss.ForceUnit();
}

QString CHandEquationText::JointNames(const std::vector<int>& joints) const {
    QStringList names;
    for (int j : joints)
        names << m_truss.JointAt(j).name;
    return Listed(names);
}

QString CHandEquationText::EquationName(const CHandEquation& equation) const {
    switch (equation.Kind()) {
    case CHandEquation::EKind::ForceX:
        return QStringLiteral("\u03a3Fx = 0");
    case CHandEquation::EKind::ForceY:
        return QStringLiteral("\u03a3Fy = 0");
    case CHandEquation::EKind::ForceAlong:
        return QStringLiteral("\u03a3F along (%1, %2) = 0")
            .arg(Number(equation.VectorX()), Number(equation.VectorY()));
    case CHandEquation::EKind::MomentAtPoint:
        return QStringLiteral("\u03a3M about (%1, %2) = 0")
            .arg(Number(equation.VectorX()), Number(equation.VectorY()));
    default:
        return QStringLiteral("\u03a3M_%1 = 0").arg(m_truss.JointAt(equation.About()).name);
    }
}

QString CHandEquationText::Equation(const CHandEquation& equation, bool numbers) const {
    const bool moment = equation.IsMoment();
    // A direction cosine is written exactly where it can be; a lever arm is a length.
    auto factor = [moment](double c) {
        // Only the size is written here; the sign goes into the term. A lever arm is written even
        // when it is 1, while a direction cosine of 1 gives an empty factor.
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
    // Loads appear as numbers in both forms of the equation. Other known forces keep their symbol
    // until numbers is true.
    for (const CHandEquation::Known& k : equation.KnownTerms()) {
        if (!k.load && !numbers) {
            terms.push_back({k.coefficient < 0.0, factor(k.coefficient) + k.force.Symbol(m_truss)});
            continue;
        }
        const QString f = factor(k.coefficient).trimmed();
        // With no factor to write, the signs of coefficient and value merge: −1 times −5 becomes
        // "+ 5.000", and a value that rounds to zero gets no minus. With a factor both signs stay
        // visible: a lever arm of −4 and a force of −5 give "− 4.000(−5.000)".
        if (f.isEmpty())
            terms.push_back({Number(k.value) != Number(0.0) && (k.coefficient < 0.0) != (k.value < 0.0),
                             Number(std::fabs(k.value))});
        else
            terms.push_back({k.coefficient < 0.0, QStringLiteral("%1(%2)").arg(f, Number(k.value))});
    }
    return EquationName(equation) + QStringLiteral(":  ") + Joined(terms) + QStringLiteral(" = 0");
}

QStringList CHandEquationText::EquationLines(const CHandEquation& equation) const {
    const QString symbols = Equation(equation, false);
    const QString numbers = Equation(equation, true);
    QStringList lines{QStringLiteral("  ") + symbols};
    // The two forms are the same when the equation has no known force besides loads, and then one
    // line is enough.
    if (numbers != symbols)
        lines << QStringLiteral("  ") + numbers;
    return lines;
}

QString CHandEquationText::Verdict(const CHandUnknown& force, double value) const {
    QString text = force.Symbol(m_truss) + QStringLiteral(" = ") + Amount(value);
    if (!force.IsMember())
        return text;
    // Zero is judged on the printed text, so a force shown as 0.000 is not called tension or
    // compression.
    const bool zero = Number(value) == Number(0.0);
    return text + QStringLiteral(": ") +
           HandMessage(zero          ? EHandMessage::ZeroForce
                       : value > 0.0 ? EHandMessage::Tension
                                     : EHandMessage::Compression);
}

bool CHandEquationText::WriteLines(const QStringList& lines, const QString& path, QString* error) {
    // The last line is ended too, so an empty list still writes one line end.
    const QByteArray bytes = (lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toUtf8();
    QString reason;
    if (CSafeFileWriter::Write(path, bytes, &reason))
        return true;
    if (error != nullptr)
        *error = HandMessage(EHandMessage::NotWritten).arg(path, reason);
    return false;
}
