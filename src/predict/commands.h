#pragma once

namespace tolvane {
class LeagueSession;
}

// What the main window's prediction commands do.
namespace tolvane::predict {

void openSingleGame(LeagueSession& league);  // "Single Game": Single Team Prediction and its picker
void openWeeklyMatch(LeagueSession& league); // "All Games": Weekly Match and its picker
void printWeeklyPredictions(LeagueSession& league); // "This weeks Predictions": printed, then kept
void openPredictionRecord(LeagueSession& league);   // "Prediction Record" in the Menu menu
void openSeasonOutlook(LeagueSession& league);      // "Season Outlook" in the Menu menu
void loadSeasonSchedule(LeagueSession& league);     // File, "Load Season Schedule..."

} // namespace tolvane::predict
