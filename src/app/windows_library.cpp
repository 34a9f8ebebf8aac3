#include "app/windows_library.h"

#include "kit/messages.h"

#include <QCoreApplication>

namespace tolvane {

WindowsLoad loadWindows(const QStringList& files)
{
    const LibraryFunction loaded = loadLibraryFunction(kWindowsFile, files, kWindowsEntryFunction,
                                                       QLibrary::ExportExternalSymbolsHint);
    if (!loaded.problem.isEmpty())
        return {nullptr, loaded.problem};
    using EntryFunction = const WindowsEntry* (*)();
    const auto function = reinterpret_cast<EntryFunction>(loaded.function);
    const WindowsEntry* entry = function ? function() : nullptr;
    if (!entry || entry->version != kWindowsVersion || !entry->showMainWindow)
        return {nullptr, libraryOfAnotherBuild(loaded.file)};
    return {entry, {}};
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
        QCoreApplication::exit(1);
        return;
    }
    loaded.entry->showMainWindow();
}

} // namespace tolvane
