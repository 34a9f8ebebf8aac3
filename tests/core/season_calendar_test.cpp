/*
 * Checks computeSeasonDay, which turns a month, a day and a weekday into the week, off-season and
 * game-day texts. No year is passed and the weekday is taken as given, so the rows need not fit
 * one calendar: September 14 and 15 both occur as Sundays. In the September rows the week number
 * shows on Sundays only, in those from October to December it shows on other weekdays too, and
 * outside the season it is 0.
 */
#include "core/season_calendar.h"

#include <gtest/gtest.h>

namespace tolvane {
namespace {

// Weekdays run from 1 for Sunday to 7 for Saturday, as computeSeasonDay expects them.
constexpr int Sun = 1, Mon = 2, Tue = 3, Wed = 4, Thu = 5, Fri = 6, Sat = 7;

struct CalendarCase {
    const char* label;
    int month, day, weekday;
    const char* weekText;
    const char* offSeason;
    const char* gameDay;
};

class SeasonCalendar : public ::testing::TestWithParam<CalendarCase> {};

TEST_P(SeasonCalendar, GivesTheStatusBarTexts)
{
    const CalendarCase& c = GetParam();
    const SeasonDay day = computeSeasonDay(c.month, c.day, c.weekday);
    EXPECT_EQ(day.weekText, c.weekText);
    EXPECT_EQ(day.offSeasonText, c.offSeason);
    EXPECT_EQ(day.gameDayText, c.gameDay);
}

// Rows sit on both sides of several week edges: October 29 is still week 8 and October 30 is week
// 9, and December 28 and 29 part weeks 17 and 18. The label becomes part of the test's name, so it
// has to be unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Dates, SeasonCalendar,
    ::testing::Values(
        CalendarCase{"Sep3Sunday", 9, 3, Sun, "WEEK 1", "", "GAME DAY"},
        CalendarCase{"Sep6Wednesday", 9, 6, Wed, "WEEK ", "", "No Games Today"},
        CalendarCase{"Sep1Saturday", 9, 1, Sat, "WEEK ", "", "No Games Today"},
        CalendarCase{"Sep8Sunday", 9, 8, Sun, "WEEK 2", "", "GAME DAY"},
        CalendarCase{"Sep14Sunday", 9, 14, Sun, "WEEK 2", "", "GAME DAY"},
        CalendarCase{"Sep15Sunday", 9, 15, Sun, "WEEK 3", "", "GAME DAY"},
        CalendarCase{"Sep22Monday", 9, 22, Mon, "WEEK ", "", "Monday Night Football  "},
        CalendarCase{"Sep29Sunday", 9, 29, Sun, "WEEK 4", "", "GAME DAY"},
        CalendarCase{"Oct1Tuesday", 10, 1, Tue, "WEEK 5", "", "No Games Today"},
        CalendarCase{"Oct7Saturday", 10, 7, Sat, "WEEK 5", "", "No Games Today"},
        CalendarCase{"Oct9Monday", 10, 9, Mon, "WEEK 6", "", "Monday Night Football  "},
        CalendarCase{"Oct15Thursday", 10, 15, Thu, "WEEK 7", "", "No Games Today"},
        CalendarCase{"Oct29Friday", 10, 29, Fri, "WEEK 8", "", "No Games Today"},
        CalendarCase{"Oct30Saturday", 10, 30, Sat, "WEEK 9", "", "No Games Today"},
        CalendarCase{"Oct31Sunday", 10, 31, Sun, "WEEK 9", "", "GAME DAY"},
        CalendarCase{"Nov1Monday", 11, 1, Mon, "WEEK 10", "", "Monday Night Football  "},
        CalendarCase{"Nov8Sunday", 11, 8, Sun, "WEEK 11", "", "GAME DAY"},
        CalendarCase{"Nov15Sunday", 11, 15, Sun, "WEEK 12", "", "GAME DAY"},
        CalendarCase{"Nov30Sunday", 11, 30, Sun, "WEEK 13", "", "GAME DAY"},
        CalendarCase{"Dec1Tuesday", 12, 1, Tue, "WEEK 14", "", "No Games Today"},
        CalendarCase{"Dec8Tuesday", 12, 8, Tue, "WEEK 15", "", "No Games Today"},
        CalendarCase{"Dec15Tuesday", 12, 15, Tue, "WEEK 16", "", "No Games Today"},
        CalendarCase{"Dec28Monday", 12, 28, Mon, "WEEK 17", "", "Monday Night Football  "},
        CalendarCase{"Dec29Tuesday", 12, 29, Tue, "WEEK 18", "", "No Games Today"},
        CalendarCase{"Dec31Thursday", 12, 31, Thu, "WEEK 18", "", "No Games Today"},
        CalendarCase{"Jul15Sunday", 7, 15, Sun, "WEEK 0", "OFF SEASON", ""},
        CalendarCase{"Jan1Monday", 1, 1, Mon, "WEEK 0", "OFF SEASON", ""},
        CalendarCase{"Aug31Wednesday", 8, 31, Wed, "WEEK 0", "OFF SEASON", ""}),
    [](const auto& row) { return std::string(row.param.label); });

TEST(SeasonCalendarDay, NamesTheWeekdayAndKeepsTheWeekNumber)
{
    const SeasonDay sunday = computeSeasonDay(9, 3, Sun);
    EXPECT_EQ(sunday.weekdayName, "Sunday");
    EXPECT_EQ(sunday.seasonWeek, 1);
    // No value and 0 mean different things: this September weekday has no number to show, while an
    // off-season day is week 0.
    EXPECT_EQ(computeSeasonDay(9, 6, Wed).seasonWeek, std::nullopt);
    EXPECT_EQ(computeSeasonDay(7, 15, Sat).weekdayName, "Saturday");
    EXPECT_EQ(computeSeasonDay(7, 15, Sat).seasonWeek, 0);
}

} // namespace
} // namespace tolvane
