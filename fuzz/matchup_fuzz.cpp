// The matchup scoring: any two records give scores within their ranges.
#include "fuzz_support.h"

#include "core/matchup_scoring.h"

using namespace tolvane;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size)
{
    FuzzedDataProvider data(bytes, size);
    const TeamRecord home = fuzz::consumeRecord(data);
    // The home record is drawn first, so a short input leaves the visitor with the low end of each
    // range, counts of -32768 and float fields of -1000, and the scores must keep their bounds
    // even then.
    const TeamRecord visitor = fuzz::consumeRecord(data);
    const MatchupResult result = scoreMatchup(home, visitor);
    fuzz::check(result.homeScore >= 1 && result.homeScore <= 50, "the home score is 1 to 50");
    fuzz::check(result.visitorScore >= 0 && result.visitorScore <= 48, "the visitor score is 0 to 48");
    fuzz::check(scoreText(result.homeScore) == std::to_string(result.homeScore), "a score's text");
    return 0;
}
