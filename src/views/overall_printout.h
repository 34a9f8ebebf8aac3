#pragma once

namespace tolvane {
class LeagueSession;
}

namespace tolvane::views {

// Prints the overall statistics page: a title, then at 10 points a heading and
// one line per team (roster order) with its won-lost-tied record, rushing
// averages allowed and gained, completion percentage and points for and against.
void printOverallReport(const LeagueSession& league);

} // namespace tolvane::views
