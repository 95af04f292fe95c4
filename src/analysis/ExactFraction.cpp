/*
 * Turns a decimal into a fraction with one square root by working on its square, which is rational
 * when the value has that form. Recognise finds the square's fraction, splits the square factors
 * out of numerator times denominator and stores the reduced parts. Text prints that form through
 * ToString, or four decimals when nothing fits.
 */
#include "analysis/ExactFraction.h"

#include <cmath>
#include <numeric>

namespace {

// The fraction nearest x among those with a denominator of at most limit, by continued fractions.
void NearestFraction(double x, long limit, long& p, long& q) {
    // p1/q1 is the latest convergent and p0/q0 the one before it. For 0.36 they run 0/1, 1/2, 1/3,
    // 4/11, 9/25.
    long p0 = 0, q0 = 1, p1 = 1, q1 = 0;
    double rest = x;
    for (int i = 0; i < 40; ++i) {
        const auto a = static_cast<long>(std::floor(rest));
        const long p2 = a * p1 + p0;
        const long q2 = a * q1 + q0;
        if (q2 > limit)
            break;
        p0 = p1;
        q0 = q1;
        p1 = p2;
        q1 = q2;
        const double frac = rest - static_cast<double>(a);
        // A remainder this small is rounding noise, and its reciprocal would add a huge false
        // term.
        if (frac < 1e-12)
            break;
        rest = 1.0 / frac;
    }
    p = p1;
    q = q1;
}

} // namespace

std::optional<CExactFraction> CExactFraction::Recognise(double value) {
    if (!std::isfinite(value) || std::fabs(value) > 1.0 + 1e-12)
        return std::nullopt;
    const double square = value * value;
    long p = 0;
    long q = 1;
    NearestFraction(square, kLargestSquare, p, q);
    if (q == 0 ||
        std::fabs(square - static_cast<double>(p) / static_cast<double>(q)) > 1e-11 * std::max(1.0, square))
        return std::nullopt;
    // √(p/q) = √(p·q)/q, and √(p·q) = k·√s with s square-free.
    long product = p * q;
    long k = 1;
    // For 0.6 the square gives 9/25 and a product of 225, which leaves k = 15 and 1 under the
    // root; dividing 15 and 25 by 5 gives 3/5.
    for (long f = 2; f * f <= product; ++f) {
        while (product % (f * f) == 0) {
            product /= f * f;
            k *= f;
        }
    }
    CExactFraction exact;
    exact.m_bNegative = value < 0.0;
    const long g = std::gcd(k, q);
    exact.m_nNumerator = p == 0 ? 0 : k / g;
    exact.m_nDenominator = p == 0 ? 1 : q / g;
    exact.m_nRadicand = p == 0 ? 1 : product;
    return exact;
}

QString CExactFraction::Text(double value) {
    if (const std::optional<CExactFraction> exact = Recognise(value))
        return exact->ToString();
    return QString::asprintf("%.4f", value).replace(QLatin1Char('-'), QChar(0x2212));
}

double CExactFraction::Value() const {
    const double v = static_cast<double>(m_nNumerator) * std::sqrt(static_cast<double>(m_nRadicand)) /
                     static_cast<double>(m_nDenominator);
    return m_bNegative ? -v : v;
}

QString CExactFraction::ToString() const {
    // A tiny negative value can be recognised as zero with its negative flag set, so zero drops
    // the sign here.
    const QString sign = m_bNegative && m_nNumerator != 0 ? QString(QChar(0x2212)) : QString();
    const QString root = QChar(0x221A) + QString::number(m_nRadicand);
    QString body;
    if (m_nRadicand == 1) {
        body = QString::number(m_nNumerator);
        if (m_nDenominator != 1)
            body += QLatin1Char('/') + QString::number(m_nDenominator);
    } else if (m_nDenominator % m_nRadicand == 0) {
        // (p/q)·√s = p/((q/s)·√s): 1/√2 rather than √2/2.
        const long below = m_nDenominator / m_nRadicand;
        // A third of √3 over 2, stored as 1·√3/6, has 6/3 = 2 below and prints as 1/(2√3).
        body = QString::number(m_nNumerator) + QLatin1Char('/') +
               (below == 1 ? root : QStringLiteral("(%1%2)").arg(below).arg(root));
    } else {
        body = (m_nNumerator == 1 ? QString() : QString::number(m_nNumerator)) + root;
        if (m_nDenominator != 1)
            body += QLatin1Char('/') + QString::number(m_nDenominator);
    }
    return sign + body;
}
