/*
 * Turns a week's list of games into forecasts, and the forecasts into predictions to keep. For
 * each game, forecastGames reads the two team records and fills in either a breakdown with a
 * chance or a problem text; predictionsOf then works from that list alone, without reading files
 * again. A failure stays with its own game, so the result has one forecast per game, in the order
 * given.
 */
#include "core/week_forecast.h"

#include "league/roster.h"

namespace tolvane {

std::vector<GameForecast> forecastGames(const std::filesystem::path& folder,
                                        const std::vector<Game>& games)
{
    std::vector<GameForecast> forecasts;
    forecasts.reserve(games.size());
    for (const Game& game : games) {
        GameForecast forecast{game, std::nullopt, std::nullopt, std::nullopt, {}};
        const auto home = rosterName(game.home);
        const auto visitor = rosterName(game.visitor);
        if (home && visitor)
            forecast.teams = Game{std::string(*home), std::string(*visitor)};
        // The home team's record first, then the visitor's, as explainGame reads them.
        const Game& named = forecast.teams ? *forecast.teams : game;
        const auto homeRecord = readTeamRecord(folder, named.home);
        // The visitor's file is read only once the home record is in. After a failed home read the
        // blank record just fills the place: the first branch below is taken and never looks at
        // it.
        const auto visitorRecord =
            homeRecord ? readTeamRecord(folder, named.visitor) : Result<TeamRecord>(TeamRecord{});
        if (!homeRecord) {
            forecast.problem = homeRecord.error().message;
        } else if (!visitorRecord) {
            forecast.problem = visitorRecord.error().message;
        } else {
            forecast.breakdown = explainMatchup(*homeRecord, *visitorRecord);
            forecast.chance = explainChance(*homeRecord, *visitorRecord);
        }
        forecasts.push_back(std::move(forecast));
    }
    return forecasts;
}

std::vector<Prediction> predictionsOf(const std::vector<GameForecast>& forecasts,
                                      const ChangeStamp& madeAt)
{
    std::vector<Prediction> made;
    for (const GameForecast& forecast : forecasts) {
        // Both tests are needed: a game can have a breakdown while its names are not both in the
        // roster, and both values are dereferenced below.
        if (forecast.teams && forecast.breakdown)
            made.push_back(predictionOf(madeAt, *forecast.teams, *forecast.breakdown));
    }
    return made;
}

} // namespace tolvane
