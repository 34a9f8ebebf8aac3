/*
 * Checks how the texts typed into the statistic boxes for one game change a team's record. The
 * helpers fill all boxes with "0" and then set the few that a test is about, and entered passes
 * them to applyGameEntry and returns the new record. Zeros leave the totals alone but still pull
 * the three running averages toward zero, which several expected values depend on. Refused input
 * is covered by a parameterized table of boxes, starting record and exact message. The last tests
 * cover corrections, where wins, losses and ties are replaced while statistics are added, and the
 * records a new season starts with.
 */
#include "core/game_entry.h"

#include <gtest/gtest.h>

#include <ostream>

namespace tolvane {
namespace {

// An empty box is refused, so every box needs some text before an entry can succeed.
StatBoxTexts zeroBoxes()
{
    StatBoxTexts boxes;
    boxes.fill("0");
    return boxes;
}

// The enumerator's value is the index of its box. The reference points into the boxes passed in.
std::string& box(StatBoxTexts& boxes, StatBox which)
{
    return boxes[static_cast<std::size_t>(which)];
}

// Boxes not named stay "0". If a box is named twice, the later text wins.
StatBoxTexts boxesWith(std::initializer_list<std::pair<StatBox, const char*>> values)
{
    StatBoxTexts boxes = zeroBoxes();
    for (const auto& [which, text] : values)
        box(boxes, which) = text;
    return boxes;
}

// A refused entry fails the test but gives back the record unchanged, so the caller's own checks
// can go on without reading a value that is not there.
TeamRecord entered(const TeamRecord& record, const StatBoxTexts& boxes,
                   GameResult result = GameResult::None)
{
    const auto updated = applyGameEntry(record, result, boxes);
    // The streamed part is evaluated only when the check fails, which is the only time there is an
    // error to read.
    EXPECT_TRUE(updated) << updated.error().message;
    return updated ? *updated : record;
}

TEST(GameEntry, RunningAveragesMoveHalfWayToTheGame)
{
    // With no average yet the game's ratio is taken whole: 90 / 20 = 4.5, not half of it. The
    // second game gives 50 / 25 = 2, and (4.5 + 2) / 2 = 3.25. The number of rushes is a plain
    // sum, 20 + 25 = 45.
    TeamRecord record;
    record = entered(
        record,
        boxesWith({{StatBox::DefensiveRushes, "20"}, {StatBox::RushingYardsAllowed, "90"}}));
    EXPECT_EQ(record.defRushAvg, 4.5f);
    EXPECT_EQ(record.defRushes, 20);
    record = entered(
        record,
        boxesWith({{StatBox::DefensiveRushes, "25"}, {StatBox::RushingYardsAllowed, "50"}}));
    EXPECT_EQ(record.defRushAvg, 3.25f);
    EXPECT_EQ(record.defRushes, 45);

    // No completions in 10 attempts is a ratio of 0, so 0.6 falls to 0.3.
    TeamRecord passing;
    passing.completionPct = 0.6f;
    passing =
        entered(passing, boxesWith({{StatBox::Completions, "0"}, {StatBox::PassAttempts, "10"}}));
    EXPECT_EQ(passing.completionPct, 0.3f);
    EXPECT_EQ(passing.passAttempts, 10);

    // With 0 rushes for 0 yards the ratio counts as 0 instead of failing as a division by zero, so
    // an average of 4 drops to 2.
    TeamRecord rushing;
    rushing.offRushAvg = 4;
    EXPECT_EQ(entered(rushing, zeroBoxes()).offRushAvg, 2.0f);

    TeamRecord fresh;
    EXPECT_EQ(
        entered(fresh,
                boxesWith({{StatBox::OffensiveRushes, "12"}, {StatBox::RushingYardsGained, "0"}}))
            .offRushAvg,
        0.0f);

    // The ratio is a double quotient held as a float, the mean taken in float.
    TeamRecord thirds;
    thirds =
        entered(thirds, boxesWith({{StatBox::Completions, "1"}, {StatBox::PassAttempts, "3"}}));
    EXPECT_EQ(thirds.completionPct, static_cast<float>(1.0 / 3.0));
    thirds =
        entered(thirds, boxesWith({{StatBox::Completions, "2"}, {StatBox::PassAttempts, "3"}}));
    EXPECT_EQ(thirds.completionPct,
              (static_cast<float>(1.0 / 3.0) + static_cast<float>(2.0 / 3.0)) / 2.0f);
}

TEST(GameEntry, IntegerTotalsRoundHalfToEven)
{
    // 10 + 2.5 = 12.5 goes down to 12 and 10 + 3.5 = 13.5 goes up to 14, both to the even number.
    // A negative entry is subtracted: 10 - 12 = -2.
    TeamRecord record;
    record.kickReturns = 10;
    EXPECT_EQ(entered(record, boxesWith({{StatBox::KickReturns, "2.5"}})).kickReturns, 12);
    EXPECT_EQ(entered(record, boxesWith({{StatBox::KickReturns, "3.5"}})).kickReturns, 14);
    EXPECT_EQ(entered(record, boxesWith({{StatBox::KickReturns, "-12"}})).kickReturns, -2);
}

TEST(GameEntry, EveryBoxFeedsItsField)
{
    TeamRecord record;
    // Starting from a value other than zero shows that penalty yards are added and not replaced:
    // 10.5 - 15 = -4.5. The blanks around the typed -15 are ignored.
    record.penaltyYards = 10.5f;
    const TeamRecord after = entered(record,
                                     boxesWith({{StatBox::DefensiveRushes, "20"},
                                                {StatBox::RushingYardsAllowed, "80"},
                                                {StatBox::OffensiveRushes, "25"},
                                                {StatBox::RushingYardsGained, "125"},
                                                {StatBox::PassingYards, "231.5"},
                                                {StatBox::KickReturns, "96"},
                                                {StatBox::Completions, "15"},
                                                {StatBox::PassAttempts, "25"},
                                                {StatBox::Sacks, "2.5"},
                                                {StatBox::NetPenaltyYards, " -15 "},
                                                {StatBox::PointsFor, "24"},
                                                {StatBox::PointsAgainst, "17"},
                                                {StatBox::TouchdownsAllowed, "2"}}),
                                     GameResult::Win);
    // Comparing whole records also catches a box that changes a field it should leave alone. The
    // averages start at zero, so they equal the game's ratios: 80 / 20 = 4, 125 / 25 = 5 and 15 /
    // 25 = 0.6.
    TeamRecord expected = record;
    expected.wins = 1;
    expected.defRushAvg = 4;
    expected.defRushes = 20;
    expected.offRushAvg = 5;
    expected.offRushes = 25;
    expected.passingYards = 231.5f;
    expected.kickReturns = 96;
    expected.completionPct = 0.6f;
    expected.passAttempts = 25;
    expected.sacks = 2.5f;
    expected.penaltyYards = -4.5f;
    expected.pointsFor = 24;
    expected.pointsAgainst = 17;
    expected.touchdownsAllowed = 2;
    EXPECT_EQ(after, expected);
}

TEST(GameEntry, TheResultCountsOnceOrNotAtAll)
{
    TeamRecord record;
    record.wins = 5;
    record.losses = 2;
    record.ties = 1;
    record.pointsFor = 100;
    const StatBoxTexts boxes = boxesWith({{StatBox::PointsFor, "21"}});
    // Without a result the statistics are still added, 100 + 21 = 121, and the counts of games
    // stay as they were.
    TeamRecord none = entered(record, boxes, GameResult::None);
    EXPECT_EQ(none.wins, 5);
    EXPECT_EQ(none.losses, 2);
    EXPECT_EQ(none.ties, 1);
    EXPECT_EQ(none.pointsFor, 121);
    EXPECT_EQ(entered(record, boxes, GameResult::Win).wins, 6);
    EXPECT_EQ(entered(record, boxes, GameResult::Loss).losses, 3);
    EXPECT_EQ(entered(record, boxes, GameResult::Tie).ties, 2);
}

// The label and message are plain pointers, so the text behind them has to outlive the case.
struct RejectCase {
    const char* label;
    StatBoxTexts boxes;
    TeamRecord record;
    const char* message;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// RejectCase. It prints the label in place of the raw bytes of the struct.
void PrintTo(const RejectCase& c, std::ostream* out)
{
    *out << c.label;
}

std::vector<RejectCase> rejectCases()
{
    // These records sit just inside a limit so that one entry crosses it: 32760 + 8 = 32768 is one
    // above the largest 16-bit value, a win takes 32767 past it, and 3e38 + 1e38 is more than a
    // float can hold.
    TeamRecord full;
    full.pointsFor = 32760;
    TeamRecord manyWins;
    manyWins.wins = 32767;
    TeamRecord yards;
    yards.passingYards = 3e38f;
    const std::string outOfRange =
        " would leave the range -32768 to 32767. Please check the value.";
    // Static because the returned cases keep c_str() pointers to these strings; ordinary locals
    // would be gone by the time the tests run.
    static const std::string kPointsFor = "The total of \"Points For\"" + outOfRange;
    static const std::string kDefRushes = "The total of \"Defensive Rushes-Yards\"" + outOfRange;
    static const std::string kWins = "The total of \"Wins\"" + outOfRange;
    // An empty box is reported ahead of text that is not a number, even when the empty one is the
    // last box. Among several bad numbers the first in box order is named, not the first in the
    // list here. In the ratio case each number can be read, but 1e300 / 1e-300 is beyond even a
    // double.
    return {
        {"EmptyLastBox", boxesWith({{StatBox::TouchdownsAllowed, ""}}), {}, kEmptyBoxMessage},
        {"BlankBox", boxesWith({{StatBox::NetPenaltyYards, "  "}}), {}, kEmptyBoxMessage},
        {"EmptyBeatsNotANumber",
         boxesWith({{StatBox::DefensiveRushes, "abc"}, {StatBox::TouchdownsAllowed, ""}}),
         {},
         kEmptyBoxMessage},
        {"NotANumber",
         boxesWith({{StatBox::PassingYards, "12abc"}}),
         {},
         "The value in \"Passing Yards\" is not a number. Please enter a number."},
        {"CommaDecimal",
         boxesWith({{StatBox::Sacks, "1,5"}}),
         {},
         "The value in \"Sacks\" is not a number. Please enter a number."},
        {"FirstNotANumberInBoxOrder",
         boxesWith({{StatBox::PassAttempts, "x"}, {StatBox::RushingYardsAllowed, "y"}}),
         {},
         "The value in \"Defensive Rushes-Yards\" is not a number. Please enter a number."},
        {"TooLargeToRead",
         boxesWith({{StatBox::NetPenaltyYards, "1e999"}}),
         {},
         "The value in \"Net Penalty Yards\" is too large. Please enter a smaller number."},
        {"IntegerOverflow", boxesWith({{StatBox::PointsFor, "8"}}), full, kPointsFor.c_str()},
        {"IntegerUnderflow",
         boxesWith({{StatBox::DefensiveRushes, "-32769"}}),
         {},
         kDefRushes.c_str()},
        {"WinOverflow", zeroBoxes(), manyWins, kWins.c_str()},
        {"SingleOverflow", boxesWith({{StatBox::PassingYards, "1e38"}}), yards,
         "The total of \"Passing Yards\" would be too large to store. Please check the value."},
        {"RatioOverflow",
         boxesWith({{StatBox::Completions, "1e300"}, {StatBox::PassAttempts, "1e-300"}}),
         {},
         "The values in \"Completions-Attempts\" give a ratio too large to store. Please check the "
         "values."},
    };
}

class GameEntryRejects : public ::testing::TestWithParam<RejectCase> {};

TEST_P(GameEntryRejects, WithAMessageAndNothingChanged)
{
    const RejectCase& c = GetParam();
    // Every case is entered as a win, which is what makes the record with 32767 wins overflow on
    // boxes that are all zero.
    const auto result = applyGameEntry(c.record, GameResult::Win, c.boxes);
    ASSERT_FALSE(result);
    EXPECT_EQ(result.error().message, c.message);
}

// The labels become part of the test names, so they have to be unique and made of letters and
// digits without blanks.
INSTANTIATE_TEST_SUITE_P(Inputs, GameEntryRejects, ::testing::ValuesIn(rejectCases()),
                         [](const auto& row) { return std::string(row.param.label); });

TEST(GameEntry, AcceptsNumbersAsPeopleTypeThem)
{
    // A missing leading zero, an exponent, a plus sign, a minus sign and blanks around the number
    // are all accepted.
    TeamRecord record;
    const TeamRecord after = entered(record,
                                     boxesWith({{StatBox::Sacks, ".5"},
                                                {StatBox::NetPenaltyYards, " 1e2 "},
                                                {StatBox::PassingYards, "+10"},
                                                {StatBox::PointsFor, "-3"}}));
    EXPECT_EQ(after.sacks, 0.5f);
    EXPECT_EQ(after.penaltyYards, 100.0f);
    EXPECT_EQ(after.passingYards, 10.0f);
    EXPECT_EQ(after.pointsFor, -3);
}

TEST(StatBoxLabels, NameTheRows)
{
    // A label names a row of the form, so two boxes that share a row, such as rushes and their
    // yards, share its label.
    EXPECT_EQ(statBoxLabel(StatBox::DefensiveRushes), "Defensive Rushes-Yards");
    EXPECT_EQ(statBoxLabel(StatBox::RushingYardsGained), "Offensive Rushes-Yards");
    EXPECT_EQ(statBoxLabel(StatBox::PassAttempts), "Completions-Attempts");
    EXPECT_EQ(statBoxLabel(StatBox::TouchdownsAllowed), "Touch Downs Allowed");
}

TEST(Correction, ReplacesResultsAndAddsTheStatistics)
{
    TeamRecord record;
    record.wins = 5;
    record.losses = 2;
    record.ties = 1;
    record.kickReturns = 300;
    record.defRushAvg = 4;
    record.offRushAvg = 3.5f;
    record.completionPct = 0.6f;
    record.penaltyYards = 100;
    // The results 6, 1 and 1 replace 5, 2 and 1. The zero boxes leave the kick returns at 300 but
    // count as a game of ratio 0 for the averages: 4 becomes 2, 3.5 becomes 1.75 and 0.6 becomes
    // 0.3.
    const auto corrected = applyCorrection(record, "6", "1", "1", zeroBoxes());
    ASSERT_TRUE(corrected) << corrected.error().message;
    TeamRecord expected = record;
    expected.wins = 6;
    expected.losses = 1;
    expected.ties = 1;
    expected.defRushAvg = 2;
    expected.offRushAvg = 1.75f;
    expected.completionPct = 0.3f;
    EXPECT_EQ(*corrected, expected);

    const auto penalty =
        applyCorrection(record, "5", "2", "1", boxesWith({{StatBox::NetPenaltyYards, "-15"}}));
    ASSERT_TRUE(penalty);
    // Statistics are added in a correction too, 100 - 15 = 85, so a negative entry takes back
    // yards entered before.
    EXPECT_EQ(penalty->penaltyYards, 85.0f);
}

TEST(Correction, ResultsRoundHalfToEven)
{
    // 4.5 goes to 4, 5.5 to 6 and -0.5 to 0, the even neighbour each time.
    const auto corrected = applyCorrection(TeamRecord{}, "4.5", "5.5", "-0.5", zeroBoxes());
    ASSERT_TRUE(corrected);
    EXPECT_EQ(corrected->wins, 4);
    EXPECT_EQ(corrected->losses, 6);
    EXPECT_EQ(corrected->ties, 0);
}

TEST(Correction, ChecksStatisticsBeforeResults)
{
    TeamRecord record;
    record.wins = 5;
    auto result = applyCorrection(record, "6", "1", "", zeroBoxes());
    ASSERT_FALSE(result);
    EXPECT_EQ(result.error().message, kEmptyBoxMessage);

    // Both the wins and a statistic are unreadable here, and the statistic has to be the one
    // named.
    result =
        applyCorrection(record, "six", "1", "1", boxesWith({{StatBox::TouchdownsAllowed, "x"}}));
    ASSERT_FALSE(result);
    EXPECT_EQ(result.error().message,
              "The value in \"Touch Downs Allowed\" is not a number. Please enter a number.");

    result = applyCorrection(record, "6", "one", "1", zeroBoxes());
    ASSERT_FALSE(result);
    EXPECT_EQ(result.error().message,
              "The value in \"Losses\" is not a number. Please enter a number.");

    // A result replaces the old count, so the message speaks of the value itself, where a
    // statistic's overflow speaks of the total.
    result = applyCorrection(record, "6", "1", "40000", zeroBoxes());
    ASSERT_FALSE(result);
    EXPECT_EQ(
        result.error().message,
        "The value in \"Ties\" is outside the range -32768 to 32767. Please check the value.");
}

TEST(NewSeasonRecords, AreZerosWithTheFinalistsFlag)
{
    EXPECT_EQ(resetRecord(), TeamRecord{});
    TeamRecord champion;
    // The flag is stored as -1, not 1, and all other fields stay zero.
    champion.champion = -1;
    EXPECT_EQ(championRecord(), champion);
    TeamRecord runnerUp;
    runnerUp.runnerUp = -1;
    EXPECT_EQ(runnerUpRecord(), runnerUp);
}

} // namespace
} // namespace tolvane
