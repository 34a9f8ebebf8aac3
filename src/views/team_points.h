#pragma once

#include "league/team_record.h"

namespace tolvane {

// The single number that sums up a team's record. The caller makes sure the
// team has played (wins + losses + ties > 0).
float teamPoints(const TeamRecord& record);

// True when wins + losses + ties (a 16-bit sum) is not 0.
bool hasGames(const TeamRecord& record);

} // namespace tolvane
