/*
 * Gives the rest of the program its way into the separately loaded chart library. One load
 * function checks the entry, and the window path and the report path both go through it, differing
 * in how a failure is told: as a message on the screen, or as a problem of the report.
 */
#include "views/season_charts_library.h"

#include "kit/messages.h"
#include "kit/report_printer.h"

namespace tolvane::views {

QStringList seasonChartsFiles()
{
    return besideTheProgram(kSeasonChartsFile);
}

SeasonChartsLoad loadSeasonCharts(const QStringList& files)
{
    // An entry is taken only when both of its functions are set, so build is called below without
    // a check of its own.
    return loadLibraryEntry<SeasonChartsEntry>(
        kSeasonChartsFile, files, kSeasonChartsEntryFunction, kSeasonChartsVersion,
        [](const SeasonChartsEntry& entry) { return entry.open && entry.build; });
}

QString seasonChartsMissingText(const QString& problem)
{
    return QStringLiteral("Season Charts cannot open: %1\n\nInstall Football Tolvane again to put "
                          "the library back; the rest of the program works without it.")
        .arg(problem);
}

const SeasonChartsEntry* seasonCharts(const QStringList& files)
{
    const SeasonChartsLoad loaded = loadSeasonCharts(files);
    if (!loaded.entry)
        Messages::show(seasonChartsMissingText(loaded.problem), QStringLiteral("Season Charts"));
    return loaded.entry;
}

BuiltReport buildSeasonChartsReport(LeagueSession& session)
{
    const SeasonChartsLoad loaded = loadSeasonCharts(seasonChartsFiles());
    if (!loaded.entry) {
        BuiltReport none;
        none.problems << seasonChartsMissingText(loaded.problem);
        return none;
    }
    return loaded.entry->build(session);
}

} // namespace tolvane::views
