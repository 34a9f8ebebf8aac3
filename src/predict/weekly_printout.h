#pragma once

#include <filesystem>

namespace tolvane::predict {

// Prints the predicted scores of the week's games in "Team.dat" of `folder`:
// the heading "WEEKLY GAMES", two empty lines, then one line per game with
// the home team and its score, the visitor and its score. A week without a
// complete first game prints nothing and says so.
void printWeeklyReport(const std::filesystem::path& folder);

} // namespace tolvane::predict
