#pragma once

#include "league/history.h"
#include "league/result.h"

#include <optional>
#include <string>

namespace tolvane {

// What the undo item of the File menu says, and whether it can be chosen.
struct UndoItem {
    std::string caption; // "&Undo Game Entry of Bears", "&Undo (nothing to undo yet)", ...
    bool enabled = false;
    bool operator==(const UndoItem&) const = default;
};

// The undo item: `target` is the change an undo would put back (none when
// every change is undone, an error when the journal cannot be read or is
// off), `anyChange` whether any change was recorded at all.
UndoItem undoItem(const Result<std::optional<Change>>& target, bool anyChange);

// How far an interrupted change of several files got, for the question at
// start-up: "resetting the league for a new season: 12 of the 30 team files
// are reset, the other 18 are as they were." Every count reads right, none,
// one, some or all of the files; files changed since the change began (which
// are left as they are) are counted apart.
std::string unfinishedChangeText(ChangeKind kind, int filesDone, int filesInAll,
                                 int filesChangedSince = 0);

// What to do after a reset that failed with `error`, by its cause: a full
// disk (the system's "No space left on device", SQLite's "disk is full")
// asks for room on the disk; a season journal that could not record the
// reset ahead (so nothing was reset) names the journal; anything else asks
// that the team files can be written. Each ends: then choose "Reset " again.
std::string resetAdvice(const Error& error);

} // namespace tolvane
