/*
 * Forecasts the stored week, adds the forecasts to the prediction record and finds the notes to
 * show where an earlier kept prediction stands instead of a fresh one.
 */
#include "predict/prediction_keeping.h"

#include "core/record_words.h"
#include "session/league_session.h"
#include "session/to_qstring.h"

#include <QCoreApplication>

namespace tolvane::predict {

Result<std::vector<GameForecast>> forecastWeek(const LeagueSession& league)
{
    const auto week = league.weeklyGames();
    if (!week)
        return week.error();
    return league.forecast(week->games());
}

// An empty string means success; otherwise the text is ready to be shown. One stampNow() call
// serves the whole week.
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

QStringList keptNotes(LeagueSession& league, const std::vector<Prediction>& made,
                      const std::string& now)
{
    // One blank note per prediction from the start, so that notes[i] belongs to made[i] on each
    // return, also when the journal is closed or a read fails.
    QStringList notes;
    for (std::size_t i = 0; i < made.size(); ++i)
        notes << QString();
    if (made.empty() || !league.journalOpen())
        return notes;
    // Only the teams that play: each team's entries go only to its own side
    // of a prediction.
    std::vector<std::string> teams;
    for (const Prediction& prediction : made) {
        teams.push_back(prediction.home);
        teams.push_back(prediction.visitor);
    }
    const auto kept = league.keptPredictions();
    const auto entries = league.enteredGames(teams);
    if (!kept || !entries)
        return notes;
    // The result is matched to made by index; an empty element leaves that note blank.
    const auto instead = keptInstead(*kept, made, *entries);
    for (std::size_t i = 0; i < instead.size(); ++i) {
        if (instead[i])
            notes[static_cast<qsizetype>(i)] = toQString(keptNote(*instead[i], now));
    }
    return notes;
}

} // namespace tolvane::predict
