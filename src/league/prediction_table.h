#pragma once

#include "league/csv.h"
#include "league/journal.h"
#include "league/journal_import.h"
#include "league/result.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tolvane {

// The journal's table of kept predictions and the older file they were kept
// in before the journal ("Predictions.csv", imported once). What the
// predictions are judged against and how lives in core/prediction_record.h.

inline constexpr const char* kPredictionsFile = "Predictions.csv";

// One kept prediction of a week's game.
struct Prediction {
    std::string time;        // when it was made: local date and time, "2026-10-04T18:30:05"
    std::optional<int> week; // the season week then; none outside the season's weeks
    std::string home;        // roster names
    std::string visitor;
    int homeScore = 0;
    int visitorScore = 0;
    double homeWinPct = 0; // both teams' win percentages then, 0 to 1
    double visitorWinPct = 0;
    bool operator==(const Prediction&) const = default;
};

// A local date and time "YYYY-MM-DDTHH:MM:SS" (a blank may stand for the
// "T"; seconds, a fraction of a second and a zone suffix such as "Z" or
// "+02:00" may follow, the suffix is ignored: both files hold local times)
// as milliseconds on one scale, so that times compare as numbers. None when
// the text is not such a time.
std::optional<long long> timeKey(std::string_view text);

// ------------------------------------------------------- the older file

// The older file's text: a header row, then one row per prediction in order:
//   Time,Week,Home,Visitor,Home Score,Visitor Score,Home Win Percentage,Visitor Win Percentage
//   2026-10-04T18:30:05,5,Bears,Lions,24,10,0.625000,0.500000
// The week is empty when there is none; win percentages have 6 decimals.
std::string formatPredictions(const std::vector<Prediction>& predictions);

struct PredictionFile {
    std::vector<Prediction> predictions;
    std::vector<CsvProblem> problems; // damaged rows, skipped, each naming its line
};

// Reads the file's text. The header row (first field "Time") is skipped; a
// row with the wrong number of fields, a time that is not a time, a name
// that is not a team, or a number that is not a number is a problem:
//   `Predictions.csv, line 4: "x" is not a score.`
PredictionFile parsePredictions(std::string_view text, std::string_view fileName);

// Imports the folder's Predictions.csv into the journal, none when there is
// none: its predictions in one transaction, after those already kept (damaged
// rows reported and left out), then the file is renamed aside
// ("Predictions.csv.imported"). The error leaves the file and the journal as
// they were.
Result<std::optional<ImportReport>> importPredictions(Journal& journal,
                                                      const ImportProgress& progress = {});

// Every kept prediction, in the order kept.
Result<std::vector<Prediction>> readPredictions(Journal& journal);

// Kept predictions with their row ids, in the order kept.
struct KeptPredictions {
    std::vector<long long> ids;
    std::vector<Prediction> predictions;
};

// The kept predictions of a game of any of `teams`.
Result<KeptPredictions> selectPredictions(Journal& journal, const std::vector<std::string>& teams);

// Given the kept predictions of the teams, the predictions as they are to
// be kept: the kept ones in their order (each changed or not), then new ones.
using PredictionMerge =
    std::function<Result<std::vector<Prediction>>(const std::vector<Prediction>& kept)>;

// In one transaction: reads the kept predictions of `teams`, has `merge`
// decide what is to be kept, rewrites the rows that changed and adds the new
// ones. An error leaves the table as it was.
Status mergeKeptPredictions(Journal& journal, const std::vector<std::string>& teams,
                            const PredictionMerge& merge);

} // namespace tolvane
