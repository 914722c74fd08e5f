/*
 * Checks number-to-text functions against tables of values and exact expected strings. One groups
 * whole numbers by thousands, one does so from a threshold up, and one keeps a single decimal.
 * They need no world and share no state, so each row stands alone.
 */
#include "common/format.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

namespace game {
namespace {

// At least two digits are written, so 0 gives "00" and 5 gives "05". The sign is outside that
// padding, as in "-05". The smallest 64-bit value has no positive counterpart in the same type, so
// negating it to get the digits would overflow.
TEST(Format, Grouped) {
    struct Case { int64_t v; const char* text; };
    const Case cases[] = {
        {0, "00"},
        {5, "05"},
        {10, "10"},
        {99, "99"},
        {999, "999"},
        {1000, "1,000"},
        {12345, "12,345"},
        {100000, "100,000"},
        {1234567, "1,234,567"},
        {-5, "-05"},
        {-99, "-99"},
        {-1500, "-1,500"},
        {-100000, "-100,000"},
        {std::numeric_limits<int32_t>::max(), "2,147,483,647"},
        {std::numeric_limits<int32_t>::min(), "-2,147,483,648"},
        {std::numeric_limits<int64_t>::max(), "9,223,372,036,854,775,807"},
        {std::numeric_limits<int64_t>::min(), "-9,223,372,036,854,775,808"},
    };
    for (const auto& c : cases) EXPECT_EQ(formatGrouped(c.v), c.text) << c.v;
}

// Below the threshold the number is printed plainly, without padding or commas; from it up the
// grouped form applies. The signed value is compared, not its size, so -1500 is below 1000 and
// gets no comma. With a threshold of 0, zero is not below it and becomes "00".
TEST(Format, GroupedBelowAThreshold) {
    struct Case { int64_t v; int64_t threshold; const char* text; };
    const Case cases[] = {
        {0, 1000, "0"},       {5, 1000, "5"},         {999, 1000, "999"},  {1000, 1000, "1,000"},
        {-1500, 1000, "-1500"}, {9, 10, "9"},         {10, 10, "10"},      {12500, 10, "12,500"},
        {0, 0, "00"},
    };
    for (const auto& c : cases) EXPECT_EQ(formatGroupedBelow(c.v, c.threshold), c.text) << c.v << " < " << c.threshold;
}

// Rounding to even would turn 2.25 into 2.2, where 2.3 is wanted. 0.149999999999999 has exactly 15
// significant digits, so it keeps them all, stays under the half and gives 0.1.
TEST(Format, OneDecimalRoundsHalvesAwayFromZero) {
    struct Case { double v; const char* text; };
    const Case cases[] = {
        {0.0, "0.0"},
        {1.0, "1.0"},
        {12.34, "12.3"},
        {2.25, "2.3"},      // an exact half
        {-2.25, "-2.3"},
        {0.05, "0.1"},
        {0.15, "0.2"},      // binary 0.1499999..., decimal 0.15
        {1.45, "1.5"},      // binary 1.4499999...
        {0.25, "0.3"},
        {0.04, "0.0"},
        {0.95, "1.0"},
        {9.95, "10.0"},     // the carry adds a digit
        {99.96, "100.0"},
        {0.149999999999999, "0.1"},
        {1234567.89, "1234567.9"},  // no grouping
        {-12.34, "-12.3"},
        {1e-300, "0.0"},
        {1e20, "100000000000000000000.0"},
    };
    for (const auto& c : cases) EXPECT_EQ(formatOneDecimal(c.v), c.text) << c.v;
}

// The decimal text is taken at 15 significant digits before rounding, so a value a hair below
// a half rounds up like its 15-digit text: the double just below 0.25 prints 0.250000000000000.
TEST(Format, OneDecimalRoundsTheFifteenDigitText) {
    // This neighbour is about 2.8e-17 below 0.25, far beyond the fifteenth digit, so the
    // difference is gone before the rounding.
    EXPECT_EQ(formatOneDecimal(std::nextafter(0.25, 0.0)), "0.3");
    EXPECT_EQ(formatOneDecimal(std::nextafter(0.35, 0.0)), "0.4");
    EXPECT_EQ(formatOneDecimal(0.2499999999999), "0.2");  // a real difference at 13 digits
}

// The sign survives rounding to nothing: -0.04 gives "-0.0", as negative zero does. Values that
// are not finite become words, with no decimal part.
TEST(Format, OneDecimalSignAndSpecialValues) {
    EXPECT_EQ(formatOneDecimal(-0.04), "-0.0");
    EXPECT_EQ(formatOneDecimal(-0.0), "-0.0");
    EXPECT_EQ(formatOneDecimal(-0.05), "-0.1");
    EXPECT_EQ(formatOneDecimal(std::numeric_limits<double>::quiet_NaN()), "NaN");
    EXPECT_EQ(formatOneDecimal(std::numeric_limits<double>::infinity()), "Infinity");
    EXPECT_EQ(formatOneDecimal(-std::numeric_limits<double>::infinity()), "-Infinity");
    // The largest double has 309 integer digits, 15 of them significant.
    const std::string big = formatOneDecimal(std::numeric_limits<double>::max());
    EXPECT_EQ(big.size(), 311u);
    // Fifteen digits, rounded at the last one from ...23157 to ...232, and then the first of the
    // zeros that fill the rest.
    EXPECT_EQ(big.substr(0, 16), "1797693134862320");
    EXPECT_EQ(big.substr(big.size() - 2), ".0");
}

}  // namespace
}  // namespace game
