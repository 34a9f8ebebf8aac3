/*
 * Feeds season texts to parseSchedule and checks that each gives either a whole valid schedule or
 * a message listing its problems. Further tests write a schedule with scheduleText, read it back
 * from a folder, and check what a missing or damaged file gives. The sample season is counted out
 * team by team and pair by pair. At the end random texts are parsed and every accepted schedule is
 * held against the same rules.
 */
#include "common/sample_schedule.h"
#include "core/temp_folder.h"
#include "league/roster.h"
#include "league/schedule.h"
#include "league/text_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <random>
#include <set>
#include <string>
#include <vector>

namespace tolvane {
namespace {

TEST(Schedule, ReadsGamesWithTheirWeeksInRosterSpelling)
{
    struct Case {
        const char* name;
        std::string text;
        std::vector<ScheduledGame> games;
    };
    // Each text has to come out in one normal form: roster spelling, ascending weeks, and file
    // order kept among games of the same week. In the sorting row week 2 moves to the front, while
    // Bears-Lions stays ahead of Rams-Saints within week 5.
    const std::vector<Case> cases = {
        {"plain lines",
         "1,Bears,Lions\r\n2,Jets,Giants\r\n",
         {{1, "Bears", "Lions"}, {2, "Jets", "Giants"}}},
        {"heading in any case, blanks, letter case",
         "week , HOME,visitor\n 3 , bEARS , LIONS \n18,niners,cowboys",
         {{3, "Bears", "Lions"}, {18, "Niners", "Cowboys"}}},
        {"sorted by week, file order within a week",
         "5,Bears,Lions\n2,Jets,Giants\n5,Rams,Saints\n",
         {{2, "Jets", "Giants"}, {5, "Bears", "Lions"}, {5, "Rams", "Saints"}}},
        {"blank lines, trailing cells, quotes, byte order mark",
         "\xEF\xBB\xBF\n\n\"1\",\"Bears\",Lions,,\n   \n2,Jets,Giants\n",
         {{1, "Bears", "Lions"}, {2, "Jets", "Giants"}}},
        {"the same teams in other weeks",
         "1,Bears,Lions\n2,Lions,Bears\n",
         {{1, "Bears", "Lions"}, {2, "Lions", "Bears"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto schedule = parseSchedule(c.text, "Season.csv");
        ASSERT_TRUE(schedule.ok()) << schedule.error().message;
        EXPECT_EQ(schedule->games, c.games);
    }
}

TEST(Schedule, ListsEveryProblemByItsLineAndTakesNothing)
{
    struct Case {
        const char* name;
        std::string text;
        std::string message;
    };
    // Problems come in line order, home team before visitor, one per output line. A repeated team
    // points back to the line where it already plays that week, so one line can give two problems.
    // The row with the control character passes a length of 15, since a plain literal would end at
    // the embedded zero byte.
    const std::vector<Case> cases = {
        {"unknown team", "1,Bears,Lions\n2,Lyons,Jets\n",
         "S.csv, line 2: \"Lyons\" is not a team of the league."},
        {"a team twice in one week", "3,Bears,Lions\n3,Jets,Giants\n3,Giants,bears\n",
         "S.csv, line 3: the Giants already play in week 3 (line 2).\n"
         "S.csv, line 3: the Bears already play in week 3 (line 1)."},
        {"team against itself", "1,Bears,BEARS\n",
         "S.csv, line 1: the Bears cannot play themselves."},
        {"weeks outside 1 to 18", "0,Bears,Lions\n19,Jets,Giants\nx,Rams,Saints\n-1,Colts,Jets\n",
         "S.csv, line 1: \"0\" is not a week of the season (1 to 18).\n"
         "S.csv, line 2: \"19\" is not a week of the season (1 to 18).\n"
         "S.csv, line 3: \"x\" is not a week of the season (1 to 18).\n"
         "S.csv, line 4: \"-1\" is not a week of the season (1 to 18)."},
        {"not three fields", "Bears,Lions\n1,Bears,Lions,Jets\n",
         "S.csv, line 1: a game is a week and two teams separated by commas, home team first "
         "(3,Bears,Lions).\n"
         "S.csv, line 2: a game is a week and two teams separated by commas, home team first "
         "(3,Bears,Lions)."},
        {"a heading only as the first line", "1,Bears,Lions\nWeek,Home,Visitor\n",
         "S.csv, line 2: \"Week\" is not a week of the season (1 to 18).\n"
         "S.csv, line 2: \"Home\" is not a team of the league.\n"
         "S.csv, line 2: \"Visitor\" is not a team of the league."},
        {"damaged quotes", "1,Bears,Lions\n\"2,Jets,Giants\n",
         "S.csv, line 2: a quoted field is not closed."},
        {"control characters are quoted", std::string("1,Be\0ars,Lions\n", 15),
         "S.csv, line 1: \"Be\\0ars\" is not a team of the league."},
        {"no games", "Week,Home,Visitor\r\n\n \n", "S.csv holds no games."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto schedule = parseSchedule(c.text, "S.csv");
        ASSERT_FALSE(schedule.ok());
        EXPECT_EQ(schedule.error().message, c.message);
    }
}

TEST(Schedule, AFileFullOfProblemsGivesOneBoundedMessage)
{
    std::string text;
    // Each line is 2 + 200 + 7 = 209 bytes, so the text is a little over a million bytes, and the
    // unknown team name makes every line a problem.
    for (int line = 0; line < 5000; ++line)
        text += "1," + std::string(200, 'x') + ",Lions\n";
    const auto schedule = parseSchedule(text, "S.csv");
    ASSERT_FALSE(schedule.ok());
    EXPECT_LE(schedule.error().message.size(), kLongestProblemText + 40);
    EXPECT_NE(schedule.error().message.find("more."), std::string::npos);
}

TEST(Schedule, TheLeaguesFileIsCrLfWithAHeadingAndReadsBackTheSame)
{
    const Schedule schedule{{{1, "Bears", "Lions"}, {2, "Jets", "Giants"}}};
    EXPECT_EQ(scheduleText(schedule), "Week,Home,Visitor\r\n1,Bears,Lions\r\n2,Jets,Giants\r\n");

    testing::TempFolder folder;
    // A folder without a schedule is a success that holds an empty optional, not an error. That is
    // why the schedule read later is reached through two dereferences, one for the result and one
    // for the optional.
    const auto none = readLeagueSchedule(folder.path());
    ASSERT_TRUE(none.ok());
    EXPECT_FALSE(none->has_value());

    ASSERT_TRUE(replaceFile(folder.path() / "schedule.CSV", scheduleText(schedule)).ok());
    const auto read = readLeagueSchedule(folder.path());
    ASSERT_TRUE(read.ok()) << read.error().message;
    ASSERT_TRUE(read->has_value());
    EXPECT_EQ(**read, schedule);

    ASSERT_TRUE(replaceFile(folder.path() / "schedule.CSV", "1,Bears,Bears\r\n").ok());
    const auto damaged = readLeagueSchedule(folder.path());
    ASSERT_FALSE(damaged.ok());
    EXPECT_EQ(damaged.error().message, "schedule.CSV, line 1: the Bears cannot play themselves.");
}

// A schedule file the user chose is not one of the league folder's files:
// a problem with it never says to remove it from there.
TEST(Schedule, AChosenFileThatCannotBeReadAsksForAnotherFile)
{
    testing::TempFolder elsewhere;
    // A folder standing where the file should be makes the read fail without relying on file
    // permissions.
    std::filesystem::create_directory(elsewhere.path() / "schedule.csv");
    const auto read = readScheduleFile(elsewhere.path() / "schedule.csv");
    ASSERT_FALSE(read.ok());
    EXPECT_NE(read.error().message.find("Choose another file."), std::string::npos)
        << read.error().message;
    EXPECT_EQ(read.error().message.find("league folder"), std::string::npos)
        << read.error().message;

    // Junk in a chosen file is quoted in printable characters only.
    ASSERT_TRUE(replaceFile(elsewhere.path() / "junk.csv", "1,\xC3\xA9\xFF,Lions\n").ok());
    const auto junk = readScheduleFile(elsewhere.path() / "junk.csv");
    ASSERT_FALSE(junk.ok());
    // Escaping goes byte by byte: C3 A9 is valid UTF-8 for a single accented letter and still
    // comes out as two escapes, just like the lone FF.
    EXPECT_EQ(junk.error().message,
              "junk.csv, line 1: \"\\xC3\\xA9\\xFF\" is not a team of the league.");
}

TEST(Schedule, TheSampleSeasonIsWhole)
{
    const Schedule schedule = testing::sampleSchedule();
    // 17 weeks of 15 games make 255, the same as 30 teams with 17 games each, halved because a
    // game has two teams.
    ASSERT_EQ(schedule.games.size(), 255u);
    // It reads back from its own text, so it is a clean schedule.
    const auto reread = parseSchedule(scheduleText(schedule), "Schedule.csv");
    ASSERT_TRUE(reread.ok()) << reread.error().message;
    EXPECT_EQ(*reread, schedule);

    std::map<std::string, int> games;
    std::map<std::string, int> home;
    std::map<std::pair<std::string, std::string>, int> meetings;
    std::map<std::string, int> divisionOf;
    for (const Division& division : divisions()) {
        for (std::string_view member : division.members)
            divisionOf[std::string(member)] = division.number;
    }
    // Fifteen games occupy all thirty teams, as the reread above has shown that none plays twice
    // in a week. These weeks add up to the full 255, so week 18 stays empty.
    for (int week = 1; week <= 17; ++week)
        EXPECT_EQ(schedule.gamesOfWeek(week).size(), 15u) << "week " << week;
    for (const ScheduledGame& game : schedule.games) {
        ++games[game.home];
        ++games[game.visitor];
        ++home[game.home];
        // minmax puts the two names in alphabetical order, so Bears-Lions and Lions-Bears count as
        // the same pair.
        ++meetings[std::minmax(game.home, game.visitor)];
    }
    for (std::string_view name : teamNames()) {
        const std::string team(name);
        SCOPED_TRACE(team);
        EXPECT_EQ(games[team], 17);
        EXPECT_GE(home[team], 8);
        EXPECT_LE(home[team], 9);
    }
    for (const auto& [pair, count] : meetings) {
        // Four rivals met twice and nine other teams met once give a team 8 + 9 = 17 games.
        const bool rivals = divisionOf[pair.first] == divisionOf[pair.second];
        EXPECT_EQ(count, rivals ? 2 : 1) << pair.first << "-" << pair.second;
    }
    // Six divisions of five have 10 pairs each, 60 in all, and thirty teams with nine outside
    // opponents make 135 more. That is 195 pairs, and 60 * 2 + 135 is 255 games again.
    EXPECT_EQ(meetings.size(), 6u * 10u + 30u * 9u / 2u);
}

TEST(Schedule, TheSampleFileForUsersIsTheSampleSeason)
{
    const auto text = readWholeFile(TOLVANE_SAMPLE_SCHEDULE);
    ASSERT_TRUE(text.ok()) << text.error().message;
    // The comparison is byte for byte, CRLF line ends included, so a change to sampleSchedule or
    // scheduleText needs the file written anew.
    EXPECT_EQ(*text, scheduleText(testing::sampleSchedule()));
}

// Random texts made of weeks, names (some misspelt), commas, quotes and line
// ends: a schedule that is taken is valid, one that is refused says why.
TEST(Schedule, AnyTextGivesAValidScheduleOrProblems)
{
    // The fixed seed and the plain remainder draw the same texts on each run and platform; the
    // standard fixes mt19937's output but not that of its distributions.
    std::mt19937 random(20261214);
    const std::vector<std::string> pieces = {"Bears", "lions", "JETS", " Rams ", "Lyons", ",",
                                             ",",     ",",     "\"",   "\r\n",   "\n",    "1",
                                             "18",    "19",    "2",    " ",      "Week",  "Giants"};
    for (int round = 0; round < 20000; ++round) {
        std::string text;
        const int length = static_cast<int>(random() % 60);
        for (int i = 0; i < length; ++i)
            text += pieces[random() % pieces.size()];
        const auto schedule = parseSchedule(text, "s.csv");
        if (!schedule) {
            EXPECT_FALSE(schedule.error().message.empty());
            continue;
        }
        // Each game claims its week for both teams. emplace reports false when the pair is there
        // already, as when the Bears appear in two games of week 2.
        std::set<std::pair<int, std::string>> busy;
        for (const ScheduledGame& game : schedule->games) {
            ASSERT_GE(game.week, 1) << text;
            ASSERT_LE(game.week, 18) << text;
            ASSERT_TRUE(teamIndex(game.home)) << text;
            ASSERT_TRUE(teamIndex(game.visitor)) << text;
            ASSERT_NE(game.home, game.visitor) << text;
            ASSERT_TRUE(busy.emplace(game.week, game.home).second) << text;
            ASSERT_TRUE(busy.emplace(game.week, game.visitor).second) << text;
        }
    }
}

} // namespace
} // namespace tolvane
