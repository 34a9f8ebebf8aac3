#include "predict/prediction_keeping.h"

#include "predict/record_words.h"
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

QStringList keptNotes(const std::filesystem::path& folder, const std::vector<Prediction>& made,
                      const std::string& now)
{
    QStringList notes;
    for (std::size_t i = 0; i < made.size(); ++i)
        notes << QString();
    const auto kept = readPredictions(folder);
    const auto entries = readEnteredGames(folder);
    if (!kept || !entries)
        return notes;
    const auto instead = keptInstead(kept->predictions, made, *entries);
    for (std::size_t i = 0; i < instead.size(); ++i) {
        if (instead[i])
            notes[static_cast<qsizetype>(i)] = toQString(keptNote(*instead[i], now));
    }
    return notes;
}

} // namespace tolvane::predict
