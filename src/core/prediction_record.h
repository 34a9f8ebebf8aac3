#pragma once

#include "core/matchup_scoring.h"
#include "league/history.h"
#include "league/history_lines.h"
#include "league/journal.h"
#include "league/prediction_table.h"
#include "league/result.h"
#include "league/weekly_games.h"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tolvane {

// The prediction record: the week's predictions kept in the season journal
// (see journal.h; older leagues kept them in "Predictions.csv", which is
// imported once), matched to the games entered later, and scored against two
// plain rules. Everything here is plain data and pure functions but for
// reading the journal (its table of predictions: league/prediction_table.h).

// One game entry as the season history holds it (entries that were undone
// are left out by whoever reads the history).
struct EnteredGame {
    std::string time; // when it was saved: local date and time, "2026-10-04T18:30:05"
    std::string team; // roster name
    int pointsFor = 0;
    int pointsAgainst = 0;
    bool operator==(const EnteredGame&) const = default;
};

// The prediction kept for a game of the week (`game` in roster names) made
// at `stamp`: the predicted scores and both win percentages the scoring
// compared.
Prediction predictionOf(const ChangeStamp& stamp, const Game& game,
                        const MatchupBreakdown& breakdown);

// The game entries of the season history that were not undone, oldest
// first, points rounded to whole numbers (halves to even). An undone entry is
// left out, so that undoing an entry takes its result out of the record.
std::vector<EnteredGame> enteredGames(const std::vector<RecordedGame>& recorded);

// The entries of the journal (see enteredGames); with teams, only theirs.
Result<std::vector<EnteredGame>> readEnteredGames(Journal& journal,
                                                  const std::vector<std::string>& teams = {});

// ----------------------------------------------------------- the results

enum class ResultState {
    Open,     // no entry of either team yet
    Scored,   // one entry, or two that agree
    Disputed, // both teams entered and their scores disagree
};

// A prediction with what the entries made of it.
struct PredictedGame {
    Prediction prediction;
    std::optional<EnteredGame> homeEntry;    // the home team's entry matched to it
    std::optional<EnteredGame> visitorEntry; // the visitor's
    ResultState state = ResultState::Open;
    int homePoints = 0; // the actual score when Scored
    int visitorPoints = 0;
    bool operator==(const PredictedGame&) const = default;
};

// Matches the entries to the predictions. The entries are taken oldest first;
// each goes to the latest prediction of its team (home or visitor) made
// strictly before the entry's time whose side of that team has no entry yet.
// An entry with no such prediction, or with a time that is not a time, counts
// for nothing. The home team's entry gives the score as its points for and
// against; the visitor's entry gives it the other way round; when both teams
// entered, equal scores confirm each other and different ones make the game
// Disputed. The result is in the predictions' order.
std::vector<PredictedGame> matchResults(const std::vector<Prediction>& predictions,
                                        const std::vector<EnteredGame>& entries);

// The kept predictions after a week is predicted again: each new prediction
// replaces a kept one of the same week, home team and visitor that is still
// Open; a kept one of that game that already has a result stays and the new
// one is dropped (a game is judged by what was predicted before it was
// played); any other new prediction is added at the end.
std::vector<Prediction> mergePredictions(std::vector<Prediction> kept,
                                         const std::vector<Prediction>& made,
                                         const std::vector<EnteredGame>& entries);

// Merges the new predictions into the kept ones (see mergePredictions), in
// one transaction of the journal. Only the predictions and entries of the
// teams that play in `made` are read: each team's entries go only to its own
// side of a prediction, so their matching decides every game of theirs.
// On any failure the record is left as it was.
Status keepPredictions(Journal& journal, const std::vector<Prediction>& made);

// ------------------------------------------------------------ the record

// How the predictions and the two plain rules did on a set of games.
// The rule "the home team wins" picks the home team. The rule "the better
// win percentage wins" picks the team with the greater win percentage when
// the prediction was made; on equal percentages it picks the home team. A
// tied game is a miss for everyone: no pick is a tie.
struct RecordTally {
    int games = 0;           // games with an agreed result
    int winnersRight = 0;    // winners the predictions picked right
    int homeRuleRight = 0;   // ... the rule "the home team wins"
    int recordRuleRight = 0; // ... the rule "the better win percentage wins"
    int marginErrorSum = 0;  // sum of |predicted margin - actual margin| (home minus visitor)
    int disputed = 0;        // games whose two entries disagree (not counted above)
    int open = 0;            // predictions without a result yet
    double meanMarginError() const
    {
        return games == 0 ? 0.0 : static_cast<double>(marginErrorSum) / games;
    }
    bool operator==(const RecordTally&) const = default;
};

struct WeekTally {
    std::optional<int> week;
    RecordTally tally;
    bool operator==(const WeekTally&) const = default;
};

struct PredictionRecord {
    std::vector<WeekTally> weeks; // by week, lowest first; predictions without a week last
    RecordTally season;
    bool operator==(const PredictionRecord&) const = default;
};

PredictionRecord tallyRecord(const std::vector<PredictedGame>& games);

// "WEEK 5", "WEEK 0"; "No week" for none.
std::string weekLabel(const std::optional<int>& week);

// "7.5": one decimal; "-" when there is no game.
std::string meanErrorText(const RecordTally& tally);

// The season in words, e.g. "The predictions beat both rules: 14 of 20
// winners right, against 11 for "the home team wins" and 10 for "the better
// win percentage wins"." See the tests for every variant.
std::string seasonVerdict(const RecordTally& season);

// A game's actual score as the record shows it, home team first: "24-10"
// when both teams entered it alike; "24-10, entered by Bears only" when one
// team has; "open"; or, when the two entries differ, each as its team typed
// it, own points first: "disagree: Giants entered 21-14 win, Cowboys entered
// 14-24 loss".
std::string actualText(const PredictedGame& game);

// The whole record as lines of text in fixed columns, for printing: a
// heading, one line per week and the season, the verdict, then every kept
// prediction with its result.
std::vector<std::string> predictionRecordLines(const PredictionRecord& record,
                                               const std::vector<PredictedGame>& games);

// Everything the Prediction Record window and printout show, read from the
// journal: the kept predictions matched to its entries, and the record.
struct LoadedRecord {
    std::vector<PredictedGame> games;
    PredictionRecord record;
    std::vector<std::string> problems;
};

// Fails only when the journal cannot be read; the error names it.
Result<LoadedRecord> loadPredictionRecord(Journal& journal);

// The per-week table as comma-separated text: a header row, one row per week
// and a last row "Season".
std::string predictionRecordCsv(const PredictionRecord& record);

} // namespace tolvane
