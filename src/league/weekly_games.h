#pragma once

#include "league/result.h"

#include <array>
#include <filesystem>
#include <string>
#include <string_view>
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
    std::array<std::string, kWeeklySlots> slotTexts; // element 0 is slot 1

    // The games as the readers see them: in slot order, up to but not
    // including the first game whose home or visitor slot is empty.
    std::vector<Game> games() const;

    bool operator==(const WeeklyGames&) const = default;
};

// The games held by `saved` (the week's file as it is) that `typed` does not
// hold: saving `typed` would remove them. A game is a pair of slots with at
// least one name; names are matched in any letter case.
std::vector<Game> gamesLeftOut(const WeeklyGames& saved, const WeeklyGames& typed);

// Writes the week's file: 30 lines ended by CR LF, through a temporary file
// renamed over the old one (see writeTeamRecord). The file is "Team.dat", or
// the existing file of that name in another case ("team.dat"), which is
// replaced rather than joined by a second one. Slots are written as they are.
Status writeWeeklyGames(const std::filesystem::path& folder, const WeeklyGames& week);

// Reads "team.dat" (matched without regard to case). A missing file or one
// with fewer than 30 lines is not an error: the missing slots are empty.
// Lines end with CR LF or a bare LF; a slot keeps its line's text exactly,
// blanks included, minus the line end; lines after the 30th are ignored. A
// file that exists but cannot be read is an error naming it and the reason.
Result<WeeklyGames> readWeeklyGames(const std::filesystem::path& folder);

// The file's text for a week (see writeWeeklyGames) and a week read from a
// file's text (see readWeeklyGames).
std::string formatWeeklyGames(const WeeklyGames& week);
WeeklyGames parseWeeklyGames(std::string_view text);

} // namespace tolvane
