#pragma once

#include <QString>
#include <optional>

// A number of the form ±(p/q)·√s with small whole p, q and a square-free s, as the direction cosines of a
// truss drawn on a grid come out: 3/5, 4/5, 1/√2, √3/2, 2/√13.
class CExactFraction {
public:
    // The exact form of a value between -1 and 1, when its square is a fraction with a denominator of at most
    // kLargestSquare (to within rounding); none otherwise.
    static std::optional<CExactFraction> Recognise(double value);
    // The exact form where there is one, otherwise the value with four decimals.
    static QString Text(double value);

    // "3/5", "-1/√2", "√3/2", "1", "0"; the radical goes below the line when the denominator allows it.
    QString ToString() const;
    double Value() const;

private:
    static constexpr long kLargestSquare = 10000;

    bool m_bNegative = false;
    long m_nNumerator = 0;
    long m_nDenominator = 1;
    long m_nRadicand = 1;
};
