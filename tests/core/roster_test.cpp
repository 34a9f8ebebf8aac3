/*
 * Checks the fixed list of thirty teams, the divisions that split it up, and the step from a
 * team's name to its data file. Indexes count from 1 and follow sorted order. teamIndex needs the
 * exact spelling, while rosterName ignores case and outer blanks and gives back the roster's own
 * spelling. The file tests build on that: a text has to match a team before it can become a path.
 */
#include "league/roster.h"
#include "league/team_record.h"

#include "temp_folder.h"

#include <gtest/gtest.h>

#include <set>

namespace tolvane {
namespace {

TEST(Roster, HoldsThirtyTeamsInIndexOrder)
{
    ASSERT_EQ(teamNames().size(), 30u);
    EXPECT_EQ(teamName(1), "Bears");
    EXPECT_EQ(teamName(17), "Jets");
    EXPECT_EQ(teamName(30), "Vikings");
    EXPECT_TRUE(std::is_sorted(teamNames().begin(), teamNames().end()));
    EXPECT_EQ(teamIndex("Jets"), 17);
    EXPECT_EQ(teamIndex("jets"), std::nullopt);
}

TEST(Roster, DivisionsListTheirMembersInStandingsOrder)
{
    const auto& all = divisions();
    EXPECT_EQ(all[0].caption, "NFC EAST");
    EXPECT_EQ(all[0].members[0], "Cardinals");
    EXPECT_EQ(all[0].members[1], "Cowboys");
    EXPECT_EQ(all[0].members[4], "Redskins");
    EXPECT_EQ(all[3].caption, "AFC EAST");
    EXPECT_EQ(all[3].members[4], "Jets");
    EXPECT_EQ(all[5].members[4], "Seahawks");
    std::set<std::string_view> members;
    for (const Division& division : all)
        members.insert(division.members.begin(), division.members.end());
    // Sets drop duplicates and order, so this shows that no team lacks a division and no division
    // names a stranger.
    EXPECT_EQ(members, std::set<std::string_view>(teamNames().begin(), teamNames().end()));
}

TEST(Roster, RosterNameAcceptsOnlyTeamNames)
{
    EXPECT_EQ(rosterName(" jets "), "Jets");
    EXPECT_EQ(rosterName("VIKINGS"), "Vikings");
    EXPECT_EQ(rosterName("../etc/passwd"), std::nullopt);
    EXPECT_EQ(rosterName("Bears.dat"), std::nullopt);
    EXPECT_EQ(rosterName(""), std::nullopt);
}

TEST(TeamFile, NamesAreTheRosterSpellingAndDat)
{
    EXPECT_EQ(teamFileName("Bears"), "Bears.dat");
    testing::TempFolder folder;
    // The folder is empty here, so the path falls back to the roster spelling although "bears" was
    // asked for.
    const auto path = teamFilePath(folder.path(), "bears");
    ASSERT_TRUE(path);
    EXPECT_EQ(*path, folder.path() / "Bears.dat");
}

TEST(TeamFile, IsFoundWithoutRegardToCase)
{
    testing::TempFolder folder;
    folder.write("cowboys.dat", "");
    folder.write("BENGALS.DAT", "");
    // An existing file wins over the roster spelling: the path carries the name as it stands on
    // disk, whichever case the caller used.
    EXPECT_EQ(*teamFilePath(folder.path(), "Cowboys"), folder.path() / "cowboys.dat");
    EXPECT_EQ(*teamFilePath(folder.path(), "cowboys"), folder.path() / "cowboys.dat");
    EXPECT_EQ(*teamFilePath(folder.path(), "bengals"), folder.path() / "BENGALS.DAT");
    EXPECT_EQ(*teamFilePath(folder.path(), "Bengals"), folder.path() / "BENGALS.DAT");
}

TEST(TeamFile, ATextThatIsNoTeamNeverBecomesAPath)
{
    testing::TempFolder folder;
    for (const char* text : {"Xyz", "../Bears", "Bears.dat", ""}) {
        const auto path = teamFilePath(folder.path(), text);
        ASSERT_FALSE(path) << text;
        std::string expected = "\"";
        expected += text;
        expected += "\" is not a team of the league.";
        EXPECT_EQ(path.error().message, expected);
    }
}

} // namespace
} // namespace tolvane
