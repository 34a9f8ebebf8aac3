/*
 * Checks how text with one game a line becomes a week's list of games, and how a damaged list is
 * reported. Accepted lists come back in roster spelling with the home team first; refused ones
 * give a message that goes through the problems line by line and is cut to a bounded length. Most
 * tests call parseGamesList on text in memory, while two go through readGamesList with files in
 * folders under the system's temporary directory. The last test feeds random text and checks only
 * what must hold for every outcome.
 */
#include "league/games_list.h"
#include "league/roster.h"
#include "league/text_file.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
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
    // The string with the byte order mark is split before "Bears" because B, e and a are hex
    // digits and would otherwise be read as part of the \xBF escape.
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
    // Game g pairs teams 2g + 1 and 2g + 2, so the 15 games use teams 1 to 30 once each. The last
    // one, g = 14, pairs teams 29 and 30.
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
    // One line can give several problems, as the game whose two teams both play already does.
    // Problems of the CSV text, such as an open quote, are listed in line order together with
    // those of the names.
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

// However damaged a list is, the message is short enough for a box on the
// screen: the first problems by line, items quoted short, then a count of the
// rest.
TEST(GamesList, AHugeDamagedListGivesTheFirstProblemsAndACount)
{
    struct Case {
        const char* name;
        std::string line; // repeated to fill a file up to the size limit
        std::string firstProblem;
        // Gives the number of problems the whole text holds, from its number of lines. The lambdas
        // below capture nothing, so they convert to this plain function pointer.
        std::size_t (*problems)(std::size_t lines);
    };
    const std::string junk(5000, '\x01');
    // The 16th game is reported once, however many more follow. A repeated game adds two problems
    // on each line after the first, one for each team, so 20 lines would give 2 * 19 + 1 = 39.
    // Lines with damaged quotes give one problem each and do not count as games.
    const std::vector<Case> cases = {
        {"unknown names", "Lyons,Jets\n", "g.csv, line 1: \"Lyons\" is not a team of the league.",
         [](std::size_t lines) { return lines + 1; }}, // and the 16th game
        {"the same game again", "Bears,Lions\n", "g.csv, line 2: the Bears already play on line 1.",
         [](std::size_t lines) { return 2 * (lines - 1) + 1; }},
        {"damaged quotes", "\"a\"b,Jets\n", "g.csv, line 1: text follows a closing quote.",
         [](std::size_t lines) { return lines; }},
        {"a huge junk name", junk + ",Jets\n",
         "g.csv, line 1: " + quotedForeignItem(junk) + " is not a team of the league.",
         [](std::size_t lines) { return lines + 1; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string text;
        // Adds whole lines only and stops before the size limit, so the division below gives the
        // exact number of lines.
        while (text.size() + c.line.size() <= kLargestReadableFile)
            text += c.line;
        const std::size_t lines = text.size() / c.line.size();

        const auto games = parseGamesList(text, "g.csv");
        ASSERT_FALSE(games.ok());
        const std::string& message = games.error().message;
        EXPECT_LE(message.size(), kLongestProblemText);
        EXPECT_EQ(message.substr(0, message.find('\n')), c.firstProblem);
        // Each listed problem is followed by a line break and the closing count is not, so the
        // number of breaks is the number of problems listed.
        const auto listed =
            static_cast<std::size_t>(std::count(message.begin(), message.end(), '\n'));
        EXPECT_GE(listed, 1u);
        EXPECT_LE(listed, kListedProblems);
        // The count has to cover exactly the problems not listed: the total less those shown.
        const std::string rest =
            "\n... and " + std::to_string(c.problems(lines) - listed) + " more.";
        // The min keeps the subtraction from wrapping round when the message is shorter than the
        // expected ending, where substr would throw.
        EXPECT_EQ(message.substr(message.size() - std::min(message.size(), rest.size())), rest)
            << message;
    }
}

TEST(GamesList, AChosenFileThatCannotBeReadSaysToChooseAnother)
{
    const auto folder = std::filesystem::temp_directory_path() / "tolvane_games_list_choice";
    // A directory with the name of a list: the path exists but is not a regular file.
    std::filesystem::create_directories(folder / "week.csv");
    std::ofstream(folder / "huge.csv").close();
    // One byte over the limit, reached by resizing, so no large content has to be written.
    std::filesystem::resize_file(folder / "huge.csv", kLargestReadableFile + 1);
    struct Case {
        const char* file;
        std::string message;
    };
    const std::vector<Case> cases = {
        {"week.csv", "week.csv could not be read: it is not a regular file. Choose another file."},
        {"huge.csv",
         "huge.csv could not be read: it is too large (over 1 MB) to be read. Choose another "
         "file."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        const auto games = readGamesList(folder / c.file);
        ASSERT_FALSE(games.ok());
        EXPECT_EQ(games.error().message, c.message);
    }
    std::filesystem::remove_all(folder);
}

TEST(GamesList, ReadsAFileAndNamesItsProblems)
{
    // This name differs from the folder of the test above, so neither test removes the other's
    // files.
    const auto folder = std::filesystem::temp_directory_path() / "tolvane_games_list_test";
    std::filesystem::create_directories(folder);
    ASSERT_TRUE(replaceFile(folder / "week 7.txt", "Bears,Lions\r\nRams,Rams\r\n").ok());
    const auto games = readGamesList(folder / "week 7.txt");
    ASSERT_FALSE(games.ok());
    // The message uses the file's name without its folder.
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
    // The seed is fixed and the standard defines the numbers this generator gives, so a failure
    // can be repeated. Taking % of the raw numbers keeps that true, as the results of the
    // library's distributions may differ between implementations.
    std::mt19937 random(20261213);
    // The comma and the line feed are listed twice to make them likelier, so that more of the
    // texts have the shape of a list.
    const std::vector<std::string> pieces = {"Bears",   "lions",  "JETS",  " Rams ",       "Lyons",
                                             ",",       ",",      "\"",    "\r\n",         "\n",
                                             "\n",      "",       " ",     "\xEF\xBB\xBF", "Niners",
                                             "Vikings", "Giants", "Eagles"};
    for (int round = 0; round < 20000; ++round) {
        std::string text;
        // From 0 to 59 pieces, so an empty text comes up too.
        const int length = static_cast<int>(random() % 60);
        for (int i = 0; i < length; ++i)
            text += pieces[random() % pieces.size()];
        const auto games = parseGamesList(text, "g.csv");
        if (games) {
            ASSERT_GE(games->size(), 1u) << text;
            ASSERT_LE(games->size(), 15u) << text;
            // A single set for home teams and visitors: insert reports false for a team already
            // there, whether it plays in two games or against itself. Comparing by text relies on
            // the names being in roster spelling.
            std::set<std::string> teams;
            for (const Game& game : *games) {
                ASSERT_TRUE(teamIndex(game.home).has_value()) << text;
                ASSERT_TRUE(teamIndex(game.visitor).has_value()) << text;
                ASSERT_TRUE(teams.insert(game.home).second) << text;
                ASSERT_TRUE(teams.insert(game.visitor).second) << text;
            }
        } else {
            const std::string& message = games.error().message;
            // A refusal either starts with a problem tied to a line or says that the text holds no
            // games.
            ASSERT_TRUE(message.rfind("g.csv, line ", 0) == 0 || message == "g.csv holds no games.")
                << text << "\n"
                << message;
        }
    }
}

} // namespace
} // namespace tolvane
