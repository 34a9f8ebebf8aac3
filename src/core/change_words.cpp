/*
 * Chooses the words for the undo item, for a change that was interrupted, and for a reset that
 * failed. The three functions do not call each other and keep no state: each builds its text from
 * its arguments alone.
 */
#include "core/change_words.h"

#include "league/journal.h"
#include "league/plain_words.h"

#include <vector>

namespace tolvane {

std::string unfinishedChangeText(ChangeKind kind, int filesDone, int filesInAll,
                                 int filesChangedSince)
{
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
    // Files neither done nor changed since: of 30 with 12 done and 3 changed since, 15 are left.
    const int rest = filesInAll - filesDone - filesChangedSince;
    const auto isAre = [](int count) { return count == 1 ? " is " : " are "; };
    // Used when every file is through: what the change still lacks then is its entry in the
    // history.
    const std::string notRecorded = ", but the season history does not hold the change yet.";
    std::string state;
    // Comes first because the branches after it do not mention files changed since. The example of
    // 30 reads: "12 of the 30 team files are reset, 15 are as they were and 3 were changed since."
    if (filesChangedSince > 0) {
        // Up to three kinds of file: say how many of each there are.
        std::vector<std::string> parts;
        parts.push_back(filesDone > 0 ? std::to_string(filesDone) + " of the "
                                + std::to_string(filesInAll) + " " + files + isAre(filesDone) + done
                                      : "none of the " + std::to_string(filesInAll) + " " + files
                                + " is " + done);
        if (rest > 0)
            parts.push_back(std::to_string(rest)
                            + (rest == 1 ? " is as it was" : " are as they were"));
        parts.push_back(std::to_string(filesChangedSince)
                        + (filesChangedSince == 1 ? " was" : " were") + " changed since");
        // There are at least two parts here, so the last one is joined by "and", any middle one by
        // a comma.
        for (std::size_t i = 0; i < parts.size(); ++i)
            state += (i == 0 ? "" : i + 1 == parts.size() ? " and " : ", ") + parts[i];
        state += ".";
    } else if (filesInAll == 1) {
        // A single file is handled before the general cases, which would say "none of the 1".
        state = filesDone == 0 ? "its file is not " + done + " yet."
                               : "its file is " + done + notRecorded;
    } else if (filesDone <= 0) {
        state = "none of the " + std::to_string(filesInAll) + " " + files + " is " + done + " yet.";
    } else if (rest <= 0) {
        state = (filesInAll == 2 ? "both " + files : "all " + countOf(filesInAll, "", files))
            + " are " + done + notRecorded;
    } else {
        state = std::to_string(filesDone) + " of the " + std::to_string(filesInAll) + " " + files
            + isAre(filesDone) + done + ", "
            + (rest == 1 ? "the other is as it was."
                         : "the other " + std::to_string(rest) + " are as they were.");
    }
    return doing + ": " + state;
}

UndoItem undoItem(const Result<std::optional<Change>>& target, bool anyChange)
{
    // The order matters: `target` may hold an error, and only past this test may the optional
    // inside it be looked at. An empty optional then has two meanings, nothing recorded or
    // everything undone, which `anyChange` tells apart.
    if (!target)
        return {"&Undo (the season history cannot be read)", false};
    if (*target)
        return {"&Undo " + describeChange(**target), true};
    if (!anyChange)
        return {"&Undo (nothing to undo yet)", false};
    return {"&Undo (every change is undone)", false};
}

std::string resetAdvice(const Error& error)
{
    const std::string& message = error.message;
    const auto says = [&](std::string_view words) {
        return message.find(words) != std::string::npos;
    };
    std::string advice;
    // Tested before the journal, so that a journal message that also names a full disk leads to
    // the advice to make room. The causes are known only by the wording, matched exactly and with
    // case; a message worded otherwise falls through to the general advice.
    if (says("No space left on device") || says("disk is full") || says("Disk quota exceeded"))
        advice = "The disk is full: make room on it (delete or move files you do not need)";
    else if (says(std::string(kJournalFile) + " could not"))
        advice = "The season journal could not record the reset, so no team file was changed. "
                 "Make sure "
            + std::string(kJournalFile) + " and the league folder can be written";
    else
        advice = "Make sure the team files can be written";
    // The advice texts above end without a full stop because this tail completes their last
    // sentence.
    return advice + ", then choose \"Reset \" again.";
}

} // namespace tolvane
