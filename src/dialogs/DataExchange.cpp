#include "dialogs/DataExchange.h"

#include <QLineEdit>
#include <cmath>

namespace DataExchange {

std::optional<QString> CheckInteger(const QString& text, int minimum, int maximum, int& value) {
    const QString trimmed = text.trimmed();
    bool ok = false;
    const int parsed = trimmed.toInt(&ok, 10);
    if (!ok)
        return QStringLiteral("Please enter an integer.");
    if (parsed < minimum || parsed > maximum)
        return QStringLiteral("Please enter an integer between %1 and %2.").arg(minimum).arg(maximum);
    value = parsed;
    return std::nullopt;
}

std::optional<QString> CheckDouble(const QString& text, double minimum, double maximum, double& value) {
    bool ok = false;
    const double parsed = text.trimmed().toDouble(&ok);
    // "inf" and "nan" read as numbers but are none; a NaN would pass every range check.
    if (!ok || !std::isfinite(parsed))
        return QStringLiteral("Please enter a number.");
    if (parsed < minimum || parsed > maximum)
        return QStringLiteral("Please enter a number between %1 and %2.")
            .arg(FormatDouble(minimum), FormatDouble(maximum));
    value = parsed;
    return std::nullopt;
}

// A negative zero reads as 0.
QString FormatDouble(double value) {
    return QString::number(value == 0.0 ? 0.0 : value, 'g', 15);
}

std::optional<QString> CheckMaxChars(const QString& text, int maxChars) {
    if (text.size() > maxChars)
        return QStringLiteral("Please enter no more than %1 characters.").arg(maxChars);
    return std::nullopt;
}

void LimitText(QLineEdit* edit, int maxChars) {
    // A maximum length would cut a longer text that is already there; that one is refused on OK instead.
    if (edit->text().size() <= maxChars)
        edit->setMaxLength(maxChars);
}

} // namespace DataExchange
