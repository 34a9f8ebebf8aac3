#pragma once

#include <filesystem>

namespace tolvane {

// The folder that holds the league's files (the teams' files, Team.dat, the
// help document, saved reports): the program's working directory, which the
// launcher sets. Every window and command finds the league through this.
std::filesystem::path leagueFolder();

} // namespace tolvane
