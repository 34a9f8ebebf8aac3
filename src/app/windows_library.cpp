/*
 * Turns a list of candidate paths into a main window on the screen: the loader gives back either a
 * checked entry, which is called, or a problem, which is shown as a message.
 */
#include "app/windows_library.h"

#include "kit/messages.h"

#include <QCoreApplication>

namespace tolvane {

WindowsLoad loadWindows(const QStringList& files)
{
    return loadLibraryEntry<WindowsEntry>(
        kWindowsFile, files, kWindowsEntryFunction, kWindowsVersion,
        [](const WindowsEntry& entry) { return entry.showMainWindow != nullptr; },
        QLibrary::ExportExternalSymbolsHint);
}

QString windowsMissingText(const QString& problem)
{
    return QStringLiteral("Football Tolvane cannot show its windows: %1\n\nInstall Football "
                          "Tolvane again to put the library back. The league's files are as "
                          "they were.")
        .arg(problem);
}

void showMainWindowFromLibrary(const QStringList& files)
{
    const WindowsLoad loaded = loadWindows(files);
    if (!loaded.entry) {
        Messages::show(windowsMissingText(loaded.problem));
        // Only asks the event loop to end and then comes back, hence the return before the null
        // entry.
        QCoreApplication::exit(1);
        return;
    }
    loaded.entry->showMainWindow();
}

} // namespace tolvane
