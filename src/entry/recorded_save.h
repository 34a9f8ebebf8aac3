#pragma once

#include "entry/game_entry.h"
#include "league/history.h"
#include "league/result.h"
#include "league/schedule.h"
#include "league/team_record.h"
#include "league/weekly_games.h"

#include <filesystem>
#include <string_view>

namespace tolvane {

// A save that is also recorded in the season history: whether the file was
// written (its message as the plain save gives it) and whether the history
// row was. A file written with a history that failed keeps its change.
struct RecordedSave {
    Status file;
    Status history;
};

// Writes a team's changed record after a game entry or a correction (`kind`),
// then records the change with the game's result and the thirteen box values
// (read as numbers; the boxes have passed applyGameEntry's checks).
RecordedSave saveTeamChange(const std::filesystem::path& folder, std::string_view team,
                            ChangeKind kind, GameResult result, const StatBoxTexts& boxes,
                            const TeamRecord& record, const ChangeStamp& stamp = stampNow());

// Writes the week's games file, then records the change.
RecordedSave saveWeeklyGames(const std::filesystem::path& folder, const WeeklyGames& week,
                             const ChangeStamp& stamp = stampNow());

// Writes the league's schedule file (Schedule.csv), then records the change.
RecordedSave saveSchedule(const std::filesystem::path& folder, const Schedule& schedule,
                          const ChangeStamp& stamp = stampNow());

// The message for a history that could not be written after a saved change;
// `saved` says what was saved ("Bears.dat was saved", "The league was reset").
std::string historyFailureMessage(std::string_view saved, const Status& history);

} // namespace tolvane
