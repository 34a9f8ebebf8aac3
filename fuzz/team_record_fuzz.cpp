// The team file parser: never crashes, keeps its messages short, and what it
// reads writes back to a text that reads back to the same record.
#include "fuzz_support.h"

#include <string_view>

using namespace tolvane;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(bytes), size);
    const auto parsed = parseTeamRecord(text, "Bears.dat");
    if (!parsed) {
        // A quoted item is cut, so a message never grows with the input.
        fuzz::check(parsed.error().message.size() < 400, "a parse error message stays short");
        fuzz::check(parsed.error().message.rfind("Bears.dat, line ", 0) == 0,
                    "a parse error names the file and line");
        return 0;
    }
    const std::string written = formatTeamRecord(*parsed);
    const auto reread = parseTeamRecord(written, "Bears.dat");
    fuzz::check(reread.ok(), "a written record reads back");
    // Integers survive exactly; a Single is written with 7 digits, so the
    // second writing is the fixed point.
    fuzz::check(reread->wins == parsed->wins && reread->losses == parsed->losses
                    && reread->pointsFor == parsed->pointsFor && reread->champion == parsed->champion
                    && reread->passAttempts == parsed->passAttempts,
                "integers read back unchanged");
    fuzz::check(formatTeamRecord(*reread) == written, "a written record reads back to the same text");
    return 0;
}
