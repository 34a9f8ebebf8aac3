#include "league/games_list.h"
#include "league/roster.h"
#include "league/text_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <random>
#include <set>
#include <string>
#include <vector>

namespace tolvane {
namespace {

TEST(GamesList, ReadsGamesHomeTeamFirstInRosterSpelling)
{
    struct Case {
        const char* name;
        std::string text;
        std::vector<Game> games;
    };
    const std::vector<Case> cases = {
        {"plain lines", "Bears,Lions\r\nJets,Giants\r\n", {{"Bears", "Lions"}, {"Jets", "Giants"}}},
        {"any letter case and blanks",
         "  bEARS , LIONS \nniners,cowboys",
         {{"Bears", "Lions"}, {"Niners", "Cowboys"}}},
        {"quoted as a spreadsheet writes", "\"Bears\",\"Lions\"\n", {{"Bears", "Lions"}}},
        {"empty lines and trailing empty cells",
         "\n\nBears,Lions,,\n   \nJets,Giants\n",
         {{"Bears", "Lions"}, {"Jets", "Giants"}}},
        {"byte order mark",
         "\xEF\xBB\xBF"
         "Bears,Lions\n",
         {{"Bears", "Lions"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto games = parseGamesList(c.text, "Games.csv");
        ASSERT_TRUE(games.ok()) << games.error().message;
        EXPECT_EQ(*games, c.games);
    }
}

TEST(GamesList, FifteenGamesAreAWholeWeek)
{
    std::string text;
    for (int game = 0; game < 15; ++game)
        text +=
            std::string(teamName(2 * game + 1)) + "," + std::string(teamName(2 * game + 2)) + "\n";
    const auto games = parseGamesList(text, "Games.csv");
    ASSERT_TRUE(games.ok()) << games.error().message;
    EXPECT_EQ(games->size(), 15u);
    EXPECT_EQ(games->back(), (Game{"Steelers", "Vikings"}));
}

TEST(GamesList, ReportsEveryProblemByItsLine)
{
    struct Case {
        const char* name;
        std::string text;
        std::string message;
    };
    std::string sixteen;
    for (int game = 0; game < 15; ++game)
        sixteen +=
            std::string(teamName(2 * game + 1)) + "," + std::string(teamName(2 * game + 2)) + "\n";
    sixteen += "\nbears,vikings\n";
    const std::vector<Case> cases = {
        {"unknown name", "Bears,Lions\nLyons,Jets\n",
         "Games.csv, line 2: \"Lyons\" is not a team of the league."},
        {"team twice", "Bears,Lions\nJets,Giants\nGiants,bears\n",
         "Games.csv, line 3: the Giants already play on line 2.\n"
         "Games.csv, line 3: the Bears already play on line 1."},
        {"team against itself", "Bears,BEARS\n",
         "Games.csv, line 1: the Bears cannot play themselves."},
        {"one name", "Bears\n",
         "Games.csv, line 1: a game is two teams separated by a comma, home team first "
         "(Bears,Lions)."},
        {"three names", "Bears,Lions,Jets\n",
         "Games.csv, line 1: a game is two teams separated by a comma, home team first "
         "(Bears,Lions)."},
        {"more than 15 games", sixteen,
         "Games.csv, line 17: a week has at most 15 games; this is game 16.\n"
         "Games.csv, line 17: the Bears already play on line 1.\n"
         "Games.csv, line 17: the Vikings already play on line 15."},
        {"several problems, top to bottom", "Lyons,Jets\nBears\n\"Lions,Jets\n",
         "Games.csv, line 1: \"Lyons\" is not a team of the league.\n"
         "Games.csv, line 2: a game is two teams separated by a comma, home team first "
         "(Bears,Lions).\n"
         "Games.csv, line 3: a quoted field is not closed."},
        {"no games", "\n \n", "Games.csv holds no games."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto games = parseGamesList(c.text, "Games.csv");
        ASSERT_FALSE(games.ok());
        EXPECT_EQ(games.error().message, c.message);
    }
}

TEST(GamesList, ReadsAFileAndNamesItsProblems)
{
    const auto folder = std::filesystem::temp_directory_path() / "tolvane_games_list_test";
    std::filesystem::create_directories(folder);
    ASSERT_TRUE(replaceFile(folder / "week 7.txt", "Bears,Lions\r\nRams,Rams\r\n").ok());
    const auto games = readGamesList(folder / "week 7.txt");
    ASSERT_FALSE(games.ok());
    EXPECT_EQ(games.error().message, "week 7.txt, line 2: the Rams cannot play themselves.");

    const auto missing = readGamesList(folder / "none.csv");
    ASSERT_FALSE(missing.ok());
    EXPECT_NE(missing.error().message.find("none.csv"), std::string::npos);
    std::filesystem::remove_all(folder);
}

} // namespace
} // namespace tolvane

namespace tolvane {
namespace {

// Random lists made of names (some misspelt), commas, quotes, blanks and
// line ends: whatever comes in, a list that is taken is a valid week, and one
// that is refused says why by line.
TEST(GamesList, AnyTextGivesAValidWeekOrProblemsByLine)
{
    std::mt19937 random(20261213);
    const std::vector<std::string> pieces = {"Bears",   "lions",  "JETS",  " Rams ",       "Lyons",
                                             ",",       ",",      "\"",    "\r\n",         "\n",
                                             "\n",      "",       " ",     "\xEF\xBB\xBF", "Niners",
                                             "Vikings", "Giants", "Eagles"};
    for (int round = 0; round < 20000; ++round) {
        std::string text;
        const int length = static_cast<int>(random() % 60);
        for (int i = 0; i < length; ++i)
            text += pieces[random() % pieces.size()];
        const auto games = parseGamesList(text, "g.csv");
        if (games) {
            ASSERT_GE(games->size(), 1u) << text;
            ASSERT_LE(games->size(), 15u) << text;
            std::set<std::string> teams;
            for (const Game& game : *games) {
                ASSERT_TRUE(teamIndex(game.home).has_value()) << text;
                ASSERT_TRUE(teamIndex(game.visitor).has_value()) << text;
                ASSERT_TRUE(teams.insert(game.home).second) << text;
                ASSERT_TRUE(teams.insert(game.visitor).second) << text;
            }
        } else {
            const std::string& message = games.error().message;
            ASSERT_TRUE(message.rfind("g.csv, line ", 0) == 0 || message == "g.csv holds no games.")
                << text << "\n"
                << message;
        }
    }
}

} // namespace
} // namespace tolvane
