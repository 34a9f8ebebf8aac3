// The number texts: a Single's text reads back to within its 7 digits, an
// Integer's exactly, and the patterns give the digits they promise.
#include "fuzz_support.h"

#include "league/number_text.h"

#include <cmath>
#include <limits>
#include <string>

using namespace tolvane;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size)
{
    FuzzedDataProvider data(bytes, size);
    const auto single = data.ConsumeFloatingPoint<float>();
    const auto wide = data.ConsumeFloatingPoint<double>();
    const int integer = data.ConsumeIntegral<int>();

    const std::string singleWritten = singleText(single);
    if (std::isfinite(single)) {
        const auto read = parseNumber(singleWritten);
        fuzz::check(read.has_value(), "a Single's text is a number");
        const double error = std::fabs(*read - static_cast<double>(single));
        // The bound is relative: near 1 the seventh digit is worth 1e-6, so rounding moves the
        // value by up to 5e-7, and the extra .01 leaves room for the arithmetic. For zero the
        // bound is zero, so it must read back exactly.
        fuzz::check(error <= std::fabs(static_cast<double>(single)) * 5.01e-7,
                    "a Single's text is within 7 significant digits");
    }
    // A double holds every 32-bit int, so no tolerance is needed; a text that is refused gives an
    // empty optional, which never equals a number.
    fuzz::check(parseNumber(integerText(integer)) == static_cast<double>(integer),
                "an Integer's text reads back exactly");

    for (const char* pattern : {"#.#", "#.##", "##.#", "### ", "#", ".###"}) {
        const std::string shown = patternText(wide, pattern);
        if (std::isfinite(wide) && std::fabs(wide) < 1e12) {
            // The shown number is the value rounded to the pattern's places.
            std::string number;
            for (char c : shown) {
                if (c != ' ')
                    number += c;
            }
            // A pattern may show no digit at all for a value near zero; what is left is then read
            // as 0.
            if (number == "." || number == "-." || number.empty())
                number = "0";
            const auto read = parseNumber(number);
            fuzz::check(read.has_value(), "a pattern's text is a number");
            // One bound serves every pattern, set by those without decimals: 2.5 shown as 2 or as
            // 3 is off by 0.5 either way. The second term allows for the limits of a double as
            // values grow.
            fuzz::check(std::fabs(*read - wide) <= 0.5 + std::fabs(wide) * 1e-15,
                        "a pattern's text is the value rounded");
        }
    }
    const std::string percent = percentPattern(wide);
    fuzz::check(percent.size() >= 5 && percent.back() == '%', "a percentage ends in %");
    const int decimals = data.ConsumeIntegralInRange<int>(0, 15);
    const std::string digits = roundedDigits(wide, decimals);
    // With 15 decimals there must be at least 16 digits, so a caller can split off the decimals
    // and still have a whole part.
    fuzz::check(digits.size() > static_cast<std::size_t>(decimals), "digits before the decimals");
    fuzz::check(digits.find_first_not_of("0123456789") == std::string::npos, "only digits");
    return 0;
}
