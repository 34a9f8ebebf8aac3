#pragma once

#include "core/chance_model.h"
#include "core/matchup_scoring.h"
#include "core/prediction_record.h"
#include "league/history.h"
#include "league/weekly_games.h"

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace tolvane {

// One game of the week as predicted from the team files.
struct GameForecast {
    Game game;                 // the names as the week's games file holds them
    std::optional<Game> teams; // the same in the roster's spelling; none when one is no team
    std::optional<MatchupBreakdown> breakdown; // none when it could not be predicted
    std::optional<ChanceBreakdown> chance;     // the home team's win chance, with the breakdown
    std::string problem;                       // why not: the reader's message naming the file
};

// Predicts each game from the records in `folder` as they are now (see
// explainGame); reads, never writes. A game whose names are not both teams
// of the roster is predicted from the names as given, so its problem names
// the file that is missing.
std::vector<GameForecast> forecastGames(const std::filesystem::path& folder,
                                        const std::vector<Game>& games);

// The predictions to keep: one per predicted game of two roster teams, in
// order, made at `madeAt`.
std::vector<Prediction> predictionsOf(const std::vector<GameForecast>& forecasts,
                                      const ChangeStamp& madeAt);

} // namespace tolvane
