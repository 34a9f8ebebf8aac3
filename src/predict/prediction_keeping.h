#pragma once

#include "league/result.h"
#include "predict/week_forecast.h"

#include <QString>

#include <vector>

namespace tolvane {
class LeagueSession;
}

namespace tolvane::predict {

// The week's games of the league (Team.dat), each predicted from the team
// records as they are now; reads, never writes. An error when the week's
// games cannot be read; no games when the first game is incomplete.
Result<std::vector<GameForecast>> forecastWeek(const LeagueSession& league);

// Keeps the predicted games among `forecasts` in the league's prediction
// record, as made now (see keepPredictions). Returns the message for the user
// when they could not be kept, or an empty text.
QString keepForecasts(LeagueSession& league, const std::vector<GameForecast>& forecasts);

} // namespace tolvane::predict
