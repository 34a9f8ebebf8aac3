#pragma once

// A season's history as the program writes it: a reset of all 30 teams, then
// `games` game entries spread over the teams, each with its file's texts
// before and after.
#include "league/history.h"
#include "league/journal.h"
#include "league/journal_import.h"
#include "league/roster.h"
#include "league/team_record.h"
#include "league/text_file.h"

#include <filesystem>
#include <stdexcept>
#include <string>

namespace tolvane::bench {

inline std::string seasonHistoryText(int games)
{
    std::string text = historyHeader();
    Change reset;
    reset.number = 1;
    reset.stamp = makeStamp(2026, 8, 30, 20, 0, 0, 0);
    reset.kind = ChangeKind::Reset;
    TeamRecord old;
    old.wins = 9;
    old.passingYards = 3012.5f;
    for (std::string_view team : teamNames())
        reset.files.push_back(
            {teamFileName(team), formatTeamRecord(old), formatTeamRecord(TeamRecord{})});
    text += formatChange(reset);

    TeamRecord records[kTeamCount] = {};
    for (int game = 0; game < games; ++game) {
        const int index = game % kTeamCount;
        const std::string_view team = teamName(index + 1);
        TeamRecord& record = records[index];
        const std::string before = formatTeamRecord(record);
        record.wins = static_cast<int16_t>(record.wins + 1);
        record.pointsFor = static_cast<int16_t>(record.pointsFor + 21);
        record.pointsAgainst = static_cast<int16_t>(record.pointsAgainst + 17);
        record.passingYards += 231.5f;
        record.completionPct = 0.6140351f;
        Change entry;
        entry.number = game + 2;
        entry.stamp =
            makeStamp(2026, 9 + (game / 100) % 4, 1 + game % 28, 21, 15, 0, 1 + game % 17);
        entry.kind = ChangeKind::GameEntry;
        entry.team = std::string(team);
        entry.result = GameResult::Win;
        entry.values = BoxValues{28, 112, 31, 140, 231.5, 4, 19, 31, 2, -35, 21, 17, 2};
        entry.files.push_back({teamFileName(team), before, formatTeamRecord(record)});
        text += formatChange(entry);
    }
    return text;
}

// The number of changes the large benchmarks record: many seasons of a
// league that is followed game by game (about 60 MB of older history).
inline constexpr int kManyChanges = 200000;

// A league folder whose journal holds kManyChanges changes, moved over from a
// History.csv of that many; made once and kept in the temporary folder.
inline std::filesystem::path leagueWithManyChanges()
{
    // One folder per schema version: a journal migrated by a newer build is
    // refused by an older one, and builds of both may share the machine.
    auto folder = std::filesystem::temp_directory_path()
        / ("tolvane-bench-journal-" + std::to_string(kJournalSchemaVersion));
    const auto ready = folder / "ready";
    if (std::filesystem::exists(ready))
        return folder;
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    for (std::string_view team : teamNames()) {
        if (!writeTeamRecord(folder, team, TeamRecord{}).ok())
            throw std::runtime_error("cannot write the league");
    }
    if (!replaceFile(folder / kHistoryFile, seasonHistoryText(kManyChanges - 1)))
        throw std::runtime_error("cannot write the history");
    auto journal = Journal::open(folder);
    if (!journal)
        throw std::runtime_error(journal.error().message);
    const auto imported = importHistory(journal.value());
    if (!imported || !*imported || (*imported)->changes != kManyChanges)
        throw std::runtime_error("the history was not moved over");
    std::filesystem::remove(folder / "History.csv.imported");
    if (!replaceFile(ready, "").ok())
        throw std::runtime_error("cannot mark the league ready");
    return folder;
}

} // namespace tolvane::bench
