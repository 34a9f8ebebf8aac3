/*
 * Runs the command line program inside the test process through runCli and checks its exit status,
 * its output and its error text. The league fixture writes a folder of team records and a
 * schedule, and the tests of games and outlook compare the printed CSV with what the core
 * functions compute from that same folder. The failure tests work from tables of arguments or of
 * damage done to a copy of the folder, and expect empty output with one message. The replay tests
 * read recorded seasons from the source tree instead of the fixture's folder.
 */
#include "cli/cli.h"

#include "common/sample_records.h"
#include "common/sample_schedule.h"
#include "core/season_outlook.h"
#include "core/temp_folder.h"
#include "league/csv.h"
#include "league/schedule.h"
#include "league/team_record.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace tolvane {
namespace {

// Built from the TOLVANE_SOURCE_DIR macro, so the data is found whatever directory the tests are
// started in.
const std::string kSeasons =
    (std::filesystem::path(TOLVANE_SOURCE_DIR) / "tests" / "data" / "seasons").string();

struct CliRun {
    int status = 0;
    std::string out;
    std::string err;
};

// Every call has streams of its own, so the text of one run cannot show up in the result of
// another.
CliRun run(const std::vector<std::string>& args)
{
    std::ostringstream out;
    std::ostringstream err;
    CliRun result;
    // The strings are taken from the streams after runCli returns, since it writes to them while
    // it runs.
    result.status = runCli(args, out, err);
    result.out = out.str();
    result.err = err.str();
    return result;
}

// A league after 8 games a team, with the sample season's schedule.
class CliLeague : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Team numbers count from 1 here, as teamName expects.
        for (int t = 1; t <= kTeamCount; ++t) {
            TeamRecord r = testing::variedRecord(t, 11);
            // t * 3 % 9 gives 0, 3 or 6, so the losses stay between 2 and 8 and every team has
            // played 8 games. Team 5 has 15 % 9 = 6 wins and 2 losses.
            r.wins = static_cast<int16_t>(t * 3 % 9);
            r.losses = static_cast<int16_t>(8 - r.wins);
            r.ties = 0;
            // Both totals lie between 150 and 209 and vary by team: team 10 scores 150 + 70 % 60 =
            // 160 and allows 150 + 110 % 60 = 200.
            r.pointsFor = static_cast<int16_t>(150 + t * 7 % 60);
            r.pointsAgainst = static_cast<int16_t>(150 + t * 11 % 60);
            ASSERT_TRUE(writeTeamRecord(folder.path(), teamName(t), r));
        }
        // The schedule has to cover the 8 games in the records; a shorter one is refused, as a
        // later test shows.
        folder.write(kScheduleFile, scheduleText(testing::sampleSchedule()));
    }
    std::string dir() const { return folder.path().string(); }

    testing::TempFolder folder;
};

TEST_F(CliLeague, GamesListsEveryGameLeftWithItsScoresAndChance)
{
    const CliRun games = run({"games", "--folder", dir()});
    ASSERT_EQ(games.status, 0) << games.err;
    EXPECT_EQ(games.err, "");
    const auto situation = readSeasonSituation(folder.path());
    ASSERT_TRUE(situation);
    const CsvDocument csv = parseCsv(games.out, "games");
    // One heading row and one row for each game left. It is an ASSERT because the loop below
    // indexes the rows by game.
    ASSERT_EQ(csv.rows.size(), situation->games.size() + 1);
    EXPECT_EQ(csv.rows[0].fields,
              (std::vector<std::string>{"Week", "Home", "Visitor", "Home Score", "Visitor Score",
                                        "Home Win Chance"}));
    for (std::size_t g = 0; g < situation->games.size(); ++g) {
        const GameLeft& game = situation->games[g];
        // GameLeft counts teams from 0 and teamName from 1, hence the + 1. The chance is written
        // with 4 decimals, so 0.56273 appears as 0.5627.
        EXPECT_EQ(csv.rows[g + 1].fields,
                  (std::vector<std::string>{
                      std::to_string(game.week), std::string(teamName(game.home + 1)),
                      std::string(teamName(game.visitor + 1)), std::to_string(game.homeScore),
                      std::to_string(game.visitorScore), csvNumber(game.homeWinChance, 4)}));
    }
}

TEST_F(CliLeague, OutlookPrintsTheWindowsCsvWithOptionsInAnyOrder)
{
    const auto situation = readSeasonSituation(folder.path());
    ASSERT_TRUE(situation);
    // The expected text is simulated here with the same seasons and seed as the command gets.
    // Comparing the whole text works only because a given seed repeats the same outlook.
    OutlookOptions options;
    options.seasons = 3000;
    options.seed = 7;
    const auto expected = computeOutlook(*situation, options);
    ASSERT_TRUE(expected);
    const std::string csv = outlookCsv(*situation, *expected);
    // Both argument orders must give the same bytes.
    for (const auto& args : std::vector<std::vector<std::string>>{
             {"outlook", "--folder", dir(), "--seasons", "3000", "--seed", "7"},
             {"outlook", "--seed", "7", "--seasons", "3000", "--folder", dir()},
         }) {
        const CliRun outlook = run(args);
        ASSERT_EQ(outlook.status, 0) << outlook.err;
        EXPECT_EQ(outlook.out, csv);
    }
    // The defaults: the window's seed and number of seasons.
    const CliRun defaults = run({"outlook", "--folder", dir()});
    ASSERT_EQ(defaults.status, 0);
    EXPECT_EQ(defaults.out, outlookCsv(*situation, *computeOutlook(*situation)));
}

TEST_F(CliLeague, BadInputGivesOneMessageAndAnExitStatus)
{
    // Status 2 stands for a command line that cannot be used, status 1 for a well formed command
    // whose folder or data fails.
    struct Case {
        const char* name;
        std::vector<std::string> args;
        int status;
        std::string message; // the start of the one message
    };
    // This path is never created, so the arguments parse and the failure comes from the folder.
    const std::string missing = dir() + "/nowhere";
    // The repeated --seed case leaves out --folder as well, so the repetition has to be reported
    // ahead of the missing folder. Some messages are given only in part, because the check below
    // compares just the start.
    const std::vector<Case> cases = {
        {"no command", {}, 2, "usage: tolvane-cli games --folder DIR"},
        {"unknown command", {"odds"}, 2, "tolvane-cli: \"odds\" is not a command of tolvane-cli."},
        {"no folder option", {"games"}, 2, "tolvane-cli: --folder DIR is needed."},
        {"option without value", {"games", "--folder"}, 2, "tolvane-cli: --folder needs a value."},
        {"unknown option",
         {"games", "--folder", dir(), "--seed", "3"},
         2,
         "tolvane-cli: \"--seed\" is not an option of games."},
        {"option twice",
         {"outlook", "--seed", "1", "--seed", "2"},
         2,
         "tolvane-cli: --seed is given twice."},
        {"bad seasons",
         {"outlook", "--folder", dir(), "--seasons", "many"},
         2,
         "tolvane-cli: --seasons takes a whole number from 1 to 10000000, not \"many\"."},
        {"zero seasons",
         {"outlook", "--folder", dir(), "--seasons", "0"},
         2,
         "tolvane-cli: --seasons takes a whole number"},
        {"bad seed",
         {"outlook", "--folder", dir(), "--seed", "-1"},
         2,
         "tolvane-cli: --seed takes a whole number of 0 or more, not \"-1\"."},
        {"folder missing",
         {"games", "--folder", missing},
         1,
         "tolvane-cli: The folder " + missing + " does not exist."},
        {"bad years",
         {"replay", "--data", kSeasons, "--fit", "2005-2002"},
         2,
         "tolvane-cli: --fit takes years such as 2002-2006 or 2002,2004, not \"2005-2002\"."},
        {"bad weeks",
         {"replay", "--data", kSeasons, "--weeks", "1"},
         2,
         "tolvane-cli: --weeks takes weeks from 2 to 18 such as 10,14, not \"1\"."},
        {"season not in the data",
         {"replay", "--data", kSeasons, "--fit", "1999"},
         1,
         "tolvane-cli: The data holds no season 1999."},
        {"no data", {"replay", "--data", dir()}, 1, "tolvane-cli: "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const CliRun r = run(c.args);
        EXPECT_EQ(r.status, c.status);
        EXPECT_EQ(r.out, "");
        // rfind with position 0 can match only at the start, so it returns 0 for a message that
        // begins as expected and npos otherwise.
        EXPECT_EQ(r.err.rfind(c.message, 0), 0u) << r.err;
        EXPECT_EQ(r.err.back(), '\n');
    }
}

TEST_F(CliLeague, ALeagueThatCannotBeReadGivesTheReadersMessage)
{
    struct Case {
        const char* name;
        // Changes a copy of the sound league so that reading it fails in one particular way.
        std::function<void(testing::TempFolder&)> damage;
        std::string message;
    };
    const std::vector<Case> cases = {
        {"no schedule",
         [](testing::TempFolder& f) { std::filesystem::remove(f.path() / kScheduleFile); },
         "tolvane-cli: There is no season schedule yet."},
        {"damaged schedule",
         [](testing::TempFolder& f) {
             f.write(kScheduleFile, "Week,Home,Visitor\r\n3,Lyons,Bears\r\n");
         },
         "tolvane-cli: Schedule.csv, line 2: \"Lyons\" is not a team of the league."},
        {"damaged team file", [](testing::TempFolder& f) { f.write("Bears.dat", "abc"); },
         "tolvane-cli: The outlook needs every team's file:\nBears.dat"},
        {"schedule shorter than the games played",
         [](testing::TempFolder& f) {
             f.write(kScheduleFile, "Week,Home,Visitor\r\n1,Bears,Lions\r\n");
         },
         "tolvane-cli: The schedule gives the Bears 1 game, the Bengals 0, the Bills 0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case damages a fresh copy, so the damage of one case does not carry over to the
        // next.
        testing::TempFolder copy;
        for (const auto& entry : std::filesystem::directory_iterator(folder.path()))
            std::filesystem::copy(entry.path(), copy.path() / entry.path().filename());
        c.damage(copy);
        // Both commands must refuse the league with the same message.
        for (const std::string command : {"games", "outlook"}) {
            const CliRun r = run({command, "--folder", copy.path().string()});
            EXPECT_EQ(r.status, 1);
            EXPECT_EQ(r.out, "");
            EXPECT_EQ(r.err.rfind(c.message, 0), 0u) << r.err;
        }
    }
}

TEST(CliReplay, ReportsTheModelsOnTheSeasonGiven)
{
    // No --fit is given, yet the report has to name 2002 as the season fitted.
    const CliRun replay = run({"replay", "--data", kSeasons, "--seasons", "1000", "--weeks", "12"});
    ASSERT_EQ(replay.status, 0) << replay.err;
    EXPECT_EQ(replay.out.rfind("Fitted on 2002 (", 0), 0u) << replay.out;
    EXPECT_NE(replay.out.find("| New model, fitted |"), std::string::npos);
    EXPECT_NE(replay.out.find("| Before week 12 | 30 |"), std::string::npos);
    // Only week 12 was asked for, so a row for week 10 must be absent.
    EXPECT_EQ(replay.out.find("| Before week 10 |"), std::string::npos);
}

} // namespace
} // namespace tolvane
