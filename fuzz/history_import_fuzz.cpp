// The older History.csv and Predictions.csv that the moving over reads: any
// text gives changes and predictions that write back and read again as the
// same, only league files are ever named, and every problem is one short line.
#include "fuzz_support.h"

#include "league/history.h"
#include "core/prediction_record.h"

#include <string>
#include <string_view>

using namespace tolvane;

namespace {

void checkProblem(const std::string& problem)
{
    fuzz::check(problem.size() < 300, "a problem is one short line");
    fuzz::check(problem.find('\n') == std::string::npos, "a problem has no line end");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(bytes), size);

    const History history = parseHistory(text, kHistoryFile);
    std::string written = historyHeader();
    for (const Change& change : history.changes) {
        fuzz::check(change.number > 0, "a change has a number");
        fuzz::check(!change.files.empty(), "a change wrote a file");
        for (const FileChange& file : change.files)
            fuzz::check(isLeagueFileName(file.fileName), "only league files are named");
        written += formatChange(change);
    }
    for (const std::string& problem : history.problems)
        checkProblem(problem);
    const History reread = parseHistory(written, kHistoryFile);
    fuzz::check(reread.problems.empty(), "a written history reads without problems");
    fuzz::check(reread.changes == history.changes, "a written history reads back the same");

    const PredictionFile predictions = parsePredictions(text, kPredictionsFile);
    for (const CsvProblem& problem : predictions.problems)
        checkProblem(problem.message);
    const PredictionFile again =
        parsePredictions(formatPredictions(predictions.predictions), kPredictionsFile);
    fuzz::check(again.problems.empty(), "written predictions read without problems");
    fuzz::check(again.predictions.size() == predictions.predictions.size(),
                "written predictions read back, each one");
    return 0;
}
