#pragma once

#include "league/result.h"
#include "league/weekly_games.h"

#include <filesystem>
#include <string_view>
#include <vector>

namespace tolvane {

// A list of the week's games as a user writes it in a text or CSV file: one
// game a line, the home team first, the two names separated by a comma
// ("Bears,Lions"), quoted as in CSV where needed. Every name passes through
// the roster (any letter case, blanks around it ignored) and comes back in
// its roster spelling. Empty lines are skipped, and so is a byte order mark.
//
// The list is taken only when it is clean. Otherwise the error names the
// problems by their lines, one a line, top to bottom, with `fileName`, items
// of the file quoted short (see quotedItem), the first ten and then "... and
// N more." (see problemList):
//   `Games.csv, line 3: "Lyons" is not a team of the league.`
//   `Games.csv, line 5: the Bears already play on line 2.`
//   `Games.csv, line 4: a game is two teams separated by a comma, home team first (Bears,Lions).`
//   `Games.csv, line 18: a week has at most 15 games; this is game 16.`
// A list without any game is an error too.
Result<std::vector<Game>> parseGamesList(std::string_view text, std::string_view fileName);

// Reads the file at `path` and parses it (see parseGamesList), naming the
// file by its name. A file that cannot be read is an error naming the reason.
Result<std::vector<Game>> readGamesList(const std::filesystem::path& path);

} // namespace tolvane
