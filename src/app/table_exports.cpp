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
    const std::filesystem::path& folder = LeagueSession::instance().folder();
    const QString proposed =
        QDir(pathText(folder)).absoluteFilePath(table.title + QStringLiteral(".csv"));
    QString chosen =
        FileDialogs::saveFileName(QStringLiteral("Save \"%1\" as CSV").arg(table.title), proposed,
                                  QStringLiteral("Comma-separated values (*.csv)"));
    if (chosen.isEmpty())
        return;
    if (QFileInfo(chosen).suffix().isEmpty())
        chosen += QStringLiteral(".csv");

    const LeagueRead league = readLeague(folder);
    const Status written = replaceOutputFile(systemPath(chosen), table.build(league.records));
    if (!written) {
        Messages::show(toQString(written.error().message));
        return;
    }
    if (!league.errors.empty()) {
        Messages::show(toQString(problemList(league.errors))
                       + QStringLiteral("\n\nThese teams are in \"%1\" without their numbers.")
                             .arg(QFileInfo(chosen).fileName()));
    }
}

} // namespace tolvane
