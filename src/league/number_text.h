#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace tolvane {

// A number pattern such as "#.#", "#.##", "##.#" or "### ": rounded to the
// pattern's decimals (halfway away from zero, judged on the exact value), no
// digit before the point when the whole part is 0, the point always shown when
// the pattern has one, literal characters copied.
std::string patternText(double value, std::string_view pattern);

// The named pattern "Percent": value x 100 with two decimals and "%".
std::string percentPattern(double value);

// A Single as the shortest decimal text of up to 7 significant digits, no
// trailing zeros, no point when whole, a point whatever the locale.
std::string singleText(float value);

// An Integer in plain decimal with a minus sign when negative.
std::string integerText(int value);

// Rounds to the nearest integer, halves to the even neighbour (2.5 -> 2).
double roundHalfEven(double value);

} // namespace tolvane
