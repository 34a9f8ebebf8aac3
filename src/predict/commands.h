#pragma once

// What the main window's prediction commands do.
namespace tolvane::predict {

void openSingleGame();         // "Single Game": Single Team Prediction and its picker
void openWeeklyMatch();        // "All Games": Weekly Match and its picker
void printWeeklyPredictions(); // "This weeks Predictions": printed, then kept
void openPredictionRecord();   // "Prediction Record" in the Menu menu
void openSeasonOutlook();      // "Season Outlook" in the Menu menu
void loadSeasonSchedule();     // File, "Load Season Schedule..."

} // namespace tolvane::predict
