// Timings of the season outlook: simulated seasons per second over the full
// 17-week, 255-game sample season from week 1, and the window's answer (50,000
// seasons) at mid-season. Run from a Release build:
//   build-bench/bench/outlook_bench --benchmark_repetitions=5
#include "common/sample_records.h"
#include "common/sample_schedule.h"
#include "core/season_outlook.h"

#include <benchmark/benchmark.h>

namespace {

using namespace tolvane;

// Varied records (so that the predicted margins differ) after `played` games.
std::array<TeamRecord, kTeamCount> recordsAfter(int played)
{
    std::array<TeamRecord, kTeamCount> records{};
    for (int t = 0; t < kTeamCount; ++t) {
        TeamRecord r = testing::variedRecord(t + 1, 11);
        r.wins = static_cast<int16_t>((t * 7) % (played + 1));
        r.losses = static_cast<int16_t>(played - r.wins);
        r.ties = 0;
        records[static_cast<std::size_t>(t)] = r;
    }
    return records;
}

void outlook(benchmark::State& state, int played)
{
    const SeasonSituation situation =
        seasonSituation(testing::sampleSchedule(), recordsAfter(played));
    OutlookOptions options;
    options.seasons = kDefaultOutlookSeasons;
    options.threads = static_cast<int>(state.range(0));
    for (auto _ : state) {
        auto result = computeOutlook(situation, options);
        benchmark::DoNotOptimize(result);
    }
    state.counters["seasons/s"] = benchmark::Counter(
        static_cast<double>(state.iterations()) * options.seasons, benchmark::Counter::kIsRate);
    state.counters["games left"] = static_cast<double>(situation.games.size());
}

// The whole season from week 1: 255 games to play.
void BM_OutlookFromWeekOne(benchmark::State& state)
{
    outlook(state, 0);
}
BENCHMARK(BM_OutlookFromWeekOne)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->UseRealTime();

// Mid-season, as the window computes it: 8 of 17 games played.
void BM_OutlookMidSeason(benchmark::State& state)
{
    outlook(state, 8);
}
BENCHMARK(BM_OutlookMidSeason)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->UseRealTime();

// The last week (15 games left): every outcome enumerated exactly.
void BM_OutlookExactLastWeek(benchmark::State& state)
{
    outlook(state, 16);
}
BENCHMARK(BM_OutlookExactLastWeek)->Arg(2)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

BENCHMARK_MAIN();
