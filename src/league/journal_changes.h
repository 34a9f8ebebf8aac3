#pragma once

#include "league/history.h"
#include "league/journal.h"
#include "league/result.h"

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace tolvane {

// The rules of making, undoing and recovering changes: every change is
// written ahead into the journal as pending (with every file's whole text
// before and after), then the files are replaced, then the change is marked
// done in one commit. At start-up, with the folder locked, the changes left
// pending are settled from what the files hold.

// What a save achieved, whatever it saved (a team's file, the week's games,
// the schedule, the reset's thirty files, the finalists', an undo): the
// files written, in order, and, when one failed, which and why (the message
// complete and ready to show); and whether the journal recorded it. Files
// written by a change the journal failed to record keep their change.
struct SaveOutcome {
    int filesWritten = 0;
    std::string failedTeam; // the team whose file failed (roster name); empty otherwise
    Status files;           // the first file that could not be written
    Status history;         // the journal could not record the change

    bool filesSaved() const { return files.ok(); }
    bool recorded() const { return history.ok(); }
    bool ok() const { return filesSaved() && recorded(); }

    // A save refused before any file was written.
    static SaveOutcome refusedBy(Status why)
    {
        SaveOutcome refused;
        refused.files = std::move(why);
        return refused;
    }
};

// Makes a change: records it as pending, writes each file's after text (a
// removed file is deleted) in order, then marks it done. `afterEachFile` is
// called with the count written after each file. When a file cannot be
// written the rest are not; the change is then recorded as far as it went,
// except for an undo, whose written files are put back so that an undo is
// whole or not at all. When the journal cannot record the change ahead (a
// full disk), nothing is written and report.files says why; a journal that is
// off for this run lets saves through unrecorded, as the user was told at
// start-up, and refuses undos. A change left pending by a crash or a full
// disk is settled first when that is plain (see settlePlainChanges); when it
// needs the user's answer, the new change is refused until the next start.
SaveOutcome makeChange(Journal& journal, Change& change,
                       const std::function<void(int filesWritten)>& afterEachFile = {});

// The undo of journal.changeToUndo(): every file back to its text before
// that change. First checks that each file still holds exactly the text the
// change left; when one does not, nothing is planned and the error names it:
//   `Bears.dat was changed after the Game Entry of Bears was saved, so that
//    change cannot be undone. Nothing was changed.`
// `There is no change to undo.` when the journal has none left.
// A file would be put back longer than a league file may be (kLargestReadableFile):
//   `Bears.dat would be put back as 31 MB, more than the 1 MB a league file
//    may hold, so the Game Entry of Bears cannot be undone. Nothing was changed.`
Result<Change> planUndo(Journal& journal, const ChangeStamp& stamp);

// The first file of `target` (a change Undo offers) that no longer holds
// the text the change left: edited by hand since, so the change can never be
// put back and Undo may skip it (Journal::skipForUndo). None when all do.
Result<std::optional<std::string>> fileChangedSince(Journal& journal, const Change& target);

// What a file of a pending change holds now. Same: its text before and after
// the change are one, and it holds that.
enum class FileState { After, Before, Same, Neither };

// A change left pending, with what each of its files holds.
struct PendingChange {
    Change change;
    std::vector<FileState> files; // one per change.files

    int filesDone() const;
    bool allAfter() const;
    bool allBefore() const;
    // The files holding neither text: named in the question, never overwritten.
    std::vector<std::string> foreignFiles() const;
};

// Settles every pending change whose files all hold their text after it
// (marked done) or all before it (forgotten). Returns the ones left: mixed,
// or with a file that holds neither text; they need the user's answer.
Result<std::vector<PendingChange>> settlePlainChanges(Journal& journal);

// Finishes a pending change: each file holding its text before gets its
// text after, then the change is marked done. A file holding neither is
// left as it is.
SaveOutcome finishPendingChange(Journal& journal, const PendingChange& pending);

// Puts a pending change back: each file holding its text after gets its text
// before, then the change is forgotten. A file holding neither is left as it is.
SaveOutcome putBackPendingChange(Journal& journal, const PendingChange& pending);

} // namespace tolvane
