#pragma once

#include "league/roster.h"
#include "league/team_record.h"

#include <array>
#include <optional>
#include <string>

namespace tolvane {

struct RatingEntry {
    std::string team;     // roster name
    double value = 0;     // rounded team points, raised by the tie-break
    int rank = 0;         // 1 (best) to 30
};

// Ranks all 30 teams (records in roster order) by their team points. The
// result is in rank order: element 0 is rank 1.
std::array<RatingEntry, kTeamCount> rateTeams(
    const std::array<std::optional<TeamRecord>, kTeamCount>& records);

} // namespace tolvane
