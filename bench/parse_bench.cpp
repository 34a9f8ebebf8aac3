// The parsers whose problems reach a message, on the largest file each reads
// (1 MB): a damaged file must be reported well within a second, whatever is
// wrong with it.
#include "league/csv.h"
#include "league/games_list.h"
#include "league/team_record.h"
#include "league/text_file.h"
#include "league/weekly_games.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

using namespace tolvane;

// `line` repeated up to the size the program reads at most.
std::string fileOf(const std::string& line)
{
    std::string text;
    while (text.size() + line.size() <= kLargestReadableFile)
        text += line;
    return text;
}

void gamesList(benchmark::State& state, const std::string& line)
{
    const std::string text = fileOf(line);
    for (auto _ : state) {
        auto games = parseGamesList(text, "week.csv");
        benchmark::DoNotOptimize(games);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}

void BM_GamesListUnknownNames(benchmark::State& state)
{
    gamesList(state, "Lyons,Jets\n");
}
BENCHMARK(BM_GamesListUnknownNames)->Unit(benchmark::kMillisecond);

void BM_GamesListSameGameAgain(benchmark::State& state)
{
    gamesList(state, "Bears,Lions\n");
}
BENCHMARK(BM_GamesListSameGameAgain)->Unit(benchmark::kMillisecond);

void BM_GamesListDamagedQuotes(benchmark::State& state)
{
    gamesList(state, "\"a\"b,Jets\n");
}
BENCHMARK(BM_GamesListDamagedQuotes)->Unit(benchmark::kMillisecond);

void BM_GamesListOneOpenQuote(benchmark::State& state)
{
    gamesList(state, "\"Bears,Lions\n");
}
BENCHMARK(BM_GamesListOneOpenQuote)->Unit(benchmark::kMillisecond);

void BM_WeeklyFileOneHugeLine(benchmark::State& state)
{
    const std::string text = fileOf("x");
    for (auto _ : state) {
        auto week = parseWeeklyGames(text);
        benchmark::DoNotOptimize(week);
    }
}
BENCHMARK(BM_WeeklyFileOneHugeLine)->Unit(benchmark::kMillisecond);

void BM_TeamFileOfJunk(benchmark::State& state)
{
    const std::string text = fileOf("junk \x01\r\n");
    for (auto _ : state) {
        auto record = parseTeamRecord(text, "Bears.dat");
        benchmark::DoNotOptimize(record);
    }
}
BENCHMARK(BM_TeamFileOfJunk)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
