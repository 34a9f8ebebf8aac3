#include "views/season_charts_library.h"

#include "kit/messages.h"
#include "kit/report_printer.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLibrary>

namespace tolvane::views {

QStringList seasonChartsFiles()
{
    const QString file = QString::fromLatin1(kSeasonChartsFile);
    return {QDir(QCoreApplication::applicationDirPath()).filePath(file), file};
}

SeasonChartsLoad loadSeasonCharts(const QStringList& files)
{
    const QString name = QString::fromLatin1(kSeasonChartsFile);
    QStringList looked;
    for (const QString& file : files) {
        const bool bare = !file.contains(QLatin1Char('/'));
        if (!bare && !QFileInfo::exists(file)) {
            looked << QDir::toNativeSeparators(QFileInfo(file).absolutePath());
            continue;
        }
        // Every symbol is bound now, so that a library that needs something
        // this program lacks fails here rather than when a call reaches it.
        QLibrary library(file);
        library.setLoadHints(QLibrary::ResolveAllSymbolsHint | QLibrary::PreventUnloadHint);
        if (!library.load()) {
            if (bare)
                continue; // not known to the system's loader either
            return {nullptr,
                    QStringLiteral("its library %1 does not load: %2.")
                        .arg(QDir::toNativeSeparators(file), library.errorString())};
        }
        using EntryFunction = const SeasonChartsEntry* (*)();
        const auto function =
            reinterpret_cast<EntryFunction>(library.resolve(kSeasonChartsEntryFunction));
        const SeasonChartsEntry* entry = function ? function() : nullptr;
        if (!entry || entry->version != kSeasonChartsVersion || !entry->open || !entry->build)
            return {nullptr,
                    QStringLiteral("the library %1 is not the one this program was built with.")
                        .arg(QDir::toNativeSeparators(library.fileName()))};
        return {entry, {}};
    }
    return {nullptr,
            QStringLiteral("its library %1 is missing (looked for in %2).")
                .arg(name,
                     looked.isEmpty() ? QStringLiteral("the system's library folders")
                                      : looked.join(QStringLiteral(", ")))};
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
