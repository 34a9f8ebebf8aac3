/*
 * Checks the season outlook against independent calculations: the library's normal distribution,
 * an analytic mean and plain enumeration of outcomes. The outlook cases build records with a
 * helper, combine them with a schedule into a SeasonSituation and pass that to computeOutlook; the
 * marks are tested on situations filled in by hand, with no schedule. Exact results may differ
 * only by rounding error, sampled ones by sampling error. The arrays number teams from 0 while
 * teamName and teamIndex count from 1, so conversions add or take away 1.
 */
#include "common/sample_records.h"
#include "common/sample_schedule.h"
#include "core/matchup_scoring.h"
#include "core/season_outlook.h"
#include "core/standings.h"
#include "league/roster.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

namespace tolvane {
namespace {

using Records = std::array<TeamRecord, kTeamCount>;

// Varied records (so that predicted margins differ) after `played` games,
// each team's wins and losses spread differently.
Records recordsAfter(int played)
{
    Records records{};
    for (int t = 0; t < kTeamCount; ++t) {
        TeamRecord r = testing::variedRecord(t + 1, 11);
        // The remainder by played + 1 keeps wins within 0 to played, and works for played 0 too,
        // where every team gets 0-0. After 16 games team 3 has 21 % 17 = 4 wins, and so 12 losses.
        r.wins = static_cast<int16_t>((t * 7) % (played + 1));
        r.losses = static_cast<int16_t>(played - r.wins);
        r.ties = 0;
        // The product is taken before the remainder, so points run from 100 to 139. They differ
        // between teams level on wins, which gives a tie-break something to decide.
        r.pointsFor = static_cast<int16_t>(100 + t * 13 % 40);
        records[static_cast<std::size_t>(t)] = r;
    }
    return records;
}

// Records after `played` games in which each division's teams are close.
Records closeRecordsAfter(int played)
{
    Records records = recordsAfter(played);
    for (int t = 0; t < kTeamCount; ++t) {
        TeamRecord& r = records[static_cast<std::size_t>(t)];
        // After 16 games this gives 7, 8 or 9 wins in turn, so one more game can still change the
        // order. It needs played to be at least 2, or the lowest third would get -1 wins.
        r.wins = static_cast<int16_t>(played / 2 + t % 3 - 1);
        r.losses = static_cast<int16_t>(played - r.wins);
    }
    return records;
}

int team(std::string_view name)
{
    // Gives the 0-based slot used by the arrays. The name must be one teamIndex knows, because its
    // result is dereferenced without a check.
    return *teamIndex(name) - 1;
}

TEST(GameModel, TheNormalDistributionMatchesTheLibrarysAtEveryMargin)
{
    // Stepping an integer gives the 1601 points from -8 to 8 without piling up rounding error, as
    // repeated adding of 0.01 would. The complementary error function is used because it stays
    // accurate in the lower tail.
    for (int step = -800; step <= 800; ++step) {
        const double x = step / 100.0;
        EXPECT_NEAR(standardNormalCdf(x), 0.5 * std::erfc(-x / std::sqrt(2.0)), 1e-14) << x;
    }
    EXPECT_NEAR(standardNormalCdf(1.0), 0.841344746068543, 1e-15);
    EXPECT_NEAR(standardNormalCdf(1.96), 0.975002104851780, 1e-15);
    // Exact equality is right here: at 40 standard deviations the tail is smaller than the
    // smallest double, so the results must be a plain 1 and 0.
    EXPECT_EQ(standardNormalCdf(40.0), 1.0);
    EXPECT_EQ(standardNormalCdf(-40.0), 0.0);
}

TEST(GameModel, TheEarlierModelsChanceAtKnownMargins)
{
    struct Case {
        int margin;
        double chance;
    };
    // Phi(m / 13.86): a 7-point favourite wins about 69% of the time, a
    // 14-point one about 84%.
    const std::vector<Case> cases = {
        {0, 0.5},           {1, 0.528759},  {3, 0.585682},  {7, 0.693238},      {14, 0.843777},
        {-7, 1 - 0.693238}, {28, 0.978319}, {49, 0.999796}, {-44, 0.000750208},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.margin);
        EXPECT_NEAR(predictorMarginChance(c.margin), c.chance, 1e-6);
        // The chances of the two sides must add up to 1. Checking this at a much tighter tolerance
        // than the tabled values catches an asymmetry that their six decimals would hide.
        EXPECT_NEAR(predictorMarginChance(c.margin) + predictorMarginChance(-c.margin), 1.0, 1e-15);
    }
    EXPECT_EQ(kResultSpreadPoints, 13.86);
}

TEST(SeasonSituation, PlayedGamesAreTheFirstOfEachTeamsScheduleInWeekOrder)
{
    // Bears: weeks 1, 3, 4; Lions: 1, 2; Packers: 2, 3, 4. The file lists
    // them out of week order.
    const Schedule schedule{{{1, "Bears", "Lions"},
                             {2, "Lions", "Packers"},
                             {3, "Bears", "Packers"},
                             {4, "Packers", "Bears"}}};
    // All other records stay at zero, so a team with no results set, such as the Packers, has
    // played nothing and keeps its whole schedule.
    Records records{};
    records[team("Bears")].wins = 1; // played 2: weeks 1 and 3
    records[team("Bears")].losses = 1;
    // A tie counts as a game played, just as a win or a loss does. Without it the week 1 game
    // would still be open for the Lions.
    records[team("Lions")].ties = 1;         // played 1: week 1
    records[team("Vikings")].wins = 3;       // no games in the schedule
    records[team("Packers")].defRushAvg = 9; // a worse defence: lower predicted scores
    const SeasonSituation s = seasonSituation(schedule, records);

    // Four games are scheduled but three remain: week 1 goes because both of its teams have played
    // it. A game stays in the list while it is still open for at least one side.
    ASSERT_EQ(s.games.size(), 3u);
    EXPECT_EQ(s.games[0].week, 2); // Lions-Packers, left for both
    EXPECT_TRUE(s.games[0].countsForHome);
    EXPECT_TRUE(s.games[0].countsForVisitor);
    EXPECT_EQ(s.games[1].week, 3); // Bears-Packers: the Bears have played it
    EXPECT_FALSE(s.games[1].countsForHome);
    EXPECT_TRUE(s.games[1].countsForVisitor);
    EXPECT_EQ(s.games[2].week, 4);
    EXPECT_EQ(s.gamesLeft[team("Bears")], 1);
    EXPECT_EQ(s.gamesLeft[team("Lions")], 1);
    EXPECT_EQ(s.gamesLeft[team("Packers")], 3);
    EXPECT_EQ(s.scheduled[team("Packers")], 3);
    // Each game left is predicted from the records as they stand now, so the same scoring
    // functions on the same two records must give identical values, with no tolerance.
    for (const GameLeft& game : s.games) {
        const MatchupResult predicted =
            scoreMatchup(records[static_cast<std::size_t>(game.home)],
                         records[static_cast<std::size_t>(game.visitor)]);
        EXPECT_EQ(game.homeScore, predicted.homeScore);
        EXPECT_EQ(game.visitorScore, predicted.visitorScore);
        EXPECT_EQ(game.homeWinChance,
                  gameWinChance(records[static_cast<std::size_t>(game.home)],
                                records[static_cast<std::size_t>(game.visitor)]));
    }
    // A team with more results than scheduled games does not make the call fail. The mismatch is
    // reported as a note and the other teams are still worked out.
    EXPECT_EQ(
        s.notes,
        std::vector<std::string>{"The Vikings have played 3 games; the schedule has 0 for them."});
}

TEST(SeasonOutlook, MeanFinalWinsMatchTheExactExpectation)
{
    // Starting from 0-0 records makes final wins equal to the wins in the games left, so the sum
    // of win chances below is the whole expectation.
    const SeasonSituation s = seasonSituation(testing::sampleSchedule(), recordsAfter(0));
    // Thirty teams with 17 games each make 30 * 17 / 2 = 255 games, far too many to enumerate, so
    // this case takes the sampling path.
    ASSERT_EQ(s.games.size(), 255u);
    const auto outlook = computeOutlook(s);
    ASSERT_TRUE(outlook);
    EXPECT_FALSE(outlook->exact);
    EXPECT_EQ(outlook->seasons, kDefaultOutlookSeasons);
    for (int t = 0; t < kTeamCount; ++t) {
        SCOPED_TRACE(teamName(t + 1));
        double expected = 0;
        double variance = 0;
        for (const GameLeft& game : s.games) {
            // The value -1 marks a game that does not count for this team. A real chance of 0 must
            // still be accepted, hence the test for p >= 0 below.
            double p = -1;
            if (game.home == t && game.countsForHome)
                p = game.homeWinChance;
            if (game.visitor == t && game.countsForVisitor)
                p = 1 - game.homeWinChance;
            if (p >= 0) {
                expected += p;
                variance += p * (1 - p);
            }
        }
        const TeamOutlook& o = outlook->teams[static_cast<std::size_t>(t)];
        // Each game is an independent win or loss with variance p(1 - p), so the variances add up.
        // The mean over the sampled seasons has that variance divided by their number.
        const double standardError = std::sqrt(variance / outlook->seasons);
        EXPECT_NEAR(o.meanWins, expected, 3 * standardError);
        EXPECT_LE(o.winsLow, o.meanWins);
        EXPECT_GE(o.winsHigh, o.meanWins);
        EXPECT_EQ(o.gamesLeft, 17);
    }
}

// Every outcome of the games left, counted by hand with the standings window's
// own function: the division winners' chances and the best record's.
struct BruteForce {
    // Indexed by team and then by place, with place 0 for first. The outcome weights add up to 1,
    // so each team's row does too.
    std::array<std::array<double, kDivisionSize>, kTeamCount> place{};
    // Chance of the best record in the league. Teams level at the top split an outcome's weight,
    // so these add up to 1 over all teams.
    std::array<double, kTeamCount> best{};
};

BruteForce bruteForce(const SeasonSituation& s)
{
    BruteForce result;
    const std::size_t n = s.games.size();
    // Bit g of the counter is the result of game g: outcome 5, binary 101, has the home team
    // winning games 0 and 2 and the visitors winning the rest. The work doubles with each game, so
    // callers must keep the list short; 12 games make 4096 outcomes.
    for (std::uint64_t outcome = 0; outcome < (std::uint64_t{1} << n); ++outcome) {
        // Every outcome needs its own copy of the starting records, since the results are added in
        // place below.
        Records end = s.records;
        double weight = 1;
        for (std::size_t g = 0; g < n; ++g) {
            const GameLeft& game = s.games[g];
            const bool homeWins = ((outcome >> g) & 1U) != 0;
            // The weight is the product of the chances of the chosen results. There is no factor
            // for a tie, because the model gives a game only two results.
            weight *= homeWins ? game.homeWinChance : 1 - game.homeWinChance;
            TeamRecord& home = end[static_cast<std::size_t>(game.home)];
            TeamRecord& visitor = end[static_cast<std::size_t>(game.visitor)];
            // A side that has already played this game has the result in its record, so counting
            // it again would give it one game too many. The game still contributes its chance to
            // the weight.
            if (game.countsForHome)
                ++(homeWins ? home.wins : home.losses);
            if (game.countsForVisitor)
                ++(homeWins ? visitor.losses : visitor.wins);
        }
        for (const Division& division : divisions()) {
            // The standings take the five records in the order of the division's member list, not
            // by team number, and each row names its team, which leads back to the slot.
            std::array<std::optional<TeamRecord>, kDivisionSize> five;
            for (std::size_t p = 0; p < kDivisionSize; ++p)
                five[p] = end[static_cast<std::size_t>(team(division.members[p]))];
            const auto rows = computeStandings(division, five);
            for (const StandingsRow& row : rows)
                result.place[static_cast<std::size_t>(team(row.team))]
                            [static_cast<std::size_t>(row.rank - 1)] += weight;
        }
        // Comparing floats with == is sound here because top is itself one of the values returned
        // by winPercentage, and equal records give equal results. If nobody has won, top stays 0
        // and all the teams at 0 share.
        float top = 0;
        for (const TeamRecord& r : end)
            top = std::max(top, winPercentage(r));
        const auto sharing = std::count_if(
            end.begin(), end.end(), [&](const TeamRecord& r) { return winPercentage(r) == top; });
        for (std::size_t t = 0; t < kTeamCount; ++t) {
            if (winPercentage(end[t]) == top)
                result.best[t] += weight / static_cast<double>(sharing);
        }
    }
    return result;
}

TEST(SeasonOutlook, WithFewGamesLeftEveryOutcomeIsCountedExactly)
{
    // The last week of the sample season, cut to twelve games so that the
    // brute force stays quick; the ties make the tie-break work.
    Records records = recordsAfter(16);
    // Only wins and losses are copied. The points for stay different, so the order of these two
    // teams can rest on the tie-break when they finish level.
    records[team("Cowboys")].wins = records[team("Giants")].wins;
    records[team("Cowboys")].losses = records[team("Giants")].losses;
    Schedule schedule = testing::sampleSchedule();
    // All of week 17 is taken out and its first twelve games are put back from a fresh copy. The
    // teams of the other three games then have 16 scheduled and 16 played, so nothing is left for
    // them.
    std::erase_if(schedule.games, [](const ScheduledGame& g) { return g.week == 17; });
    const auto last = testing::sampleSchedule().gamesOfWeek(17);
    schedule.games.insert(schedule.games.end(), last.begin(), last.begin() + 12);
    const SeasonSituation s = seasonSituation(schedule, records);
    ASSERT_EQ(s.games.size(), 12u);

    const auto outlook = computeOutlook(s);
    ASSERT_TRUE(outlook);
    EXPECT_TRUE(outlook->exact);
    EXPECT_EQ(outlookMethodText(*outlook), "Exact: every outcome of the 12 games left.");
    const BruteForce expected = bruteForce(s);
    for (std::size_t t = 0; t < kTeamCount; ++t) {
        SCOPED_TRACE(teamName(static_cast<int>(t) + 1));
        // The tolerance covers only rounding, since the two sides may add up the 4096 weights in a
        // different order.
        for (std::size_t r = 0; r < kDivisionSize; ++r)
            EXPECT_NEAR(outlook->teams[t].placeChance[r], expected.place[t][r], 1e-12);
        EXPECT_EQ(outlook->teams[t].divisionChance, outlook->teams[t].placeChance[0]);
        EXPECT_NEAR(outlook->teams[t].bestRecordChance, expected.best[t], 1e-12);
    }
}

TEST(SeasonOutlook, SampledDivisionChancesAgreeWithExactEnumeration)
{
    // One week left: 15 games, enumerated exactly by default, sampled here too.
    const SeasonSituation s = seasonSituation(testing::sampleSchedule(), closeRecordsAfter(16));
    ASSERT_EQ(s.games.size(), 15u);
    const auto exact = computeOutlook(s);
    OutlookOptions sampling;
    // No number of games left is within a limit of 0, so the same 15 games that are enumerated by
    // default are now sampled.
    sampling.exactLimit = 0;
    const auto sampled = computeOutlook(s, sampling);
    ASSERT_TRUE(exact && sampled);
    ASSERT_TRUE(exact->exact);
    ASSERT_FALSE(sampled->exact);
    const double n = sampled->seasons;
    for (std::size_t t = 0; t < kTeamCount; ++t) {
        SCOPED_TRACE(teamName(static_cast<int>(t) + 1));
        const TeamOutlook& e = exact->teams[t];
        const TeamOutlook& m = sampled->teams[t];
        for (std::size_t r = 0; r < kDivisionSize; ++r) {
            // The spread of a sampled share is sqrt(p(1 - p) / n); at p = 0.5 and 10,000 seasons,
            // four of them allow 0.02. The added 1e-12 matters when p is 0 or 1, where the spread
            // is zero and rounding alone could fail the check.
            const double p = e.placeChance[r];
            // Four standard errors: 150 chances are compared at once.
            EXPECT_NEAR(m.placeChance[r], p, 4 * std::sqrt(p * (1 - p) / n) + 1e-12) << r + 1;
        }
        // Shared best records add fractions rather than whole seasons. A value between 0 and 1
        // with mean p never varies more than p(1 - p), so the same bound still holds.
        const double p = e.bestRecordChance;
        EXPECT_NEAR(m.bestRecordChance, p, 4 * std::sqrt(p * (1 - p) / n) + 1e-12);
        EXPECT_NEAR(m.meanWins, e.meanWins, 0.02);
        // A mark says what is certain, so it must not change with the way the chances were
        // calculated.
        EXPECT_EQ(m.mark, e.mark);
    }
}

TEST(SeasonOutlook, TheSameSeedGivesTheSameNumbersOnOneOrTwoThreads)
{
    const SeasonSituation mid = seasonSituation(testing::sampleSchedule(), recordsAfter(8));
    const SeasonSituation late = seasonSituation(testing::sampleSchedule(), recordsAfter(16));
    // The two situations take both paths: mid has enough games left to be sampled, while late has
    // one week and is enumerated. Neither may depend on the number of threads.
    for (const SeasonSituation* s : {&mid, &late}) {
        OutlookOptions one;
        one.threads = 1;
        one.seasons = 20000;
        one.seed = 77;
        OutlookOptions two = one;
        two.threads = 2;
        OutlookOptions three = one;
        three.threads = 3;
        const auto a = computeOutlook(*s, one);
        const auto b = computeOutlook(*s, two);
        const auto c = computeOutlook(*s, three);
        ASSERT_TRUE(a && b && c);
        EXPECT_EQ(outlookCsv(*s, *a), outlookCsv(*s, *b));
        EXPECT_EQ(outlookCsv(*s, *a), outlookCsv(*s, *c));
        // The raw numbers are compared as well because the text could round a small difference
        // away. They must be equal to the last bit, so neither the random numbers nor the order of
        // adding may depend on how the work is split.
        for (std::size_t t = 0; t < kTeamCount; ++t) {
            EXPECT_EQ(a->teams[t].meanWins, b->teams[t].meanWins);
            EXPECT_EQ(a->teams[t].placeChance, b->teams[t].placeChance);
            EXPECT_EQ(a->teams[t].bestRecordChance, b->teams[t].bestRecordChance);
            ASSERT_EQ(a->teams[t].keyGames.size(), b->teams[t].keyGames.size());
            for (std::size_t k = 0; k < a->teams[t].keyGames.size(); ++k) {
                EXPECT_EQ(a->teams[t].keyGames[k].ifHomeWins, b->teams[t].keyGames[k].ifHomeWins);
                EXPECT_EQ(a->teams[t].keyGames[k].game, b->teams[t].keyGames[k].game);
            }
        }
    }
    // The counterpart to the checks above: a computation that ignored its seed would pass all of
    // them, so a different seed has to change the sampled figures.
    OutlookOptions other;
    other.seasons = 20000;
    other.seed = 78;
    OutlookOptions same = other;
    same.seed = 77;
    EXPECT_NE(outlookCsv(mid, *computeOutlook(mid, other)),
              outlookCsv(mid, *computeOutlook(mid, same)));
}

TEST(SeasonOutlook, KeyGamesAreGamesOfTheDivisionThatMoveTheChanceMost)
{
    // One week left: exact, so that each chance is exactly the average of
    // the chances with the game won and lost.
    const SeasonSituation s = seasonSituation(testing::sampleSchedule(), closeRecordsAfter(16));
    const auto outlook = computeOutlook(s);
    ASSERT_TRUE(outlook);
    ASSERT_TRUE(outlook->exact);
    int withKeys = 0;
    for (int t = 0; t < kTeamCount; ++t) {
        const TeamOutlook& o = outlook->teams[static_cast<std::size_t>(t)];
        ASSERT_LE(o.keyGames.size(), 3u);
        withKeys += o.keyGames.empty() ? 0 : 1;
        // Two chances differ by at most 1, so starting at 2 lets the first key game pass. After
        // that each move may not exceed the one before, which checks the order from largest to
        // smallest.
        double before = 2;
        for (const KeyGame& key : o.keyGames) {
            const GameLeft& game = s.games[static_cast<std::size_t>(key.game)];
            const double move = std::abs(key.ifHomeWins - key.ifVisitorWins);
            EXPECT_LE(move, before);
            before = move;
            // The game involves a team of the division.
            const auto divisionOf = [](int x) {
                for (const Division& d : divisions())
                    for (auto m : d.members)
                        if (team(m) == x)
                            return d.number;
                return 0;
            };
            EXPECT_TRUE(divisionOf(game.home) == divisionOf(t)
                        || divisionOf(game.visitor) == divisionOf(t));
            // The division chance is the average of the two, weighed by the game's chances.
            const double p = game.homeWinChance;
            // For example, with p = 0.6 and chances of 0.5 after a home win and 0.25 after a
            // visitor win, the division chance must be 0.6 * 0.5 + 0.4 * 0.25 = 0.4.
            EXPECT_NEAR(p * key.ifHomeWins + (1 - p) * key.ifVisitorWins, o.divisionChance, 1e-9);
        }
    }
    // Teams without key games skip the inner loop, so this makes sure that enough of them had
    // something to check.
    EXPECT_GT(withKeys, 10);
}

TEST(SeasonOutlook, ACancelledComputationGivesNothingAndProgressReachesTheEnd)
{
    const SeasonSituation s = seasonSituation(testing::sampleSchedule(), recordsAfter(4));
    std::atomic<bool> cancel{true};
    OutlookOptions options;
    // The options hold only a pointer to the flag. Clearing the flag below is therefore enough to
    // use the same options again, and the flag has to outlive the computation.
    options.cancel = &cancel;
    EXPECT_FALSE(computeOutlook(s, options));

    cancel = false;
    std::vector<double> reports;
    options.seasons = 10000;
    // The callback appends without a lock, so it relies on reports arriving one at a time.
    // Repeated values would pass the sorted check, but a step backwards would not, and the last
    // report must be exactly 1.
    options.progress = [&](double done) { reports.push_back(done); };
    ASSERT_TRUE(computeOutlook(s, options));
    ASSERT_FALSE(reports.empty());
    EXPECT_TRUE(std::is_sorted(reports.begin(), reports.end()));
    EXPECT_EQ(reports.back(), 1.0);
}

// Every result of every game left (home win, visitor win, tie), for the
// marks: clinched when in every outcome the team's percentage is above each
// rival's, or level at the top only with teams that have all finished (the
// team included) and first by the standings' tie-break; eliminated when in
// every outcome some rival's is above the team's, or the teams level at the
// top have all finished and the tie-break puts another first.
TEST(OutlookMarks, AgreeWithEveryOutcomeOfSmallSchedules)
{
    // A fixed seed makes the rounds the same on every run, so the round number in a failure
    // message is enough to find the case again.
    std::mt19937 random(4711);
    const Division& east = divisions()[0];
    // Slots 0 to 4 hold the division whose marks are checked, in member order. The last two slots
    // only serve as further opponents.
    std::array<int, 7> pool{};
    for (std::size_t p = 0; p < kDivisionSize; ++p)
        pool[p] = team(east.members[p]);
    pool[5] = team("Bears");
    pool[6] = team("Jets");
    int clinched = 0;
    int eliminated = 0;
    for (int round = 0; round < 3000; ++round) {
        SeasonSituation s;
        for (int t : pool) {
            TeamRecord& r = s.records[static_cast<std::size_t>(t)];
            r.wins = static_cast<int16_t>(random() % 9);
            r.losses = static_cast<int16_t>(random() % 9);
            r.ties = static_cast<int16_t>(random() % 5 == 0 ? 1 : 0);
            r.pointsFor = static_cast<int16_t>(random() % 3); // often equal
        }
        // From 0 to 7 games, hence at most 3^7 = 2187 outcomes a round. With 0 games there is
        // still one outcome, the records as they stand.
        const int games = static_cast<int>(random() % 8);
        for (int g = 0; g < games; ++g) {
            GameLeft game;
            game.home = pool[random() % 7];
            do
                game.visitor = pool[random() % 7];
            while (game.visitor == game.home);
            // A value of 1 leaves the game open only for the visitor, 2 only for the home team,
            // and 3 to 7 for both. No chance is set, because the expected marks follow from what
            // can happen, not from how likely it is.
            const unsigned sides = 1 + random() % 7; // mostly both
            game.countsForHome = sides != 1;
            game.countsForVisitor = sides != 2;
            s.gamesLeft[static_cast<std::size_t>(game.home)] += game.countsForHome;
            s.gamesLeft[static_cast<std::size_t>(game.visitor)] += game.countsForVisitor;
            s.games.push_back(game);
        }
        // Both start true and are cleared by the first outcome that contradicts them. No single
        // outcome satisfies both conditions, and at least one is always examined, so they cannot
        // both be true at the end.
        std::array<bool, kDivisionSize> alwaysFirst{};
        std::array<bool, kDivisionSize> neverFirst{};
        alwaysFirst.fill(true);
        neverFirst.fill(true);
        std::size_t outcomes = 1;
        for (int g = 0; g < games; ++g)
            outcomes *= 3;
        for (std::size_t outcome = 0; outcome < outcomes; ++outcome) {
            std::array<int, kTeamCount> w{}, l{};
            for (std::size_t t = 0; t < kTeamCount; ++t) {
                w[t] = s.records[t].wins;
                l[t] = s.records[t].losses;
            }
            // The outcome number is read in base 3, one digit a game: 0 is a home win, 1 a visitor
            // win and 2 a tie. Outcome 5 is 2 + 1 * 3, so game 0 is tied and the visitor wins game
            // 1.
            std::size_t digits = outcome;
            for (const GameLeft& game : s.games) {
                const std::size_t result = digits % 3;
                digits /= 3;
                const auto h = static_cast<std::size_t>(game.home);
                const auto v = static_cast<std::size_t>(game.visitor);
                if (result == 2)
                    continue; // a tie changes no percentage
                (result == 0 ? w : l)[h] += game.countsForHome;
                (result == 0 ? l : w)[v] += game.countsForVisitor;
            }
            std::array<float, kDivisionSize> percentages{};
            std::array<int, kDivisionSize> pointsFor{};
            for (std::size_t p = 0; p < kDivisionSize; ++p) {
                percentages[p] = winPercentage(w[pool[p]], l[pool[p]]);
                pointsFor[p] = s.records[pool[p]].pointsFor;
            }
            const DivisionRanking ranking = rankDivision(percentages, pointsFor);
            for (std::size_t p = 0; p < kDivisionSize; ++p) {
                bool above = true;
                bool below = false;
                // Points for are known only up to now, so they can settle a level finish only once
                // the team and every rival level with it have no games left.
                bool levelDecided = s.gamesLeft[pool[p]] == 0;
                for (std::size_t q = 0; q < kDivisionSize; ++q) {
                    if (q == p)
                        continue;
                    above = above && percentages[p] > percentages[q];
                    below = below || percentages[q] > percentages[p];
                    if (percentages[q] == percentages[p])
                        levelDecided = levelDecided && s.gamesLeft[pool[q]] == 0;
                }
                // Take percentages of 0.6, 0.6 and lower for the rest: the first team is neither
                // above nor below its rival, so it is level. If either still has a game left,
                // neither condition below holds and the expected mark becomes None.
                const bool level = !above && !below;
                alwaysFirst[p] =
                    alwaysFirst[p] && (above || (level && levelDecided && ranking.ranks[p] == 1));
                neverFirst[p] =
                    neverFirst[p] && (below || (level && levelDecided && ranking.ranks[p] != 1));
            }
        }
        const auto marks = outlookMarks(s);
        for (std::size_t p = 0; p < kDivisionSize; ++p) {
            const OutlookMark mark = marks[static_cast<std::size_t>(pool[p])];
            const OutlookMark expected = alwaysFirst[p] ? OutlookMark::Clinched
                : neverFirst[p]                         ? OutlookMark::Eliminated
                                                        : OutlookMark::None;
            ASSERT_EQ(mark, expected) << "round " << round << ", " << east.members[p];
            clinched += mark == OutlookMark::Clinched;
            eliminated += mark == OutlookMark::Eliminated;
        }
    }
    // The cases include both marks, often.
    EXPECT_GT(clinched, 100);
    // Without these minimums, random cases that hardly ever produced a mark would let the
    // comparison pass while testing little.
    EXPECT_GT(eliminated, 300);
}

TEST(OutlookTexts, ChancesShowOneDecimalAndNeverRoundToACertainty)
{
    // The second argument says that the chance is certain. Only then may the text show 0.0% or
    // 100.0%; without it even a value of exactly 0 or 1 is given as a bound.
    EXPECT_EQ(chanceText(0, true), "0.0%");
    EXPECT_EQ(chanceText(1, true), "100.0%");
    EXPECT_EQ(chanceText(0), "<0.1%");
    EXPECT_EQ(chanceText(1), ">99.9%");
    EXPECT_EQ(chanceText(0.625), "62.5%");
    // 0.04% would round to 0.0% and 99.96% to 100.0%, so both must take the bounded form although
    // neither value is 0 or 1.
    EXPECT_EQ(chanceText(0.0004), "<0.1%");
    EXPECT_EQ(chanceText(0.9996), ">99.9%");
    EXPECT_EQ(meanWinsText(9.44), "9.4");
    SeasonOutlook outlook;
    outlook.seasons = 50000;
    outlook.seed = 1991;
    outlook.gamesLeft = 112;
    EXPECT_EQ(outlookMethodText(outlook), "50,000 seasons sampled, seed 1991; 112 games left.");
}

TEST(OutlookTexts, TheCsvHasEveryColumnAndOneRowPerTeam)
{
    const SeasonSituation s = seasonSituation(testing::sampleSchedule(), recordsAfter(15));
    const auto outlook = computeOutlook(s);
    ASSERT_TRUE(outlook);
    const std::string csv = outlookCsv(s, *outlook);
    // One line for the heading and one for each of the 30 teams. The count also shows that the
    // last row ends with a line break.
    EXPECT_EQ(std::count(csv.begin(), csv.end(), '\n'), 31);
    EXPECT_EQ(csv.substr(0, csv.find("\r\n")),
              "Division,Team,Wins,Losses,Ties,Games Left,Mean Wins,Wins 10th Percentile,Wins 90th "
              "Percentile,Win Division %,Place 1 %,Place 2 %,Place 3 %,Place 4 %,Place 5 %,Best "
              "Record %,Mark,Key Game 1,Key Game 2,Key Game 3");
    EXPECT_NE(csv.find("\r\nNFC EAST,"), std::string::npos);
}

} // namespace
} // namespace tolvane
