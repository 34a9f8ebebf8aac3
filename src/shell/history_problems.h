#pragma once

#include "league/history.h"

#include <filesystem>

namespace tolvane {

// Tells the user about the damaged rows of a folder's season history, each
// one once while the program runs, however often the history is read.
void reportHistoryProblems(const std::filesystem::path& folder, const History& history);

} // namespace tolvane
