#include "predict/weekly_printout.h"

#include "league/roster.h"
#include "league/weekly_games.h"
#include "predict/matchup_scoring.h"
#include "predict/prediction_keeping.h"
#include "shell/league_folder.h"
#include "shell/messages.h"
#include "shell/report_printer.h"
#include "shell/season_calendar.h"
#include "shell/to_qstring.h"

#include <optional>

namespace tolvane::predict {
namespace {

// Predicts a game. When a file cannot be read the user is told which,
// followed by `consequence`, and there is no result.
std::optional<MatchupBreakdown> predictOrTell(const std::filesystem::path& folder, const Game& game,
                                              const QString& consequence)
{
    const auto score = explainGame(folder, game);
    if (!score) {
        Messages::show(toQString(score.error().message) + QLatin1Char(' ') + consequence);
        return std::nullopt;
    }
    return *score;
}

// A printed game as the prediction record keeps it, its teams in the roster
// spelling (a game that was predicted names two teams of the roster).
void addPrediction(std::vector<Prediction>& made, const ChangeStamp& stamp, const Game& game,
                   const MatchupBreakdown& breakdown)
{
    const auto home = rosterName(game.home);
    const auto visitor = rosterName(game.visitor);
    if (home && visitor)
        made.push_back(predictionOf(stamp, {std::string(*home), std::string(*visitor)}, breakdown));
}

void printGameLine(ReportPrinter& printer, const Game& game, const MatchupResult& score)
{
    printer.printItem(toQString(game.home));
    printer.printTab(14);
    printer.printItem(toQString(scoreText(score.homeScore)));
    printer.printTab(19);
    printer.printItem(toQString(game.visitor));
    printer.printTab(33);
    printer.endLine(toQString(scoreText(score.visitorScore)));
}

} // namespace

void printWeeklyReport(const std::filesystem::path& folder)
{
    const auto week = readWeeklyGames(folder);
    if (!week) {
        Messages::show(toQString(week.error().message)
                       + QStringLiteral(" The week's predictions were not printed."));
        return;
    }
    const std::vector<Game> games = week->games();
    if (games.empty()) {
        Messages::show(QStringLiteral("You must have at least two team to get Data"));
        return;
    }

    // Printing starts only once the first game is predicted, so a week that
    // cannot be predicted leaves no trace on the printer.
    const auto first = predictOrTell(folder, games.front(),
                                     QStringLiteral("The week's predictions were not printed."));
    if (!first)
        return;

    const ChangeStamp madeAt = stampNow();
    std::vector<Prediction> made;
    addPrediction(made, madeAt, games.front(), *first);
    {
        ReportPrinter printer(QStringLiteral("Weekly Games"));
        printer.printTab(30);
        printer.endLine(QStringLiteral("WEEKLY GAMES"));
        printer.endLine();
        printer.endLine();
        printGameLine(printer, games.front(), first->result);
        for (std::size_t g = 1; g < games.size(); ++g) {
            const auto score = predictOrTell(
                folder, games[g], QStringLiteral("Only the games before it were printed."));
            if (!score)
                break;
            printGameLine(printer, games[g], score->result);
            addPrediction(made, madeAt, games[g], *score);
        }
        printer.endDoc();
    }

    // The printed games are kept for the prediction record.
    const QString notKept = keepWeekPredictions(leagueJournal(), made);
    if (!notKept.isEmpty())
        Messages::show(notKept);
}

void printPredictionRecord(const std::filesystem::path& /*folder: the journal knows it*/)
{
    const auto loaded = loadPredictionRecord(leagueJournal());
    if (!loaded) {
        Messages::show(toQString(loaded.error().message)
                       + QStringLiteral(" The prediction record was not printed."));
        return;
    }
    ReportPrinter printer(QStringLiteral("Prediction Record"));
    for (const std::string& line : predictionRecordLines(loaded->record, loaded->games))
        printer.endLine(toQString(line));
    printer.endDoc();
}

} // namespace tolvane::predict
