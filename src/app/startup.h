#pragma once

#include "league/folder_lock.h"

#include <filesystem>

namespace tolvane {

// Takes the league folder for this run before any of its files is read or
// written: locks it against a second copy of the program, then removes the
// temporary files a crashed save left behind. When the folder cannot be
// locked (another copy already has it, or the lock file cannot be made or
// locked: see lockLeagueFolder), says why in one message and returns a lock
// that does not open the league; the caller then ends without touching any
// file. A folder nothing can be written in opens for viewing (readOnly()).
FolderLock claimLeagueFolder(const std::filesystem::path& folder);

// Claims the league folder into `lock` (see claimLeagueFolder) and shows the
// splash, then the main window. Returns false when the folder could not be
// claimed: the user has been told why and no window opened.
bool startProgram(const std::filesystem::path& folder, FolderLock& lock);

// Registers the pictures compiled into the UI library. The library is static,
// so its resources must be registered by hand before the first window shows.
void initResources();

// Shows the splash, then the main window; returns the program's exit code.
int runProgram(int argc, char* argv[]);

} // namespace tolvane
