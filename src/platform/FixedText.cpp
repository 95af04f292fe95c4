/*
 * Formats with asprintf, then drops the minus when only zeros and a point follow it: -0.0004 at
 * three decimals gives "-0.000", returned as "0.000".
 */
#include "platform/FixedText.h"

#include <algorithm>

QString FixedText(double value, int decimals) {
    QString text = QString::asprintf("%.*f", decimals, value);
    const bool zero = std::all_of(text.cbegin() + 1, text.cend(),
                                  [](QChar c) { return c == QLatin1Char('0') || c == QLatin1Char('.'); });
    if (text.startsWith(QLatin1Char('-')) && zero)
        text.remove(0, 1);
    return text;
}
