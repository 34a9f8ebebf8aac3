// How long the windows that read the team files take to open: construction
// (which reads the files and fills the window), showing and the first paint,
// on the offscreen platform, in a folder holding a full league and a week.
#include "app/startup.h"
#include "history_text.h"
#include "kept_predictions.h"
#include "kit/league_folder.h"
#include "kit/messages.h"
#include "league/roster.h"
#include "league/team_record.h"
#include "league/text_file.h"
#include "league/weekly_games.h"
#include "predict/Tada.h"
#include "predict/prediction_record_window.h"
#include "season_fixture.h"
#include "session/league_session.h"
#include "views/overall.h"
#include "views/season_charts.h"
#include "views/season_history.h"
#include "views/statistics.h"
#include "views/statsingle.h"

#include <QApplication>
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <stdexcept>

namespace {

using namespace tolvane;

// No message box may stop a benchmark; any message is a broken fixture.
class FailOnMessage final : public Messages::Responder {
public:
    Messages::Answer answer(const Messages::Request& request) override
    {
        throw std::runtime_error("unexpected message: " + request.text.toStdString());
    }
};

void writeLeague(const std::filesystem::path& folder)
{
    for (int index = 1; index <= kTeamCount; ++index) {
        TeamRecord record;
        record.wins = static_cast<int16_t>(index % 9 + 1);
        record.losses = static_cast<int16_t>(9 - index % 9);
        record.defRushAvg = 3.5f + static_cast<float>(index) * 0.05f;
        record.kickReturns = static_cast<int16_t>(400 + index);
        record.offRushes = static_cast<int16_t>(250 + index);
        record.defRushes = static_cast<int16_t>(260 - index);
        record.pointsFor = static_cast<int16_t>(150 + 3 * index);
        record.pointsAgainst = static_cast<int16_t>(220 - 2 * index);
        record.touchdownsAllowed = 20;
        record.penaltyYards = 400.5f;
        record.sacks = 18;
        record.passAttempts = 280;
        record.offRushAvg = 4.1f;
        record.passingYards = 2100;
        record.completionPct = 0.58f;
        if (!writeTeamRecord(folder, teamName(index), record).ok())
            throw std::runtime_error("cannot write the league");
    }
    WeeklyGames week;
    for (int slot = 0; slot < kWeeklySlots; ++slot)
        week.slotTexts[static_cast<std::size_t>(slot)] = std::string(teamName(slot + 1));
    if (!writeWeeklyGames(folder, week).ok())
        throw std::runtime_error("cannot write the week");
}

// The league the windows show, opened in main as the program opens it.
LeagueSession* openLeague = nullptr;

template <class Window, class... Args>
void openWindow(benchmark::State& state, Args&&... args)
{
    for (auto _ : state) {
        auto* window = new Window(args...);
        window->show();
        QCoreApplication::processEvents(); // the first paint
        state.PauseTiming();
        delete window;
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
}

void OverallTable(benchmark::State& state)
{
    openWindow<Overall>(state, *openLeague);
}
void DivisionStandings(benchmark::State& state)
{
    openWindow<Statistics>(state, *openLeague);
}
void SingleStatistics(benchmark::State& state)
{
    openWindow<statsingle>(state, *openLeague, QStringLiteral("Bears"));
}
void TeamPredictionsOfAWeek(benchmark::State& state)
{
    openWindow<Tada>(state, *openLeague);
}

BENCHMARK(OverallTable)->Unit(benchmark::kMillisecond);
BENCHMARK(DivisionStandings)->Unit(benchmark::kMillisecond);
BENCHMARK(SingleStatistics)->Unit(benchmark::kMillisecond);
BENCHMARK(TeamPredictionsOfAWeek)->Unit(benchmark::kMillisecond);

// The Season History window, first paint, with 200,000 changes recorded:
// it reads one page of lines.
void SeasonHistoryOfManyChanges(benchmark::State& state)
{
    LeagueSession league(tolvane::bench::leagueWithManyChanges());
    if (!league.journalOpen()) {
        state.SkipWithError(league.journalOffReason().c_str());
        return;
    }
    openWindow<SeasonHistory>(state, league);
}
BENCHMARK(SeasonHistoryOfManyChanges)->Unit(benchmark::kMillisecond);

// The Prediction Record window, first paint, with 200,000 changes recorded
// and the latest season's weeks predicted (17 weeks of 15 games, kept after
// the history's last entry): it reads the predictions and only the entries
// that can match them.
void PredictionRecordOfManyChanges(benchmark::State& state)
{
    LeagueSession league(tolvane::bench::leagueWithManyChanges());
    if (!league.journalOpen()) {
        state.SkipWithError(league.journalOffReason().c_str());
        return;
    }
    const auto kept = league.predictionRecord();
    if (kept && kept->games.empty()
        && !league.keepPredictions(tolvane::bench::latestSeasonPredictions())) {
        state.SkipWithError("the predictions could not be kept");
        return;
    }
    openWindow<PredictionRecordWindow>(state, league);
}
BENCHMARK(PredictionRecordOfManyChanges)->Unit(benchmark::kMillisecond);

// A league folder whose journal holds the whole 17-week sample season after
// `before` (a folder whose files are copied first); made once and kept.
std::filesystem::path leagueWithFullSeason(const std::string& name,
                                           const std::filesystem::path& before)
{
    auto folder = std::filesystem::temp_directory_path() / name;
    const auto ready = folder / "ready";
    if (std::filesystem::exists(ready))
        return folder;
    std::filesystem::remove_all(folder);
    if (before.empty()) {
        std::filesystem::create_directories(folder);
        writeLeague(folder);
    } else {
        std::filesystem::copy(before, folder, std::filesystem::copy_options::recursive);
        std::filesystem::remove(folder / "ready");
    }
    auto journal = Journal::open(folder);
    if (!journal)
        throw std::runtime_error(journal.error().message);
    tolvane::bench::playSampleSeason(journal.value(), TOLVANE_SAMPLE_SCHEDULE, 17);
    if (!replaceFile(ready, "").ok())
        throw std::runtime_error("cannot mark the league ready");
    return folder;
}

// Season Charts, first paint, after a whole season: the team's page is read
// and drawn (the other pages wait until shown).
void seasonChartsOf(benchmark::State& state, const std::filesystem::path& folder)
{
    LeagueSession league(folder);
    if (!league.journalOpen()) {
        state.SkipWithError(league.journalOffReason().c_str());
        return;
    }
    openWindow<SeasonCharts>(state, league);
}
void SeasonChartsOfAFullSeason(benchmark::State& state)
{
    seasonChartsOf(state, leagueWithFullSeason("tolvane-bench-season", {}));
}
// The same season recorded after 200,000 changes of earlier seasons.
void SeasonChartsOfManyChanges(benchmark::State& state)
{
    seasonChartsOf(state,
                   leagueWithFullSeason("tolvane-bench-season-journal",
                                        tolvane::bench::leagueWithManyChanges()));
}
BENCHMARK(SeasonChartsOfAFullSeason)->Unit(benchmark::kMillisecond);
BENCHMARK(SeasonChartsOfManyChanges)->Unit(benchmark::kMillisecond);

} // namespace

// A set-up that fails (the league cannot be written) ends the run with its
// exception's message, which is what a benchmark should do.
int main(int argc, char* argv[]) // NOLINT(bugprone-exception-escape)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    initResources();
    FailOnMessage noMessages;
    Messages::setResponder(&noMessages);

    const auto folder = std::filesystem::temp_directory_path() / "tolvane-window-bench";
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    writeLeague(folder);
    std::filesystem::current_path(folder);

    benchmark::Initialize(&argc, argv);
    {
        // The windows read the league through the open session, as in the program.
        LeagueSession league(folder);
        openLeague = &league;
        benchmark::RunSpecifiedBenchmarks();
        openLeague = nullptr;
    }
    benchmark::Shutdown();
    std::filesystem::current_path(std::filesystem::temp_directory_path());
    std::filesystem::remove_all(folder);
    return 0;
}
