#pragma once

#include "core/week_forecast.h"
#include "kit/report_printer.h"

#include <QString>

namespace tolvane {
class LeagueSession;
}
#include <vector>

namespace tolvane::predict {

// The report's one name: its item under File, "Print", its print job and
// the PDF it is saved as.
inline const QString kWeeklyReportTitle = QStringLiteral("This weeks Predictions");

// The week's report and the games it holds.
struct WeeklyReport {
    BuiltReport report;
    std::vector<GameForecast> games; // the games printed, which the caller may keep
};

// The predicted scores of the week's games in "Team.dat" of the league: the
// heading "WEEKLY GAMES", two empty lines, then one line per game with the
// home team and its score, the visitor and its score. A week without a
// complete first game gives no document, only the problem. Reads only: the
// caller may keep the games printed (see printWeeklyPredictions).
WeeklyReport buildWeeklyReport(LeagueSession& league);

// The open league's prediction record (see predictionRecordLines): the
// record per week and for the season, the season in words and every kept
// prediction. A record that cannot be read gives no document, only the problem.
BuiltReport buildPredictionRecord(LeagueSession& league);

} // namespace tolvane::predict
