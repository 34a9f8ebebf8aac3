#pragma once

// A league followed through a whole season: the sample schedule of 17 weeks
// loaded, the league reset, and each week's 15 games predicted and then
// entered by both teams, with the windows' own saves. Each entry is a
// recorded change, so the journal holds the season as the program makes it.
#include "core/game_entry.h"
#include "core/new_season.h"
#include "core/prediction_record.h"
#include "core/recorded_save.h"
#include "core/week_forecast.h"
#include "league/journal.h"
#include "league/roster.h"
#include "league/schedule.h"
#include "league/team_record.h"

#include <filesystem>
#include <stdexcept>
#include <string>

namespace tolvane::bench {

// The time of a change in week `week` (1 to 17) of the 2026 season; the
// predictions of a week are made on its Thursday, its games entered on Sunday.
inline ChangeStamp seasonTime(int week, int day, int hour)
{
    const int days = 7 * (week - 1) + day; // from Thursday, 10 September
    int month = 9;
    int date = 10 + days;
    for (const int length : {30, 31, 30}) {
        if (date <= length)
            break;
        date -= length;
        ++month;
    }
    return makeStamp(2026, month, date, hour, 0, 0, week);
}

// The thirteen boxes of a team's game against `opponent`; every number
// follows from the two names and the week, so the season is the same each time.
inline StatBoxTexts gameBoxes(int team, int opponent, int week, int pointsFor, int pointsAgainst)
{
    const auto spread = [](int a, int b, int range) { return (a * 7 + b * 13) % range; };
    StatBoxTexts boxes;
    const auto set = [&](StatBox box, int value) {
        boxes[static_cast<std::size_t>(box)] = std::to_string(value);
    };
    set(StatBox::DefensiveRushes, 20 + spread(opponent, week, 15));
    set(StatBox::RushingYardsAllowed, 60 + spread(opponent, week + 1, 90));
    set(StatBox::OffensiveRushes, 20 + spread(team, week, 15));
    set(StatBox::RushingYardsGained, 60 + spread(team, week + 2, 90));
    set(StatBox::PassingYards, 150 + spread(team, week + 3, 150));
    set(StatBox::KickReturns, 2 + spread(team, week, 5));
    set(StatBox::Completions, 14 + spread(team, week + 4, 12));
    set(StatBox::PassAttempts, 30 + spread(team, week + 5, 10));
    set(StatBox::Sacks, spread(opponent, week, 5));
    set(StatBox::NetPenaltyYards, spread(team, week, 60) - 30);
    set(StatBox::PointsFor, pointsFor);
    set(StatBox::PointsAgainst, pointsAgainst);
    set(StatBox::TouchdownsAllowed, pointsAgainst / 7);
    return boxes;
}

inline void enterGame(Journal& journal, std::string_view team, int week, GameResult result,
                      const StatBoxTexts& boxes)
{
    auto record = readTeamRecord(journal.folder(), team);
    if (!record)
        throw std::runtime_error(record.error().message);
    auto after = applyGameEntry(*record, result, boxes);
    if (!after)
        throw std::runtime_error(after.error().message);
    const SaveOutcome saved = saveTeamChange(journal, team, ChangeKind::GameEntry, result, boxes,
                                             *after, seasonTime(week, 3, 20));
    if (!saved.files || !saved.history)
        throw std::runtime_error("a game entry was not saved");
}

// Plays weeks 1 to `lastWeek` of the sample season into the league in
// `folder` (its journal open in `journal`): loads the schedule, resets the
// league, then week by week keeps the predictions of its games and enters
// both teams' results.
inline void playSampleSeason(Journal& journal, const std::filesystem::path& schedulePath,
                             int lastWeek)
{
    auto schedule = readScheduleFile(schedulePath);
    if (!schedule)
        throw std::runtime_error(schedule.error().message);
    if (!saveSchedule(journal, *schedule, seasonTime(1, -4, 9)).files)
        throw std::runtime_error("the schedule was not saved");
    if (!resetLeague(journal, seasonTime(1, -3, 9)).ok())
        throw std::runtime_error("the league was not reset");
    for (int week = 1; week <= lastWeek; ++week) {
        std::vector<Game> games;
        for (const ScheduledGame& game : schedule->gamesOfWeek(week))
            games.push_back({game.home, game.visitor});
        const auto predictions =
            predictionsOf(forecastGames(journal.folder(), games), seasonTime(week, 0, 18));
        if (!keepPredictions(journal, predictions))
            throw std::runtime_error("the predictions were not kept");
        for (const ScheduledGame& game : schedule->gamesOfWeek(week)) {
            const int home = *teamIndex(game.home);
            const int visitor = *teamIndex(game.visitor);
            // Stronger teams (by a fixed order) score more, with some luck.
            const int homePoints = 10 + (home * 11 + week * 5) % 24;
            int visitorPoints = 7 + (visitor * 11 + week * 3) % 24;
            if (visitorPoints == homePoints)
                visitorPoints += 3;
            const GameResult homeResult =
                homePoints > visitorPoints ? GameResult::Win : GameResult::Loss;
            const GameResult visitorResult =
                homeResult == GameResult::Win ? GameResult::Loss : GameResult::Win;
            enterGame(journal, game.home, week, homeResult,
                      gameBoxes(home, visitor, week, homePoints, visitorPoints));
            enterGame(journal, game.visitor, week, visitorResult,
                      gameBoxes(visitor, home, week, visitorPoints, homePoints));
        }
    }
}

} // namespace tolvane::bench
