#pragma once

// A season's history as the program writes it: a reset of all 30 teams, then
// `games` game entries spread over the teams, each with its file's texts
// before and after.
#include "league/history.h"
#include "league/roster.h"
#include "league/team_record.h"

#include <string>

namespace tolvane::bench {

inline std::string seasonHistoryText(int games)
{
    std::string text = historyHeader();
    Change reset;
    reset.number = 1;
    reset.stamp = makeStamp(2026, 8, 30, 20, 0, 0, 1);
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
        entry.stamp = makeStamp(2026, 9 + game / 100, 1 + game % 28, 21, 15, 0, 1 + game % 7);
        entry.kind = ChangeKind::GameEntry;
        entry.team = std::string(team);
        entry.result = GameResult::Win;
        entry.values = BoxValues{28, 112, 31, 140, 231.5, 4, 19, 31, 2, -35, 21, 17, 2};
        entry.files.push_back({teamFileName(team), before, formatTeamRecord(record)});
        text += formatChange(entry);
    }
    return text;
}

} // namespace tolvane::bench
