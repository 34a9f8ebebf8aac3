#include "predict/prediction_keeping.h"

#include "shell/league_session.h"
#include "shell/to_qstring.h"

#include <QCoreApplication>

namespace tolvane::predict {

Result<std::vector<GameForecast>> forecastWeek(const LeagueSession& league)
{
    const auto week = league.weeklyGames();
    if (!week)
        return week.error();
    return forecastGames(league.folder(), week->games());
}

QString keepForecasts(LeagueSession& league, const std::vector<GameForecast>& forecasts)
{
    const Status kept = league.keepPredictions(predictionsOf(forecasts, stampNow()));
    if (kept)
        return {};
    return QCoreApplication::translate("tolvane::predict",
                                       "The week's predictions could not be kept in the "
                                       "prediction record.\n%1")
        .arg(toQString(kept.error().message));
}

} // namespace tolvane::predict
