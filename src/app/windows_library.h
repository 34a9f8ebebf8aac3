#pragma once

#include "kit/loaded_library.h"

#include <QString>
#include <QStringList>

namespace tolvane {

// The program's windows (the main window and every window, report and
// printer behind it) are a library of their own, libtolvane_windows.so,
// loaded when the splash ends. The program itself holds only what its start
// needs (the splash, the folder's lock, the league session with its journal,
// the look-and-feel kit) and gives the library those: so the first window is
// up before the windows' code and Qt Print Support are mapped and bound, and
// the start carries neither in its memory. What the program calls in the
// library is this entry.
struct WindowsEntry {
    int version;              // kWindowsVersion of the library's build
    void (*showMainWindow)(); // makes and shows the main window
};

// Bumped whenever WindowsEntry changes, so that a library left from another
// build is refused rather than called.
inline constexpr int kWindowsVersion = 1;
// The library's file name, and the C function in it that returns its entry.
inline constexpr auto kWindowsFile = "libtolvane_windows.so";
inline constexpr auto kWindowsEntryFunction = "tolvaneWindowsEntry";

// Loads the library from the first of `files` that exists and checks its
// entry; `problem` says what is wrong when there is no entry. The library's
// symbols are made global, for Season Charts' library, loaded later, which
// uses the windows' report printer.
using WindowsLoad = LoadedEntry<WindowsEntry>;
WindowsLoad loadWindows(const QStringList& files);

// What to tell the user when the library cannot be had: `problem` (from
// loadWindows), and what to do.
QString windowsMissingText(const QString& problem);

// Shows the main window from the library loaded from `files`. Without it,
// says what is wrong and what to do, and ends the program with exit code 1.
void showMainWindowFromLibrary(const QStringList& files = besideTheProgram(kWindowsFile));

} // namespace tolvane
