#pragma once

namespace tolvane {
class LeagueSession;
}

namespace tolvane::views {

// Prints the Tolvane Rating: all 30 teams of the league ranked by their team
// points, best first, one "N.Name" line each under a two-line heading.
void printRatingReport(const LeagueSession& league);

} // namespace tolvane::views
