/*
 * Checks the text FixedText returns for a value and a number of decimals, through a table of cases
 * mostly around zero and one infinite value.
 */
#include "platform/FixedText.h"

#include <gtest/gtest.h>
#include <limits>

namespace {

// printf's rounding, except that what rounds to zero has no sign.
TEST(FixedText, WritesPrintfDigitsAndNoNegativeZero) {
    const struct {
        double value;
        int decimals;
        const char* text;
    } cases[] = {
        {-0.0, 3, "0.000"},   {-0.0004, 3, "0.000"},   {-0.0006, 3, "-0.001"}, {-1e-9, 6, "0.000000"},
        {-2.5, 3, "-2.500"},  {1250.0, 3, "1250.000"}, {-0.4, 0, "0"},         {-0.6, 0, "-1"},
        {0.0, 6, "0.000000"}, {-100.0, 2, "-100.00"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FixedText(c.value, c.decimals), c.text) << c.value << " " << c.decimals;
    // Infinity has no digits to round, so the 3 decimals leave no trace and only the sign stays.
    EXPECT_EQ(FixedText(-std::numeric_limits<double>::infinity(), 3), "-inf");
}

} // namespace
