#pragma once

#include "league/result.h"

#include <filesystem>
#include <string>
#include <string_view>

namespace tolvane {

// What a run of team file writes achieved: how many files were written, in
// order, and, when one failed, which team's and why. The message is complete
// and ready to show.
struct SeasonWriteReport {
    int filesWritten = 0;
    std::string failedTeam; // roster name; empty when every write succeeded
    Status status;

    bool ok() const { return status.ok(); }
};

// Writes the reset record (all zeros) to all 30 team files in roster order,
// "Bears" first, creating missing files. Stops at the first file that cannot
// be written: the files before it are reset, it and the ones after are as
// they were, and the message says which team failed, why, and how many files
// were reset.
SeasonWriteReport resetLeague(const std::filesystem::path& folder);

// Writes last season's finalists: the champion's file gets the reset record
// with champion = -1, then the runner-up's the reset record with
// runnerUp = -1. Both names must be different roster names; nothing is written
// otherwise. Stops at the first failure, as resetLeague.
SeasonWriteReport writeFinalists(const std::filesystem::path& folder, std::string_view champion,
                                 std::string_view runnerUp);

} // namespace tolvane
