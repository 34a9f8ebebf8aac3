#pragma once

#include "core/week_forecast.h"
#include "league/result.h"

#include <QStringList>

#include <QString>

#include <vector>

namespace tolvane {
class LeagueSession;
} // namespace tolvane

namespace tolvane::predict {

// The week's games of the league (Team.dat), each predicted from the team
// records as they are now; reads, never writes. An error when the week's
// games cannot be read; no games when the first game is incomplete.
Result<std::vector<GameForecast>> forecastWeek(const LeagueSession& league);

// Keeps the predicted games among `forecasts` in the league's prediction
// record, as made now (see keepPredictions). Returns the message for the user
// when they could not be kept, or an empty text.
QString keepForecasts(LeagueSession& league, const std::vector<GameForecast>& forecasts);

// For each prediction just made, what the record keeps instead when its game
// already has a result and the kept scores differ ("kept 26-20 on Sunday"),
// else an empty text; to be asked before the new predictions are kept. A
// record that cannot be read gives no notes (keeping then says why).
QStringList keptNotes(LeagueSession& league, const std::vector<Prediction>& made,
                      const std::string& now);

} // namespace tolvane::predict
