/*
 * Prepares the team files for a new season: one function writes the all-zero record to the teams
 * in turn, the other marks last season's champion and runner-up. Both stop at the first failed
 * write and return a report that counts the files already written; those are not rolled back.
 */
#include "entry/new_season.h"

#include "entry/game_entry.h"
#include "league/roster.h"
#include "league/team_record.h"
#include "league/text_file.h"

namespace tolvane {

SeasonWriteReport resetLeague(const std::filesystem::path& folder)
{
    SeasonWriteReport report;
    for (std::string_view team : teamNames()) {
        const Status written = writeTeamRecord(folder, team, resetRecord());
        if (!written) {
            // The failing team is not counted: if the third write fails, the message says 2 of the
            // 30 team files were reset.
            report.failedTeam = std::string(team);
            report.status = Error{"The league was not fully reset: " + written.error().message + " "
                                  + std::to_string(report.filesWritten) + " of the 30 team files were reset."};
            return report;
        }
        ++report.filesWritten;
    }
    return report;
}

SeasonWriteReport writeFinalists(const std::filesystem::path& folder, std::string_view champion,
                                 std::string_view runnerUp)
{
    SeasonWriteReport report;
    const auto championName = rosterName(champion);
    const auto runnerUpName = rosterName(runnerUp);
    // Both lookups are tested before the comparison below dereferences them and before a file is
    // touched. With two unknown names, the champion's is the one reported.
    for (const auto& [name, text] : {std::pair{championName, champion}, std::pair{runnerUpName, runnerUp}}) {
        if (!name) {
            report.failedTeam = std::string(text);
            report.status = Error{quotedItem(text) + " is not a team of the league."};
            return report;
        }
    }
    // Compares the roster names found, not the texts passed in.
    if (*championName == *runnerUpName) {
        report.failedTeam = std::string(*runnerUpName);
        report.status = Error{"The champion and the runner-up must be two different teams."};
        return report;
    }

    const std::pair<std::string_view, TeamRecord> writes[] = {
        {*championName, championRecord()},
        {*runnerUpName, runnerUpRecord()},
    };
    // A failure on the runner-up leaves the champion's file written and filesWritten at 1.
    for (const auto& [team, record] : writes) {
        const Status written = writeTeamRecord(folder, team, record);
        if (!written) {
            report.failedTeam = std::string(team);
            report.status = Error{"Last season's finalists were not fully saved: " + written.error().message};
            return report;
        }
        ++report.filesWritten;
    }
    return report;
}

} // namespace tolvane
