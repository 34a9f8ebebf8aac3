#pragma once

#include "league/roster.h"
#include "league/team_record.h"

#include <array>
#include <optional>
#include <string>

namespace tolvane {

// One team's line in its division's standings.
struct StandingsRow {
    std::string team;                 // roster name
    std::optional<TeamRecord> record; // none when the team's file could not be read
    double sortKey = 0;               // win percentage, raised at most once by the tie-break
    int rank = 0;                     // 1 (top) to 5
};

// The standings' ranking of a division's five teams, given in standings order
// by their win percentages (as winPercentage gives them) and points for: the
// keys after the tie-break pass below, and each team's rank (1 to 5). Every
// ranking of a division goes through here, the window's and the season
// outlook's alike.
struct DivisionRanking {
    std::array<double, kDivisionSize> keys{};
    std::array<int, kDivisionSize> ranks{};
};
DivisionRanking rankDivision(const std::array<float, kDivisionSize>& winPercentages,
                             const std::array<int, kDivisionSize>& pointsFor);

// Ranks a division's five teams, records given in standings order. Each key
// starts as the team's win percentage; a tie-break pass raises one team of
// each pair with equal keys (the one with more points for, the later one when
// those are equal) by 0.0001, 0.0002, ... . Rank = 5 - the number of smaller
// keys. The rows come back in standings (division) order; `rank` says in
// which display row each belongs. A missing record (none) ranks as a team
// with key 0 and 0 points for, and its row has no record to show.
//
// NOTE: should keys still be equal after the pass (no real season gets
// there), the later team ranks higher, so ranks 1 to 5 are each used once.
std::array<StandingsRow, kDivisionSize>
computeStandings(const Division& division,
                 const std::array<std::optional<TeamRecord>, kDivisionSize>& records);

// The percentage text of a sort key: below 0.04 ".000"; above 0.95 "1.000";
// otherwise "." and the key's thousandths (rounded half away from zero) as
// three digits: ".063", ".563", ".950".
std::string percentText(double key);

} // namespace tolvane
