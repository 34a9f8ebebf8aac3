/*
 * Pins down the conversions between numbers and text, in both directions, along with the rounding.
 * Two rounding rules live side by side and must not be mixed: patternText sends halves away from
 * zero, while roundHalfEven sends them to the even neighbour. Numbers are judged by their exact
 * binary value, so a decimal that looks like a half may fall on either side of it. Output and
 * parsing use a decimal point whatever the process locale is, and parseNumber returns an empty
 * optional for text it does not accept.
 */
#include "league/number_text.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <limits>

namespace tolvane {
namespace {

// The value is a double; cases meant for a float are widened from one, so they keep the float's
// own error.
struct PatternCase {
    double value;
    const char* pattern;
    const char* text;
};

class PatternText : public ::testing::TestWithParam<PatternCase> {};

TEST_P(PatternText, RoundsAndShapesTheNumber)
{
    const PatternCase& c = GetParam();
    // The value and the pattern are added to the message because PatternCase has no printer of its
    // own.
    EXPECT_EQ(patternText(c.value, c.pattern), c.text) << c.value << " in \"" << c.pattern << '"';
}

// A # place shows nothing for an unneeded zero: 0.44 gives ".4", 4 gives "4." and an exact 0 gives
// just the point. A non-zero value that rounds to zero keeps its decimal, so 0.04 gives ".0", and
// -0.04 loses its sign. The space in "### " is literal text and remains even when no digit does.
INSTANTIATE_TEST_SUITE_P(
    Patterns, PatternText,
    ::testing::Values(PatternCase{4.26, "#.#", "4.3"}, PatternCase{4, "#.#", "4."},
                      PatternCase{0.44, "#.#", ".4"}, PatternCase{0, "#.#", "."},
                      PatternCase{0.96, "#.#", "1."}, PatternCase{0.04, "#.#", ".0"},
                      // The float nearest 4.45 lies just below it; 3.25 is exactly halfway.
                      PatternCase{static_cast<double>(4.45f), "#.#", "4.4"},
                      PatternCase{3.25, "#.#", "3.3"}, PatternCase{-3.25, "#.#", "-3.3"},
                      PatternCase{2.675, "#.##", "2.67"}, // the double lies below the half
                      PatternCase{0.625, "#.##", ".63"}, PatternCase{12.25, "##.#", "12.3"},
                      PatternCase{123.45, "##.#",
                                  "123.5"}, // whole digits beyond the places are shown
                      PatternCase{4.5, "#.##", "4.5"}, PatternCase{-0.04, "#.#", ".0"},
                      PatternCase{7375.2, "### ", "7375 "}, PatternCase{7374.5, "### ", "7375 "},
                      PatternCase{12345.6, "### ", "12346 "}, PatternCase{-812.4, "### ", "-812 "},
                      PatternCase{0.3, "### ", " "}, PatternCase{-0.3, "### ", " "},
                      PatternCase{static_cast<double>(10494.0f), "### ", "10494 "}));

TEST(PercentPattern, ShowsTwoDecimalsAndThePercentSign)
{
    // Unlike the # patterns, this one keeps its zeros: 0 reads "0.00%", not ".%". The value is
    // multiplied by 100 before rounding, so 0.00005 becomes 0.005 and then 0.01.
    EXPECT_EQ(percentPattern(0.625), "62.50%");
    EXPECT_EQ(percentPattern(0), "0.00%");
    EXPECT_EQ(percentPattern(1), "100.00%");
    EXPECT_EQ(percentPattern(static_cast<double>(0.6140351f)), "61.40%");
    EXPECT_EQ(percentPattern(0.00005), "0.01%");
    EXPECT_EQ(percentPattern(-0.5), "-50.00%");
}

TEST(SingleText, IsTheShortestTextOfSevenSignificantDigits)
{
    EXPECT_EQ(singleText(0), "0");
    EXPECT_EQ(singleText(-0.0f), "0");
    EXPECT_EQ(singleText(150), "150");
    EXPECT_EQ(singleText(812), "812");
    EXPECT_EQ(singleText(812.5f), "812.5");
    EXPECT_EQ(singleText(1.0f / 3.0f), "0.3333333");
    EXPECT_EQ(singleText(0.5f), "0.5");
    EXPECT_EQ(singleText(0.1f), "0.1");
    EXPECT_EQ(singleText(-15.25f), "-15.25");
    EXPECT_EQ(singleText(3.762839f), "3.762839");
    EXPECT_EQ(singleText(1234567.0f), "1234567");
    // The float holds 12345678 exactly; the last digit goes because only seven significant digits
    // are written, the rest being filled with a zero.
    EXPECT_EQ(singleText(12345678.0f), "12345680");
    EXPECT_EQ(singleText(0.0001f), "0.0001");
    // Very large and very small values switch to an exponent with a sign and at least two digits,
    // while 0.0001 is still written out.
    EXPECT_EQ(singleText(1e20f), "1E+20");
    EXPECT_EQ(singleText(2e-7f), "2E-07");
}

TEST(SingleText, IgnoresTheLocale)
{
    const char* previous = std::setlocale(LC_ALL, nullptr);
    // The string is copied at once because the next setlocale call may overwrite the buffer behind
    // the pointer.
    const std::string saved = previous ? previous : "C";
    // German writes a decimal comma, which would show in the results if the locale were used. The
    // fallback lets the test run where that locale is not installed.
    if (!std::setlocale(LC_ALL, "de_DE.UTF-8"))
        std::setlocale(LC_ALL, "C.UTF-8");
    // These are EXPECT and not ASSERT checks, so the locale is restored below even when one fails.
    EXPECT_EQ(singleText(812.5f), "812.5");
    EXPECT_EQ(patternText(4.26, "#.#"), "4.3");
    EXPECT_EQ(parseNumber("4.5"), 4.5);
    std::setlocale(LC_ALL, saved.c_str());
}

TEST(IntegerText, IsPlainDecimal)
{
    EXPECT_EQ(integerText(0), "0");
    EXPECT_EQ(integerText(-1), "-1");
    // The two ends of the signed 16-bit range.
    EXPECT_EQ(integerText(-32768), "-32768");
    EXPECT_EQ(integerText(32767), "32767");
}

TEST(RoundHalfEven, SendsHalvesToTheEvenNeighbour)
{
    // 2.5 and 3.5 go in opposite directions, to 2 and 4, which tells this rule from rounding
    // halves up or away from zero.
    EXPECT_EQ(roundHalfEven(2.5), 2);
    EXPECT_EQ(roundHalfEven(3.5), 4);
    EXPECT_EQ(roundHalfEven(0.5), 0);
    EXPECT_EQ(roundHalfEven(-2.5), -2);
    EXPECT_EQ(roundHalfEven(-3.5), -4);
    EXPECT_EQ(roundHalfEven(12.5), 12);
    EXPECT_EQ(roundHalfEven(13.5), 14);
    EXPECT_EQ(roundHalfEven(2.4999), 2);
    EXPECT_EQ(roundHalfEven(2.5001), 3);
}

TEST(ParseNumber, AcceptsNumbersAsTypedOrStored)
{
    EXPECT_EQ(parseNumber("12"), 12);
    EXPECT_EQ(parseNumber(" 12 "), 12);
    EXPECT_EQ(parseNumber(".5"), 0.5);
    EXPECT_EQ(parseNumber("0.5"), 0.5);
    EXPECT_EQ(parseNumber("5."), 5);
    EXPECT_EQ(parseNumber("-3"), -3);
    EXPECT_EQ(parseNumber("+3"), 3);
    EXPECT_EQ(parseNumber("1e3"), 1000);
    EXPECT_EQ(parseNumber("2.5E-2"), 0.025);
    // A number too large for a double is accepted as infinity and one too small as 0; neither
    // counts as a parse failure.
    EXPECT_EQ(parseNumber("1e999"), std::numeric_limits<double>::infinity());
    EXPECT_EQ(parseNumber("-1e999"), -std::numeric_limits<double>::infinity());
    EXPECT_EQ(parseNumber("1e-999"), 0);
}

TEST(ParseNumber, TheExponentIsExactForTextsOfAnyLength)
{
    const double inf = std::numeric_limits<double>::infinity();
    // The length exceeds a million so that an exponent cut off early would show. Were it capped at
    // 1000000, the first row would come to 10 to the power -100001 and read as 0 instead of
    // infinity.
    const std::string megabyteOfZeros(1'100'000, '0');
    const struct {
        const char* name;
        std::string text;
        double value;
    } rows[] = {
        // The mantissa's leading zeros cancel most of a huge exponent; what
        // is left is still far beyond a double.
        {"zeros then a huge exponent", "0." + megabyteOfZeros + "1e2000000", inf},
        {"zeros, exponent just compensating", "0." + megabyteOfZeros + "1e1100001", 1},
        {"long whole part, huge negative exponent", "1" + megabyteOfZeros + "e-2000000", 0},
        {"long whole part, compensating exponent", "1" + megabyteOfZeros + "e-1100000", 1},
        {"exponent with many digits", "1e" + std::string(30, '9'), inf},
        {"negative exponent with many digits", "1e-" + std::string(30, '9'), 0},
        {"zero with a huge exponent", "0e" + std::string(30, '9'), 0},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(parseNumber(row.text), row.value);
    }
}

TEST(ParseNumber, RejectsEverythingElse)
{
    // strtod would take "inf", "nan", "0x10" and the leading 12 of "12abc"; here the whole text
    // must be a plain decimal number with at least one digit, and an exponent needs digits too.
    for (const char* text : {"", " ", "12abc", "1,5", "abc", ".", "-", "1e", "e3", "inf", "nan",
                             "0x10", "1 2", "--1", "1.2.3"}) {
        // This tests whether the optional holds a value, so a wrongly accepted 0 would fail as
        // well.
        EXPECT_FALSE(parseNumber(text)) << '"' << text << '"';
    }
}

} // namespace
} // namespace tolvane
