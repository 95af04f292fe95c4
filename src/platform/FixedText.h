#pragma once

#include <QString>

// A number in fixed-point notation with the given decimals, as printf's "%.*f" writes it, except that a value
// that rounds to zero is written without a minus sign: "0.000", never "-0.000". Every table, report and label
// of the program writes its numbers through this.
QString FixedText(double value, int decimals);
