#include "common/sample_records.h"
#include "core/chance_model.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace tolvane {
namespace {

TeamRecord played(int wins, int losses, int ties, int pointsFor, int pointsAgainst)
{
    return testing::playedRecord(wins, losses, ties, pointsFor, pointsAgainst);
}

TEST(TeamRating, IsPointsPerGameDrawnTowardEvenByTheShrinkage)
{
    const ChanceModel model{3, 19, 2};
    struct Case {
        const char* name;
        TeamRecord record;
        double rating;
    };
    const std::vector<Case> cases = {
        {"a new record is even", TeamRecord{}, 0.0},
        {"+40 in 2 games", played(2, 0, 0, 60, 20), 40.0 / 4},
        {"+40 in 8 games", played(5, 3, 0, 200, 160), 40.0 / 10},
        {"ties count as games", played(1, 0, 1, 30, 20), 10.0 / 4},
        {"-30 in 4 games", played(1, 3, 0, 50, 80), -30.0 / 6},
        {"negative counts play as none", played(-3, 0, 0, 30, 0), 30.0 / 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_DOUBLE_EQ(teamRating(c.record, model), c.rating);
    }
    // Without shrinkage a team with no games is still even, not a division by zero.
    EXPECT_EQ(teamRating(TeamRecord{}, ChanceModel{3, 19, 0}), 0.0);
}

TEST(TeamRating, GamesPlayedDoNotTiltTwoTeamsOfTheSameClass)
{
    // The earlier model compared season totals, so the team with more games
    // looked stronger; per game, two teams of the same class are even once
    // the shrinkage has worn off equally.
    const ChanceModel unshrunk{0, 19, 0};
    EXPECT_DOUBLE_EQ(teamRating(played(4, 2, 0, 150, 120), unshrunk),
                     teamRating(played(2, 1, 0, 75, 60), unshrunk));
    EXPECT_DOUBLE_EQ(gameWinChance(played(4, 2, 0, 150, 120), played(2, 1, 0, 75, 60), unshrunk),
                     0.5);
}

TEST(GameWinChance, HomeEdgeAndSpreadSetTheChance)
{
    const ChanceModel model{3, 19, 2};
    const TeamRecord even;
    // Two even teams: the home edge alone, Phi(3 / 19).
    EXPECT_NEAR(gameWinChance(even, even, model), 0.562730127, 1e-9);
    EXPECT_NEAR(expectedMargin(even, even, model), 3.0, 1e-12);
    // A home team 16 points a game better after 6 games: margin 3 + 16 * 6 / 8.
    const TeamRecord strong = played(6, 0, 0, 180, 84);
    EXPECT_NEAR(expectedMargin(strong, even, model), 15.0, 1e-12);
    EXPECT_NEAR(gameWinChance(strong, even, model), standardNormalCdf(15.0 / 19.0), 1e-15);
    // The visitor's side of it: the home edge now goes to the even team.
    EXPECT_NEAR(gameWinChance(even, strong, model), standardNormalCdf(-9.0 / 19.0), 1e-15);
}

TEST(GameWinChance, TheShippedConstantsKeepEveryChanceAwayFromCertainty)
{
    // The most lopsided records the league's numbers allow after one game.
    const TeamRecord best = played(1, 0, 0, 32767, 0);
    const TeamRecord worst = played(0, 1, 0, 0, 32767);
    const double chance = gameWinChance(best, worst);
    EXPECT_GT(chance, 0.99);
    EXPECT_EQ(winChanceText(chance), ">99%");
    EXPECT_EQ(winChanceText(gameWinChance(worst, best)), "<1%");
}

TEST(WinChanceText, WholePercentagesThatNeverClaimACertainty)
{
    struct Case {
        double chance;
        const char* text;
    };
    const std::vector<Case> cases = {
        {0.0, "<1%"},   {0.004, "<1%"}, {0.005, "1%"},   {0.5, "50%"},  {0.6234, "62%"},
        {0.625, "63%"}, {0.994, "99%"}, {0.995, ">99%"}, {1.0, ">99%"}, {NAN, "<1%"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.chance);
        EXPECT_EQ(winChanceText(c.chance), c.text);
    }
}

TEST(EarlierModel, ReadsThePredictorsMarginAsPoints)
{
    EXPECT_NEAR(predictorMarginChance(7), 0.693238, 1e-6);
    EXPECT_EQ(predictorMarginChance(0), 0.5);
}

} // namespace
} // namespace tolvane
