#pragma once

#include "core/chance_model.h"
#include "league/result.h"
#include "league/roster.h"
#include "league/schedule.h"
#include "league/statistics.h"
#include "league/team_record.h"

#include <array>
#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tolvane {

// The replay: real seasons played week by week as a league keeper would,
// every game predicted from the records of the weeks before it, and every
// chance model scored against what happened.

// One real game: both teams' statistics as the entry window's boxes take them.
struct ReplayGame {
    int week = 0;
    int home = 0; // team index 0 to 29 (roster index - 1)
    int visitor = 0;
    int homeScore = 0;
    int visitorScore = 0;
    std::optional<double> line;      // the closing line, the home team's expected margin
    std::optional<double> totalLine; // the closing total points line
    StatBoxTexts homeBoxes{};        // the home team's entry
    StatBoxTexts visitorBoxes{};
};

struct ReplaySeason {
    int year = 0;
    std::optional<int> champion; // last season's finalists, team index
    std::optional<int> runnerUp;
    std::vector<ReplayGame> games; // in date order
};

// Reads the seasons of `games.csv` with the finalists of `finals.csv` (their
// columns are described in tests/data/seasons/README.md). A season's new
// records carry the flags of the season before it. Fails naming the file and
// line of the first problem:
//   `games.csv, line 4: "Colts2" is not a team of the league.`
//   `games.csv, line 9: "x" in score_home is not a number.`
//   `games.csv: the column "week" is missing.`
Result<std::vector<ReplaySeason>> parseReplaySeasons(std::string_view gamesText,
                                                     std::string_view finalsText);

// Reads `games.csv` and `finals.csv` from `folder`.
Result<std::vector<ReplaySeason>> readReplaySeasons(const std::filesystem::path& folder);

// A game as the replay predicts it: the two records before the game's week.
struct ReplayedGame {
    int year = 0;
    int week = 0;
    int home = 0;
    int visitor = 0;
    int homeScore = 0;
    int visitorScore = 0;
    std::optional<double> line;
    std::optional<double> totalLine;
    TeamRecord homeRecord{};
    TeamRecord visitorRecord{};
};

// A season played out: its games from week 2 on, the schedule of every game,
// the records before each week, and the final records.
struct ReplayedSeason {
    int year = 0;
    std::vector<ReplayedGame> games;
    Schedule schedule;
    std::map<int, std::array<TeamRecord, kTeamCount>> before; // by week
    std::array<TeamRecord, kTeamCount> final{};
};

// Plays a season: the new records (finalists flagged), then each week's games
// folded into both teams' records with the game entry arithmetic (a game
// without statistics as zeros, its score counted). Fails with the entry's
// message, naming the season, the week and the team, if a game cannot be
// entered.
Result<ReplayedSeason> replaySeason(const ReplaySeason& season);

// The division winners of final records by the standings' own rule
// (rankDivision), per team: true for the six winners.
std::array<bool, kTeamCount> divisionWinners(const std::array<TeamRecord, kTeamCount>& records);

// The log-likelihood of the games' results (a tie half a win) under a model.
double logLikelihood(const std::vector<const ReplayedGame*>& games, const ChanceModel& model);

// The model's three constants fitted to the games by maximum likelihood
// (Nelder-Mead search from kChanceModel).
ChanceModel fitChanceModel(const std::vector<const ReplayedGame*>& games);

struct ReplayOptions {
    std::vector<int> fitYears;    // empty: every season
    std::vector<int> reportYears; // empty: the seasons not fitted on, or all when fitted on all
    // Each reported season predicted with constants fitted on the other
    // fitting seasons (leave one season out) rather than on all of them.
    bool leaveOneOut = false;
    std::vector<int> titleWeeks = {10, 14};
    int outlookSeasons = 20000; // sampled seasons per title outlook
    std::uint64_t seed = 1991;
    int threads = 2;
};

// The replay's report as Markdown: the constants fitted; per model (the
// fitted one, the shipped kChanceModel, the earlier Phi(m / 13.86) and the
// baselines: the home team always at the fitted seasons' home share, the
// better win percentage, the closing line Phi(line / 13.86), a coin toss)
// winners picked, Brier score and log loss; the mean error of the predicted
// margin and total; every season alone; a 10-bin calibration table; and the
// division-title chances of the outlook at the chosen weeks against what
// happened. Fails when a season named in the options is not in the data or
// when nothing is left to report on.
Result<std::string> replayReport(const std::vector<ReplaySeason>& seasons,
                                 const ReplayOptions& options);

} // namespace tolvane
