#include "league/number_text.h"
#include "views/team_points.h"

#include <gtest/gtest.h>

namespace tolvane {
namespace {

TeamRecord workedExample()
{
    TeamRecord r;
    r.wins = 3;
    r.losses = 1;
    r.defRushAvg = 4.25f;
    r.kickReturns = 450;
    r.defRushes = 100;
    r.touchdownsAllowed = 7;
    r.penaltyYards = 210;
    r.sacks = 8;
    r.offRushAvg = 4.5f;
    r.completionPct = 0.625f;
    return r;
}

TEST(TeamPoints, SumsUpTheRecord)
{
    EXPECT_EQ(teamPoints(workedExample()), 7375.0f);
    EXPECT_EQ(patternText(teamPoints(workedExample()), "### "), "7375 ");

    TeamRecord unbeaten;
    unbeaten.wins = 16;
    unbeaten.defRushAvg = 3;
    unbeaten.kickReturns = 200;
    unbeaten.defRushes = 100;
    unbeaten.touchdownsAllowed = 2;
    unbeaten.penaltyYards = 100;
    unbeaten.sacks = 4;
    unbeaten.offRushAvg = 5;
    unbeaten.completionPct = 0.7f;
    EXPECT_EQ(teamPoints(unbeaten), 10494.0f);
    EXPECT_EQ(patternText(teamPoints(unbeaten), "### "), "10494 ");
}

TEST(TeamPoints, FieldsOutsideTheSumTakeNoPart)
{
    TeamRecord record = workedExample();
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
    TeamRecord record = workedExample();
    record.wins = 0;
    record.ties = 2;
    EXPECT_EQ(teamPoints(record), -125.0f);
    EXPECT_EQ(patternText(teamPoints(record), "### "), "-125 ");
}

TEST(TeamPoints, LargeSumsDoNotWrap)
{
    TeamRecord record = workedExample();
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
    record.wins = 32767;
    record.losses = 32767;
    record.ties = 2;
    EXPECT_TRUE(hasGames(record));
}

} // namespace
} // namespace tolvane
