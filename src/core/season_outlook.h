#pragma once

#include "core/chance_model.h"
#include "league/roster.h"
#include "league/schedule.h"
#include "league/team_record.h"

#include <array>
#include <atomic>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace tolvane {

// The season outlook: the schedule's games still to play, each decided at
// random by the program's game model (gameWinChance in core/chance_model.h,
// from today's records), the season played out many times, and each division
// ranked by the standings' own rule (rankDivision) at its end. No game is
// simulated as a tie.

inline constexpr int kDefaultOutlookSeasons = 50000;
inline constexpr std::uint64_t kDefaultOutlookSeed = 1991;
// With at most this many games left, every figure is computed exactly, over
// every outcome of the games left, instead of by sampling.
inline constexpr int kExactGamesLimit = 20;

// A game still to play. A game counts for a side while that team has not yet
// played it: a team's played games are the first wins + losses + ties games
// of its schedule, in week order. A game left for one side only counts for
// that side only.
struct GameLeft {
    int week = 0;
    int home = 0;    // team index 0 to 29 (roster index - 1)
    int visitor = 0; // team index 0 to 29
    bool countsForHome = true;
    bool countsForVisitor = true;
    int homeScore = 0; // the predictor's scores from today's records
    int visitorScore = 0;
    double homeWinChance = 0.5; // gameWinChance from today's records
};

// Where the season stands: today's records and the games left.
struct SeasonSituation {
    std::array<TeamRecord, kTeamCount> records{}; // roster order
    std::array<int, kTeamCount> scheduled{};      // games in the schedule
    std::array<int, kTeamCount> gamesLeft{};      // games left that count for the team
    std::vector<GameLeft> games;                  // in week order
    // Teams that have played more games than the schedule gives them:
    // `The Bears have played 10 games; the schedule has 9 for them.` Such a
    // schedule is refused (see scheduleShortMessage); no mark is drawn from it.
    std::vector<std::string> notes;
};

// None when the schedule gives every team at least the games it has played;
// otherwise one message naming every team it gives fewer:
// `The schedule gives the Bears 9 games and the Lions 8, fewer than they have
// played (10 and 9). Load the whole season's schedule with File, "Load Season
// Schedule...".`
std::optional<std::string> scheduleShortMessage(const SeasonSituation& situation);

// The teams whose entered games lag the calendar: with the calendar in
// `calendarWeek`, a team that has games left in the weeks before it. One line
// for them all (five by name, the rest counted when there are more), none
// when no team lags:
// `Entered games lag the calendar (week 9): the Bears have 1 game left from
// before it and the Lions 2. The outlook plays them as still to come.`
std::optional<std::string> lagNote(const SeasonSituation& situation, int calendarWeek);

// The games left of `schedule` for teams with these records (see GameLeft),
// each with the predictor's scores and the model's chance.
SeasonSituation seasonSituation(const Schedule& schedule,
                                const std::array<TeamRecord, kTeamCount>& records);

// Reads the league in `folder`: its schedule and all 30 team files. Fails
// when there is no schedule yet (`There is no season schedule yet. ...`), when
// it is damaged, when a team file cannot be read (the readers' messages, one
// a line), or when the schedule gives a team fewer games than it has played
// (scheduleShortMessage).
Result<SeasonSituation> readSeasonSituation(const std::filesystem::path& folder);

enum class OutlookMark { None, Clinched, Eliminated };

// A game left and a team's chance to win its division with each result.
struct KeyGame {
    int game = 0; // index into SeasonSituation::games
    double ifHomeWins = 0;
    double ifVisitorWins = 0;
};

struct TeamOutlook {
    int wins = 0; // today
    int losses = 0;
    int ties = 0;
    int gamesLeft = 0;
    double meanWins = 0;                             // final wins, on average
    int winsLow = 0;                                 // 10th percentile of final wins
    int winsHigh = 0;                                // 90th percentile
    double divisionChance = 0;                       // 0 to 1
    std::array<double, kDivisionSize> placeChance{}; // place 1 to 5 in the division
    double bestRecordChance = 0; // a best record shared by k teams counts 1/k each
    // Which chances are proved rather than estimated: the places of a team
    // with a mark (all of them when clinched, the first when eliminated) or
    // of a division whose teams have all finished; the best record when no
    // game is left. Only a proved chance is ever shown as 0 or 100%.
    std::array<bool, kDivisionSize> placeProved{};
    bool bestRecordProved = false;
    OutlookMark mark = OutlookMark::None;
    std::vector<KeyGame> keyGames; // at most 3, the one that moves the chance most first
};

struct SeasonOutlook {
    bool exact = false;     // every outcome enumerated rather than sampled
    std::uint64_t seed = 0; // of the sampling
    int seasons = 0;        // seasons sampled (0 when exact)
    int gamesLeft = 0;
    std::array<TeamOutlook, kTeamCount> teams{}; // roster order
};

struct OutlookOptions {
    int seasons = kDefaultOutlookSeasons;
    std::uint64_t seed = kDefaultOutlookSeed;
    int threads = 2;
    int exactLimit = kExactGamesLimit; // 0 always samples (for tests)
    // Called now and then, from the thread that called computeOutlook, with
    // the share of the work done (0 to 1).
    std::function<void(double done)> progress;
    // Set from any thread to stop the computation early.
    const std::atomic<bool>* cancel = nullptr;
};

// The outlook for the season as it stands. Sampling: season i of N draws its
// games from a generator keyed by the seed and i alone, and the tallies are
// whole counts, so the same seed and N give the same numbers on any machine
// and with any number of threads. Memory does not grow with N. None when
// cancelled.
std::optional<SeasonOutlook> computeOutlook(const SeasonSituation& situation,
                                            const OutlookOptions& options = {});

// The clinched and eliminated marks, which hold only when proved: a team has
// clinched its division when, whatever the results of the games left (ties
// included), it ends first; it is eliminated when, whatever the results, it
// does not. Ending first means a better win percentage than each rival, or,
// for teams level on percentage that have all finished their games, first by
// the standings' tie-break on points for, which no game left can change. A
// level percentage with a team that still plays proves nothing, since points
// scored later decide it. A team that is neither proved either way has no
// mark; a schedule shorter than the games played (see SeasonSituation::notes)
// marks no team.
std::array<OutlookMark, kTeamCount> outlookMarks(const SeasonSituation& situation);

// The texts of the outlook, as the window, the printout and the CSV show them.
// "62.5%"; a chance that rounds to 0 or 100% reads "<0.1%" or ">99.9%" unless
// it is proved (see TeamOutlook::placeProved): only a proved chance reads
// "0.0%" or "100.0%".
std::string chanceText(double chance, bool proved = false);
// "9.4"
std::string meanWinsText(double wins);
// "Clinched", "Eliminated" or "".
std::string markText(OutlookMark mark);
// `Week 12: Giants-Cowboys, 71.3% if won, 40.2% if lost` for the team's own
// games; `Week 13: Eagles-Redskins, 55.0% if the Eagles win, 60.1% if the
// Redskins win` for others.
std::string keyGameText(const SeasonSituation& situation, const KeyGame& key, int team);

// The teams of a division in the order the outlook lists them: the best
// division chance first, then the most wins on average, then standings order.
std::array<int, kDivisionSize> outlookOrder(const SeasonOutlook& outlook, const Division& division);

// How the outlook was computed: `Exact: every outcome of the 14 games left.`
// or `50,000 seasons sampled, seed 1991; 112 games left.`; with none left,
// `No game of the schedule is left: the season is over.`
std::string outlookMethodText(const SeasonOutlook& outlook);

// What the outlook's chances mean and how well its game model did when real
// seasons were replayed (see the README's "How good the chances are"), one
// line.
std::string outlookMeaningText();

// The outlook as a printed page shows it: a heading, how it was computed,
// then per division a table in fixed columns (team, record, games left, mean
// wins and range, division and place chances, best record, mark) and the
// games that matter most to each team.
std::vector<std::string> outlookReportLines(const SeasonSituation& situation,
                                            const SeasonOutlook& outlook);

// The outlook as comma-separated text (see csv.h), one row per team, division
// by division in the order above: Division, Team, Wins, Losses, Ties, Games
// Left, Mean Wins, Wins 10th Percentile, Wins 90th Percentile, Win Division
// %, Place 1 % ... Place 5 %, Best Record %, Mark, Key Game 1 to 3.
// Chances are percentages with one decimal, ">99.9" and "<0.1" as in
// chanceText.
std::string outlookCsv(const SeasonSituation& situation, const SeasonOutlook& outlook);

} // namespace tolvane
