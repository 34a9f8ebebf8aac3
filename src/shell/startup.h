#pragma once

#include "league/folder_lock.h"

#include <filesystem>

namespace tolvane {

// Takes the league folder for this run before any of its files is read or
// written: locks it against a second copy of the program, then removes the
// temporary files a crashed save left behind. When another copy already has
// the folder, says so in one message and returns a lock that is not held; the
// caller then ends without touching any file. A lock that cannot be taken for
// another reason (a disk without locks) does not stop the program.
FolderLock claimLeagueFolder(const std::filesystem::path& folder);

// Registers the pictures compiled into the UI library. The library is static,
// so its resources must be registered by hand before the first window shows.
void initResources();

// Shows the splash, then the main window; returns the program's exit code.
int runProgram(int argc, char* argv[]);

} // namespace tolvane
