#pragma once

#include <filesystem>
#include <string>

namespace tolvane {

// How far a run of team-file writes got before it stopped.
struct FilesWritten {
    int count = 0;          // files written before the run stopped (or all of them)
    std::string failedTeam; // the team whose file could not be written; empty when none
    std::string error;      // what went wrong with that file

    bool ok() const { return failedTeam.empty(); }
};

// The new-season reset: every team's file rewritten with the all-zero record,
// in roster order, "Bears" first and "Vikings" last. Stops at the first file
// that cannot be written.
FilesWritten resetAllTeams(const std::filesystem::path& folder);

// Marks last season's finalists: the champion's file, then the runner-up's,
// each rewritten with the reset record and its flag set. Stops at the first
// file that cannot be written.
FilesWritten writeFinalistFiles(const std::filesystem::path& folder, const std::string& champion,
                                const std::string& runnerUp);

} // namespace tolvane
