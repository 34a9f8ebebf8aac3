#pragma once

#include <array>
#include <string>

namespace tolvane {

// The thirteen statistic boxes of the entry and correction windows, in the
// order they are checked. The comments give each box's control name in the
// windows.
enum class StatBox {
    DefensiveRushes,     // Drush1: carries allowed
    RushingYardsAllowed, // text1
    OffensiveRushes,     // ra: carries
    RushingYardsGained,  // text3
    PassingYards,        // yatt
    KickReturns,         // netkick
    Completions,         // compper
    PassAttempts,        // text4
    Sacks,               // sacks1
    NetPenaltyYards,     // npy
    PointsFor,           // point4
    PointsAgainst,       // pointa
    TouchdownsAllowed,   // rushta
};
inline constexpr int kStatBoxCount = 13;

// The texts of the thirteen boxes, indexed by StatBox.
using StatBoxTexts = std::array<std::string, kStatBoxCount>;

enum class GameResult { None, Win, Loss, Tie };

} // namespace tolvane
