#pragma once

// What the main window's statistics commands do.
namespace tolvane::views {

void openOverallStatistics();  // "Overall Stats"
void openTeamStatistics();     // "Single team Stats": the picker, then Single Statistics
void openStandings();          // "Team Records": the division standings
void printTeamRating();        // "Tolvane Rating"
void printOverallStatistics(); // "Overall Statistics" under "Print"
void openSeasonHistory();      // "Season History": every recorded change as a table
void openSeasonCharts();       // "Season Charts": the season as charts with their numbers

} // namespace tolvane::views
