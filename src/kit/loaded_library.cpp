/*
 * Tries a list of places for a shared library and looks up one function in the first that loads. A
 * place without the file is noted and passed over, but a file that exists and fails to load ends
 * the search with the loader's reason.
 */
#include "kit/loaded_library.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace tolvane {

QStringList besideTheProgram(const char* fileName)
{
    const QString file = QString::fromLatin1(fileName);
    return {QDir(QCoreApplication::applicationDirPath()).filePath(file), file};
}

LibraryFunction loadLibraryFunction(const char* fileName, const QStringList& files,
                                    const char* function, QLibrary::LoadHints hints)
{
    QStringList looked;
    for (const QString& file : files) {
        // A name without a slash cannot be checked for existence here, because the system's loader
        // does its own search for it.
        const bool bare = !file.contains(QLatin1Char('/'));
        if (!bare && !QFileInfo::exists(file)) {
            looked << QDir::toNativeSeparators(QFileInfo(file).absolutePath());
            continue;
        }
        QLibrary library(file);
        // PreventUnloadHint keeps the code in memory after this local QLibrary is gone, so the
        // function pointer returned stays valid.
        library.setLoadHints(hints | QLibrary::ResolveAllSymbolsHint | QLibrary::PreventUnloadHint);
        if (!library.load()) {
            if (bare)
                continue; // not known to the system's loader either
            return {nullptr,
                    {},
                    QStringLiteral("its library %1 does not load: %2.")
                        .arg(QDir::toNativeSeparators(file), library.errorString())};
        }
        // The function may be null here with the problem left empty; loadLibraryEntry reports that
        // case as a library of another build.
        return {library.resolve(function), QDir::toNativeSeparators(library.fileName()), {}};
    }
    return {nullptr,
            {},
            QStringLiteral("its library %1 is missing (looked for in %2).")
                .arg(QString::fromLatin1(fileName),
                     looked.isEmpty() ? QStringLiteral("the system's library folders")
                                      : looked.join(QStringLiteral(", ")))};
}

QString libraryOfAnotherBuild(const QString& file)
{
    return QStringLiteral("the library %1 is not the one this program was built with.").arg(file);
}

} // namespace tolvane
