#pragma once

#include <QString>
#include <optional>

class QLineEdit;

// The checks of dialog fields with the standard refusal messages. Each returns the message that refuses the
// field's text, or nothing when the text is acceptable.
namespace DataExchange {

// An integer in plain decimal, blanks around it allowed; value receives it when the text is one.
std::optional<QString> CheckInteger(const QString& text, int minimum, int maximum, int& value);
// A finite number in decimal or exponent notation, blanks around it allowed; value receives it when the text
// is one and lies between the bounds, both included.
std::optional<QString> CheckDouble(const QString& text, double minimum, double maximum, double& value);
// A number as the edits show it: general notation with up to 15 significant digits.
QString FormatDouble(double value);
std::optional<QString> CheckMaxChars(const QString& text, int maxChars);
// Lets the user type at most maxChars characters; call it after the edit got its text.
void LimitText(QLineEdit* edit, int maxChars);

} // namespace DataExchange
