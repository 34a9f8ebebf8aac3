/*
 * Checks teamPoints and hasGames. The later points tests start from the 7375 example, change some
 * fields and state what the sum must become, so their numbers hold as long as that example stays
 * as it is.
 */
#include "common/team_points_examples.h"
#include "core/team_points.h"
#include "league/number_text.h"

#include <gtest/gtest.h>

namespace tolvane {
namespace {

using testing::workedExample10494;
using testing::workedExample7375;

TEST(TeamPoints, SumsUpTheRecord)
{
    EXPECT_EQ(teamPoints(workedExample7375()), 7375.0f);
    EXPECT_EQ(patternText(teamPoints(workedExample7375()), "### "), "7375 ");

    const TeamRecord unbeaten = workedExample10494();
    EXPECT_EQ(teamPoints(unbeaten), 10494.0f);
    EXPECT_EQ(patternText(teamPoints(unbeaten), "### "), "10494 ");
}

TEST(TeamPoints, FieldsOutsideTheSumTakeNoPart)
{
    TeamRecord record = workedExample7375();
    record.champion = -1;
    record.runnerUp = -1;
    record.reservedA = 5;
    record.reservedB = 5;
    record.offRushes = 300;
    record.pointsFor = 200;
    record.pointsAgainst = 100;
    record.passAttempts = 250;
    record.passingYards = 2000;
    EXPECT_EQ(teamPoints(record), 7375.0f);
}

TEST(TeamPoints, ATeamWithoutAWinHasOnlyTheOtherTerms)
{
    TeamRecord record = workedExample7375();
    // Clearing the wins moves the total from 7375 to -125, so the win share was worth 7500, and
    // the two ties bring none of it back.
    record.wins = 0;
    record.ties = 2;
    EXPECT_EQ(teamPoints(record), -125.0f);
    EXPECT_EQ(patternText(teamPoints(record), "### "), "-125 ");
}

TEST(TeamPoints, LargeSumsDoNotWrap)
{
    TeamRecord record = workedExample7375();
    // Either 30000 fits its 16-bit field but their sum does not, so the addition needs a wider
    // type.
    record.kickReturns = 30000;
    record.defRushes = 30000;
    // 7375 + 550 - 60000: a 16-bit sum would have wrapped to -5536.
    EXPECT_EQ(teamPoints(record), -52075.0f);
}

TEST(HasGames, CountsWinsLossesAndTies)
{
    TeamRecord record;
    EXPECT_FALSE(hasGames(record));
    record.ties = 1;
    EXPECT_TRUE(hasGames(record));
    record.ties = 0;
    record.losses = 1;
    EXPECT_TRUE(hasGames(record));
    // 32767 + 32767 + 2 = 65536, which is 0 in 16 bits; narrowed, this record would seem to have
    // no games.
    record.wins = 32767;
    record.losses = 32767;
    record.ties = 2;
    EXPECT_TRUE(hasGames(record));
}

} // namespace
} // namespace tolvane
