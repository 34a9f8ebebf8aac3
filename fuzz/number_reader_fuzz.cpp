// The number reader: agrees exactly with the C library's correctly rounded
// reader on every text it accepts, and accepts only plain decimal numbers.
#include "fuzz_support.h"

#include "league/number_text.h"

#include <cmath>
#include <string>

using namespace tolvane;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size)
{
    const std::string text(reinterpret_cast<const char*>(bytes), size);
    const auto value = parseNumber(text);
    if (!value)
        return 0;
    fuzz::check(!std::isnan(*value), "never NaN");
    for (char c : text) {
        const bool allowed = (c >= '0' && c <= '9') || c == '.' || c == 'e' || c == 'E' || c == '+'
            || c == '-' || c == ' ' || c == '\t';
        fuzz::check(allowed, "only decimal texts are numbers");
    }
    // strtod reads the same shapes (and more); on these it is exact.
    const double expected = std::strtod(text.c_str(), nullptr);
    fuzz::check(*value == expected && std::signbit(*value) == std::signbit(expected),
                "the value is the correctly rounded one");
    return 0;
}
