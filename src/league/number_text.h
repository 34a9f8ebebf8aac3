#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tolvane {

// A number pattern made of "#" digit places, at most one point and literal
// characters before or after them, such as "#.#", "#.##", "##.#" or "### ".
// The value is rounded to the pattern's decimals, a value exactly halfway
// (judged on the exact binary value, a float widened to double) going away
// from zero. No digit stands before the point when the whole part is 0; the
// point is always shown when the pattern has one; decimals show only the
// digits the rounded value has (trailing zeros dropped: 4 -> "4.", 0.96 ->
// "1."), except that a nonzero value that rounds to zero shows its zero
// decimals (0.04 -> ".0") so that it does not read as an exact 0. A result of
// zero carries no minus sign. Whole-part digits beyond the pattern's places are
// all shown; literal characters, such as the blank ending "### ", are copied.
// Examples: "#.#" 4.26 -> "4.3", 0.44 -> ".4", 0 -> "."; "### " 0.3 -> " ",
// -812.4 -> "-812 ".
std::string patternText(double value, std::string_view pattern);

// The named pattern "Percent": value x 100 with exactly two decimals and "%",
// rounded half away from zero on the exact value: 0.625 -> "62.50%",
// 0 -> "0.00%", 1 -> "100.00%".
std::string percentPattern(double value);

// A Single as the shortest decimal text of up to 7 significant digits: its
// exact binary value rounded once to 7 significant digits, no trailing zeros,
// no point when whole, a zero before the point below 1 ("0.5"), always '.'
// whatever the locale. Magnitudes from 1e15 up and below 1e-5 use an exponent
// ("1.5E+20", "2E-07"), which every reader of numbers here accepts.
// 812 -> "812", 812.5 -> "812.5", 1/3 -> "0.3333333".
std::string singleText(float value);

// The shortest decimal text that reads back as the same double, always '.'
// whatever the locale ("0" for zero, "21", "0.1", "1e+20").
std::string shortestText(double value);

// An Integer in plain decimal with a minus sign when negative.
std::string integerText(int value);

// Rounds to the nearest integer, halves to the even neighbour (2.5 -> 2,
// 3.5 -> 4, -2.5 -> -2).
double roundHalfEven(double value);

// Rounds to the nearest integer, halves away from zero (7374.5 -> 7375).
double roundHalfAway(double value);

// Rounds `value` to `decimals` places (0 to 15), halves away from zero, judged
// on the exact binary value. Returns the rounded magnitude as a decimal digit
// text with the point removed, e.g. 3.25 at 1 place -> "33"; the sign is left
// to the caller (use std::signbit on value).
std::string roundedDigits(double value, int decimals);

// Reads a number as typed into a box or stored in a file, in double
// precision, whatever the locale: optional blanks around it, an optional sign,
// digits with at most one point (".5", "5.", "0.5"), an optional exponent
// ("1e3", "2.5E-2"). Anything else ("12abc", "1,5", "", "inf") is none. A
// number too large for a double gives +/- infinity; one too small gives 0.
std::optional<double> parseNumber(std::string_view text);

} // namespace tolvane
