#include "predict/weekly_printout.h"

#include "league/team_record.h"
#include "league/weekly_games.h"
#include "predict/matchup_scoring.h"
#include "shell/messages.h"
#include "shell/report_printer.h"

#include <optional>

namespace tolvane::predict {
namespace {

// Reads both teams' records and predicts the game. When a file cannot be read
// the user is told which, followed by `consequence`, and there is no result.
std::optional<MatchupResult> predictGame(const std::filesystem::path& folder, const Game& game,
                                         const QString& consequence)
{
    const auto tell = [&](const Error& error) {
        Messages::show(QString::fromStdString(error.message) + QLatin1Char(' ') + consequence);
    };
    const auto home = readTeamRecord(folder, game.home);
    if (!home) {
        tell(home.error());
        return std::nullopt;
    }
    const auto visitor = readTeamRecord(folder, game.visitor);
    if (!visitor) {
        tell(visitor.error());
        return std::nullopt;
    }
    return scoreMatchup(*home, *visitor);
}

void printGameLine(ReportPrinter& printer, const Game& game, const MatchupResult& score)
{
    printer.printItem(QString::fromStdString(game.home));
    printer.printTab(14);
    printer.printItem(QString::fromStdString(scoreText(score.homeScore)));
    printer.printTab(19);
    printer.printItem(QString::fromStdString(game.visitor));
    printer.printTab(33);
    printer.endLine(QString::fromStdString(scoreText(score.visitorScore)));
}

} // namespace

void printWeeklyReport(const std::filesystem::path& folder)
{
    const auto week = readWeeklyGames(folder);
    if (!week) {
        Messages::show(QString::fromStdString(week.error().message)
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
    const auto first = predictGame(folder, games.front(),
                                   QStringLiteral("The week's predictions were not printed."));
    if (!first)
        return;

    ReportPrinter printer(QStringLiteral("Weekly Games"));
    printer.printTab(30);
    printer.endLine(QStringLiteral("WEEKLY GAMES"));
    printer.endLine();
    printer.endLine();
    printGameLine(printer, games.front(), *first);
    for (std::size_t g = 1; g < games.size(); ++g) {
        const auto score = predictGame(folder, games[g],
                                       QStringLiteral("Only the games before it were printed."));
        if (!score)
            break;
        printGameLine(printer, games[g], *score);
    }
    printer.endDoc();
}

} // namespace tolvane::predict
