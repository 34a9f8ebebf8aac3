/*
 * Tests that a matchup's breakdown explains exactly the score that the scoring gives.
 * expectConsistent compares explainMatchup with a separate reference calculation and with
 * scoreMatchup, then adds up the steps again to confirm totals, halving and tie-break. It runs
 * over a table of named pairs and over a long series of generated ones built from edge values. The
 * remaining tests fix worked scores by hand and check the text rows that explanationRows makes
 * from a breakdown.
 */
#include "core/matchup_scoring.h"

#include "common/sample_records.h"
#include "league/number_text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <ostream>
#include <random>
#include <string>
#include <vector>

namespace tolvane {

// Rows are printed as text when a comparison fails (found by argument lookup).
void PrintTo(const ExplanationRow& row, std::ostream* out)
{
    *out << '{' << row.category << " | " << row.homeValue << " | " << row.visitorValue << " | "
         << row.homePoints << " | " << row.visitorPoints << '}';
}

namespace {

using testing::levelRecord;

// The scoring as it was written before the breakdown existed, kept here as
// an independent reference: a different code path that must give the same
// scores as explainMatchup for every pair of records.
MatchupResult referenceScore(const TeamRecord& home, const TeamRecord& visitor)
{
    // Both counters hold full weights until the halving at the end. The home side starts 2 ahead,
    // so its halved score is never below 1.
    int h = 2;
    int v = 0;
    // Any nonzero value counts as set, negative ones included. Both sides can earn this bonus,
    // unlike the comparisons further down.
    if (home.champion != 0)
        h += 5;
    if (visitor.champion != 0)
        v += 5;
    if (home.runnerUp != 0)
        h += 3;
    if (visitor.runnerUp != 0)
        v += 3;
    // Generic parameters let one lambda compare both int16_t and float fields. Equal values
    // satisfy neither branch, and neither does a pair with a NaN in it, so nobody earns the
    // weight.
    const auto more = [&](auto a, auto b, int weight) { // the greater value earns
        if (a > b)
            h += weight;
        else if (a < b)
            v += weight;
    };
    // Only the receiving side is swapped. Writing this as a plain else would hand the weight to
    // someone on equal values or NaN.
    const auto less = [&](auto a, auto b, int weight) { // the smaller value earns
        if (a > b)
            v += weight;
        else if (a < b)
            h += weight;
    };
    // The thirteen comparisons are worth 89 together. With both bonuses a visitor can reach 97,
    // and a home team 99 thanks to its head start.
    more(winPercentage(home), winPercentage(visitor), 6);
    less(home.defRushAvg, visitor.defRushAvg, 8);
    less(home.kickReturns, visitor.kickReturns, 8);
    more(home.offRushes, visitor.offRushes, 8);
    less(home.defRushes, visitor.defRushes, 8);
    less(home.pointsAgainst, visitor.pointsAgainst, 7);
    less(home.touchdownsAllowed, visitor.touchdownsAllowed, 7);
    less(home.penaltyYards, visitor.penaltyYards, 7);
    less(home.sacks, visitor.sacks, 6);
    less(home.passAttempts, visitor.passAttempts, 5);
    more(home.offRushAvg, visitor.offRushAvg, 3);
    more(home.passingYards, visitor.passingYards, 6);
    more(home.completionPct, visitor.completionPct, 10);
    // Halves go to the even neighbour: 5 gives 2.5 and then 2, while 7 gives 3.5 and then 4. This
    // relies on the floating-point rounding mode being left at its default.
    auto homeScore = static_cast<int16_t>(std::nearbyint(h / 2.0)); // default rounding: to even
    const auto visitorScore = static_cast<int16_t>(std::nearbyint(v / 2.0));
    // The tie is judged after rounding, so unequal totals can tie too: 5 against 4 becomes 2
    // against 2, and the home team ends with 5.
    if (homeScore == visitorScore)
        homeScore = static_cast<int16_t>(homeScore + 3);
    return {homeScore, visitorScore};
}

// Values chosen to hit the edges: zeros, signed zeros, equal values, flags of
// every kind, the ends of each type's range, values one step apart, and
// values that are not numbers (no parser lets them in, but nothing may break).
const std::vector<float> kSingles = {0.0f,
                                     -0.0f,
                                     0.5f,
                                     0.3f,
                                     std::nextafter(0.3f, 1.0f),
                                     1.0f,
                                     3.762839f,
                                     443.5f,
                                     -7.25f,
                                     std::numeric_limits<float>::max(),
                                     -std::numeric_limits<float>::max(),
                                     std::numeric_limits<float>::denorm_min(),
                                     std::numeric_limits<float>::infinity(),
                                     std::numeric_limits<float>::quiet_NaN()};
// With so few values to draw from, two independent draws often agree, which exercises the equal
// case as well as the range ends.
const std::vector<int16_t> kIntegers = {0, 1, -1, 2, 7, 245, 836, 32767, -32768};
const std::vector<int16_t> kFlags = {0, kFlagSet, 1, 2, -32768};

template <class T>
T pick(std::mt19937& random, const std::vector<T>& values)
{
    // Both bounds of the distribution are inclusive, hence the minus one. The list must not be
    // empty, since size() - 1 would then wrap round to a huge index.
    return values[std::uniform_int_distribution<std::size_t>(0, values.size() - 1)(random)];
}

TeamRecord generatedRecord(std::mt19937& random)
{
    TeamRecord r;
    // Each call draws anew from the shared generator. The order of the assignments below therefore
    // decides which value lands in which field, and moving one changes the pairs a given seed
    // produces.
    const auto integer = [&] { return pick(random, kIntegers); };
    const auto single = [&] { return pick(random, kSingles); };
    r.champion = pick(random, kFlags);
    r.runnerUp = pick(random, kFlags);
    r.wins = integer();
    r.losses = integer();
    r.ties = integer();
    r.defRushAvg = single();
    r.kickReturns = integer();
    r.offRushes = integer();
    r.defRushes = integer();
    r.pointsFor = integer();
    r.pointsAgainst = integer();
    r.touchdownsAllowed = integer();
    r.penaltyYards = single();
    r.sacks = single();
    r.passAttempts = integer();
    r.offRushAvg = single();
    r.passingYards = single();
    r.completionPct = single();
    return r;
}

// Perturbs a copy of `base` in a few fields, so that many pairs share equal
// values (the case where nobody earns the weight).
TeamRecord nearRecord(std::mt19937& random, const TeamRecord& base)
{
    TeamRecord r = base;
    // A whole record is drawn even when no field ends up changed. Drawing the same field twice
    // below copies the same value again, so at most three fields differ from the base.
    const TeamRecord other = generatedRecord(random);
    // Numbers 0 to 15 each name a compared field; 16 to 19 all reach the default branch, so about
    // one change in five touches only pointsFor and must leave the score alone.
    std::uniform_int_distribution<int> field(0, 19);
    for (int changes = std::uniform_int_distribution<int>(0, 3)(random); changes > 0; --changes) {
        switch (field(random)) {
        case 0:
            r.champion = other.champion;
            break;
        case 1:
            r.runnerUp = other.runnerUp;
            break;
        case 2:
            r.wins = other.wins;
            break;
        case 3:
            r.losses = other.losses;
            break;
        case 4:
            r.defRushAvg = other.defRushAvg;
            break;
        case 5:
            r.kickReturns = other.kickReturns;
            break;
        case 6:
            r.offRushes = other.offRushes;
            break;
        case 7:
            r.defRushes = other.defRushes;
            break;
        case 8:
            r.pointsAgainst = other.pointsAgainst;
            break;
        case 9:
            r.touchdownsAllowed = other.touchdownsAllowed;
            break;
        case 10:
            r.penaltyYards = other.penaltyYards;
            break;
        case 11:
            r.sacks = other.sacks;
            break;
        case 12:
            r.passAttempts = other.passAttempts;
            break;
        case 13:
            r.offRushAvg = other.offRushAvg;
            break;
        case 14:
            r.passingYards = other.passingYards;
            break;
        case 15:
            r.completionPct = other.completionPct;
            break;
        default:
            r.pointsFor = other.pointsFor;
            break; // not compared
        }
    }
    return r;
}

// Everything a breakdown promises, checked on one pair of records.
void expectConsistent(const TeamRecord& home, const TeamRecord& visitor)
{
    // The ASSERT macros leave only this function on failure. A caller that wants to stop has to
    // ask for HasFatalFailure itself.
    const MatchupBreakdown b = explainMatchup(home, visitor);
    ASSERT_EQ(b.result, referenceScore(home, visitor));
    ASSERT_EQ(scoreMatchup(home, visitor), b.result);

    int homeTotal = 0;
    int visitorTotal = 0;
    for (std::size_t i = 0; i < b.steps.size(); ++i) {
        const ScoreStep& step = b.steps[i];
        SCOPED_TRACE(scoreCategoryName(step.category));
        // A step's position equals its category's numeric value, which lets other tests pick a
        // step or row by a fixed index.
        ASSERT_EQ(static_cast<std::size_t>(step.category), i); // applied in order
        const int weight = scoreCategoryWeight(step.category);
        // A weight is earned whole or not at all; there are no partial points.
        ASSERT_TRUE(step.homePoints == 0 || step.homePoints == weight);
        ASSERT_TRUE(step.visitorPoints == 0 || step.visitorPoints == weight);
        if (step.category == ScoreCategory::HomeField) {
            ASSERT_EQ(step.homePoints, 2);
            ASSERT_EQ(step.visitorPoints, 0);
        } else if (step.category == ScoreCategory::Champion
                   || step.category == ScoreCategory::RunnerUp) {
            // The two flags are judged separately, so both teams, one or neither may earn the
            // bonus.
            ASSERT_EQ(step.homePoints != 0, step.homeValue != 0);
            ASSERT_EQ(step.visitorPoints != 0, step.visitorValue != 0);
        } else {
            // At most one side earns; the better value earns; equal values
            // earn nothing.
            ASSERT_FALSE(step.homePoints != 0 && step.visitorPoints != 0);
            // Both are computed, not one as the opposite of the other: for equal values, for 0.0
            // against -0.0 and for NaN both are false, and then neither side may have points.
            const bool greater = step.homeValue > step.visitorValue;
            const bool smaller = step.homeValue < step.visitorValue;
            const bool homeBetter = greaterIsBetter(step.category) ? greater : smaller;
            const bool visitorBetter = greaterIsBetter(step.category) ? smaller : greater;
            ASSERT_EQ(step.homePoints != 0, homeBetter);
            ASSERT_EQ(step.visitorPoints != 0, visitorBetter);
        }
        homeTotal += step.homePoints;
        visitorTotal += step.visitorPoints;
    }
    // These totals come from the steps alone, so a step that shows other points than were counted
    // is caught here.
    ASSERT_EQ(b.homeTotal, homeTotal);
    ASSERT_EQ(b.visitorTotal, visitorTotal);
    ASSERT_EQ(b.homeHalved, static_cast<int16_t>(roundHalfEven(homeTotal / 2.0)));
    ASSERT_EQ(b.visitorHalved, static_cast<int16_t>(roundHalfEven(visitorTotal / 2.0)));
    ASSERT_EQ(b.tieBroken, b.homeHalved == b.visitorHalved);
    // The halved values stay as they were before the tie-break; the extra 3 appears only in the
    // result.
    ASSERT_EQ(b.result.homeScore, b.homeHalved + (b.tieBroken ? 3 : 0));
    ASSERT_EQ(b.result.visitorScore, b.visitorHalved);
    ASSERT_GE(b.result.homeScore, 1);
    // The limits follow from the weights: a home total of 99 halves to 49.5 and rounds to the even
    // 50, a visitor total of 97 halves to 48.5 and rounds to the even 48. A tie needs balanced
    // totals, so its extra 3 stays well below the limit.
    ASSERT_LE(b.result.homeScore, 50);
    ASSERT_GE(b.result.visitorScore, 0);
    ASSERT_LE(b.result.visitorScore, 48);
}

// One named pair of records; the label appears in the trace when a check on the pair fails.
struct PairCase {
    const char* label;
    TeamRecord home;
    TeamRecord visitor;
};

std::vector<PairCase> pairCases()
{
    TeamRecord flags = levelRecord(5);
    // One flag uses kFlagSet and the other a plain 1, because every nonzero value has to count.
    flags.champion = kFlagSet;
    flags.runnerUp = 1;
    // No wins and no losses leaves nothing to divide by in a win percentage, whereas allLost has
    // four losses and a true zero.
    TeamRecord noGames;
    TeamRecord allLost;
    allLost.losses = 4;
    TeamRecord extremes;
    // Wins and losses at opposite ends of the int16_t range add up to -1, a count no real season
    // gives.
    extremes.wins = 32767;
    extremes.losses = -32768;
    extremes.kickReturns = -32768;
    extremes.passAttempts = 32767;
    extremes.passingYards = std::numeric_limits<float>::max();
    extremes.sacks = -std::numeric_limits<float>::max();
    TeamRecord negativeZero;
    // Negative zero compares equal to zero, so penalty yards must earn nothing for either side.
    negativeZero.penaltyYards = -0.0f;
    return {
        {"AllZeros", TeamRecord{}, TeamRecord{}},
        {"Identical", levelRecord(5), levelRecord(5)},
        {"HomeBetterEverywhere", levelRecord(8), levelRecord(2)},
        {"VisitorBetterEverywhere", levelRecord(2), levelRecord(8)},
        {"HomeFinalist", flags, levelRecord(5)},
        {"VisitorFinalist", levelRecord(5), flags},
        {"BothFinalists", flags, flags},
        {"NoDecidedGameAgainstAllLost", noGames, allLost},
        {"Extremes", extremes, TeamRecord{}},
        {"ExtremesAway", TeamRecord{}, extremes},
        {"NegativeZeroEqualsZero", negativeZero, TeamRecord{}},
    };
}

TEST(MatchupBreakdown, AgreesWithTheScoringOnTheTable)
{
    for (const PairCase& c : pairCases()) {
        SCOPED_TRACE(c.label);
        // A failure ends the checks for this pair only, and the loop goes on to the next label.
        expectConsistent(c.home, c.visitor);
    }
}

TEST(MatchupBreakdown, AgreesWithTheScoringOnGeneratedRecords)
{
    // The fixed seed repeats the same pairs on every run with one standard library. Another
    // library may map the generator's output to other picks, since the distributions are not
    // specified exactly.
    std::mt19937 random(20261213);
    constexpr int kPairs = 100000;
    for (int n = 0; n < kPairs; ++n) {
        const TeamRecord home = generatedRecord(random);
        // Even pairs are near copies, where most comparisons are level; odd pairs are drawn
        // independently.
        const TeamRecord visitor = n % 2 == 0 ? nearRecord(random, home) : generatedRecord(random);
        expectConsistent(home, visitor);
        // Without this stop a single scoring error could report thousands of pairs. The added
        // message gives the pair number, which the helper does not know.
        if (::testing::Test::HasFatalFailure()) {
            ADD_FAILURE() << "pair " << n;
            return;
        }
    }
}

TEST(MatchupBreakdown, TieBreakAndHalvingAreShown)
{
    // Identical records: only the head start, 2 : 0 halves to 1 : 0.
    const MatchupBreakdown same = explainMatchup(levelRecord(5), levelRecord(5));
    EXPECT_EQ(same.homeTotal, 2);
    EXPECT_EQ(same.visitorTotal, 0);
    EXPECT_FALSE(same.tieBroken);
    EXPECT_EQ(same.result, (MatchupResult{1, 0}));

    // The visitor a runner-up: 2 : 3 halves to 1 : 2 (1.5 to the even 2).
    TeamRecord runnerUp = levelRecord(5);
    runnerUp.runnerUp = kFlagSet;
    const MatchupBreakdown bonus = explainMatchup(levelRecord(5), runnerUp);
    // Steps 0, 1 and 2 are home field, champion and runner-up.
    EXPECT_EQ(bonus.steps[2].visitorPoints, 3);
    EXPECT_EQ(bonus.result, (MatchupResult{1, 2}));

    // Home champion, visitor champion: 7 : 5 halves to 4 : 2 (3.5 to 4, 2.5 to 2).
    TeamRecord champion = levelRecord(5);
    champion.champion = kFlagSet;
    TeamRecord bothChampions = champion;
    const MatchupBreakdown tie = explainMatchup(champion, bothChampions);
    // The home side has 2 for the field and 5 for the title, the visitor only the 5.
    EXPECT_EQ(tie.homeTotal, 7);
    EXPECT_EQ(tie.visitorTotal, 5);
    EXPECT_EQ(tie.homeHalved, 4);
    EXPECT_EQ(tie.visitorHalved, 2);
    EXPECT_FALSE(tie.tieBroken);

    // Home runner-up, visitor champion: 5 : 5 halves to 2 : 2, the home team
    // breaks the tie with 3 more.
    TeamRecord homeRunnerUp = levelRecord(5);
    homeRunnerUp.runnerUp = 1;
    const MatchupBreakdown broken = explainMatchup(homeRunnerUp, champion);
    EXPECT_EQ(broken.homeHalved, 2);
    EXPECT_EQ(broken.visitorHalved, 2);
    EXPECT_TRUE(broken.tieBroken);
    EXPECT_EQ(broken.result, (MatchupResult{5, 2}));
}

TEST(ExplanationRows, ReadAsTheTableShowsThem)
{
    // Both teams start from the same record, so each row that shows points below traces back to
    // one of the following assignments, apart from the head start.
    TeamRecord home = levelRecord(5);
    TeamRecord visitor = levelRecord(5);
    home.champion = kFlagSet;
    home.wins = 6;
    home.losses = 2;             // 75.00% against 50.00%
    visitor.defRushAvg = 4.25f;  // smaller is better: the visitor earns 8
    home.kickReturns = 9;        // greater is worse: the visitor earns 8
    home.passingYards = 2319.5f; // greater is better: home earns 6
    home.completionPct = 0.6140351f;
    visitor.completionPct = 0.6140351f;

    const std::vector<ExplanationRow> rows = explanationRows(explainMatchup(home, visitor));
    // Home earns 2 + 5 + 6 + 6 = 19 and the visitor 8 + 8 = 16. Halving gives 9.5, rounded to the
    // even 10, and 8. Zero points are left blank, and flags read as yes or no.
    const std::vector<ExplanationRow> expected = {
        {"Home field", "", "", "2", ""},
        {"Last season's champion", "yes", "no", "5", ""},
        {"Last season's runner-up", "no", "no", "", ""},
        {"Win percentage", "75.00%", "50.00%", "6", ""},
        {"Rushing yards per carry allowed", "5", "4.25", "", "8"},
        {"Kick-off returns", "9", "5", "", "8"},
        {"Offensive rushes", "5", "5", "", ""},
        {"Defensive rushes", "5", "5", "", ""},
        {"Points against", "5", "5", "", ""},
        {"Touchdowns allowed", "5", "5", "", ""},
        {"Penalty yards", "5", "5", "", ""},
        {"Sacks", "5", "5", "", ""},
        {"Pass attempts", "5", "5", "", ""},
        {"Rushing yards per carry gained", "5", "5", "", ""},
        {"Passing yards", "2319.5", "5", "6", ""},
        {"Completion percentage", "61.40%", "61.40%", "", ""},
        {"Total", "", "", "19", "16"},
        {"Halved", "", "", "10", "8"},
        {"Predicted score", "", "", "10", "8"},
    };
    EXPECT_EQ(rows, expected);
}

TEST(ExplanationRows, ShowTheTieBreakAndTellCloseValuesApart)
{
    TeamRecord home = levelRecord(5);
    TeamRecord visitor = levelRecord(5);
    home.runnerUp = 1;
    visitor.champion = kFlagSet;
    // Two completion rates whose usual text is the same: the home team's is
    // one step greater and earns the 10, so the table must show a difference.
    home.completionPct = std::nextafter(0.5f, 1.0f);
    visitor.completionPct = 0.5f;
    // The second argument only sets the direction: the result is the very next float above 19.5,
    // about 0.000002 away.
    home.sacks = std::nextafter(19.5f, 100.0f); // greater is worse
    visitor.sacks = 19.5f;

    const std::vector<ExplanationRow> rows = explanationRows(explainMatchup(home, visitor));
    // Sixteen categories are followed by total, halved and predicted score. The ASSERT protects
    // the indexing below from a shorter list.
    ASSERT_EQ(rows.size(), 19u);
    EXPECT_EQ(rows[11], (ExplanationRow{"Sacks", "19.500002", "19.5", "", "6"}));
    // The next float above 0.5 is 0.5 + 2^-24. Two decimals would print 50.00% on both sides
    // beside 10 earned points, so the longer text is expected.
    EXPECT_EQ(rows[15],
              (ExplanationRow{"Completion percentage", "50.00000596046448%", "50%", "10", ""}));
    // 2 + 3 + 10 = 15 against 5 + 6 = 11: 8 : 6 (7.5 to 8, 5.5 to 6), no tie.
    EXPECT_EQ(rows[16], (ExplanationRow{"Total", "", "", "15", "11"}));
    EXPECT_EQ(rows[17], (ExplanationRow{"Halved", "", "", "8", "6"}));
    EXPECT_EQ(rows[18].category, "Predicted score");

    // 2 + 3 = 5 against 5: halves to 2 : 2, broken for the home team.
    TeamRecord plainHome = levelRecord(5);
    plainHome.runnerUp = 1;
    TeamRecord champion = levelRecord(5);
    champion.champion = kFlagSet;
    const std::vector<ExplanationRow> tied = explanationRows(explainMatchup(plainHome, champion));
    // A tie adds one row between the halved and the predicted score, which moves the prediction
    // from index 18 to 19.
    ASSERT_EQ(tied.size(), 20u);
    EXPECT_EQ(tied[18], (ExplanationRow{"Tie broken for the home team", "", "", "+3", ""}));
    EXPECT_EQ(tied[19], (ExplanationRow{"Predicted score", "", "", "5", "2"}));
}

} // namespace
} // namespace tolvane
