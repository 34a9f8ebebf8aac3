/*
 * Lists the tables that can be saved as CSV and saves one of them. exportTable hands saveCsvAs a
 * function that reads the team records and builds the text, then uses the errors of that same
 * reading to tell which teams lack numbers.
 */
#include "app/table_exports.h"

#include "kit/file_dialogs.h"
#include "kit/messages.h"
#include "league/text_file.h"
#include "session/league_session.h"
#include "session/to_qstring.h"

#include <QDir>
#include <QFileInfo>

#include <filesystem>

namespace tolvane {

const QList<TableExport>& tableExports()
{
    static const QList<TableExport> tables = {
        {QStringLiteral("csv_overall"), QStringLiteral("Overall Statistics..."),
         QStringLiteral("Overall Statistics"), overallCsv},
        {QStringLiteral("csv_standings"), QStringLiteral("Team Records..."),
         QStringLiteral("Team Records"), standingsCsv},
        {QStringLiteral("csv_rating"), QStringLiteral("Tolvane Rating..."),
         QStringLiteral("Tolvane Rating"), ratingCsv},
    };
    return tables;
}

void exportTable(const TableExport& table)
{
    const LeagueSession& session = LeagueSession::instance();
    // Declared outside the lambda, which fills it by reference, so that the reading errors are
    // still at hand after the save.
    LeagueRead league;
    const QString chosen = saveCsvAs(QStringLiteral("Save \"%1\" as CSV").arg(table.title),
                                     session.folder(), table.title, [&session, &league, &table] {
                                         league = session.allTeamRecords();
                                         return Result<std::string>(table.build(league.records));
                                     });
    // Without a chosen name there is no file for the message below to speak of, so reading errors
    // go unmentioned.
    if (chosen.isEmpty())
        return;
    if (!league.errors.empty()) {
        Messages::show(toQString(problemList(league.errors))
                       + QStringLiteral("\n\nThese teams are in \"%1\" without their numbers.")
                             .arg(QFileInfo(chosen).fileName()));
    }
}

} // namespace tolvane
