/*
 * Puts the state of the season history and of an interrupted change into words. undoItem chooses a
 * menu caption and whether it can be clicked; unfinishedChangeText first picks the words that suit
 * the kind of change, then fits them into a sentence chosen by how many files are done.
 */
#include "entry/change_words.h"

#include "league/plain_words.h"

namespace tolvane {

UndoItem undoItem(const History* history)
{
    if (!history)
        return {"&Undo (the season history cannot be read)", false};
    // Only this case enables the item. The two below merely tell an empty history from one whose
    // changes are all undone.
    if (const Change* target = changeToUndo(*history))
        return {"&Undo " + describeChange(*target), true};
    if (history->changes.empty())
        return {"&Undo (nothing to undo yet)", false};
    return {"&Undo (every change is undone)", false};
}

std::string unfinishedChangeText(ChangeKind kind, int filesDone, int filesInAll)
{
    // These three pieces must read well in every sentence below. An Undo with 1 of 2 files done
    // gives "undoing a change: 1 of the 2 files is put back, the other is as it was."
    std::string doing;
    std::string done; // what a file that is through has become
    std::string files = "team files";
    switch (kind) {
    case ChangeKind::Reset:
        doing = "resetting the league for a new season";
        done = "reset";
        break;
    case ChangeKind::Finalists:
        doing = "saving last season's champion and runner-up";
        done = "saved";
        break;
    case ChangeKind::Undo:
        doing = "undoing a change";
        done = "put back";
        files = "files";
        break;
    default:
        doing = "saving a change";
        done = "saved";
        files = "files";
        break;
    }
    const int rest = filesInAll - filesDone;
    const std::string notRecorded = ", but the season history does not hold the change yet.";
    std::string state;
    if (filesInAll == 1) {
        state = filesDone == 0 ? "its file is not " + done + " yet."
                               : "its file is " + done + notRecorded;
    } else if (filesDone <= 0) {
        state = "none of the " + std::to_string(filesInAll) + " " + files + " is " + done + " yet.";
    } else if (rest <= 0) {
        // Every file is through, so what is still lacking is the entry in the history. Two files
        // read "both files"; larger numbers go through countOf.
        state = (filesInAll == 2 ? "both " + files : "all " + countOf(filesInAll, "", files))
            + " are " + done + notRecorded;
    } else {
        state = std::to_string(filesDone) + " of the " + std::to_string(filesInAll) + " " + files
            + (filesDone == 1 ? " is " : " are ") + done + ", "
            + (rest == 1 ? "the other is as it was."
                         : "the other " + std::to_string(rest) + " are as they were.");
    }
    return doing + ": " + state;
}

} // namespace tolvane
