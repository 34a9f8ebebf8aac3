/*
 * Checks that a week's slot texts come back unchanged after being written to and read from
 * Team.dat in a league folder, and how the slots pair into games. weekOf builds a week in memory,
 * while lines builds the text expected on disk, so a test can check the file without trusting the
 * reader. A test that touches the disk works in a temporary folder of its own.
 */
#include "league/roster.h"
#include "league/weekly_games.h"

#include "temp_folder.h"

#include <gtest/gtest.h>

namespace tolvane {
namespace {

using testing::TempFolder;

// Fills the slots from 0 upwards and leaves the rest as they were, so the list must not be longer
// than slotTexts.
WeeklyGames weekOf(std::initializer_list<const char*> names)
{
    WeeklyGames week;
    std::size_t slot = 0;
    for (const char* name : names)
        week.slotTexts[slot++] = name;
    return week;
}

// Pads with bare line ends up to total: two names and a total of 30 give two named lines and 28
// empty ones. A list longer than total is not cut.
std::string lines(std::initializer_list<const char*> names, int total)
{
    std::string text;
    int count = 0;
    for (const char* name : names) {
        text += std::string(name) + "\r\n";
        ++count;
    }
    for (; count < total; ++count)
        text += "\r\n";
    return text;
}

TEST(WeeklyGames, FourteenGamesLeaveTheLastTwoLinesEmpty)
{
    TempFolder folder;
    WeeklyGames week;
    for (int slot = 0; slot < 28; ++slot)
        week.slotTexts[static_cast<std::size_t>(slot)] = std::string(teamName(slot + 1));
    ASSERT_TRUE(writeWeeklyGames(folder.path(), week));
    const std::string text = folder.read("Team.dat");
    // One empty line after the last name would already end the text this way. The count of 30 line
    // feeds, 28 of them from names, settles that there are two.
    EXPECT_EQ(text.substr(text.size() - 4), "\r\n\r\n");
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 30);
    const auto read = readWeeklyGames(folder.path());
    ASSERT_TRUE(read);
    EXPECT_EQ(*read, week);
    EXPECT_EQ(read->games().size(), 14u);
    // Game 13 pairs slots 26 and 27, the last two that were filled.
    EXPECT_EQ(read->games()[13], (Game{"Saints", "Seahawks"}));
}

TEST(WeeklyGames, GamesStopAtTheFirstIncompleteGame)
{
    EXPECT_EQ(weekOf({"Bears", "Lions", "Jets"}).games(), (std::vector<Game>{{"Bears", "Lions"}}));
    EXPECT_TRUE(weekOf({"", "Lions", "Jets", "Rams"}).games().empty());
    // The empty pair in slots 2 and 3 ends the list, so the complete game in slots 4 and 5 does
    // not count.
    EXPECT_EQ(weekOf({"Bears", "Lions", "", "", "Jets", "Rams"}).games().size(), 1u);
    EXPECT_TRUE(WeeklyGames{}.games().empty());
}

TEST(WeeklyGames, ANewWeekReplacesTheOldFileWhole)
{
    TempFolder folder;
    WeeklyGames full;
    for (int slot = 0; slot < 30; ++slot)
        full.slotTexts[static_cast<std::size_t>(slot)] = std::string(teamName(slot + 1));
    ASSERT_TRUE(writeWeeklyGames(folder.path(), full));
    // The second week is shorter, so anything left of the first would show as extra text after
    // Rams.
    ASSERT_TRUE(writeWeeklyGames(folder.path(), weekOf({"Bears", "Lions", "Jets", "Rams"})));
    EXPECT_EQ(folder.read("Team.dat"), lines({"Bears", "Lions", "Jets", "Rams"}, 30));
    EXPECT_EQ(readWeeklyGames(folder.path())->games().size(), 2u);
    EXPECT_EQ(folder.names(), std::vector<std::string>{"Team.dat"});
}

TEST(WeeklyGames, TheFileIsFoundAndReplacedWithoutRegardToCase)
{
    TempFolder folder;
    folder.write("team.dat", lines({"Bears", "Lions"}, 30));
    EXPECT_EQ(readWeeklyGames(folder.path())->games(), (std::vector<Game>{{"Bears", "Lions"}}));
    ASSERT_TRUE(writeWeeklyGames(folder.path(), weekOf({"Jets", "Rams"})));
    // The file keeps the spelling it had, and no second file appears beside it.
    EXPECT_EQ(folder.names(), std::vector<std::string>{"team.dat"});
    EXPECT_EQ(folder.read("team.dat"), lines({"Jets", "Rams"}, 30));
}

TEST(WeeklyGames, AMissingOrShortFileGivesEmptySlots)
{
    TempFolder folder;
    auto read = readWeeklyGames(folder.path());
    ASSERT_TRUE(read);
    EXPECT_EQ(*read, WeeklyGames{});

    // Mixes a bare LF, a CR LF and a last line without an end; each must still give one slot.
    folder.write("Team.dat", "Bears\nLions\r\nJets");
    read = readWeeklyGames(folder.path());
    ASSERT_TRUE(read);
    EXPECT_EQ(*read, weekOf({"Bears", "Lions", "Jets"}));
    EXPECT_EQ(read->games().size(), 1u);
}

TEST(WeeklyGames, SlotsKeepTheirTextAsWritten)
{
    TempFolder folder;
    const WeeklyGames week = weekOf({" Bears", "lions ", "a,b", "\"q\""});
    ASSERT_TRUE(writeWeeklyGames(folder.path(), week));
    EXPECT_EQ(*readWeeklyGames(folder.path()), week);
}

TEST(WeeklyGames, AnUnreadableFileIsAnErrorNamingIt)
{
    TempFolder folder;
    // A folder standing under the file's name can be neither read nor replaced.
    std::filesystem::create_directory(folder.path() / "TEAM.DAT");
    const auto read = readWeeklyGames(folder.path());
    ASSERT_FALSE(read);
    // Searching backwards from position 0 can match only at the start, so this tests a prefix and
    // leaves the rest of the message open.
    EXPECT_EQ(read.error().message.rfind("TEAM.DAT could not be read: ", 0), 0u)
        << read.error().message;
    const Status status = writeWeeklyGames(folder.path(), weekOf({"Bears", "Lions"}));
    ASSERT_FALSE(status);
    EXPECT_EQ(status.error().message.rfind("TEAM.DAT could not be saved: ", 0), 0u)
        << status.error().message;
    EXPECT_TRUE(std::filesystem::is_directory(folder.path() / "TEAM.DAT"));
    EXPECT_EQ(folder.names(), std::vector<std::string>{"TEAM.DAT"});
}

} // namespace
} // namespace tolvane
