#pragma once

#include "league/team_record.h"

namespace tolvane {

// The single number that sums up a team's record, computed in double and
// held as a float:
//   wins / (wins + losses + ties) x 10000 - defRushAvg x 100
//   - (kickReturns + defRushes) - touchdownsAllowed - (penaltyYards + sacks)
//   + offRushAvg x 100 + completionPct x 1000.
// The two Integer sums are taken in int, so kickReturns + defRushes beyond
// 32767 is the true sum rather than a wrapped one. The caller makes sure the
// team has played; with no games the win term counts as 0.
float teamPoints(const TeamRecord& record);

// True when wins + losses + ties (summed without wrapping) is not 0.
bool hasGames(const TeamRecord& record);

} // namespace tolvane
