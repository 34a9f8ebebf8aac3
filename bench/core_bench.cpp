// Timings of the core's file and prediction paths.
#include "core/game_entry.h"
#include "core/matchup_scoring.h"
#include "core/recorded_save.h"
#include "history_text.h"
#include "kept_predictions.h"
#include "league/history.h"
#include "league/history_lines.h"
#include "league/journal.h"
#include "league/journal_import.h"
#include "league/roster.h"
#include "league/team_record.h"
#include "league/weekly_games.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <random>
#include <stdexcept>
#include <string>

#include "league/text_file.h"

namespace {

using namespace tolvane;

TeamRecord sampleRecord(int seed)
{
    TeamRecord r;
    r.wins = static_cast<int16_t>(7 + seed % 3);
    r.losses = static_cast<int16_t>(1 + seed % 4);
    r.ties = 1;
    r.defRushAvg = 3.762839f + static_cast<float>(seed) * 0.01f;
    r.kickReturns = static_cast<int16_t>(836 - seed);
    r.offRushes = static_cast<int16_t>(248 + seed);
    r.defRushes = 245;
    r.pointsFor = 181;
    r.pointsAgainst = static_cast<int16_t>(90 + seed);
    r.touchdownsAllowed = 15;
    r.penaltyYards = 443.5f;
    r.sacks = 19.5f;
    r.passAttempts = 265;
    r.offRushAvg = 3.785666f;
    r.passingYards = 2319;
    r.completionPct = 0.6140351f;
    return r;
}

// A league folder in the system's temporary folder: 30 team files and a
// week of 15 games. Removed when the program ends.
class LeagueFolder {
public:
    LeagueFolder()
    {
        std::random_device device;
        path_ =
            std::filesystem::temp_directory_path() / ("tolvane-bench-" + std::to_string(device()));
        std::filesystem::create_directories(path_);
        WeeklyGames week;
        for (int k = 0; k < kTeamCount; ++k) {
            const std::string_view team = teamName(k + 1);
            if (!writeTeamRecord(path_, team, sampleRecord(k)))
                throw std::runtime_error("cannot write the bench league");
            week.slotTexts[static_cast<std::size_t>(k)] = std::string(team);
        }
        if (!writeWeeklyGames(path_, week))
            throw std::runtime_error("cannot write the bench week");
    }
    ~LeagueFolder()
    {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

const LeagueFolder& league()
{
    static const LeagueFolder folder;
    return folder;
}

void BM_ReadTeamRecord(benchmark::State& state)
{
    const auto& folder = league().path();
    for (auto _ : state) {
        auto record = readTeamRecord(folder, "Jets");
        benchmark::DoNotOptimize(record);
    }
}
BENCHMARK(BM_ReadTeamRecord);

void BM_WriteTeamRecord(benchmark::State& state)
{
    const auto& folder = league().path();
    const TeamRecord record = sampleRecord(3);
    for (auto _ : state) {
        const Status status = writeTeamRecord(folder, "Jets", record);
        if (!status)
            state.SkipWithError(status.error().message.c_str());
    }
}
BENCHMARK(BM_WriteTeamRecord);

void BM_ParseAndFormatRecord(benchmark::State& state)
{
    const std::string text = formatTeamRecord(sampleRecord(5));
    for (auto _ : state) {
        auto record = parseTeamRecord(text, "Jets.dat");
        std::string again = formatTeamRecord(*record);
        benchmark::DoNotOptimize(again);
    }
}
BENCHMARK(BM_ParseAndFormatRecord);

void BM_ScoreMatchup(benchmark::State& state)
{
    const TeamRecord home = sampleRecord(1);
    const TeamRecord visitor = sampleRecord(2);
    for (auto _ : state) {
        MatchupResult result = scoreMatchup(home, visitor);
        benchmark::DoNotOptimize(result);
    }
}
BENCHMARK(BM_ScoreMatchup);

// What the week's predictions window and printout do: read the games file,
// then for each game read both records and score the matchup.
void BM_WeekOfPredictions(benchmark::State& state)
{
    const auto& folder = league().path();
    for (auto _ : state) {
        const auto week = readWeeklyGames(folder);
        int total = 0;
        for (const Game& game : week->games()) {
            const auto result = predictGame(folder, game);
            total += result->homeScore + result->visitorScore;
        }
        benchmark::DoNotOptimize(total);
    }
}
BENCHMARK(BM_WeekOfPredictions);

// Moving over an older History.csv of 200,000 changes (about 60 MB): read,
// parsed and written into a new journal in one transaction.
void BM_ImportHistoryOfManyChanges(benchmark::State& state)
{
    const auto folder = std::filesystem::temp_directory_path() / "tolvane-bench-import";
    const std::string text = tolvane::bench::seasonHistoryText(tolvane::bench::kManyChanges - 1);
    state.counters["MB"] = static_cast<double>(text.size()) / 1e6;
    for (auto _ : state) {
        state.PauseTiming();
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        if (!replaceFile(folder / kHistoryFile, text).ok())
            state.SkipWithError("cannot write the history");
        state.ResumeTiming();
        auto journal = Journal::open(folder);
        const auto imported = journal ? importHistory(journal.value()) : journal.error();
        if (!imported || !*imported)
            state.SkipWithError("the history was not moved over");
    }
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_ImportHistoryOfManyChanges)->Unit(benchmark::kSecond)->Iterations(1);

Journal& journalOfManyChanges()
{
    static Journal journal = [] {
        auto opened = Journal::open(tolvane::bench::leagueWithManyChanges());
        if (!opened)
            throw std::runtime_error(opened.error().message);
        return std::move(opened.value());
    }();
    return journal;
}

// The Undo item's caption with 200,000 changes recorded: one indexed look-up.
void BM_UndoCaptionOfManyChanges(benchmark::State& state)
{
    Journal& journal = journalOfManyChanges();
    for (auto _ : state) {
        const auto target = journal.changeToUndo();
        if (!target || !*target)
            state.SkipWithError("no change to undo");
        std::string caption = "Undo " + describeChange(**target);
        benchmark::DoNotOptimize(caption);
    }
}
BENCHMARK(BM_UndoCaptionOfManyChanges)->Unit(benchmark::kMillisecond);

// A game entry saved with 200,000 changes recorded: the pending record, the
// team file (written, flushed, renamed, the folder flushed) and the record
// marked done, every fsync included.
void BM_GameEntrySaveOfManyChanges(benchmark::State& state)
{
    Journal& journal = journalOfManyChanges();
    StatBoxTexts boxes;
    boxes.fill("3");
    int game = 0;
    for (auto _ : state) {
        const std::string_view team = teamName(1 + game++ % kTeamCount);
        state.PauseTiming();
        const auto record = readTeamRecord(journal.folder(), team);
        const auto entered = applyGameEntry(*record, GameResult::Win, boxes);
        state.ResumeTiming();
        const SaveOutcome saved =
            saveTeamChange(journal, team, ChangeKind::GameEntry, GameResult::Win, boxes, *entered);
        if (!saved.files || !saved.history)
            state.SkipWithError("the game was not saved");
    }
}
BENCHMARK(BM_GameEntrySaveOfManyChanges)->Unit(benchmark::kMillisecond);

// The prediction record with 200,000 changes recorded and the latest
// season predicted: the kept predictions and the entries that can match them.
void BM_PredictionRecordOfManyChanges(benchmark::State& state)
{
    Journal& journal = journalOfManyChanges();
    const auto kept = readPredictions(journal);
    if (kept && kept->empty()
        && !keepPredictions(journal, tolvane::bench::latestSeasonPredictions()))
        state.SkipWithError("the predictions could not be kept");
    for (auto _ : state) {
        auto record = loadPredictionRecord(journal);
        if (!record)
            state.SkipWithError("the record did not read");
        benchmark::DoNotOptimize(record);
    }
}
BENCHMARK(BM_PredictionRecordOfManyChanges)->Unit(benchmark::kMillisecond);

// Every game entry of the 200,000 changes, as the prediction record read
// them before it read only those that can match a prediction.
void BM_EveryGameEntryOfManyChanges(benchmark::State& state)
{
    Journal& journal = journalOfManyChanges();
    for (auto _ : state) {
        auto games = recordedGames(journal);
        if (!games)
            state.SkipWithError("the entries did not read");
        benchmark::DoNotOptimize(games);
    }
}
BENCHMARK(BM_EveryGameEntryOfManyChanges)->Unit(benchmark::kMillisecond);

// The first page of the Season History table with 200,000 changes recorded.
void BM_HistoryFirstPageOfManyChanges(benchmark::State& state)
{
    Journal& journal = journalOfManyChanges();
    for (auto _ : state) {
        auto count = historyLineCount(journal);
        auto lines = historyLines(journal, {}, std::nullopt, 200);
        if (!count || !lines || lines->size() != 200)
            state.SkipWithError("the table did not read");
        benchmark::DoNotOptimize(lines);
    }
}
BENCHMARK(BM_HistoryFirstPageOfManyChanges)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
