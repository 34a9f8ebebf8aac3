/*
 * Builds two reports for printing: the week's predicted scores and the prediction record. Each
 * builder reads its data first and, if that fails, returns a report holding only the problem;
 * otherwise a ReportPrinter fills the report line by line until endDoc(). The weekly builder
 * forecasts the games and looks up the kept predictions before it prints, and also hands back the
 * games that reached the paper.
 */
#include "predict/weekly_printout.h"

#include "core/matchup_scoring.h"
#include "kit/report_printer.h"
#include "league/roster.h"
#include "league/weekly_games.h"
#include "predict/prediction_keeping.h"
#include "session/league_session.h"
#include "session/to_qstring.h"

#include <optional>

namespace tolvane::predict {
namespace {

// A game's line; `kept` (when not empty) says what the prediction record
// keeps for the game instead of today's scores.
void printGameLine(ReportPrinter& printer, const Game& game, const MatchupResult& score,
                   const QString& kept)
{
    printer.printItem(toQString(game.home));
    printer.printTab(14);
    printer.printItem(toQString(scoreText(score.homeScore)));
    printer.printTab(19);
    printer.printItem(toQString(game.visitor));
    printer.printTab(33);
    printer.printItem(toQString(scoreText(score.visitorScore)));
    if (!kept.isEmpty()) {
        printer.printTab(37);
        printer.printItem(QStringLiteral("(%1)").arg(kept));
    }
    printer.endLine();
}

} // namespace

WeeklyReport buildWeeklyReport(LeagueSession& league)
{
    WeeklyReport weekly;
    QStringList& problems = weekly.report.problems;
    const auto week = league.weeklyGames();
    if (!week) {
        problems << toQString(week.error().message)
                + QStringLiteral(" The week's predictions were not printed.");
        return weekly;
    }
    const std::vector<Game> games = week->games();
    if (games.empty()) {
        problems << QStringLiteral("You must have at least two team to get Data");
        return weekly;
    }

    // Printing starts only once the first game is predicted, so a week that
    // cannot be predicted leaves no trace on the printer.
    std::vector<GameForecast> forecasts = league.forecast(games);
    // Taking the first forecast relies on the empty week having been turned away above.
    if (!forecasts.front().breakdown) {
        problems << toQString(forecasts.front().problem)
                + QStringLiteral(" The week's predictions were not printed.");
        return weekly;
    }

    // Each line says what the prediction record kept for its game when that
    // differs from today's prediction.
    const ChangeStamp madeAt = stampNow();
    std::vector<Prediction> made;
    std::vector<std::ptrdiff_t> madeOf; // index into made of each game, or -1
    for (const GameForecast& forecast : forecasts) {
        const std::vector<Prediction> one = predictionsOf({forecast}, madeAt);
        // The size before the insertion is the index the game's prediction will get. If the first
        // and third of three games give one prediction each and the second none, madeOf becomes 0,
        // -1, 1.
        madeOf.push_back(one.empty() ? -1 : static_cast<std::ptrdiff_t>(made.size()));
        made.insert(made.end(), one.begin(), one.end());
    }
    // The notes are indexed like made, not like the games, so the print loop reaches them through
    // madeOf.
    const QStringList kept = keptNotes(league, made, madeAt.when);
    std::size_t printed = 0;
    {
        ReportPrinter printer(kWeeklyReportTitle, weekly.report);
        printer.printTab(30);
        printer.endLine(QStringLiteral("WEEKLY GAMES"));
        printer.endLine();
        printer.endLine();
        for (const GameForecast& forecast : forecasts) {
            // The first game was checked above, so this can only stop at a later one. The document
            // is still ended properly and holds the games before it, with the problem beside it in
            // the report.
            if (!forecast.breakdown) {
                problems << toQString(forecast.problem)
                        + QStringLiteral(" Only the games before it were printed.");
                break;
            }
            printGameLine(printer, forecast.game, forecast.breakdown->result,
                          madeOf[printed] < 0 ? QString() : kept[madeOf[printed]]);
            ++printed;
        }
        printer.endDoc();
    }
    // Cuts off the game that failed and those after it, so the games returned match the printed
    // lines: if the third of five fails, printed is 2 and two remain.
    forecasts.resize(printed);
    weekly.games = std::move(forecasts);
    return weekly;
}

BuiltReport buildPredictionRecord(LeagueSession& league)
{
    BuiltReport report;
    const auto loaded = league.predictionRecord();
    if (!loaded) {
        report.problems << toQString(loaded.error().message)
                + QStringLiteral(" The prediction record was not printed.");
        return report;
    }
    // Created only after the record was read, so a failed read starts no document.
    ReportPrinter printer(QStringLiteral("Prediction Record"), report);
    for (const std::string& line : predictionRecordLines(loaded->record, loaded->games))
        printer.endLine(toQString(line));
    printer.endDoc();
    return report;
}

} // namespace tolvane::predict
