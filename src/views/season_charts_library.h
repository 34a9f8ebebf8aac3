#pragma once

#include "kit/loaded_library.h"

#include <QString>
#include <QStringList>

namespace tolvane {

class LeagueSession;
struct BuiltReport;

namespace views {

// Season Charts (its window, its drawing and its printed report) lives in a
// library of its own, loaded the first time the window or the report is
// asked for: it is the only part of the program that draws with Qt Charts
// and saves SVG with Qt SVG, and the program's start then maps neither of
// them nor the OpenGL libraries Qt Charts brings. The library uses the
// program's own code (the session, the look-and-feel kit, the core), which
// the program gives it; what the program calls in it is this entry.
struct SeasonChartsEntry {
    int version;                                  // kSeasonChartsVersion of the library's build
    void (*open)(LeagueSession& session);         // opens the window, or brings it to the front
    BuiltReport (*build)(LeagueSession& session); // builds the Season Charts report
};

// Bumped whenever SeasonChartsEntry changes, so that a library left from
// another build is refused rather than called.
inline constexpr int kSeasonChartsVersion = 2;
// The library's file name, and the C function in it that returns its entry.
inline constexpr auto kSeasonChartsFile = "libtolvane_season_charts.so";
inline constexpr auto kSeasonChartsEntryFunction = "tolvaneSeasonChartsEntry";

// Where the library is looked for (besideTheProgram).
QStringList seasonChartsFiles();

// Loads the library from the first of `files` that exists and checks its
// entry (loadLibraryFunction). `problem` says what is wrong when there is no
// entry: no such file, a file that does not load, or a library of another
// build.
using SeasonChartsLoad = LoadedEntry<SeasonChartsEntry>;
SeasonChartsLoad loadSeasonCharts(const QStringList& files);

// What to tell the user when the library cannot be had: `problem` (from
// loadSeasonCharts), and what to do.
QString seasonChartsMissingText(const QString& problem);

// The entry of the library loaded from `files`, or nullptr after a message
// that says what is wrong and what to do. A library once loaded stays for the
// life of the process, so that a later call finds it at once; a failure is
// not kept, and the next call tries again.
const SeasonChartsEntry* seasonCharts(const QStringList& files = seasonChartsFiles());

// The report, built by the library; without the library, no document and
// the reason as its problem.
BuiltReport buildSeasonChartsReport(LeagueSession& session);

} // namespace views
} // namespace tolvane
