/*
 * Estimates how the season may end: each team's chance of every place in its division, its likely
 * wins and the games that matter most to it. A SeasonSituation holds the records and the games
 * left; computeOutlook lays it out as a Plan and either enumerates all outcomes or samples
 * seasons. Both ways fill a Tally, which finish turns into chances, while outlookMarks separately
 * proves who has clinched or is out. Work is split over threads so that the figures do not depend
 * on their number. The text functions at the end need the same situation the outlook was computed
 * from.
 */
#include "core/season_outlook.h"

#include "core/league_tables.h"
#include "core/matchup_scoring.h"
#include "core/standings.h"
#include "league/csv.h"

#include <algorithm>
#include <cmath>
#include <thread>
#include <type_traits>

// The outlook's numbers must not depend on the compiler fusing a multiply and
// an add into one instruction, which rounds differently. GCC does not fuse
// them in standard C++ mode (-std=c++20); clang needs to be told.
#ifdef __clang__
#pragma STDC FP_CONTRACT OFF
#endif

namespace tolvane {
namespace {

// SplitMix64's step. It is odd, so a state that keeps adding it passes through all 64-bit values
// before repeating.
constexpr std::uint64_t kGolden = 0x9E3779B97F4A7C15ULL;

// SplitMix64's output function: a bijection of 64-bit numbers whose outputs
// for consecutive inputs pass the usual tests of randomness.
constexpr std::uint64_t mix64(std::uint64_t z)
{
    // A right shift combined by exclusive or, and a multiplication by an odd number, can each be
    // undone, which is why no two inputs share an output. Changing a constant changes every
    // sampled figure for a given seed.
    z = (z ^ (z >> 30U)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27U)) * 0x94D049BB133111EBULL;
    return z ^ (z >> 31U);
}

// The random numbers of one sampled season: a SplitMix64 stream that starts
// from the seed and the season's number alone, so that a season draws the
// same games whichever thread plays it and whatever was played before.
class SeasonStream {
public:
    // The season's number is mixed before it meets the seed. Were the state simply the seed plus
    // season times kGolden, season 1 would draw the numbers of season 0 shifted by one game.
    SeasonStream(std::uint64_t seed, std::uint64_t season)
        : state_(mix64(seed ^ mix64(season * kGolden + 1)))
    {
    }
    // 53 random bits.
    std::uint64_t next()
    {
        state_ += kGolden;
        // Dropping 11 of 64 bits leaves a value from 0 to 2^53 - 1, the scale on which makePlan
        // sets its thresholds.
        return mix64(state_) >> 11U;
    }

private:
    std::uint64_t state_;
};

struct TeamPlace {
    int division = 0; // 0 to 5
    int position = 0; // 0 to 4, standings order
};

// The reverse of memberIndex: from a team's index, counted from 0, to its place. Built on the
// first call and shared from then on; C++ makes that first initialization happen once even with
// several threads.
const std::array<TeamPlace, kTeamCount>& teamPlaces()
{
    static const std::array<TeamPlace, kTeamCount> places = [] {
        std::array<TeamPlace, kTeamCount> result{};
        for (std::size_t d = 0; d < divisions().size(); ++d) {
            for (std::size_t p = 0; p < kDivisionSize; ++p) {
                const int index = *teamIndex(divisions()[d].members[p]) - 1;
                result[static_cast<std::size_t>(index)] = {static_cast<int>(d),
                                                           static_cast<int>(p)};
            }
        }
        return result;
    }();
    return places;
}

// teamIndex counts from 1 while every array here counts from 0, hence the subtraction.
int memberIndex(int division, int position)
{
    return *teamIndex(divisions()[static_cast<std::size_t>(division)]
                          .members[static_cast<std::size_t>(position)])
        - 1;
}

// One more than the teams, so that the number of sharing teams can be the index itself; slot 0
// stays unused.
constexpr std::size_t kMaxShare = kTeamCount + 1; // best records shared by 1 to 30 teams

// What the seasons add up to: counts when sampled, chances when enumerated.
template <class T>
struct Tally {
    // Every count starts at zero. Two tallies can be added only when built with the same games and
    // maxLeft, since the flat lists are added element by element.
    explicit Tally(std::size_t games, std::size_t maxLeft)
        : gained(kTeamCount * (maxLeft + 1))
        , homeWins(games)
        , joint(games * kTeamCount)
        , maxLeft_(maxLeft)
        , games_(games)
    {
    }
    std::array<std::array<T, kDivisionSize>, kTeamCount> place{};
    std::array<std::array<T, kMaxShare>, kTeamCount> bestShared{};
    std::vector<T> gained;   // [team][wins gained in the games left]
    std::vector<T> homeWins; // [game]: seasons in which the home team won it
    std::vector<T> joint;    // [team][game]: ... and the team won its division
    std::size_t maxLeft_;
    std::size_t games_;

    // With maxLeft 3 each team has 4 slots, so team 2 with 1 win gained sits at 2 * 4 + 1 = 9.
    // Wins must lie between 0 and maxLeft, or the count lands in another team's slots.
    T& gainedAt(int team, int wins)
    {
        return gained[static_cast<std::size_t>(team) * (maxLeft_ + 1)
                      + static_cast<std::size_t>(wins)];
    }
    // A team's games lie side by side, so that one division winner's row can be updated in a
    // single straight pass.
    T* jointRow(int team) { return joint.data() + static_cast<std::size_t>(team) * games_; }
    T& jointAt(int game, int team) { return jointRow(team)[game]; }

    // Takes another number type so that the threads' 32-bit counts can be gathered in 64 bits and
    // then turned into doubles.
    template <class U>
    void add(const Tally<U>& other)
    {
        for (std::size_t t = 0; t < kTeamCount; ++t) {
            for (std::size_t r = 0; r < kDivisionSize; ++r)
                place[t][r] += static_cast<T>(other.place[t][r]);
            for (std::size_t k = 0; k < kMaxShare; ++k)
                bestShared[t][k] += static_cast<T>(other.bestShared[t][k]);
        }
        for (std::size_t i = 0; i < gained.size(); ++i)
            gained[i] += static_cast<T>(other.gained[i]);
        for (std::size_t i = 0; i < homeWins.size(); ++i)
            homeWins[i] += static_cast<T>(other.homeWins[i]);
        for (std::size_t i = 0; i < joint.size(); ++i)
            joint[i] += static_cast<T>(other.joint[i]);
    }
};

// The situation laid out for fast play.
struct Plan {
    int games = 0;
    std::vector<int> home, visitor;
    // Kept as numbers, not flags, because playSeason uses them as masks and enumerate multiplies
    // by them.
    std::vector<int> homeCounts, visitorCounts; // 1 or 0
    std::vector<std::uint64_t> threshold;       // the home team wins when 53 random bits are below
    std::vector<double> chance;
    std::array<int, kTeamCount> wins{}, losses{}, pointsFor{};
    std::array<std::vector<int>, kDivisionCount> divisionGames; // games that count for a member
    std::array<std::array<int, kDivisionSize>, kDivisionCount> members{}; // standings order
    std::size_t maxLeft = 0;
};

// Splits the games left into parallel lists with one index per game, the same index as in the
// situation's games. Everything here is read-only once built, so the threads can share one plan.
Plan makePlan(const SeasonSituation& s)
{
    Plan plan;
    plan.games = static_cast<int>(s.games.size());
    for (std::size_t g = 0; g < s.games.size(); ++g) {
        const GameLeft& game = s.games[g];
        plan.home.push_back(game.home);
        plan.visitor.push_back(game.visitor);
        plan.homeCounts.push_back(game.countsForHome ? 1 : 0);
        plan.visitorCounts.push_back(game.countsForVisitor ? 1 : 0);
        plan.chance.push_back(game.homeWinChance);
        // Scaled to 53 bits: a chance of 0.5 becomes 2^52, which half of the draws are below. A
        // chance of 1 becomes 2^53, above every draw, and a chance of 0 is below none.
        plan.threshold.push_back(static_cast<std::uint64_t>(game.homeWinChance * 0x1p53));
        const auto& places = teamPlaces();
        const int homeDivision = places[static_cast<std::size_t>(game.home)].division;
        const int visitorDivision = places[static_cast<std::size_t>(game.visitor)].division;
        if (game.countsForHome)
            plan.divisionGames[static_cast<std::size_t>(homeDivision)].push_back(
                static_cast<int>(g));
        // A game within one division is listed once, by the home side if it counts there. Listed
        // twice, it would be enumerated as two separate games and count double in the records.
        if (game.countsForVisitor && (visitorDivision != homeDivision || !game.countsForHome))
            plan.divisionGames[static_cast<std::size_t>(visitorDivision)].push_back(
                static_cast<int>(g));
    }
    for (auto& games : plan.divisionGames)
        std::sort(games.begin(), games.end());
    for (int d = 0; d < kDivisionCount; ++d) {
        for (int p = 0; p < kDivisionSize; ++p)
            plan.members[static_cast<std::size_t>(d)][static_cast<std::size_t>(p)] =
                memberIndex(d, p);
    }
    for (std::size_t t = 0; t < kTeamCount; ++t) {
        plan.wins[t] = s.records[t].wins;
        plan.losses[t] = s.records[t].losses;
        plan.pointsFor[t] = s.records[t].pointsFor;
        // The largest number of games left to one team sets the width of every team's row of wins
        // gained.
        plan.maxLeft = std::max(plan.maxLeft, static_cast<std::size_t>(s.gamesLeft[t]));
    }
    return plan;
}

// One season's end: wins and losses of every team, the games' results.
struct SeasonEnd {
    std::array<int, kTeamCount> wins{}, losses{};
    std::vector<std::uint32_t> homeWon; // 1 when the home team won the game
};

// Ranks one division at a season's end by the standings' rule; returns the
// member that finished first and passes each member's rank (1 to 5) on.
template <class OnRank>
int rankAtEnd(const Plan& plan, const SeasonEnd& end, int division, OnRank&& onRank)
{
    std::array<float, kDivisionSize> percentages{};
    std::array<int, kDivisionSize> pointsFor{};
    const std::array<int, kDivisionSize>& members =
        plan.members[static_cast<std::size_t>(division)];
    for (std::size_t p = 0; p < kDivisionSize; ++p) {
        const auto m = static_cast<std::size_t>(members[p]);
        percentages[p] = winPercentage(end.wins[m], end.losses[m]);
        // The tie-break uses today's points. Played-out games have a winner but no score, so
        // points do not grow during a season.
        pointsFor[p] = plan.pointsFor[m];
    }
    const DivisionRanking ranking = rankDivision(percentages, pointsFor);
    int first = members[0];
    for (std::size_t p = 0; p < kDivisionSize; ++p) {
        onRank(members[p], ranking.ranks[p]);
        if (ranking.ranks[p] == 1)
            first = members[p];
    }
    return first;
}

// Shared by both methods: a sampled season comes with weight 1 in whole counts, an enumerated
// outcome with its chance as a double.
template <class T>
void tallyDivision(const Plan& plan, const SeasonEnd& end, int division, T weight, Tally<T>& tally)
{
    const int first = rankAtEnd(plan, end, division, [&](int team, int rank) {
        tally.place[static_cast<std::size_t>(team)][static_cast<std::size_t>(rank - 1)] += weight;
    });
    // The whole-number branch adds the results themselves and leaves `weight` out, so it holds
    // only for a weight of 1, which playSeason passes.
    if constexpr (std::is_integral_v<T>) {
        // A sampled season: every game's result is added to the winner's
        // row, a loop the compiler turns into vector instructions; the rows'
        // games outside the division are never read.
        T* row = tally.jointRow(first);
        const std::uint32_t* won = end.homeWon.data();
        for (std::size_t g = 0; g < end.homeWon.size(); ++g)
            row[g] += won[g];
    } else {
        // Only this division's games have been played in an enumerated outcome; the others still
        // hold the 0 they were set to.
        for (int g : plan.divisionGames[static_cast<std::size_t>(division)]) {
            if (end.homeWon[static_cast<std::size_t>(g)] != 0)
                tally.jointAt(g, first) += weight;
        }
    }
}

template <class T>
void tallyLeague(const Plan& plan, const SeasonEnd& end, T weight, Tally<T>& tally)
{
    std::array<float, kTeamCount> percentages{};
    float best = 0;
    for (std::size_t t = 0; t < kTeamCount; ++t) {
        percentages[t] = winPercentage(end.wins[t], end.losses[t]);
        best = std::max(best, percentages[t]);
        // The wins beyond today's, from 0 to the team's games left, which keeps the index inside
        // its row.
        tally.gainedAt(static_cast<int>(t), end.wins[t] - plan.wins[t]) += weight;
    }
    // Counted first because each sharing team is filed under the size of the group. When three
    // teams are level at the top, each gets the weight in slot 3, and finish later credits each
    // with a third.
    const auto sharing =
        static_cast<std::size_t>(std::count(percentages.begin(), percentages.end(), best));
    for (std::size_t t = 0; t < kTeamCount; ++t) {
        if (percentages[t] == best)
            tally.bestShared[t][sharing] += weight;
    }
}

// Counts of one thread's seasons; a thread never plays more than 2^31 of them.
using Counts = Tally<std::uint32_t>;

void playSeason(const Plan& plan, std::uint64_t seed, std::uint64_t season, SeasonEnd& end,
                Counts& tally)
{
    // `end` is reused from season to season, so the records go back to today's before a game is
    // played.
    end.wins = plan.wins;
    end.losses = plan.losses;
    SeasonStream stream(seed, season);
    for (std::size_t g = 0; g < static_cast<std::size_t>(plan.games); ++g) {
        // Without branches: a result is as likely as not, so a branch on it
        // would be mispredicted half the time.
        const int homeWins = stream.next() < plan.threshold[g] ? 1 : 0;
        // Every game left gets a winner here; a played-out season has no ties.
        const int visitorWins = 1 - homeWins;
        end.homeWon[g] = static_cast<std::uint32_t>(homeWins);
        const auto h = static_cast<std::size_t>(plan.home[g]);
        const auto v = static_cast<std::size_t>(plan.visitor[g]);
        // The mask drops a result for a team that has already played the game. If the home team
        // wins a game that counts only for the visitor, the visitor gets a loss and the home
        // team's record stays.
        end.wins[h] += homeWins & plan.homeCounts[g];
        end.losses[h] += visitorWins & plan.homeCounts[g];
        end.wins[v] += visitorWins & plan.visitorCounts[g];
        end.losses[v] += homeWins & plan.visitorCounts[g];
        // Counted for every season, whoever wins the division, because finish divides the joint
        // counts by it.
        tally.homeWins[g] += static_cast<std::uint32_t>(homeWins);
    }
    // The rankings need every team's final record, so they come after the last game.
    for (int d = 0; d < kDivisionCount; ++d)
        tallyDivision<std::uint32_t>(plan, end, d, 1, tally);
    tallyLeague<std::uint32_t>(plan, end, 1, tally);
}

// Runs `tasks` tasks on `threads` threads, the calling one among them, which
// also reports the progress. Stops early (returns false) when cancelled.
bool runTasks(int tasks, int threads, const std::function<void(int task, int worker)>& run,
              const OutlookOptions& options)
{
    // Threads take the next number from this counter, so each task runs once and a fast thread
    // simply takes more of them.
    std::atomic<int> nextTask{0};
    std::atomic<int> finished{0};
    std::atomic<bool> stopped{false};
    const auto cancelled = [&] {
        // Relaxed order is enough: the flag only says stop and guards no other data.
        return options.cancel != nullptr && options.cancel->load(std::memory_order_relaxed);
    };
    const auto work = [&](int worker, bool reports) {
        for (;;) {
            // Checked between tasks, so a cancel waits for the tasks already running.
            if (cancelled()) {
                stopped = true;
                return;
            }
            const int task = nextTask.fetch_add(1);
            if (task >= tasks)
                return;
            run(task, worker);
            const int done = finished.fetch_add(1) + 1;
            // Only worker 0, the calling thread, reports, so the callback is never entered by two
            // threads at once. `done` also includes the helpers' finished tasks.
            if (reports && options.progress)
                options.progress(static_cast<double>(done) / tasks);
        }
    };
    std::vector<std::thread> helpers;
    for (int worker = 1; worker < std::max(1, threads); ++worker)
        helpers.emplace_back(work, worker, false);
    work(0, true);
    // Must come before returning: the helpers hold references to the counters and lambdas in this
    // function.
    for (std::thread& helper : helpers)
        helper.join();
    // Asked once more after the joins, so a cancel that arrives during the last tasks also
    // discards the result.
    return !stopped && !cancelled();
}

// Large enough that taking a task costs little beside playing it, and small enough that cancel and
// progress are seen often.
constexpr std::uint64_t kSeasonsPerTask = 2048;

std::optional<Tally<double>> sample(const Plan& plan, const OutlookOptions& options)
{
    const auto seasons = static_cast<std::uint64_t>(std::max(1, options.seasons));
    const int threads = std::max(1, options.threads);
    const auto games = static_cast<std::size_t>(plan.games);
    // One tally per worker, chosen by the worker's number, so that the threads count without
    // locks.
    std::vector<Counts> tallies(static_cast<std::size_t>(threads), Counts(games, plan.maxLeft));
    // Rounded up: 5000 seasons make 3 tasks, the last one playing seasons 4096 to 4999.
    const auto tasks = static_cast<int>((seasons + kSeasonsPerTask - 1) / kSeasonsPerTask);
    const bool whole = runTasks(
        tasks, threads,
        [&](int task, int worker) {
            SeasonEnd end;
            end.homeWon.resize(games);
            Counts& tally = tallies[static_cast<std::size_t>(worker)];
            const std::uint64_t first = static_cast<std::uint64_t>(task) * kSeasonsPerTask;
            const std::uint64_t last = std::min(seasons, first + kSeasonsPerTask);
            // The season's number over the whole run goes to playSeason, not its place in the
            // task, so each season's games are the same however the tasks fall to the threads.
            for (std::uint64_t season = first; season < last; ++season)
                playSeason(plan, options.seed, season, end, tally);
        },
        options);
    if (!whole)
        return std::nullopt;
    // Whole counts: their sum is the same in any order.
    Tally<double> total(games, plan.maxLeft);
    // Gathered in 64 bits, since the threads' counts together can pass what 32 bits hold. The
    // double total is then exact for counts up to 2^53.
    Tally<std::uint64_t> counts(games, plan.maxLeft);
    for (const auto& tally : tallies)
        counts.add(tally);
    total.add(counts);
    return total;
}

// Every outcome of `games` (indices into the plan), depth first, each with its
// chance; `first` outcomes of the first games are fixed by the bits of
// `branch` (bit i: the home team wins the i-th game).
template <class OnOutcome>
void enumerate(const Plan& plan, const std::vector<int>& games, std::size_t fixed,
               std::uint64_t branch, SeasonEnd& end, OnOutcome&& onOutcome)
{
    // Plays a game with sign 1 and takes it back with -1. One SeasonEnd thus serves the whole tree
    // without copies, provided every play below is undone with the same result.
    const auto apply = [&](int g, bool homeWins, int sign) {
        const auto gi = static_cast<std::size_t>(g);
        const auto h = static_cast<std::size_t>(plan.home[gi]);
        const auto v = static_cast<std::size_t>(plan.visitor[gi]);
        // Not restored when a game is taken back: each game on the path is set again before an
        // outcome is reported.
        end.homeWon[gi] = homeWins ? 1 : 0;
        if (homeWins) {
            end.wins[h] += sign * plan.homeCounts[gi];
            end.losses[v] += sign * plan.visitorCounts[gi];
        } else {
            end.losses[h] += sign * plan.homeCounts[gi];
            end.wins[v] += sign * plan.visitorCounts[gi];
        }
    };
    double weight = 1.0;
    for (std::size_t i = 0; i < fixed; ++i) {
        // Branch 5 is 0101 in binary: the home team wins games 0 and 2 and loses games 1 and 3.
        // The fixed games stay played in `end`, which is why each part starts from its own.
        const bool homeWins = ((branch >> i) & 1U) != 0;
        const double p = plan.chance[static_cast<std::size_t>(games[i])];
        weight = weight * (homeWins ? p : 1.0 - p);
        apply(games[i], homeWins, 1);
    }
    // A lambda cannot name itself, so it is handed in as `self`. The chance travels down as a
    // product; with no games at all there is one outcome, of weight 1.
    const auto descend = [&](auto&& self, std::size_t depth, double w) -> void {
        if (depth == games.size()) {
            onOutcome(w);
            return;
        }
        const int g = games[depth];
        const double p = plan.chance[static_cast<std::size_t>(g)];
        apply(g, true, 1);
        self(self, depth + 1, w * p);
        // Taken back before the other result is played; otherwise the second half of the tree
        // would count this game twice.
        apply(g, true, -1);
        apply(g, false, 1);
        self(self, depth + 1, w * (1.0 - p));
        apply(g, false, -1);
    };
    descend(descend, fixed, weight);
}

constexpr std::size_t kExactSplitGames = 4; // each enumeration in 16 parts

// Enumerates each division on its own games and then the league on all games. A division's ranking
// does not depend on the games left out, so its outcomes need not be multiplied by theirs. Places
// and key games come from the division scopes, wins gained and best records from the league scope.
std::optional<Tally<double>> enumerateAll(const Plan& plan, const OutlookOptions& options)
{
    const auto games = static_cast<std::size_t>(plan.games);
    std::vector<int> all(games);
    for (std::size_t g = 0; g < games; ++g)
        all[g] = static_cast<int>(g);
    // Scopes 0 to 5: a division and the games that count for its teams; scope
    // 6: the whole league.
    struct Part {
        int scope;
        std::uint64_t branch;
        std::size_t fixed;
    };
    std::vector<Part> parts;
    for (int scope = 0; scope <= kDivisionCount; ++scope) {
        const std::vector<int>& scoped =
            scope < kDivisionCount ? plan.divisionGames[static_cast<std::size_t>(scope)] : all;
        // A scope with fewer than four games splits into fewer parts, and one with none into a
        // single part, because 2^0 is 1.
        const std::size_t fixed = std::min(kExactSplitGames, scoped.size());
        for (std::uint64_t branch = 0; branch < (std::uint64_t{1} << fixed); ++branch)
            parts.push_back({scope, branch, fixed});
    }
    // One tally per part, not per worker: the sums are of doubles, whose rounding depends on the
    // order of adding.
    std::vector<Tally<double>> tallies(parts.size(), Tally<double>(games, plan.maxLeft));
    const bool whole = runTasks(
        static_cast<int>(parts.size()), options.threads,
        [&](int task, int /*worker*/) {
            const Part& part = parts[static_cast<std::size_t>(task)];
            Tally<double>& tally = tallies[static_cast<std::size_t>(task)];
            SeasonEnd end;
            end.wins = plan.wins;
            end.losses = plan.losses;
            // Games outside the part's scope are never played and stay at 0.
            end.homeWon.assign(games, 0);
            if (part.scope < kDivisionCount) {
                enumerate(plan, plan.divisionGames[static_cast<std::size_t>(part.scope)],
                          part.fixed, part.branch, end, [&](double weight) {
                              tallyDivision(plan, end, part.scope, weight, tally);
                          });
            } else {
                enumerate(plan, all, part.fixed, part.branch, end,
                          [&](double weight) { tallyLeague(plan, end, weight, tally); });
            }
        },
        options);
    if (!whole)
        return std::nullopt;
    // Summed in the parts' order, whichever thread computed them.
    Tally<double> total(games, plan.maxLeft);
    for (const Tally<double>& tally : tallies)
        total.add(tally);
    // Filled in directly: no scope counts home wins when enumerating, and with a total weight of 1
    // the count equals the game's own chance.
    for (std::size_t g = 0; g < games; ++g)
        total.homeWins[g] = plan.chance[g];
    return total;
}

// True when no game left counts for any team of the division: its final
// standings are known.
bool finishedDivision(const SeasonSituation& situation, int division)
{
    for (int p = 0; p < kDivisionSize; ++p) {
        // Looks at the games that count for the members themselves, so a game left only for a
        // rival outside the division does not hold it open.
        if (situation.gamesLeft[static_cast<std::size_t>(memberIndex(division, p))] != 0)
            return false;
    }
    return true;
}

// "a", "a and b", "a, b and c".
std::string listed(const std::vector<std::string>& items)
{
    std::string text;
    for (std::size_t i = 0; i < items.size(); ++i) {
        // The last of two or more items is joined with "and", the others with a comma; a single
        // item stands alone.
        if (i > 0)
            text += i + 1 == items.size() ? " and " : ", ";
        text += items[i];
    }
    return text;
}

std::string gamesText(int count)
{
    return std::to_string(count) + (count == 1 ? " game" : " games");
}

// The figures from a tally whose seasons weigh `total` in all.
SeasonOutlook finish(const SeasonSituation& situation, const Plan& plan, Tally<double>& tally,
                     double total, bool exact)
{
    SeasonOutlook outlook;
    outlook.exact = exact;
    outlook.gamesLeft = plan.games;
    // Enumerated weights are rounded sums and may fall just short of 0.1 or 0.9; sampled counts
    // are whole, so they need no allowance.
    const double tolerance = exact ? 1e-9 : 0.0;
    const std::array<OutlookMark, kTeamCount> marks = outlookMarks(situation);
    for (int t = 0; t < kTeamCount; ++t) {
        const auto ti = static_cast<std::size_t>(t);
        TeamOutlook& team = outlook.teams[ti];
        team.wins = situation.records[ti].wins;
        team.losses = situation.records[ti].losses;
        team.ties = situation.records[ti].ties;
        team.gamesLeft = situation.gamesLeft[ti];
        team.mark = marks[ti];

        double sum = 0;
        double cumulative = 0;
        bool lowFound = false;
        bool highFound = false;
        for (int gained = 0; gained <= static_cast<int>(plan.maxLeft); ++gained) {
            const double weight = tally.gainedAt(t, gained);
            sum += weight * gained;
            cumulative += weight;
            // The range runs from the first count of wins that reaches a tenth of the weight to
            // the first that reaches nine tenths. Of 1000 seasons, let 50, 100, 700 and 150 gain
            // 0, 1, 2 and 3 wins. The running sums are 50, 150, 850 and 1000, so a team with 6
            // wins gets 7 to 9.
            if (!lowFound && cumulative >= 0.1 * total - tolerance) {
                team.winsLow = team.wins + gained;
                lowFound = true;
            }
            if (!highFound && cumulative >= 0.9 * total - tolerance) {
                team.winsHigh = team.wins + gained;
                highFound = true;
            }
        }
        // In that example the sum is 100 + 1400 + 450 = 1950, so the mean is 6 + 1.95 = 7.95 wins.
        team.meanWins = team.wins + sum / total;
        // Enumerated chances are sums of many products, a rounding away from
        // the 0 or 1 they are; and a proved mark is a certainty. (Sampled
        // seasons agree with a mark on their own: each one obeys the proof.)
        const auto settled = [&](double chance) {
            if (exact && std::abs(chance) < 1e-12)
                return 0.0;
            if (exact && std::abs(chance - 1) < 1e-12)
                return 1.0;
            return chance;
        };
        for (std::size_t r = 0; r < kDivisionSize; ++r)
            team.placeChance[r] = settled(tally.place[ti][r] / total);
        // The proof overrules the sums, so a clinched team shows exactly 1 and four zeros.
        if (exact && team.mark == OutlookMark::Clinched)
            team.placeChance = {1, 0, 0, 0, 0};
        if (exact && team.mark == OutlookMark::Eliminated)
            team.placeChance[0] = 0;
        // First place settled rules out the other four as well. Elimination settles first place
        // alone, and the other places stay open until the division has finished.
        if (team.mark == OutlookMark::Clinched)
            team.placeProved.fill(true);
        if (team.mark == OutlookMark::Eliminated)
            team.placeProved[0] = true;
        if (finishedDivision(situation, teamPlaces()[ti].division))
            team.placeProved.fill(true);
        team.divisionChance = team.placeChance[0];
        // A shared best record is credited in equal parts, so over all teams these chances add up
        // to 1.
        for (std::size_t k = 1; k < kMaxShare; ++k)
            team.bestRecordChance += tally.bestShared[ti][k] / static_cast<double>(k) / total;
        team.bestRecordChance = settled(team.bestRecordChance);
        // No mark covers the best record, so it counts as proved only when no game is left in the
        // whole league.
        team.bestRecordProved = situation.games.empty();
    }
    for (int t = 0; t < kTeamCount; ++t) {
        const auto ti = static_cast<std::size_t>(t);
        TeamOutlook& team = outlook.teams[ti];
        const int division = teamPlaces()[ti].division;
        const double won = tally.place[ti][0];
        std::vector<KeyGame> keys;
        for (int g : plan.divisionGames[static_cast<std::size_t>(division)]) {
            const double homeWins = tally.homeWins[static_cast<std::size_t>(g)];
            const double visitorWins = total - homeWins;
            // A game that went the same way in every season has no other side to compare, and its
            // share would be divided by zero.
            if (homeWins <= 0 || visitorWins <= 0)
                continue;
            const double joint = tally.jointAt(g, t);
            // The chance of winning the division given each result. Of 1000 seasons, let the home
            // team win the game in 600 and this team the division in 400, 300 of them shared. That
            // gives 300 / 600 = 0.5 and 100 / 400 = 0.25.
            KeyGame key{g, joint / homeWins, (won - joint) / visitorWins};
            // Rounding in the enumerated sums can push a quotient just past 0 or 1.
            key.ifHomeWins = std::clamp(key.ifHomeWins, 0.0, 1.0);
            key.ifVisitorWins = std::clamp(key.ifVisitorWins, 0.0, 1.0);
            // Differences below a tenth of a point do not show.
            if (std::abs(key.ifHomeWins - key.ifVisitorWins) >= 0.001)
                keys.push_back(key);
        }
        // Largest swing first, whichever side it favours. The sort is stable, so equal swings keep
        // the order of the games.
        std::stable_sort(keys.begin(), keys.end(), [](const KeyGame& a, const KeyGame& b) {
            return std::abs(a.ifHomeWins - a.ifVisitorWins)
                > std::abs(b.ifHomeWins - b.ifVisitorWins);
        });
        if (keys.size() > 3)
            keys.resize(3);
        team.keyGames = std::move(keys);
    }
    return outlook;
}

// A chance as a percentage with one decimal; one that is not proved never
// reads 0.0 or 100.0.
std::string percentNumber(double chance, bool proved)
{
    // Below 0.05% the number would round to 0.0 and read as impossible; the limit above does the
    // same for 100.0.
    if (!proved && chance < 0.0005)
        return "<0.1";
    if (!proved && chance > 0.9995)
        return ">99.9";
    return csvNumber(chance * 100.0, 1);
}

std::string withThousands(long long value)
{
    const std::string digits = std::to_string(value);
    std::string text;
    for (std::size_t at = 0; at < digits.size(); ++at) {
        // A comma goes wherever a multiple of three digits remains: 20000 has three left after
        // "20" and becomes 20,000. The test for the minus sign keeps a comma from following it
        // directly.
        if (at > 0 && digits[at - 1] != '-' && (digits.size() - at) % 3 == 0)
            text += ',';
        text += digits[at];
    }
    return text;
}

} // namespace

// Finds the games still to play by counting, since the records do not say which games they
// include. The predicted scores and win chances all rest on the records as given, also for games
// many weeks ahead.
SeasonSituation seasonSituation(const Schedule& schedule,
                                const std::array<TeamRecord, kTeamCount>& records)
{
    SeasonSituation s;
    s.records = records;
    std::array<int, kTeamCount> played{};
    for (std::size_t t = 0; t < kTeamCount; ++t)
        played[t] = records[t].wins + records[t].losses + records[t].ties;
    // The schedule is in week order, and a team plays at most once a week:
    // a team's n-th game in it is its n-th game of the season.
    std::array<int, kTeamCount> seen{};
    for (const ScheduledGame& scheduled : schedule.games) {
        const auto home = teamIndex(scheduled.home);
        const auto visitor = teamIndex(scheduled.visitor);
        // A game naming a team outside the roster is left out and not counted for its opponent
        // either.
        if (!home || !visitor)
            continue;
        GameLeft game;
        game.week = scheduled.week;
        game.home = *home - 1;
        game.visitor = *visitor - 1;
        const auto h = static_cast<std::size_t>(game.home);
        const auto v = static_cast<std::size_t>(game.visitor);
        // The count before this game is compared, then raised. For a team with 3 games played, its
        // first three in the schedule see 0, 1 and 2 and do not count; the fourth sees 3 and does.
        // The two sides can differ when only one team's result has been entered.
        game.countsForHome = seen[h]++ >= played[h];
        game.countsForVisitor = seen[v]++ >= played[v];
        if (!game.countsForHome && !game.countsForVisitor)
            continue;
        const MatchupResult predicted = scoreMatchup(records[h], records[v]);
        game.homeScore = predicted.homeScore;
        game.visitorScore = predicted.visitorScore;
        game.homeWinChance = gameWinChance(records[h], records[v]);
        s.gamesLeft[h] += game.countsForHome ? 1 : 0;
        s.gamesLeft[v] += game.countsForVisitor ? 1 : 0;
        s.games.push_back(game);
    }
    s.scheduled = seen;
    for (std::size_t t = 0; t < kTeamCount; ++t) {
        // Such a team seems to have nothing left although the schedule is too short to tell; the
        // note also keeps outlookMarks from proving anything.
        if (played[t] > seen[t])
            s.notes.push_back("The " + std::string(teamName(static_cast<int>(t) + 1))
                              + " have played " + std::to_string(played[t])
                              + " games; the schedule has " + std::to_string(seen[t])
                              + " for them.");
    }
    return s;
}

Result<SeasonSituation> readSeasonSituation(const std::filesystem::path& folder)
{
    const Result<std::optional<Schedule>> schedule = readLeagueSchedule(folder);
    if (!schedule)
        return schedule.error();
    // Two separate cases: the outer result says whether reading worked, the inner one whether
    // there is a schedule at all.
    if (!*schedule)
        return Error{"There is no season schedule yet. Load one with File, \"Load Season "
                     "Schedule...\": a text file with one game a line, week, home team and "
                     "visitor (3,Bears,Lions)."};
    const LeagueRead league = readLeague(folder);
    if (!league.errors.empty()) {
        std::string message = "The outlook needs every team's file:";
        for (const std::string& error : league.errors)
            message += "\n" + error;
        return Error{message};
    }
    std::array<TeamRecord, kTeamCount> records{};
    // Dereferenced without a check: an empty error list is taken to mean that every team has a
    // record.
    for (std::size_t t = 0; t < kTeamCount; ++t)
        records[t] = *league.records[t];
    SeasonSituation situation = seasonSituation(**schedule, records);
    // A schedule shorter than the games played is refused here, while seasonSituation on its own
    // only notes it.
    if (auto shorter = scheduleShortMessage(situation))
        return Error{*shorter};
    return situation;
}

std::optional<std::string> scheduleShortMessage(const SeasonSituation& situation)
{
    std::vector<std::string> given;
    std::vector<std::string> played;
    for (std::size_t t = 0; t < kTeamCount; ++t) {
        const TeamRecord& r = situation.records[t];
        const int count = r.wins + r.losses + r.ties;
        if (count <= situation.scheduled[t])
            continue;
        const std::string name = "the " + std::string(teamName(static_cast<int>(t) + 1)) + " ";
        // Only the first team carries the word for games: "the Bears 3 games and the Lions 2",
        // with the games they have played in the same order in brackets.
        given.push_back(name
                        + (given.empty() ? gamesText(situation.scheduled[t])
                                         : std::to_string(situation.scheduled[t])));
        played.push_back(std::to_string(count));
    }
    if (given.empty())
        return std::nullopt;
    return "The schedule gives " + listed(given) + ", fewer than they have played ("
        + listed(played)
        + "). Load the whole season's schedule with File, \"Load Season Schedule...\".";
}

std::optional<std::string> lagNote(const SeasonSituation& situation, int calendarWeek)
{
    std::array<int, kTeamCount> behind{};
    for (const GameLeft& game : situation.games) {
        // Only games from weeks before the calendar's week are late; those of the current week may
        // still be to come.
        if (game.week >= calendarWeek)
            continue;
        behind[static_cast<std::size_t>(game.home)] += game.countsForHome ? 1 : 0;
        behind[static_cast<std::size_t>(game.visitor)] += game.countsForVisitor ? 1 : 0;
    }
    std::vector<std::string> teams;
    for (std::size_t t = 0; t < kTeamCount; ++t) {
        if (behind[t] == 0)
            continue;
        const std::string name = "the " + std::string(teamName(static_cast<int>(t) + 1)) + " ";
        // The first team sets the phrase and the others give just a number: "the Bears have 2
        // games left from before it and the Lions 1".
        teams.push_back(name + (teams.empty() ? "have " : "")
                        + (teams.empty() ? gamesText(behind[t]) + " left from before it"
                                         : std::to_string(behind[t])));
    }
    if (teams.empty())
        return std::nullopt;
    // A few teams by name; when most lag (a week not entered yet), the rest counted.
    constexpr std::size_t kNamed = 5;
    // Six teams are still all named, because shortening to five would leave "1 other teams". With
    // seven, five are named and "2 other teams" follows.
    if (teams.size() > kNamed + 1) {
        const std::size_t others = teams.size() - kNamed;
        teams.resize(kNamed);
        teams.push_back(std::to_string(others) + " other teams");
    }
    return "Entered games lag the calendar (week " + std::to_string(calendarWeek)
        + "): " + listed(teams) + ". The outlook plays them as still to come.";
}

namespace {

// The marks the percentages alone cannot prove, from every outcome of the
// division's games left (home win, visitor win or tie each) when there are
// few enough. In one outcome a team is surely first when its percentage is
// above every rival's, or when it is level with the best of them, every team
// level with it has finished, and the standings' tie-break puts it first;
// surely not first when a rival's percentage is above its own, or when the
// teams level at the top have all finished and the tie-break puts another
// first. Anything else (a level percentage with a team still to play) is
// undecided. Clinched: surely first in every outcome; eliminated: surely not
// first in every outcome.
void markByEveryOutcome(const SeasonSituation& situation, int division,
                        std::array<OutlookMark, kTeamCount>& marks)
{
    // 3^10 is 59049 outcomes; every further game would triple the work.
    constexpr std::size_t kMostGames = 10; // 3^10 outcomes
    std::array<std::size_t, kDivisionSize> members{};
    bool open = false;
    for (int p = 0; p < kDivisionSize; ++p) {
        members[static_cast<std::size_t>(p)] = static_cast<std::size_t>(memberIndex(division, p));
        open = open || marks[members[static_cast<std::size_t>(p)]] == OutlookMark::None;
    }
    // With every member already marked there is nothing left to prove.
    if (!open)
        return;
    const auto position = [&](int team) -> int {
        for (std::size_t p = 0; p < kDivisionSize; ++p) {
            if (members[p] == static_cast<std::size_t>(team))
                return static_cast<int>(p);
        }
        return -1;
    };
    // The games left that count for a member: the member's position for each
    // side that counts (-1 for none).
    std::vector<std::pair<int, int>> games;
    for (const GameLeft& game : situation.games) {
        // A side that does not count, or belongs to another division, becomes -1; the game still
        // matters through its other side.
        const int home = game.countsForHome ? position(game.home) : -1;
        const int visitor = game.countsForVisitor ? position(game.visitor) : -1;
        if (home >= 0 || visitor >= 0)
            games.emplace_back(home, visitor);
    }
    // Too many outcomes to try; the members keep the marks they came with.
    if (games.size() > kMostGames)
        return;
    std::array<bool, kDivisionSize> finished{};
    std::array<int, kDivisionSize> pointsFor{};
    for (std::size_t p = 0; p < kDivisionSize; ++p) {
        finished[p] = situation.gamesLeft[members[p]] == 0;
        pointsFor[p] = situation.records[members[p]].pointsFor;
    }
    std::size_t outcomes = 1;
    for (std::size_t i = 0; i < games.size(); ++i)
        outcomes *= 3;
    std::array<bool, kDivisionSize> alwaysFirst{};
    std::array<bool, kDivisionSize> neverFirst{};
    alwaysFirst.fill(true);
    neverFirst.fill(true);
    // Each number stands for one set of results, read as base-3 digits. Outcome 5 gives the first
    // game 5 % 3 = 2, a tie, and the second 5 / 3 = 1, a visitor win; later games get 0, a home
    // win.
    for (std::size_t outcome = 0; outcome < outcomes; ++outcome) {
        std::array<int, kDivisionSize> wins{};
        std::array<int, kDivisionSize> losses{};
        for (std::size_t p = 0; p < kDivisionSize; ++p) {
            wins[p] = situation.records[members[p]].wins;
            losses[p] = situation.records[members[p]].losses;
        }
        std::size_t digits = outcome;
        for (const auto& [home, visitor] : games) {
            const std::size_t result = digits % 3; // 0 home win, 1 visitor win, 2 tie
            digits /= 3;
            // A tie changes neither count, since the percentage is taken from wins and losses
            // alone.
            if (home >= 0 && result < 2)
                ++(result == 0 ? wins : losses)[static_cast<std::size_t>(home)];
            if (visitor >= 0 && result < 2)
                ++(result == 1 ? wins : losses)[static_cast<std::size_t>(visitor)];
        }
        std::array<float, kDivisionSize> percentages{};
        float top = 0;
        for (std::size_t p = 0; p < kDivisionSize; ++p) {
            percentages[p] = winPercentage(wins[p], losses[p]);
            top = p == 0 ? percentages[p] : std::max(top, percentages[p]);
        }
        // The tie-break compares points, and today's points are final only for a team with no game
        // left. One level team still to play therefore leaves the order at the top undecided.
        bool levelAtTopFinished = true;
        int levelAtTop = 0;
        for (std::size_t p = 0; p < kDivisionSize; ++p) {
            if (percentages[p] == top) {
                ++levelAtTop;
                levelAtTopFinished = levelAtTopFinished && finished[p];
            }
        }
        const DivisionRanking ranking = rankDivision(percentages, pointsFor);
        for (std::size_t p = 0; p < kDivisionSize; ++p) {
            const bool atTop = percentages[p] == top;
            const bool surelyFirst =
                atTop && (levelAtTop == 1 || (levelAtTopFinished && ranking.ranks[p] == 1));
            const bool surelyNotFirst =
                !atTop || (levelAtTop > 1 && levelAtTopFinished && ranking.ranks[p] != 1);
            // One outcome that is not sure ends the claim for good, so both flags can end up false
            // and the team stays unmarked.
            alwaysFirst[p] = alwaysFirst[p] && surelyFirst;
            neverFirst[p] = neverFirst[p] && surelyNotFirst;
        }
    }
    for (std::size_t p = 0; p < kDivisionSize; ++p) {
        OutlookMark& mark = marks[members[p]];
        // Marks proved earlier stay as they are; this pass fills in only the gaps.
        if (mark != OutlookMark::None)
            continue;
        if (alwaysFirst[p])
            mark = OutlookMark::Clinched;
        else if (neverFirst[p])
            mark = OutlookMark::Eliminated;
    }
}

} // namespace

// Proves marks in three steps, from cheap to costly: by best and worst percentages, by the open
// games between rivals, and by all outcomes of the division. It depends on records and games left
// alone, not on win chances or sampling. A team that no step settles stays at None.
std::array<OutlookMark, kTeamCount> outlookMarks(const SeasonSituation& situation)
{
    std::array<OutlookMark, kTeamCount> marks{};
    if (!situation.notes.empty())
        return marks; // a schedule shorter than the games played proves nothing
    const auto& records = situation.records;
    const auto& left = situation.gamesLeft;
    const auto best = [&](std::size_t t) {
        return winPercentage(records[t].wins + left[t], records[t].losses);
    };
    const auto worst = [&](std::size_t t) {
        return winPercentage(records[t].wins, records[t].losses + left[t]);
    };
    for (int d = 0; d < kDivisionCount; ++d) {
        // The proofs rest on a win never lowering a percentage and a loss
        // never raising it, which holds only for counts of zero or more; a
        // record corrected to a negative count proves nothing.
        bool counts = true;
        for (int p = 0; p < kDivisionSize; ++p) {
            const TeamRecord& r = records[static_cast<std::size_t>(memberIndex(d, p))];
            counts = counts && r.wins >= 0 && r.losses >= 0;
        }
        if (!counts)
            continue;
        for (int p = 0; p < kDivisionSize; ++p) {
            const auto t = static_cast<std::size_t>(memberIndex(d, p));
            std::vector<std::size_t> rivals;
            for (int q = 0; q < kDivisionSize; ++q) {
                if (q != p)
                    rivals.push_back(static_cast<std::size_t>(memberIndex(d, q)));
            }
            // Clinched: each rival at its best (every game left won) stays
            // below the team at its worst (every game left lost). Each
            // rival's best can come with the team's worst, so this is exact.
            const bool clinched = std::all_of(rivals.begin(), rivals.end(),
                                              [&](std::size_t r) { return best(r) < worst(t); });
            // The comparison is strict: a rival that can draw level might still win the tie-break,
            // so that case goes on to the later steps.
            if (clinched) {
                marks[t] = OutlookMark::Clinched;
                continue;
            }
            // Eliminated: the team at its best (a win is never worse for it,
            // and never better for the team it beats), its rivals losing every
            // game they can; only the games between two rivals that count for
            // both are left open, with every result (home win, visitor win,
            // tie). Eliminated when each of those outcomes leaves a rival
            // above the team.
            const float top = best(t);
            // One rival that stays above the team even when losing everything is proof enough,
            // without trying any outcome.
            if (std::any_of(rivals.begin(), rivals.end(),
                            [&](std::size_t r) { return worst(r) > top; })) {
                marks[t] = OutlookMark::Eliminated;
                continue;
            }
            std::array<int, kTeamCount> wins{};
            std::array<int, kTeamCount> losses{};
            for (std::size_t r : rivals) {
                wins[r] = records[r].wins;
                // Starts from every game lost, so the games against the team itself or against
                // other divisions are already set at the rival's worst.
                losses[r] = records[r].losses + left[r];
            }
            std::vector<std::pair<std::size_t, std::size_t>> open;
            for (const GameLeft& game : situation.games) {
                const auto h = static_cast<std::size_t>(game.home);
                const auto v = static_cast<std::size_t>(game.visitor);
                const bool bothRivals = h != t && v != t && teamPlaces()[h].division == d
                    && teamPlaces()[v].division == d;
                if (bothRivals && game.countsForHome && game.countsForVisitor) {
                    open.emplace_back(h, v);
                    // Each open game gives both rivals their loss back, because only one of them
                    // can lose it. Without this the game would count as lost by both, and the
                    // forced winner would be missed.
                    --losses[h]; // counted as lost above; now open
                    --losses[v];
                }
            }
            constexpr std::size_t kMostOpenGames = 10; // 3^10 outcomes
            if (open.size() > kMostOpenGames)
                continue; // not proved either way
            std::size_t outcomes = 1;
            for (std::size_t i = 0; i < open.size(); ++i)
                outcomes *= 3;
            bool eliminated = true;
            // Stops at the first outcome in which no rival ends above the team. With no open games
            // there is one outcome, the rivals' worst records.
            for (std::size_t outcome = 0; outcome < outcomes && eliminated; ++outcome) {
                std::array<int, kTeamCount> w = wins;
                std::array<int, kTeamCount> l = losses;
                std::size_t digits = outcome;
                for (const auto& [h, v] : open) {
                    const std::size_t result = digits % 3;
                    digits /= 3;
                    if (result == 0) {
                        ++w[h];
                        ++l[v];
                    } else if (result == 1) {
                        ++l[h];
                        ++w[v];
                    }
                }
                const bool someoneAbove = std::any_of(rivals.begin(), rivals.end(), [&](auto r) {
                    // Strictly above: a rival that is merely level leaves the tie-break open,
                    // which proves nothing here.
                    return winPercentage(w[r], l[r]) > top;
                });
                eliminated = someoneAbove;
            }
            if (eliminated)
                marks[t] = OutlookMark::Eliminated;
        }
        // Runs after all members have been tried, so it works only on the teams the percentages
        // left open.
        markByEveryOutcome(situation, d, marks);
    }
    return marks;
}

// Chooses the method by the number of games left, up to exactLimit by enumeration and beyond it by
// sampling. An empty result means the run was cancelled.
std::optional<SeasonOutlook> computeOutlook(const SeasonSituation& situation,
                                            const OutlookOptions& options)
{
    const Plan plan = makePlan(situation);
    const bool exact = plan.games <= options.exactLimit;
    std::optional<Tally<double>> tally =
        exact ? enumerateAll(plan, options) : sample(plan, options);
    if (!tally)
        return std::nullopt;
    // Enumerated chances add up to 1, sampled seasons to their number; finish divides by this, so
    // it must use the same lower limit of one season as sample.
    const double total = exact ? 1.0 : static_cast<double>(std::max(1, options.seasons));
    SeasonOutlook outlook = finish(situation, plan, *tally, total, exact);
    outlook.seed = options.seed;
    outlook.seasons = exact ? 0 : std::max(1, options.seasons);
    // The tasks' reports may stop short of the end when a helper finishes last, so completion is
    // reported here.
    if (options.progress)
        options.progress(1.0);
    return outlook;
}

std::string chanceText(double chance, bool proved)
{
    return percentNumber(chance, proved) + "%";
}

std::string meanWinsText(double wins)
{
    return csvNumber(wins, 1);
}

std::string markText(OutlookMark mark)
{
    switch (mark) {
    case OutlookMark::Clinched:
        return "Clinched";
    case OutlookMark::Eliminated:
        return "Eliminated";
    case OutlookMark::None:
        break;
    }
    return {};
}

// Worded from the side of `team`: one that plays in the game reads "if won" and "if lost", any
// other gets both teams' names. The key's game is an index, so it needs the situation the outlook
// came from.
std::string keyGameText(const SeasonSituation& situation, const KeyGame& key, int team)
{
    const GameLeft& game = situation.games[static_cast<std::size_t>(key.game)];
    const std::string home(teamName(game.home + 1));
    const std::string visitor(teamName(game.visitor + 1));
    std::string text = "Week " + std::to_string(game.week) + ": " + home + "-" + visitor + ", ";
    if (team == game.home)
        return text + chanceText(key.ifHomeWins) + " if won, " + chanceText(key.ifVisitorWins)
            + " if lost";
    // The visitor wins when the home team loses, so the two chances change places.
    if (team == game.visitor)
        return text + chanceText(key.ifVisitorWins) + " if won, " + chanceText(key.ifHomeWins)
            + " if lost";
    return text + chanceText(key.ifHomeWins) + " if the " + home + " win, "
        + chanceText(key.ifVisitorWins) + " if the " + visitor + " win";
}

std::array<int, kDivisionSize> outlookOrder(const SeasonOutlook& outlook, const Division& division)
{
    std::array<int, kDivisionSize> order{};
    for (std::size_t p = 0; p < kDivisionSize; ++p)
        order[p] = *teamIndex(division.members[p]) - 1;
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
        const TeamOutlook& x = outlook.teams[static_cast<std::size_t>(a)];
        const TeamOutlook& y = outlook.teams[static_cast<std::size_t>(b)];
        // Equal chances are common once several teams are out at 0, and mean wins then decide.
        // Teams equal in both keep the standings order, because the sort is stable.
        if (x.divisionChance != y.divisionChance)
            return x.divisionChance > y.divisionChance;
        return x.meanWins > y.meanWins;
    });
    return order;
}

std::string outlookMethodText(const SeasonOutlook& outlook)
{
    // Asked first, because a season without games left is also enumerated and would read as every
    // outcome of 0 games.
    if (outlook.gamesLeft == 0)
        return "No game of the schedule is left: the season is over.";
    if (outlook.exact)
        return "Exact: every outcome of the " + std::to_string(outlook.gamesLeft) + " game"
            + (outlook.gamesLeft == 1 ? "" : "s") + " left.";
    return withThousands(outlook.seasons) + " seasons sampled, seed " + std::to_string(outlook.seed)
        + "; " + std::to_string(outlook.gamesLeft) + " games left.";
}

std::string outlookMeaningText()
{
    // The figures quoted are fixed text that no code here computes, so they do not follow a change
    // to the game chances.
    return "A chance is the share of played-out seasons in which it happens, each game decided "
           "by both teams' points per game and home field. Replayed on nine real seasons, the "
           "game chances scored a Brier score of 0.225 (always the home team: 0.246), and home "
           "teams given 60-70% won 65% of their games.";
}

std::vector<std::string> outlookReportLines(const SeasonSituation& situation,
                                            const SeasonOutlook& outlook)
{
    const auto padded = [](const std::string& text, std::size_t width, bool right) {
        // A text that fills or overruns its column still gets one blank after it, so two columns
        // never run together; the rest of that line then shifts right.
        if (text.size() >= width)
            return text + " ";
        const std::string blanks(width - text.size(), ' ');
        return right ? blanks + text : text + blanks;
    };
    std::vector<std::string> lines = {
        "Season Outlook",
        outlookMethodText(outlook),
        "Chances to win the division, to finish in each place and to have the league's best",
        "record; final wins on average, and the range of the middle 80% of seasons.",
    };
    for (const std::string& note : situation.notes)
        lines.push_back(note);
    for (const Division& division : divisions()) {
        lines.emplace_back();
        lines.emplace_back(division.caption);
        // These widths are repeated for the rows below, and a change to one needs the same change
        // to the other.
        lines.push_back(
            padded("Team", 11, false) + padded("W-L-T", 8, false) + padded("Left", 5, true)
            + padded("Wins", 6, true) + padded("Range", 7, true) + padded("Div.", 8, true)
            + padded("1st", 8, true) + padded("2nd", 8, true) + padded("3rd", 8, true)
            + padded("4th", 8, true) + padded("5th", 8, true) + padded("Best", 8, true) + "  Mark");
        const auto order = outlookOrder(outlook, division);
        for (int t : order) {
            const TeamOutlook& team = outlook.teams[static_cast<std::size_t>(t)];
            std::string line = padded(std::string(teamName(t + 1)), 11, false)
                + padded(std::to_string(team.wins) + "-" + std::to_string(team.losses) + "-"
                             + std::to_string(team.ties),
                         8, false)
                + padded(std::to_string(team.gamesLeft), 5, true)
                + padded(meanWinsText(team.meanWins), 6, true)
                + padded(std::to_string(team.winsLow) + "-" + std::to_string(team.winsHigh), 7,
                         true)
                + padded(chanceText(team.divisionChance, team.placeProved[0]), 8, true);
            for (std::size_t place = 0; place < kDivisionSize; ++place)
                line +=
                    padded(chanceText(team.placeChance[place], team.placeProved[place]), 8, true);
            line += padded(chanceText(team.bestRecordChance, team.bestRecordProved), 8, true);
            if (team.mark != OutlookMark::None)
                line += "  " + markText(team.mark);
            lines.push_back(line);
        }
        // The heading is written with the division's first key game, so a division without any
        // shows none.
        bool heading = false;
        for (int t : order) {
            const TeamOutlook& team = outlook.teams[static_cast<std::size_t>(t)];
            for (std::size_t k = 0; k < team.keyGames.size(); ++k) {
                if (!heading) {
                    lines.emplace_back("What matters most:");
                    heading = true;
                }
                // The team's name stands only on its first key game; the blanks under it keep the
                // games in line.
                lines.push_back("  " + padded(k == 0 ? std::string(teamName(t + 1)) : "", 11, false)
                                + keyGameText(situation, team.keyGames[k], t));
            }
        }
    }
    return lines;
}

// Uses the order and wording of the report, one row per team. The fields follow the header by
// position, so a new column has to be added in both places.
std::string outlookCsv(const SeasonSituation& situation, const SeasonOutlook& outlook)
{
    std::string csv = csvRecord({"Division",
                                 "Team",
                                 "Wins",
                                 "Losses",
                                 "Ties",
                                 "Games Left",
                                 "Mean Wins",
                                 "Wins 10th Percentile",
                                 "Wins 90th Percentile",
                                 "Win Division %",
                                 "Place 1 %",
                                 "Place 2 %",
                                 "Place 3 %",
                                 "Place 4 %",
                                 "Place 5 %",
                                 "Best Record %",
                                 "Mark",
                                 "Key Game 1",
                                 "Key Game 2",
                                 "Key Game 3"});
    for (const Division& division : divisions()) {
        for (int t : outlookOrder(outlook, division)) {
            const TeamOutlook& team = outlook.teams[static_cast<std::size_t>(t)];
            std::vector<std::string> fields{
                std::string(division.caption),
                std::string(teamName(t + 1)),
                std::to_string(team.wins),
                std::to_string(team.losses),
                std::to_string(team.ties),
                std::to_string(team.gamesLeft),
                meanWinsText(team.meanWins),
                std::to_string(team.winsLow),
                std::to_string(team.winsHigh),
                percentNumber(team.divisionChance, team.placeProved[0])};
            // No percent sign, since the headings carry it, but a field can still read "<0.1" or
            // ">99.9" when the chance is not proved.
            for (std::size_t place = 0; place < kDivisionSize; ++place)
                fields.push_back(percentNumber(team.placeChance[place], team.placeProved[place]));
            fields.push_back(percentNumber(team.bestRecordChance, team.bestRecordProved));
            fields.push_back(markText(team.mark));
            // Three fields are written even for a team with fewer key games, so that every row has
            // as many fields as the header.
            for (std::size_t k = 0; k < 3; ++k)
                fields.push_back(k < team.keyGames.size()
                                     ? keyGameText(situation, team.keyGames[k], t)
                                     : std::string());
            csv += csvRecord(fields);
        }
    }
    return csv;
}

} // namespace tolvane
