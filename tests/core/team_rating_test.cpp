/*
 * Checks rateTeams, which turns the records of the 30 teams into a list ordered by rank. The tests
 * fill a league, replace a few teams through at() and look at places in the list. Points are
 * rounded to whole numbers first; level teams are then settled in favour of the one later in the
 * roster, and a team without a record comes after those that have one.
 */
#include "core/team_points.h"
#include "core/team_rating.h"

#include <gtest/gtest.h>

namespace tolvane {
namespace {

using Records = std::array<std::optional<TeamRecord>, kTeamCount>;

// A record whose team points are exactly `points` (one win, one game).
TeamRecord withPoints(double points)
{
    TeamRecord r;
    r.wins = 1;
    // One win without a loss is worth 10000 points and completionPct counts 1000 per unit, so this
    // solves for the rest: 7375.2 points need -2.6248. The value is a lever for the total, not a
    // real percentage.
    r.completionPct = static_cast<float>((points - 10000.0) / 1000.0);
    return r;
}

// A league of teams with distinct low points (100 + index), then changed.
Records baseLeague()
{
    Records records;
    for (std::size_t k = 0; k < records.size(); ++k)
        records[k] = withPoints(100.0 + static_cast<double>(k));
    return records;
}

std::size_t at(std::string_view team)
{
    // teamIndex counts from 1, the array from 0. The optional is used unchecked, so the name must
    // be one of the league's.
    return static_cast<std::size_t>(*teamIndex(team) - 1);
}

std::vector<std::string> order(const std::array<RatingEntry, kTeamCount>& ranked)
{
    std::vector<std::string> names;
    names.reserve(ranked.size());
    for (const RatingEntry& entry : ranked)
        names.push_back(entry.team);
    return names;
}

int rankOf(const std::array<RatingEntry, kTeamCount>& ranked, std::string_view team)
{
    for (const RatingEntry& entry : ranked) {
        if (entry.team == team)
            return entry.rank;
    }
    // 0 means that the team is not in the list; ranks start at 1.
    return 0;
}

TEST(TeamRating, EqualValuesRankTheLaterTeamHigher)
{
    Records records = baseLeague();
    // 7375.2 and 7374.6 both round to 7375. The later Colts then win although their exact points
    // are lower, and their value carries the raise of 0.0001.
    records[at("Bears")] = withPoints(7375.2);
    records[at("Colts")] = withPoints(7374.6);
    const auto ranked = rateTeams(records);
    EXPECT_EQ(ranked[0].team, "Colts");
    EXPECT_EQ(ranked[1].team, "Bears");
    EXPECT_EQ(ranked[0].rank, 1);
    EXPECT_DOUBLE_EQ(ranked[1].value, 7375);
    EXPECT_DOUBLE_EQ(ranked[0].value, 7375.0001);
}

TEST(TeamRating, ThreeEqualValuesComeInReverseRosterOrder)
{
    Records records = baseLeague();
    for (const char* team : {"Bills", "Jets", "Rams"})
        records[at(team)] = withPoints(9000);
    records[at("Vikings")] = withPoints(10494);
    records[at("Bengals")] = withPoints(9875);
    const auto ranked = rateTeams(records);
    std::vector<std::string> top = order(ranked);
    top.resize(5);
    EXPECT_EQ(top, (std::vector<std::string>{"Vikings", "Bengals", "Rams", "Jets", "Bills"}));
}

TEST(TeamRating, NegativeValuesRankLast)
{
    Records records = baseLeague();
    // Rounds to -812, far below the 100 or more points of the other teams.
    records[at("Bears")] = withPoints(-812.4);
    const auto ranked = rateTeams(records);
    EXPECT_EQ(ranked[29].team, "Bears");
    EXPECT_EQ(ranked[29].rank, 30);
    EXPECT_DOUBLE_EQ(ranked[29].value, -812);
}

TEST(TeamRating, TeamsWithoutAWinRankByTheirOtherPoints)
{
    Records records = baseLeague();
    TeamRecord lostAll;
    lostAll.losses = 3;
    lostAll.offRushAvg = 1.5f; // 150 points without the win term
    records[at("Jets")] = lostAll;
    records[at("Rams")] = TeamRecord{}; // no games: 0
    const auto ranked = rateTeams(records);
    EXPECT_EQ(ranked[0].team, "Jets");
    EXPECT_EQ(ranked[29].team, "Rams");
}

TEST(TeamRating, AMissingRecordRanksBelowEveryReadOne)
{
    Records records = baseLeague();
    // Lower than any other present team, so the test would notice a missing record that is treated
    // as 0 or as some low number.
    records[at("Bears")] = withPoints(-5000);
    records[at("Lions")].reset();
    records[at("Colts")].reset();
    const auto ranked = rateTeams(records);
    EXPECT_EQ(ranked[27].team, "Bears");
    EXPECT_EQ(ranked[28].team, "Lions");
    EXPECT_EQ(ranked[29].team, "Colts");
}

TEST(TeamRating, AMissingRecordRanksBelowEvenAtHugeValues)
{
    // At 1e17 a raise of 0.0001 or a value minus 1 vanish in a double; the
    // rule must hold all the same.
    Records records;
    records.fill(std::nullopt);
    TeamRecord huge;
    huge.wins = 1;
    // Neighbouring doubles near 1e17 are 16 apart, so adding 0.0001 changes nothing and level
    // teams cannot be told apart by value alone.
    huge.completionPct = 1e14f; // 1e17 team points
    for (const char* team : {"Bears", "Colts", "Vikings"})
        records[at(team)] = huge;
    const auto ranked = rateTeams(records);
    const std::vector<std::string> top = {ranked[0].team, ranked[1].team, ranked[2].team};
    EXPECT_EQ(top, (std::vector<std::string>{"Vikings", "Colts", "Bears"}));
    EXPECT_EQ(ranked[3].team, "Steelers") << "the missing ones follow, later teams higher";
    EXPECT_EQ(ranked[29].team, "Bengals");
}

TEST(TeamRating, EveryRankIsUsedOnce)
{
    Records records;
    // With 0 points for everyone the list must be the roster backwards: k = 0 asks for
    // teamName(30), the Vikings.
    records.fill(TeamRecord{});
    const auto ranked = rateTeams(records);
    for (std::size_t k = 0; k < ranked.size(); ++k) {
        EXPECT_EQ(ranked[k].rank, static_cast<int>(k) + 1);
        EXPECT_EQ(ranked[k].team, teamName(static_cast<int>(kTeamCount - k)));
    }
    EXPECT_EQ(rankOf(ranked, "Vikings"), 1);
}

} // namespace
} // namespace tolvane
