/*
 * Overwrites team files with fresh records, for the whole league in resetLeague or for two teams
 * in writeFinalists. Both first have planTeamWrites build one Change in memory, then let
 * writeTeams carry it out through the journal, and last fold a planning failure and a writing
 * failure into one message. A plan that stops early is still carried out for the files before the
 * stop, so a failed outcome does not mean that nothing was written.
 */
#include "core/new_season.h"

#include "core/game_entry.h"
#include "league/journal_changes.h"
#include "league/roster.h"
#include "league/team_record.h"
#include "league/text_file.h"

namespace tolvane {

namespace {

// The change that gives each team its new record, with every file's text
// before it. A file whose text cannot be read (so that the change could not
// be put back) ends the plan there, as a failed write would: `stopped` then
// says why and `failedTeam` names the team.
Change planTeamWrites(const std::filesystem::path& folder, ChangeKind kind,
                      const ChangeStamp& stamp,
                      const std::vector<std::pair<std::string_view, TeamRecord>>& writes,
                      Status& stopped, std::string& failedTeam)
{
    // Nothing is written to a team file here. The files stand in the order of `writes`, without
    // gaps, and `stopped` is left alone when all of them could be planned.
    Change change;
    change.kind = kind;
    change.stamp = stamp;
    for (const auto& [team, record] : writes) {
        const auto path = teamFilePath(folder, team);
        // A path that cannot be made becomes a failed Result too, so the one test below covers
        // both kinds of failure.
        auto file = path
            ? plannedFileChange(folder, path->filename().string(), formatTeamRecord(record))
            : Result<FileChange>(path.error());
        if (!file) {
            failedTeam = std::string(team);
            stopped = file.error();
            break;
        }
        change.files.push_back(std::move(file.value()));
    }
    return change;
}

// Writes the planned change; on a failed file, the team of that file.
void writeTeams(Journal& journal, Change& change, SaveOutcome& report,
                const std::function<void(int)>& afterEachFile)
{
    const std::size_t planned = change.files.size();
    if (planned == 0)
        return;
    // Names are collected before makeChange gets the change, so the lookup below does not depend
    // on what it leaves there. Cutting four characters relies on file names ending in a
    // four-character extension.
    std::vector<std::string> teams;
    for (const FileChange& file : change.files)
        teams.push_back(file.fileName.substr(0, file.fileName.size() - 4));
    report = makeChange(journal, change, afterEachFile);
    // Files are written in order, so the count of those written is the index of the one that
    // failed: after 4 files it is teams[4], the fifth. The comparison with `planned` keeps that
    // index in range if the failure comes after the last file.
    if (!report.files && static_cast<std::size_t>(report.filesWritten) < planned) {
        const auto team = rosterName(teams[static_cast<std::size_t>(report.filesWritten)]);
        report.failedTeam =
            team ? std::string(*team) : teams[static_cast<std::size_t>(report.filesWritten)];
    }
}

} // namespace

SaveOutcome resetLeague(Journal& journal, const ChangeStamp& stamp,
                        const std::function<void(int filesWritten)>& afterEachFile)
{
    SaveOutcome report;
    std::vector<std::pair<std::string_view, TeamRecord>> writes;
    for (std::string_view team : teamNames())
        writes.emplace_back(team, resetRecord());
    Status stopped;
    Change change = planTeamWrites(journal.folder(), ChangeKind::Reset, stamp, writes, stopped,
                                   report.failedTeam);
    writeTeams(journal, change, report, afterEachFile);
    // A write failure comes first, because it concerns a file ahead of the one where planning
    // stopped. Only when the writing went well does the plan's own status decide.
    const Status failed = report.files ? stopped : report.files;
    if (!failed) {
        report.files =
            Error{"The league was not fully reset: " + failed.error().message + " "
                  + std::to_string(report.filesWritten) + " of the 30 team files were reset."};
    }
    return report;
}

SaveOutcome writeFinalists(Journal& journal, std::string_view champion, std::string_view runnerUp,
                           const ChangeStamp& stamp,
                           const std::function<void(int filesWritten)>& afterEachFile)
{
    SaveOutcome report;
    const auto championName = rosterName(champion);
    const auto runnerUpName = rosterName(runnerUp);
    // Both names are checked before anything is planned, so a wrong one changes no file. If both
    // are wrong, the champion is reported.
    for (const auto& [name, text] :
         {std::pair{championName, champion}, std::pair{runnerUpName, runnerUp}}) {
        if (!name) {
            report.failedTeam = std::string(text);
            report.files = Error{quotedItem(text) + " is not a team of the league."};
            return report;
        }
    }
    // Compares the roster's names, not the texts passed in, so two spellings that rosterName takes
    // for one team are caught. Otherwise both records would go to the same file.
    if (*championName == *runnerUpName) {
        report.failedTeam = std::string(*runnerUpName);
        report.files = Error{"The champion and the runner-up must be two different teams."};
        return report;
    }

    // Whole records are written, not just a flag, so whatever else the two files held is replaced.
    // A resetLeague run after this would overwrite both again.
    const std::vector<std::pair<std::string_view, TeamRecord>> writes = {
        {*championName, championRecord()},
        {*runnerUpName, runnerUpRecord()},
    };
    Status stopped;
    Change change = planTeamWrites(journal.folder(), ChangeKind::Finalists, stamp, writes, stopped,
                                   report.failedTeam);
    writeTeams(journal, change, report, afterEachFile);
    const Status failed = report.files ? stopped : report.files;
    if (!failed)
        report.files =
            Error{"Last season's finalists were not fully saved: " + failed.error().message};
    return report;
}

} // namespace tolvane
