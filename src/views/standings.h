#pragma once

#include "league/roster.h"
#include "league/team_record.h"

#include <array>
#include <optional>
#include <string>

namespace tolvane {

// One team's line in its division's standings.
struct StandingsRow {
    std::string team;            // roster name
    std::optional<TeamRecord> record; // none when the team's file could not be read
    double sortKey = 0;          // win percentage, raised at most once by the tie-break
    int rank = 0;                // 1 (top) to 5
};

// Ranks a division's five teams (records in standings order; a missing record
// ranks as a team without decided games but shows no numbers).
std::array<StandingsRow, kDivisionSize> computeStandings(
    const Division& division,
    const std::array<std::optional<TeamRecord>, kDivisionSize>& records);

// The percentage text of a sort key: ".000", ".063", ".563", "1.000".
std::string percentText(double key);

} // namespace tolvane
