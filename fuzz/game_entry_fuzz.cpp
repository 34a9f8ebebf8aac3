// The entry arithmetic: a game either changes nothing (with a message that
// stays short) or gives a record whose counts and totals follow the rules.
#include "fuzz_support.h"

#include "core/game_entry.h"
#include "league/number_text.h"

#include <cmath>

using namespace tolvane;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size)
{
    FuzzedDataProvider data(bytes, size);
    // Numbers drawn after the input runs out come back as the low end of their range, so an empty
    // input tests a record whose counts are all -32768.
    const TeamRecord before = fuzz::consumeRecord(data);
    const auto result = static_cast<GameResult>(data.ConsumeIntegralInRange<int>(0, 3));
    StatBoxTexts boxes;
    for (std::string& box : boxes)
        box = data.ConsumeRandomLengthString(24);

    const auto after = applyGameEntry(before, result, boxes);
    if (!after) {
        fuzz::check(after.error().message.size() < 400, "an entry message stays short");
    } else {
        // The sum is made in int: a win on top of 32767 would need 32768, which an int16_t can't
        // hold, so such an entry has to be refused. The second half limits the rule to wins.
        fuzz::check(after->wins == before.wins + (result == GameResult::Win ? 1 : 0)
                        || result != GameResult::Win,
                    "a win counts one");
        fuzz::check(after->champion == before.champion && after->runnerUp == before.runnerUp,
                    "the flags are kept");
        const auto points = parseNumber(boxes[static_cast<std::size_t>(StatBox::PointsFor)]);
        fuzz::check(points.has_value(), "an accepted entry has numbers in every box");
        // The sum is rounded, not the box: 21 points and a box of 2.5 make 23.5, which goes to 24,
        // where rounding the box first would give 23.
        fuzz::check(after->pointsFor == roundHalfEven(before.pointsFor + *points),
                    "an Integer total is the rounded sum");
    }

    // Starts again from the first record, so it runs whether or not the entry was taken.
    const auto corrected = applyCorrection(before, data.ConsumeRandomLengthString(12),
                                           data.ConsumeRandomLengthString(12),
                                           data.ConsumeRandomLengthString(12), boxes);
    if (!corrected)
        fuzz::check(corrected.error().message.size() < 400, "a correction message stays short");
    return 0;
}
