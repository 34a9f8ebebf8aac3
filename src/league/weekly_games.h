#pragma once

#include "league/result.h"

#include <array>
#include <filesystem>
#include <string>
#include <vector>

namespace tolvane {

inline constexpr int kWeeklySlots = 30;
inline constexpr int kWeeklyGames = 15;
inline constexpr const char* kWeeklyGamesFile = "Team.dat";

struct Game {
    std::string home;
    std::string visitor;
    bool operator==(const Game&) const = default;
};

// The 30 slots of the week's games file: slot 2k-1 is game k's home team,
// slot 2k its visitor. Slot texts are kept as written.
struct WeeklyGames {
    std::array<std::string, kWeeklySlots> slots; // element 0 is slot 1

    // The games as the readers see them: in slot order, up to but not
    // including the first game whose home or visitor slot is empty.
    std::vector<Game> games() const;

    bool operator==(const WeeklyGames&) const = default;
};

// Writes "Team.dat": 30 lines ended by CR LF, through a temporary file.
Status writeWeeklyGames(const std::filesystem::path& folder, const WeeklyGames& week);

// Reads "team.dat" (matched without regard to case). A missing file or one
// with fewer than 30 lines is not an error: the missing slots are empty.
Result<WeeklyGames> readWeeklyGames(const std::filesystem::path& folder);

} // namespace tolvane
