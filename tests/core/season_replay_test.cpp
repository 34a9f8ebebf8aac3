/*
 * Tests the replay of past seasons, from the CSV text to the final report. Small texts written in
 * the tests check the parser and its error messages, while a stored real season is read once and
 * shared by the later tests. That season is replayed week by week, its predictions are used to fit
 * the chance model, and the report compares the model with simpler ones. The replay is checked by
 * working out the early records separately and by adding up its totals.
 */
#include "core/season_replay.h"

#include "core/game_entry.h"
#include "league/csv.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numeric>
#include <string>
#include <vector>

namespace tolvane {
namespace {

// The path is built from the source directory that the build passes in, so the tests find their
// data whatever directory they run from.
const std::filesystem::path kSeasons =
    std::filesystem::path(TOLVANE_SOURCE_DIR) / "tests" / "data" / "seasons";

// The column order that the rows in these tests must follow: 11 general columns, then 7 statistics
// for the home team and the same 7 for the away team. Rows with has_box 0 leave the last 14 empty.
const std::string kHeading =
    "season,week,date,home,away,neutral,score_home,score_away,line_home,total_line,has_box,"
    "rush_att_home,rush_yds_home,pass_yds_home,cmp_home,att_home,sacked_home,pen_yds_home,"
    "rush_att_away,rush_yds_away,pass_yds_away,cmp_away,att_away,sacked_away,pen_yds_away\n";
// The finals row is from the year before the games: the finalists of 2001 are the ones flagged
// when the 2002 season starts.
const std::string kFinals = "season,champion,runner_up\n2001,Patriots,Rams\n";

const std::vector<ReplaySeason>& realSeason()
{
    // The static local is filled on the first call, so the files are read once for all tests. A
    // read error is recorded as a test failure and leaves the list empty.
    static const std::vector<ReplaySeason> seasons = [] {
        auto read = readReplaySeasons(kSeasons);
        EXPECT_TRUE(read) << (read ? "" : read.error().message);
        return read ? *read : std::vector<ReplaySeason>{};
    }();
    return seasons;
}

int team(std::string_view name)
{
    return *teamIndex(name) - 1;
}

TEST(ReplaySeasons, ReadsEachGameAsTheEntryWindowsBoxes)
{
    const std::string games = kHeading
        + "2002,1,2002-09-05,Giants,Niners,0,13,16,-4.0,39,1,22,43,318,28,45,3,80,25,113,166,16,"
          "26,0,29\n"
          "2002,2,2002-09-15,Niners,Broncos,0,14,24,,,0,,,,,,,,,,,,,,\n";
    const auto read = parseReplaySeasons(games, kFinals);
    ASSERT_TRUE(read) << read.error().message;
    ASSERT_EQ(read->size(), 1u);
    const ReplaySeason& season = read->front();
    EXPECT_EQ(season.year, 2002);
    EXPECT_EQ(season.champion, team("Patriots"));
    EXPECT_EQ(season.runnerUp, team("Rams"));
    ASSERT_EQ(season.games.size(), 2u);
    const ReplayGame& first = season.games[0];
    EXPECT_EQ(first.home, team("Giants"));
    EXPECT_EQ(first.visitor, team("Niners"));
    EXPECT_EQ(first.line, -4.0);
    EXPECT_EQ(first.totalLine, 39.0);
    // Giants' side: carries allowed are the Niners' 25 for 113 yards, their own
    // 22 for 43, 318 passing yards, 28 of 45, sacked 3, 80 penalty yards.
    const StatBoxTexts giants = {"25", "113", "22", "43", "318", "0", "28",
                                 "45", "3",   "80", "13", "16",  "0"};
    EXPECT_EQ(first.homeBoxes, giants);
    const StatBoxTexts niners = {"22", "43", "25", "113", "166", "0", "16",
                                 "26", "0",  "29", "16",  "13",  "0"};
    EXPECT_EQ(first.visitorBoxes, niners);
    // A game without statistics: zeros, the score kept.
    const StatBoxTexts noBox = {"0", "0", "0", "0", "0", "0", "0", "0", "0", "0", "14", "24", "0"};
    EXPECT_EQ(season.games[1].homeBoxes, noBox);
    // An empty line column gives no value at all, which keeps it apart from a line of 0.
    EXPECT_FALSE(season.games[1].line);
}

TEST(ReplaySeasons, DamagedDataIsRefusedNamingTheLine)
{
    const std::string good =
        "2002,1,2002-09-05,Giants,Niners,0,13,16,-4.0,39,1,22,43,318,28,45,3,80,25,113,166,16,26,0,"
        "29\n";
    struct Case {
        const char* name;
        std::string games;
        std::string finals;
        std::string message;
    };
    const std::vector<Case> cases = {
        {"unknown team", kHeading + good + "2002,1,x,Colts2,Jets,0,1,2,,,0,,,,,,,,,,,,,,\n",
         kFinals, "games.csv, line 3: \"Colts2\" is not a team of the league."},
        {"bad score", kHeading + "2002,1,x,Colts,Jets,0,x,2,,,0,,,,,,,,,,,,,,\n", kFinals,
         "games.csv, line 2: \"x\" in score_home is not a number."},
        {"week out of range", kHeading + "2002,19,x,Colts,Jets,0,1,2,,,0,,,,,,,,,,,,,,\n", kFinals,
         "games.csv, line 2: \"19\" in week is not a whole number from 1 to 17."},
        {"a team against itself", kHeading + "2002,1,x,Colts,Colts,0,1,2,,,0,,,,,,,,,,,,,,\n",
         kFinals, "games.csv, line 2: a team cannot play itself."},
        {"missing column", "season,week\n2002,1\n", kFinals,
         "games.csv: the column \"home\" is missing."},
        {"missing statistic", kHeading + "2002,1,x,Colts,Jets,0,1,2,,,1,,,,,,,,,,,,,,\n", kFinals,
         "games.csv, line 2: \"\" in rush_att_away is not a number."},
        {"no games", kHeading, kFinals, "games.csv holds no game."},
        {"bad finalist", kHeading + good, "season,champion,runner_up\n2001,Pats,Rams\n",
         "finals.csv, line 2: \"Pats\" is not a team of the league."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto read = parseReplaySeasons(c.games, c.finals);
        ASSERT_FALSE(read);
        // The whole message is compared, so a change of wording in the reader has to be made here
        // as well.
        EXPECT_EQ(read.error().message, c.message);
    }
}

TEST(ReplaySeasons, AMissingFileIsNamed)
{
    const auto read = readReplaySeasons(kSeasons / "nowhere");
    ASSERT_FALSE(read);
    // Only the end of the message is looked for, so that a path in front of the file name, which
    // differs between machines, does not matter.
    EXPECT_NE(read.error().message.find("games.csv does not exist."), std::string::npos)
        << read.error().message;
}

TEST(ReplaySeason, EveryGameIsPredictedFromTheRecordsBeforeItsWeek)
{
    // Stops the test here if the data could not be read, since front() on an empty list is
    // undefined.
    ASSERT_EQ(realSeason().size(), 1u);
    const ReplaySeason& season = realSeason().front();
    const auto played = replaySeason(season);
    ASSERT_TRUE(played) << played.error().message;
    EXPECT_EQ(played->year, 2002);
    EXPECT_EQ(played->schedule.games.size(), season.games.size());

    // The records before week 2 are week 1 entered with the entry arithmetic
    // on the new-season records, the finalists flagged.
    std::array<TeamRecord, kTeamCount> expected{};
    // The finalists' records must be in place before week 1 is entered, because each entry builds
    // on the record it is given.
    expected[static_cast<std::size_t>(team("Patriots"))] = championRecord();
    expected[static_cast<std::size_t>(team("Rams"))] = runnerUpRecord();
    for (const ReplayGame& game : season.games) {
        if (game.week != 1)
            continue;
        const bool homeWon = game.homeScore > game.visitorScore;
        const bool tie = game.homeScore == game.visitorScore;
        auto& home = expected[static_cast<std::size_t>(game.home)];
        auto& visitor = expected[static_cast<std::size_t>(game.visitor)];
        // Each side is entered with its own boxes and the opposite result, except that a tie is a
        // tie for both. The new record replaces the old one, so the finalists' starting values
        // carry through.
        home = *applyGameEntry(home,
                               tie           ? GameResult::Tie
                                   : homeWon ? GameResult::Win
                                             : GameResult::Loss,
                               game.homeBoxes);
        visitor = *applyGameEntry(visitor,
                                  tie           ? GameResult::Tie
                                      : homeWon ? GameResult::Loss
                                                : GameResult::Win,
                                  game.visitorBoxes);
    }
    EXPECT_EQ(played->before.at(2), expected);
    // Before week 1 nothing has been played, so the records must be the new-season ones with only
    // the two finalists set.
    EXPECT_EQ(played->before.at(1), (std::array<TeamRecord, kTeamCount>{[&] {
                  std::array<TeamRecord, kTeamCount> fresh{};
                  fresh[static_cast<std::size_t>(team("Patriots"))] = championRecord();
                  fresh[static_cast<std::size_t>(team("Rams"))] = runnerUpRecord();
                  return fresh;
              }()}));

    // Week 1 is not predicted; every other game is, from the records before its week.
    int predicted = 0;
    for (const ReplayedGame& game : played->games) {
        ASSERT_GE(game.week, 2);
        // Looking the records up by the game's own week shows that a prediction never uses results
        // of that week or later ones, which would make the model look better than it is.
        const auto& before = played->before.at(game.week);
        EXPECT_EQ(game.homeRecord, before[static_cast<std::size_t>(game.home)]);
        EXPECT_EQ(game.visitorRecord, before[static_cast<std::size_t>(game.visitor)]);
        ++predicted;
    }
    const auto weekOne = std::count_if(season.games.begin(), season.games.end(),
                                       [](const ReplayGame& g) { return g.week == 1; });
    // Together with the check that no week is below 2, this shows that no later game was left out.
    EXPECT_EQ(predicted, static_cast<int>(season.games.size()) - weekOne);

    // The final records hold every game once: wins, losses and points add up.
    int results = 0;
    int points = 0;
    int scored = 0;
    for (const TeamRecord& r : played->final) {
        results += r.wins + r.losses + r.ties;
        points += r.pointsFor;
    }
    for (const ReplayGame& game : season.games)
        scored += game.homeScore + game.visitorScore;
    // Each game is in two records, once for each team, so the results add up to twice the number
    // of games. The points for of all teams must equal all the points scored, which would expose a
    // game entered twice or with its scores swapped for one side only.
    EXPECT_EQ(results, 2 * static_cast<int>(season.games.size()));
    EXPECT_EQ(points, scored);
    const auto winners = divisionWinners(played->final);
    EXPECT_EQ(std::count(winners.begin(), winners.end(), true), kDivisionCount);
}

TEST(FitChanceModel, FindsTheMostLikelyConstants)
{
    const auto played = replaySeason(realSeason().front());
    ASSERT_TRUE(played);
    std::vector<const ReplayedGame*> games;
    // These are pointers into the replayed season, which must stay alive and unchanged while the
    // fit and the likelihoods use them.
    for (const ReplayedGame& game : played->games)
        games.push_back(&game);
    const ChanceModel fitted = fitChanceModel(games);
    const double best = logLikelihood(games, fitted);
    // Every step away from the fitted constants is less likely.
    for (const ChanceModel& nearby :
         {ChanceModel{fitted.homeEdgePoints + 0.2, fitted.marginSpreadPoints, fitted.shrinkGames},
          ChanceModel{fitted.homeEdgePoints - 0.2, fitted.marginSpreadPoints, fitted.shrinkGames},
          ChanceModel{fitted.homeEdgePoints, fitted.marginSpreadPoints + 0.5, fitted.shrinkGames},
          ChanceModel{fitted.homeEdgePoints, fitted.marginSpreadPoints - 0.5, fitted.shrinkGames},
          ChanceModel{fitted.homeEdgePoints, fitted.marginSpreadPoints, fitted.shrinkGames + 0.3},
          ChanceModel{fitted.homeEdgePoints, fitted.marginSpreadPoints,
                      std::max(0.0, fitted.shrinkGames - 0.3)},
          kChanceModel}) {
        // When the fitted number of shrink games is already 0, the lower neighbour is the fitted
        // model itself, which cannot be less likely than itself.
        if (nearby == fitted)
            continue;
        EXPECT_LT(logLikelihood(games, nearby), best + 1e-9);
    }
    // One season's constants are of the same kind as the nine seasons' ones.
    EXPECT_GT(fitted.homeEdgePoints, 0);
    EXPECT_GT(fitted.marginSpreadPoints, 10);
    EXPECT_LT(fitted.marginSpreadPoints, 30);
}

// The figure of a report's row: `| name | games | picked | Brier | log loss |`.
std::vector<std::string> row(const std::string& report, const std::string& name)
{
    // The bars are part of the search, so the name has to fill its whole cell, and a longer name
    // that starts the same way is not taken for it. If several tables have such a row, the first
    // one counts.
    const std::size_t at = report.find("| " + name + " |");
    EXPECT_NE(at, std::string::npos) << name;
    if (at == std::string::npos)
        return {};
    const std::string line = report.substr(at, report.find('\n', at) - at);
    std::vector<std::string> cells;
    // Starting at 2 skips the opening bar and its space, and bar + 3 skips the separator after
    // each cell. After the last cell this goes past the end of the line, which ends the loop.
    std::size_t from = 2;
    while (from < line.size()) {
        const std::size_t bar = line.find(" |", from);
        cells.push_back(line.substr(from, bar - from));
        from = bar + 3;
    }
    return cells;
}

TEST(ReplayReport, TheNewModelBeatsTheEarlierOneAndTheBaselinesOnARealSeason)
{
    ReplayOptions options;
    // A small sample keeps the test quick; the comparisons of the models below do not look at the
    // outlook's figures.
    options.outlookSeasons = 2000;
    const auto report = replayReport(realSeason(), options);
    ASSERT_TRUE(report) << report.error().message;
    // Cell 0 is the name, so cell 3 is the Brier score, the mean squared error of the chances,
    // where lower is better. A cell that is not a number makes stod throw and the test fail.
    const auto brier = [&](const std::string& name) { return std::stod(row(*report, name)[3]); };
    const double fitted = brier("New model, fitted");
    EXPECT_LT(fitted, brier("Earlier model, Phi(m / 13.86)"));
    EXPECT_LT(fitted, brier("Home team always, at the fitted home share"));
    EXPECT_LT(fitted, brier("Coin toss"));
    EXPECT_LT(brier("New model, shipped constants"),
              brier("Home team always, at the fitted home share"));
    // A coin toss scores 0.25 on every decided game and 0 on a tie.
    EXPECT_LE(brier("Coin toss"), 0.25);
    // This method picks a winner without giving a chance, so it has no Brier score and its cell is
    // read as text, not as a number.
    EXPECT_EQ(row(*report, "Better win percentage")[3], "-");
    EXPECT_NE(report->find("| Before week 10 | 30 |"), std::string::npos) << *report;
    EXPECT_NE(report->find("| Before week 14 | 30 |"), std::string::npos);
    EXPECT_NE(report->find("| 50-60% |"), std::string::npos);
}

TEST(ReplayReport, UnknownSeasonsAreRefused)
{
    ReplayOptions options;
    // The year to fit is one the data holds, so the error can only come from the year to report,
    // and the message must name that one.
    options.fitYears = {2002};
    options.reportYears = {1999};
    const auto report = replayReport(realSeason(), options);
    ASSERT_FALSE(report);
    EXPECT_EQ(report.error().message, "The data holds no season 1999.");
}

} // namespace
} // namespace tolvane
