#pragma once

namespace tolvane {
class LeagueSession;
}

// What the main window's statistics commands do, each in the league given.
namespace tolvane::views {

// "Overall Stats"
void openOverallStatistics(LeagueSession& league);
// "Single team Stats": the picker, then Single Statistics
void openTeamStatistics(LeagueSession& league);
// "Team Records": the division standings
void openStandings(LeagueSession& league);
// "Tolvane Rating"
void printTeamRating(LeagueSession& league);
// "Overall Statistics" under "Print"
void printOverallStatistics(LeagueSession& league);
// "Season History": every recorded change as a table
void openSeasonHistory(LeagueSession& league);
// "Season Charts": the season as charts with their numbers
void openSeasonCharts(LeagueSession& league);

} // namespace tolvane::views
