#pragma once

#include "league/result.h"
#include "league/team_record.h"
#include "league/weekly_games.h"

#include <cstdint>
#include <filesystem>
#include <string>

namespace tolvane {

struct MatchupResult {
    int16_t homeScore = 0;     // 1 to 50
    int16_t visitorScore = 0;  // 0 to 48
    bool operator==(const MatchupResult&) const = default;
};

// Predicts a game from the two teams' records, the home team first.
MatchupResult scoreMatchup(const TeamRecord& home, const TeamRecord& visitor);

// Predicts one game of the week: reads the home team's and then the
// visitor's record afresh from their files in `folder` and scores them. Fails
// with the reader's message (a name that is no team, a missing or damaged
// file) for the first record that cannot be read.
Result<MatchupResult> predictGame(const std::filesystem::path& folder, const Game& game);

// A score as every window and printout shows it: "0", "7", "46".
std::string scoreText(int score);

} // namespace tolvane
