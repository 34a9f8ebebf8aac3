#pragma once

#include "league/history.h"

#include <string>

namespace tolvane {

// What the undo item of the File menu says, and whether it can be chosen.
struct UndoItem {
    std::string caption; // "&Undo Game Entry of Bears", "&Undo (nothing to undo yet)", ...
    bool enabled = false;
    bool operator==(const UndoItem&) const = default;
};

// The undo item for a history; nullptr when the history cannot be read.
UndoItem undoItem(const History* history);

// How far an interrupted change of several files got, for the question at
// start-up: "resetting the league for a new season: 12 of the 30 team files
// are reset, the other 18 are as they were." Every count reads right, none,
// one, some or all of the files.
std::string unfinishedChangeText(ChangeKind kind, int filesDone, int filesInAll);

} // namespace tolvane
