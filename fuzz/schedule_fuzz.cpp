// The schedule file and the outlook over it. Any text gives a clean schedule
// or a bounded message; a schedule written reads back the same. With records
// drawn from the rest of the input, the outlook's chances are chances, each
// division has one winner, and a proved mark agrees with every sampled season.
#include "fuzz_support.h"

#include "league/roster.h"
#include "league/schedule.h"
#include "league/text_file.h"
#include "core/season_outlook.h"

#include <cmath>
#include <set>
#include <string>
#include <utility>

using namespace tolvane;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size)
{
    FuzzedDataProvider data(bytes, size);
    // The text ends after 4096 characters, or earlier at a backslash followed by some other
    // character, which lets an input keep bytes for the records and options drawn below.
    const std::string text = data.ConsumeRandomLengthString(4096);
    const Result<Schedule> schedule = parseSchedule(text, "fuzz.csv");
    if (!schedule) {
        fuzz::check(!schedule.error().message.empty(), "a refused schedule says why");
        fuzz::check(schedule.error().message.size() <= kLongestProblemText + 40,
                    "the message is bounded");
        return 0;
    }
    std::set<std::pair<int, std::string>> busy;
    for (const ScheduledGame& game : schedule->games) {
        fuzz::check(game.week >= kFirstScheduleWeek && game.week <= kLastScheduleWeek,
                    "a week of the season");
        fuzz::check(teamIndex(game.home) && teamIndex(game.visitor), "roster names");
        // Tested before the set below, where a team playing itself would be reported as playing
        // twice in a week.
        fuzz::check(game.home != game.visitor, "no team plays itself");
        // The key is week and team together, so a team may appear in many weeks, but a second
        // insert for the same week fails, whether it was home or visitor.
        fuzz::check(busy.emplace(game.week, game.home).second
                        && busy.emplace(game.week, game.visitor).second,
                    "a team plays at most once a week");
    }
    const Result<Schedule> reread = parseSchedule(scheduleText(*schedule), "Schedule.csv");
    fuzz::check(reread.ok() && *reread == *schedule, "a written schedule reads back the same");

    std::array<TeamRecord, kTeamCount> records{};
    for (TeamRecord& record : records) {
        // Without this stop, the remaining teams would get counts of -32768; they keep their
        // initial records instead.
        if (data.remaining_bytes() == 0)
            break;
        record = fuzz::consumeRecord(data);
    }
    const SeasonSituation situation = seasonSituation(*schedule, records);
    OutlookOptions options;
    // Few seasons keep each run short, and a single thread leaves no interleaving to vary. The
    // limit and the seed come from the input, so a saved input brings back the same options.
    options.seasons = 64;
    options.threads = 1;
    options.exactLimit = data.ConsumeIntegralInRange<int>(0, 8);
    options.seed = data.ConsumeIntegral<std::uint64_t>();
    const std::optional<SeasonOutlook> outlook = computeOutlook(situation, options);
    // Must come before the loops, which dereference the outlook for every team.
    fuzz::check(outlook.has_value(), "an outlook that is not cancelled ends");
    // The small margin allows for rounding in sums of fractions. NaN fails both comparisons, so it
    // is not a chance.
    const auto isChance = [](double p) { return p >= -1e-12 && p <= 1 + 1e-12; };
    for (const Division& division : divisions()) {
        double winners = 0;
        for (std::string_view member : division.members) {
            const TeamOutlook& team =
                outlook->teams[static_cast<std::size_t>(*teamIndex(member) - 1)];
            double places = 0;
            for (double p : team.placeChance) {
                fuzz::check(isChance(p), "a place chance is a chance");
                places += p;
            }
            // The places exclude each other and cover every finish, so 0.25, 0.5 and 0.25 pass,
            // while a share lost or counted twice shows up here. The margin is wider than for one
            // chance because errors add up.
            fuzz::check(std::abs(places - 1) < 1e-9, "every team finishes in some place");
            fuzz::check(isChance(team.bestRecordChance), "the best record chance is a chance");
            fuzz::check(team.winsLow <= team.winsHigh, "the range is in order");
            winners += team.divisionChance;
            // The marks are proved over every result, so the model's results agree.
            if (team.mark == OutlookMark::Clinched)
                fuzz::check(team.divisionChance == 1, "a clinched team wins in every season");
            // Compared without a margin: one win in 64 seasons would already be 0.015625, which
            // contradicts the mark.
            if (team.mark == OutlookMark::Eliminated)
                fuzz::check(team.divisionChance == 0, "an eliminated team wins in no season");
            for (const KeyGame& key : team.keyGames)
                fuzz::check(isChance(key.ifHomeWins) && isChance(key.ifVisitorWins),
                            "a key game's chances are chances");
        }
        // The same sum across the division's teams: a tie for first that credited two teams in
        // full would bring it above 1.
        fuzz::check(std::abs(winners - 1) < 1e-9, "a division has one winner");
    }
    return 0;
}
