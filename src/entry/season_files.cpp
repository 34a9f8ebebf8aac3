/*
 * Writes runs of team files for a new season. writeOne() does a single write and keeps the tally
 * in the FilesWritten it is given; the two public functions stop at its first false and return the
 * tally, with earlier files left written.
 */
#include "entry/season_files.h"

#include "entry/game_entry.h"
#include "league/roster.h"
#include "league/team_record.h"

namespace tolvane {
namespace {

bool writeOne(FilesWritten& progress, const std::filesystem::path& folder,
              const std::string& team, const TeamRecord& record)
{
    const Status written = writeTeamRecord(folder, team, record);
    if (!written) {
        // ok() tests failedTeam, so setting this name is what marks the run as failed.
        progress.failedTeam = team;
        progress.error = written.error().message;
        return false;
    }
    ++progress.count;
    return true;
}

} // namespace

FilesWritten resetAllTeams(const std::filesystem::path& folder)
{
    FilesWritten progress;
    for (std::string_view team : teamNames()) {
        if (!writeOne(progress, folder, std::string(team), resetRecord()))
            break;
    }
    return progress;
}

FilesWritten writeFinalistFiles(const std::filesystem::path& folder, const std::string& champion,
                                const std::string& runnerUp)
{
    FilesWritten progress;
    // The runner-up's turn comes only after the champion's file was written, so count ends at 0, 1
    // or 2.
    if (writeOne(progress, folder, champion, championRecord()))
        writeOne(progress, folder, runnerUp, runnerUpRecord());
    return progress;
}

} // namespace tolvane
