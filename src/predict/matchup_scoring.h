#pragma once

#include "league/team_record.h"

#include <cstdint>
#include <string>

namespace tolvane {

struct MatchupResult {
    int16_t homeScore = 0;     // 1 to 50
    int16_t visitorScore = 0;  // 0 to 48
    bool operator==(const MatchupResult&) const = default;
};

// Predicts a game from the two teams' records, the home team first.
MatchupResult scoreMatchup(const TeamRecord& home, const TeamRecord& visitor);

// A score as every window and printout shows it: "0", "7", "46".
std::string scoreText(int score);

} // namespace tolvane
