#pragma once

#include <QLibrary>
#include <QString>
#include <QStringList>

namespace tolvane {

// Parts of the program that are loaded when first needed rather than at the
// start (the windows, Season Charts) are shared libraries beside the program.
// Each has one C function that returns its entry, a struct of function
// pointers that starts with the version of the build it was made by.

// Where such a library is looked for, in turn: beside the program (where the
// build and the package put it), then by its name alone (a process that
// already holds it, such as a test linked with it, or the system's library
// folders).
QStringList besideTheProgram(const char* fileName);

// A library loaded by loadLibraryFunction, and its entry function.
struct LibraryFunction {
    QFunctionPointer function = nullptr; // null when the library lacks it
    QString file;                        // the file loaded, in native separators
    QString problem;                     // why no library was loaded; empty when one was
};

// Loads the library `fileName` from the first of `files` that exists (a bare
// name is left to the system's loader) and looks up `function` in it. Every
// symbol is bound at once, so that a library needing something this program
// lacks fails here rather than when a call reaches it, and the library stays
// for the life of the process. `hints` adds to those. When nothing loads,
// `problem` says why: no such file (and where it was looked for), or a file
// that does not load (the loader's reason).
LibraryFunction loadLibraryFunction(const char* fileName, const QStringList& files,
                                    const char* function, QLibrary::LoadHints hints = {});

// The problem of a library that loaded but is not of this build: without its
// entry function, or with an entry of another version.
QString libraryOfAnotherBuild(const QString& file);

// A library's entry, once loaded and checked (loadLibraryEntry).
template <typename Entry>
struct LoadedEntry {
    const Entry* entry = nullptr;
    QString problem; // why there is no entry; empty when there is one
};

// Loads the library (loadLibraryFunction) and calls its entry function,
// which returns its Entry. An entry of another `version`, or one that
// `complete` finds lacking, is refused as a library of another build.
template <typename Entry, typename Complete>
LoadedEntry<Entry> loadLibraryEntry(const char* fileName, const QStringList& files,
                                    const char* function, int version, Complete complete,
                                    QLibrary::LoadHints hints = {})
{
    const LibraryFunction loaded = loadLibraryFunction(fileName, files, function, hints);
    if (!loaded.problem.isEmpty())
        return {nullptr, loaded.problem};
    const auto entryFunction = reinterpret_cast<const Entry* (*)()>(loaded.function);
    const Entry* entry = entryFunction ? entryFunction() : nullptr;
    if (!entry || entry->version != version || !complete(*entry))
        return {nullptr, libraryOfAnotherBuild(loaded.file)};
    return {entry, {}};
}

} // namespace tolvane
