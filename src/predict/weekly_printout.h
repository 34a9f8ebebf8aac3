#pragma once

#include "core/week_forecast.h"

#include <QString>

namespace tolvane {
class LeagueSession;
}
#include <vector>

namespace tolvane::predict {

// The report's one name: its item under File, "Print", its print job and
// the PDF it is saved as.
inline const QString kWeeklyReportTitle = QStringLiteral("This weeks Predictions");

// Prints the predicted scores of the week's games in "Team.dat" of the league:
// the heading "WEEKLY GAMES", two empty lines, then one line per game with
// the home team and its score, the visitor and its score. A week without a
// complete first game prints nothing and says so. Reads only: returns the
// games printed, which the caller may keep (see printWeeklyPredictions).
std::vector<GameForecast> printWeeklyReport(LeagueSession& league);

// Prints the open league's prediction record (see predictionRecordLines): the
// record per week and for the season, the season in words and every kept
// prediction. A record that cannot be read prints nothing and says so.
void printPredictionRecord(LeagueSession& league);

} // namespace tolvane::predict
