#pragma once

#include "league/roster.h"
#include "league/team_record.h"

#include <array>
#include <optional>
#include <string>

namespace tolvane {

struct RatingEntry {
    std::string team; // roster name
    double value = 0; // rounded team points, raised by the tie-break
    int rank = 0;     // 1 (best) to 30
};

// Ranks all 30 teams (records in roster order) by their team points rounded
// half away from zero (7375.2 and 7374.6 are both 7375). Equal values are
// told apart by raises of 0.0001, 0.0002, ...: among teams with equal values
// the later one in roster order ranks higher. A team without a win ranks by
// its team points when it has games (the win term is then 0), by 0 when it
// has none. A team whose record is missing (none) ranks below every team
// whose record was read. The order is decided on the rounded values
// themselves, so the rule holds at any magnitude. The result is in rank order: element 0 is rank 1.
std::array<RatingEntry, kTeamCount>
rateTeams(const std::array<std::optional<TeamRecord>, kTeamCount>& records);

} // namespace tolvane
