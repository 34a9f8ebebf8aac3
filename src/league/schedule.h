#pragma once

#include "league/result.h"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tolvane {

// The season's schedule: every game of the season with its week, the home
// team first. The league keeps it in "Schedule.csv" in its folder, written
// by scheduleText; a league without one has no schedule yet.

inline constexpr const char* kScheduleFile = "Schedule.csv";
inline constexpr int kFirstScheduleWeek = 1;
inline constexpr int kLastScheduleWeek = 18; // the season's weeks, as the calendar counts them

struct ScheduledGame {
    int week = 0;        // 1 to 18
    std::string home;    // roster spelling
    std::string visitor; // roster spelling
    bool operator==(const ScheduledGame&) const = default;
};

struct Schedule {
    std::vector<ScheduledGame> games; // by week; within a week in the file's order
    bool operator==(const Schedule&) const = default;

    // The games of one week, in order.
    std::vector<ScheduledGame> gamesOfWeek(int week) const;
};

// Reads a schedule as a user writes it in a text or CSV file: one game a line,
// `week,home,visitor` ("3,Bears,Lions"), fields quoted as in CSV where needed.
// A first line `Week,Home,Visitor` (any letter case) is a heading and skipped;
// so are empty lines and a byte order mark. Every name passes through the
// roster (any letter case, blanks around it ignored) and comes back in its
// roster spelling.
//
// The schedule is taken only when it is clean. Otherwise the error lists every
// problem by its line (see problemList), items quoted, with `fileName`:
//   `Games.csv, line 3: "Lyons" is not a team of the league.`
//   `Games.csv, line 4: "19" is not a week of the season (1 to 18).`
//   `Games.csv, line 5: the Bears cannot play themselves.`
//   `Games.csv, line 6: the Bears already play in week 3 (line 2).`
//   `Games.csv, line 7: a game is a week and two teams separated by commas, home team first
//   (3,Bears,Lions).`
// A file without any game is an error too.
Result<Schedule> parseSchedule(std::string_view text, std::string_view fileName);

// The text of "Schedule.csv": the heading `Week,Home,Visitor`, then one game
// a line in week order, each line ended by CR LF. parseSchedule reads it back
// to the same schedule.
std::string scheduleText(const Schedule& schedule);

// Reads a schedule file a user chose (see parseSchedule), naming it by its
// file name. A file that cannot be read is an error naming the reason.
Result<Schedule> readScheduleFile(const std::filesystem::path& path);

// The league's own schedule, "Schedule.csv" in `folder` (found without regard
// to letter case): none when the league has none; an error when it exists
// but cannot be read or is damaged.
Result<std::optional<Schedule>> readLeagueSchedule(const std::filesystem::path& folder);

} // namespace tolvane
