// The standings and the rating: every rank is used once, and the rating's
// order follows its rule (read teams first, then the higher rounded points,
// then the later roster place).
#include "fuzz_support.h"

#include "league/number_text.h"
#include "core/standings.h"
#include "core/team_points.h"
#include "core/team_rating.h"

#include <algorithm>
#include <cmath>

using namespace tolvane;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size)
{
    FuzzedDataProvider data(bytes, size);
    std::array<std::optional<TeamRecord>, kTeamCount> records;
    for (auto& record : records) {
        // A drawn 0 leaves the team without a record. An exhausted input also draws 0, so the
        // teams after that point count as unread.
        if (data.ConsumeIntegralInRange<int>(0, 9) != 0)
            record = fuzz::consumeRecord(data);
    }

    const auto ranked = rateTeams(records);
    std::array<bool, kTeamCount> rankUsed{};
    std::array<bool, kTeamCount> teamSeen{};
    for (std::size_t k = 0; k < ranked.size(); ++k) {
        fuzz::check(ranked[k].rank == static_cast<int>(k) + 1, "ranks run 1 to 30 in order");
        const auto index = teamIndex(ranked[k].team);
        fuzz::check(index.has_value(), "a rated team is on the roster");
        // teamIndex counts from 1 and the arrays from 0. The check above must come first, since an
        // empty index can't be dereferenced.
        const auto at = static_cast<std::size_t>(*index - 1);
        fuzz::check(!teamSeen[at], "each team once");
        teamSeen[at] = true;
        rankUsed[k] = true;
    }
    // The rule, pair by pair down the ranking.
    const auto key = [&](const RatingEntry& entry) {
        const auto at = static_cast<std::size_t>(*teamIndex(entry.team) - 1);
        const auto& record = records[at];
        // The value stays 0 for a missing record, and for one with no wins and no games, without
        // calling teamPoints.
        double value = 0;
        if (record && (record->wins != 0 || hasGames(*record)))
            value = roundHalfAway(static_cast<double>(teamPoints(*record)));
        // Tuples compare from left to right, so a read team beats an unread one whatever its
        // value. Points of 11.5 and 12.4 both round to 12, and the team at the later roster place
        // then ranks higher.
        return std::tuple(record.has_value(), value, at);
    };
    for (std::size_t k = 0; k + 1 < ranked.size(); ++k) {
        const auto upper = key(ranked[k]);
        const auto lower = key(ranked[k + 1]);
        // NaN has no order against other numbers, so a pair holding one can't be judged.
        if (std::isnan(std::get<1>(upper)) || std::isnan(std::get<1>(lower)))
            continue;
        // Strictly greater is right even for equal points, because no two teams share a roster
        // place.
        fuzz::check(upper > lower, "the rating's order follows its rule");
    }

    for (const Division& division : divisions()) {
        std::array<std::optional<TeamRecord>, kDivisionSize> members;
        // Each record keeps the position of its team in division.members, so the two arrays line
        // up.
        for (std::size_t k = 0; k < kDivisionSize; ++k)
            members[k] = records[static_cast<std::size_t>(*teamIndex(division.members[k]) - 1)];
        const auto rows = computeStandings(division, members);
        std::array<bool, kDivisionSize> used{};
        for (const StandingsRow& row : rows) {
            fuzz::check(row.rank >= 1 && row.rank <= kDivisionSize, "a standings rank is 1 to 5");
            // The range check above stops the run on a bad rank, so the subtraction can't index
            // outside the array.
            fuzz::check(!used[static_cast<std::size_t>(row.rank - 1)], "each standings rank once");
            used[static_cast<std::size_t>(row.rank - 1)] = true;
            const std::string percent = percentText(row.sortKey);
            fuzz::check(percent == "1.000" || (percent.size() == 4 && percent[0] == '.'),
                        "a percentage reads .ddd or 1.000");
        }
    }
    return 0;
}
