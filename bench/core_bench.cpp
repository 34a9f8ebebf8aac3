// Timings of the core's file and prediction paths.
#include "history_text.h"
#include "league/history.h"
#include "league/roster.h"
#include "league/team_record.h"
#include "league/weekly_games.h"
#include "predict/matchup_scoring.h"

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

// Reading a season's history of 300 game entries (and a reset): what the
// undo item, the undo and the Season History window do first.
void BM_ReadHistory300(benchmark::State& state)
{
    const auto& folder = league().path();
    if (!replaceFile(folder / kHistoryFile, tolvane::bench::seasonHistoryText(300)))
        state.SkipWithError("cannot write the history");
    for (auto _ : state) {
        auto history = readHistory(folder);
        if (!history || history->changes.size() != 301)
            state.SkipWithError("the history did not read back");
        benchmark::DoNotOptimize(history);
    }
    std::filesystem::remove(folder / kHistoryFile);
}
BENCHMARK(BM_ReadHistory300)->Unit(benchmark::kMillisecond);

// The table lines of the Season History window for those 300 entries.
void BM_HistoryLines300(benchmark::State& state)
{
    const History history = parseHistory(tolvane::bench::seasonHistoryText(300), kHistoryFile);
    for (auto _ : state) {
        auto lines = historyLines(history);
        benchmark::DoNotOptimize(lines);
    }
}
BENCHMARK(BM_HistoryLines300)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
