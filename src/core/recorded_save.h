#pragma once

#include "core/game_entry.h"
#include "core/season_calendar.h"
#include "league/history.h"
#include "league/journal.h"
#include "league/journal_changes.h"
#include "league/result.h"
#include "league/schedule.h"
#include "league/team_record.h"
#include "league/weekly_games.h"

#include <filesystem>
#include <string_view>

namespace tolvane {

// Writes a team's changed record after a game entry or a correction (`kind`),
// recorded (ahead of the write, see journal_changes.h) with the game's result and the thirteen box
// values (read as numbers; the boxes have passed applyGameEntry's checks).
SaveOutcome saveTeamChange(Journal& journal, std::string_view team, ChangeKind kind,
                           GameResult result, const StatBoxTexts& boxes, const TeamRecord& record,
                           const ChangeStamp& stamp = stampNow());

// Writes the week's games file, recorded as one change.
SaveOutcome saveWeeklyGames(Journal& journal, const WeeklyGames& week,
                            const ChangeStamp& stamp = stampNow());

// Writes the league's schedule file (Schedule.csv), recorded as one change.
SaveOutcome saveSchedule(Journal& journal, const Schedule& schedule,
                         const ChangeStamp& stamp = stampNow());

// The message for a history that could not be written after a saved change;
// `saved` says what was saved ("Bears.dat was saved", "The league was reset").
std::string historyFailureMessage(std::string_view saved, const Status& history);

} // namespace tolvane
