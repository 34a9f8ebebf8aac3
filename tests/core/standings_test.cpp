/*
 * Checks how one five-team division is ranked and how its percentages are shown. The ranking tests
 * turn short lines into records with recordsOf, pass them to computeStandings in division order
 * and read the outcome with shown, from rank 1 down. Level teams are separated by a small raise of
 * the sort key, so both the order and the text depend on that key. The PercentText tests check
 * that percentText hides such raises at the two ends of the scale.
 */
#include "core/standings.h"

#include <gtest/gtest.h>

#include <ostream>

namespace tolvane {
namespace {

struct Line {
    int wins, losses, ties, pointsFor;
};

// The index of a line is the team's place in the division. Every slot gets a record: recordsOf({})
// yields present 0-0 records, not missing ones, so a test that needs a missing record resets its
// slot afterwards.
std::array<std::optional<TeamRecord>, kDivisionSize>
recordsOf(const std::array<Line, kDivisionSize>& lines)
{
    std::array<std::optional<TeamRecord>, kDivisionSize> records;
    for (std::size_t p = 0; p < lines.size(); ++p) {
        TeamRecord r;
        r.wins = static_cast<int16_t>(lines[p].wins);
        r.losses = static_cast<int16_t>(lines[p].losses);
        r.ties = static_cast<int16_t>(lines[p].ties);
        r.pointsFor = static_cast<int16_t>(lines[p].pointsFor);
        records[p] = r;
    }
    return records;
}

// The team names and percent texts from the top display row down.
std::vector<std::string> shown(const std::array<StandingsRow, kDivisionSize>& rows)
{
    // Filled by rank, so the order of the rows does not matter. A rank of 0 becomes a huge index
    // and makes at() throw; a repeated rank leaves an empty string that fails the comparison.
    std::vector<std::string> lines(kDivisionSize);
    for (const StandingsRow& row : rows)
        lines.at(static_cast<std::size_t>(row.rank - 1)) =
            row.team + " " + percentText(row.sortKey);
    return lines;
}

const Division& nfcEast()
{
    return divisions()[0];
}

TEST(Standings, WorkedExample)
{
    const auto rows = computeStandings(
        nfcEast(),
        recordsOf(
            {{{3, 5, 0, 150}, {6, 2, 0, 210}, {3, 5, 0, 170}, {6, 2, 0, 200}, {0, 7, 1, 90}}}));
    EXPECT_EQ(shown(rows),
              (std::vector<std::string>{"Cowboys .750", "Eagles .750", "Giants .375",
                                        "Cardinals .375", "Redskins .000"}));
    // Rows come back in division order.
    EXPECT_EQ(rows[0].team, "Cardinals");
    EXPECT_EQ(rows[0].rank, 4);
    // Giants and Cardinals are level at 3/8, and 170 points against 150 earn the Giants the raise.
    // Cowboys over Eagles at 6/8, 210 to 200, expects 0.0002, so one fixed raise for both pairs
    // would fail here.
    EXPECT_DOUBLE_EQ(rows[2].sortKey, 0.375 + 0.0001);
    EXPECT_DOUBLE_EQ(rows[1].sortKey, 0.75 + 0.0002);
    EXPECT_EQ(rows[4].record->ties, 1);
}

TEST(Standings, SeasonStartRanksTheLastPositionFirst)
{
    const auto rows = computeStandings(nfcEast(), recordsOf({}));
    EXPECT_EQ(shown(rows),
              (std::vector<std::string>{"Redskins .000", "Eagles .000", "Giants .000",
                                        "Cowboys .000", "Cardinals .000"}));
    EXPECT_DOUBLE_EQ(rows[4].sortKey, 0.0004);
}

TEST(Standings, ThreeWayTieFollowsThePairOrder)
{
    // Three teams stand at 7/13 = .53846. A raise of .0001 gives .53856, which is shown as .539,
    // while the unraised Giants show .538. The Cardinals lead although the Cowboys scored more,
    // 260 to 250, so points do not order the group as a whole.
    const auto rows = computeStandings(
        nfcEast(),
        recordsOf(
            {{{7, 6, 0, 250}, {7, 6, 0, 260}, {7, 6, 0, 240}, {13, 0, 0, 300}, {1, 12, 0, 100}}}));
    EXPECT_EQ(shown(rows),
              (std::vector<std::string>{"Eagles 1.000", "Cardinals .539", "Cowboys .539",
                                        "Giants .538", "Redskins .077"}));
}

TEST(Standings, TiesDoNotCountAndEqualPointsGoToTheLaterTeam)
{
    // 7-7-2 gives 7/14 = .500, level with 8-8; counted as games, the two ties would give 7/16 =
    // .4375. Both teams have 200 points, so the later one, the Cowboys, goes first.
    const auto rows = computeStandings(
        nfcEast(),
        recordsOf({{{7, 7, 2, 200}, {8, 8, 0, 200}, {9, 1, 0, 10}, {2, 8, 0, 10}, {1, 9, 0, 10}}}));
    EXPECT_EQ(shown(rows),
              (std::vector<std::string>{"Giants .900", "Cowboys .500", "Cardinals .500",
                                        "Eagles .200", "Redskins .100"}));
}

TEST(Standings, AMissingRecordRanksAsKeyZeroAndShowsNoNumbers)
{
    auto records =
        recordsOf({{{1, 0, 0, 10}, {1, 1, 0, 10}, {0, 3, 0, 10}, {2, 0, 0, 10}, {0, 0, 0, 0}}});
    records[2].reset();
    const auto rows = computeStandings(nfcEast(), records);
    EXPECT_FALSE(rows[2].record);
    EXPECT_EQ(rows[2].team, "Giants");
    std::array<int, 5> ranks{};
    for (std::size_t p = 0; p < 5; ++p)
        ranks[p] = rows[p].rank;
    // Cardinals and Eagles are level at 1.000 with 10 points, so the later Eagles take rank 1. The
    // Giants' missing record counts as key 0, level with the 0-0 Redskins, who are later and rank
    // ahead of them.
    EXPECT_EQ(ranks, (std::array<int, 5>{2, 3, 5, 1, 4}));
}

TEST(Standings, RanksAreAlwaysOneToFive)
{
    // Keys that meet again after a raise: 0.5, 0.5 and 0.5001 cannot come
    // from a season, but the ranks must still fill every row.
    TeamRecord half;
    half.wins = 1;
    half.losses = 1;
    std::array<std::optional<TeamRecord>, kDivisionSize> records = {half, half, half, half, half};
    const auto rows = computeStandings(nfcEast(), records);
    std::vector<int> ranks;
    ranks.reserve(rows.size());
    for (const StandingsRow& row : rows)
        ranks.push_back(row.rank);
    std::sort(ranks.begin(), ranks.end());
    EXPECT_EQ(ranks, (std::vector<int>{1, 2, 3, 4, 5}));
}

struct PercentCase {
    int wins, losses;
    const char* text;
};

void PrintTo(const PercentCase& c, std::ostream* out)
{
    *out << c.wins << '-' << c.losses;
}

class PercentText : public ::testing::TestWithParam<PercentCase> {};

TEST_P(PercentText, ShowsTheWinPercentage)
{
    TeamRecord record;
    record.wins = static_cast<int16_t>(GetParam().wins);
    record.losses = static_cast<int16_t>(GetParam().losses);
    EXPECT_EQ(percentText(static_cast<double>(winPercentage(record))), GetParam().text);
}

// 9/16 = .5625 and 1/16 = .0625 lie exactly halfway, and rounding to even would show .562 and
// .062. These cases demand that halves go up.
INSTANTIATE_TEST_SUITE_P(Records, PercentText,
                         ::testing::Values(PercentCase{8, 0, "1.000"}, PercentCase{15, 1, ".938"},
                                           PercentCase{9, 7, ".563"}, PercentCase{1, 15, ".063"},
                                           PercentCase{1, 12, ".077"}, PercentCase{0, 16, ".000"},
                                           PercentCase{19, 1, ".950"}, PercentCase{0, 0, ".000"},
                                           PercentCase{1, 1, ".500"}, PercentCase{1, 9, ".100"}),
                         [](const auto& row) {
                             return std::to_string(row.param.wins) + "_"
                                 + std::to_string(row.param.losses);
                         });

TEST(PercentText, FollowsTheKeyBands)
{
    // Keys below 0.04 show .000 and keys above 0.95 show 1.000, while both bounds themselves keep
    // three digits. A key of 0 raised to 0.0004 therefore still reads .000.
    EXPECT_EQ(percentText(0.0399), ".000");
    EXPECT_EQ(percentText(0.04), ".040");
    EXPECT_EQ(percentText(0.0625), ".063");
    EXPECT_EQ(percentText(0.0999), ".100");
    EXPECT_EQ(percentText(0.5625), ".563");
    EXPECT_EQ(percentText(0.95), ".950");
    EXPECT_EQ(percentText(0.9501), "1.000");
    EXPECT_EQ(percentText(-1), ".000");
}

} // namespace
} // namespace tolvane
