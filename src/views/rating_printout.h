#pragma once

#include <filesystem>

namespace tolvane::views {

// Prints the Tolvane Rating: all 30 teams of `folder` ranked by their team
// points, best first, one "N.Name" line each under a two-line heading.
void printRatingReport(const std::filesystem::path& folder);

} // namespace tolvane::views
