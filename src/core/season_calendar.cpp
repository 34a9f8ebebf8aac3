/*
 * Works out the season week and the status bar's notices from a calendar date, and stamps changes
 * with that week. stampNow reads the local clock and passes it to seasonStamp, which asks
 * computeSeasonDay for the week, so the stamp and the status bar agree. The year plays no part in
 * the week.
 */
#include "core/season_calendar.h"

#include <array>
#include <ctime>

namespace tolvane {
namespace {

struct WeekRow {
    int month;
    bool sundayOnly;
    int firstDay;
    int week;
};

// The weeks start on fixed days of the month. In September a week is only
// set on Sundays; from October on any day counts.
constexpr std::array<WeekRow, 18> kWeekTable = {{
    {9, true, 1, 1},
    {9, true, 8, 2},
    {9, true, 15, 3},
    {9, true, 22, 4},
    {10, false, 1, 5},
    {10, false, 8, 6},
    {10, false, 15, 7},
    {10, false, 22, 8},
    {10, false, 30, 9},
    {11, false, 1, 10},
    {11, false, 8, 11},
    {11, false, 15, 12},
    {11, false, 22, 13},
    {12, false, 1, 14},
    {12, false, 8, 15},
    {12, false, 15, 16},
    {12, false, 22, 17},
    {12, false, 29, 18},
}};

constexpr std::array<const char*, 7> kWeekdayNames = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                                      "Thursday", "Friday", "Saturday"};

constexpr int kSunday = 1;
constexpr int kMonday = 2;

} // namespace

SeasonDay computeSeasonDay(int month, int dayOfMonth, int weekday)
{
    SeasonDay day;
    day.weekday = weekday;

    // Every matching row applies in order, so the last match wins.
    for (const WeekRow& row : kWeekTable) {
        // 17 October matches the rows of weeks 5, 6 and 7 and ends as week 7. A Monday in
        // September matches no row, so its week stays empty.
        if (row.month == month && dayOfMonth >= row.firstDay
            && (!row.sundayOnly || weekday == kSunday))
            day.seasonWeek = row.week;
    }

    // The lookup is checked: a weekday outside 1 to 7 throws std::out_of_range.
    day.weekdayName = kWeekdayNames.at(static_cast<std::size_t>(weekday - 1));
    if (month < 9 || month > 12) {
        day.seasonWeek = 0;
        day.offSeasonText = "OFF SEASON";
    } else if (weekday == kSunday) {
        day.gameDayText = "GAME DAY";
    } else if (weekday == kMonday) {
        day.gameDayText = "Monday Night Football  ";
    } else {
        day.gameDayText = "No Games Today";
    }
    // Built after the off-season branch has set the week to 0, so it reads "WEEK 0" then.
    day.weekText = "WEEK " + (day.seasonWeek ? std::to_string(*day.seasonWeek) : std::string());
    return day;
}

ChangeStamp seasonStamp(int year, int month, int day, int hour, int minute, int second, int weekday)
{
    return makeStamp(year, month, day, hour, minute, second,
                     computeSeasonDay(month, day, weekday).seasonWeek);
}

ChangeStamp stampNow()
{
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // The C library counts years from 1900, and months and weekdays from 0 (Sunday), hence the
    // three additions.
    return seasonStamp(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour,
                       local.tm_min, local.tm_sec, local.tm_wday + 1);
}

} // namespace tolvane
