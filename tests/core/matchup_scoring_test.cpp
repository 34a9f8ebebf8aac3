/*
 * Checks how two team records become a predicted score, and how predictGame gets those records
 * from disk. The arithmetic runs from one table: scoreCases builds pairs of records that differ in
 * the fields under test, and a parameterised test feeds each pair to scoreMatchup. In the expected
 * numbers the home team starts from a raw 2, category and finalist points are added, and both sums
 * are halved, halves going to the even neighbour. The file tests then use scoreMatchup itself as
 * the yardstick, so they check the reading and the order of the teams, not the arithmetic.
 */
#include "core/matchup_scoring.h"

#include "common/sample_records.h"
#include "temp_folder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>

namespace tolvane {
namespace {

using testing::levelRecord;

// The home team better in every category: higher where more is better,
// lower where less is better.
void makeHomeBetter(TeamRecord& home, TeamRecord& visitor)
{
    // Both arguments are overwritten, so finalist flags have to be set after this call.
    home = levelRecord(5);
    visitor = levelRecord(5);
    home.wins = 8;
    home.losses = 2;
    home.defRushAvg = 3;
    home.kickReturns = 3;
    home.offRushes = 7;
    home.defRushes = 3;
    home.pointsAgainst = 3;
    home.touchdownsAllowed = 3;
    home.penaltyYards = 3;
    home.sacks = 3;
    home.passAttempts = 3;
    home.offRushAvg = 7;
    home.passingYards = 7;
    home.completionPct = 0.7f;
}

struct ScoreCase {
    const char* label;
    TeamRecord home;
    TeamRecord visitor;
    int homeScore;
    int visitorScore;
};

std::vector<ScoreCase> scoreCases()
{
    std::vector<ScoreCase> cases;
    const TeamRecord same = levelRecord(5);
    cases.push_back({"IdenticalRecords", same, same, 1, 0});

    TeamRecord better, worse;
    makeHomeBetter(better, worse);
    // All categories together are worth 89 raw points: the home team gets 2 + 89 = 91, which
    // halves to 45.5 and rounds to 46. With the records swapped, the visitor's 89 halves to 44.5
    // and rounds to the even 44.
    cases.push_back({"HomeWinsEverything", better, worse, 46, 0});
    cases.push_back({"VisitorWinsEverything", worse, better, 1, 44});

    // Row 11 equal; home wins rows 2, 3, 4, 5, 13, the visitor rows 1, 6 to
    // 10 and 12: raw 44 and 44, both halve to 22, the home team breaks the tie.
    TeamRecord home = levelRecord(5), visitor = levelRecord(5);
    home.defRushAvg = 3;        // 2: lower is better
    home.kickReturns = 3;       // 3
    home.offRushes = 7;         // 4: higher is better
    home.defRushes = 3;         // 5
    home.completionPct = 0.9f;  // 13
    home.wins = 1;              // 1: visitor
    home.pointsAgainst = 9;     // 6
    home.touchdownsAllowed = 9; // 7
    home.penaltyYards = 9;      // 8
    home.sacks = 9;             // 9
    home.passAttempts = 9;      // 10
    home.passingYards = 1;      // 12
    // The tie-break is worth 3 points on top of the halved score: 22 becomes 25.
    cases.push_back({"HalvedTieGoesToTheHomeTeam", home, visitor, 25, 22});

    TeamRecord champion = same;
    champion.champion = kFlagSet;
    // Both forms of the flag count alike: 2 + 5 = 7 raw points, halved to 3.5 and rounded to 4.
    cases.push_back({"HomeChampionMinusOne", champion, same, 4, 0});
    champion.champion = 1;
    cases.push_back({"HomeChampionOne", champion, same, 4, 0});
    cases.push_back({"VisitorChampion", same, champion, 1, 2}); // 2 : 5 -> 1 : 2
    TeamRecord runnerUp = same;
    runnerUp.runnerUp = kFlagSet;
    cases.push_back({"HomeRunnerUp", runnerUp, same, 2, 0}); // 5 -> 2
    runnerUp.runnerUp = 1;
    cases.push_back({"VisitorRunnerUp", same, runnerUp, 1, 2}); // 2 : 3 -> 1 : 2
    TeamRecord both = same;
    both.champion = kFlagSet;
    both.runnerUp = kFlagSet;
    cases.push_back({"BothFlags", both, same, 5, 0}); // 10 -> 5

    TeamRecord unused = same;
    unused.pointsFor = 999;
    unused.ties = 7;
    unused.reservedA = 3;
    unused.reservedB = -4;
    cases.push_back({"UnusedFieldsDoNotCount", unused, same, 1, 0});

    TeamRecord noGames = same, allLost = same;
    // With no wins and no losses the winning percentage has no denominator; it has to count as
    // level with 0 wins in 3 games, not as better or worse.
    noGames.wins = 0;
    noGames.losses = 0;
    allLost.wins = 0;
    allLost.losses = 3;
    cases.push_back({"NoDecidedGameEqualsAllLost", noGames, allLost, 1, 0});

    // Singles compare exactly: the next float above 0.3 is greater.
    TeamRecord slightly = same;
    // This is the smallest lead a float can hold, so a comparison with a tolerance would lose the
    // category's 10 raw points and give 1 instead of 6.
    slightly.completionPct = std::nextafter(0.3f, 1.0f);
    TeamRecord plain = same;
    plain.completionPct = 0.3f;
    cases.push_back({"SinglesCompareExactly", slightly, plain, 6, 0}); // 2 + 10 -> 6
    return cases;
}

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// ScoreCase; without it a failure would print the struct's raw bytes.
void PrintTo(const ScoreCase& c, std::ostream* out)
{
    *out << c.label;
}

class ScoreMatchup : public ::testing::TestWithParam<ScoreCase> {};

TEST_P(ScoreMatchup, GivesThePredictedScores)
{
    const ScoreCase& c = GetParam();
    // The table keeps plain ints; the casts are needed because narrowing inside braces does not
    // compile.
    EXPECT_EQ(
        scoreMatchup(c.home, c.visitor),
        (MatchupResult{static_cast<int16_t>(c.homeScore), static_cast<int16_t>(c.visitorScore)}));
}

// The label becomes part of the test's name, so it must be unique and made of letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(Matchups, ScoreMatchup, ::testing::ValuesIn(scoreCases()),
                         [](const auto& row) { return std::string(row.param.label); });

TEST(ScoreMatchup, FinalistsWinningEverythingReachTheHighestScores)
{
    TeamRecord better, worse;
    makeHomeBetter(better, worse);
    better.champion = kFlagSet;
    better.runnerUp = kFlagSet;
    // The two finalist bonuses, 5 + 3, come on top of the 91 and 89 raw points of a clean sweep.
    EXPECT_EQ(scoreMatchup(better, worse), (MatchupResult{50, 0})); // 99 -> 49.5 -> 50
    EXPECT_EQ(scoreMatchup(worse, better), (MatchupResult{1, 48})); // 2 : 97 -> 1 : 48
}

TEST(PredictGame, ReadsBothFilesAfreshHomeFirst)
{
    testing::TempFolder folder;
    TeamRecord better, worse;
    makeHomeBetter(better, worse);
    ASSERT_TRUE(writeTeamRecord(folder.path(), "Bears", better).ok());
    ASSERT_TRUE(writeTeamRecord(folder.path(), "Lions", worse).ok());

    EXPECT_EQ(*predictGame(folder.path(), {"Bears", "Lions"}), scoreMatchup(better, worse));
    // The first name is the home team, so swapping the names changes 46 : 0 into 1 : 44 and not
    // into 0 : 46.
    EXPECT_EQ(*predictGame(folder.path(), {"Lions", "Bears"}), scoreMatchup(worse, better));

    // A change on disk shows at the next prediction: nothing is kept.
    ASSERT_TRUE(writeTeamRecord(folder.path(), "Bears", worse).ok());
    // Two level records score 1 : 0, while a kept copy of the earlier Bears record would still
    // give 46 : 0.
    EXPECT_EQ(*predictGame(folder.path(), {"Bears", "Lions"}), scoreMatchup(worse, worse));
}

TEST(PredictGame, FailsWithTheReadersMessage)
{
    testing::TempFolder folder;
    // Only the Bears get a file, so the first call can fail only on the visitor and the second
    // only on the unknown home name.
    ASSERT_TRUE(writeTeamRecord(folder.path(), "Bears", TeamRecord{}).ok());
    const auto missing = predictGame(folder.path(), {"Bears", "Lions"});
    ASSERT_FALSE(missing.ok());
    EXPECT_NE(missing.error().message.find("Lions.dat"), std::string::npos);
    const auto unknown = predictGame(folder.path(), {"Xyz", "Bears"});
    ASSERT_FALSE(unknown.ok());
    EXPECT_NE(unknown.error().message.find("is not a team of the league"), std::string::npos);
}

TEST(ScoreText, IsThePlainNumber)
{
    EXPECT_EQ(scoreText(0), "0");
    EXPECT_EQ(scoreText(7), "7");
    EXPECT_EQ(scoreText(46), "46");
}

} // namespace
} // namespace tolvane
