#include "league/journal_changes.h"

#include "league/text_file.h"

#include <algorithm>
#include <system_error>

namespace tolvane {
namespace {

Status removeLeagueFile(const std::filesystem::path& path)
{
    std::error_code error;
    std::filesystem::remove(path, error);
    if (error) {
        return Error{path.filename().string() + " could not be removed: " + error.message()
                     + ". The file was left as it was."};
    }
    return {};
}

// Gives a file the text it should hold (none: the file should not exist).
Status writeText(const std::filesystem::path& folder, const std::string& fileName,
                 const std::optional<std::string>& text)
{
    const std::filesystem::path path = folder / fileName;
    if (!text)
        return removeLeagueFile(path);
    return replaceFile(path, *text);
}

FileState stateOf(const std::filesystem::path& folder, const FileChange& file)
{
    const auto now = currentText(folder, file.fileName);
    if (!now)
        return FileState::Neither;
    if (*now == file.after && *now == file.before)
        return FileState::Same;
    if (*now == file.after)
        return FileState::After;
    if (*now == file.before)
        return FileState::Before;
    return FileState::Neither;
}

PendingChange examine(const std::filesystem::path& folder, Change change)
{
    PendingChange pending;
    for (const FileChange& file : change.files)
        pending.files.push_back(stateOf(folder, file));
    pending.change = std::move(change);
    return pending;
}

// Writes the change's files in order, stopping at the first that fails;
// records nothing.
SaveOutcome writeFiles(const std::filesystem::path& folder, const Change& change,
                       const std::function<void(int)>& afterEachFile)
{
    SaveOutcome report;
    for (const FileChange& file : change.files) {
        const Status written = writeText(folder, file.fileName, file.after);
        if (!written) {
            report.files = written;
            break;
        }
        ++report.filesWritten;
        if (afterEachFile)
            afterEachFile(report.filesWritten);
    }
    return report;
}

// Gives each file that holds `from` its text `to`; files holding neither are
// never touched.
SaveOutcome writeWhere(Journal& journal, const PendingChange& pending, FileState from, bool after)
{
    SaveOutcome report;
    for (std::size_t i = 0; i < pending.files.size(); ++i) {
        if (pending.files[i] != from)
            continue;
        const FileChange& file = pending.change.files[i];
        // Looked at again: only a file that still holds what was examined is written.
        if (stateOf(journal.folder(), file) != from)
            continue;
        const Status written =
            writeText(journal.folder(), file.fileName, after ? file.after : file.before);
        if (!written) {
            report.files = written;
            return report;
        }
        ++report.filesWritten;
    }
    return report;
}

// "31 MB", "1 MB", "512 KB": a size in whole units, rounded up.
std::string sizeText(std::size_t bytes)
{
    constexpr std::size_t kKilo = 1024;
    if (bytes >= kKilo * kKilo)
        return std::to_string((bytes + kKilo * kKilo - 1) / (kKilo * kKilo)) + " MB";
    return std::to_string((bytes + kKilo - 1) / kKilo) + " KB";
}

constexpr const char* kSettledNextStart =
    " The change is kept as unfinished in the journal and is settled when the next change is "
    "saved or the program starts next.";

} // namespace

int PendingChange::filesDone() const
{
    return static_cast<int>(std::count_if(files.begin(), files.end(), [](FileState state) {
        return state == FileState::After || state == FileState::Same;
    }));
}

bool PendingChange::allAfter() const
{
    return std::all_of(files.begin(), files.end(), [](FileState state) {
        return state == FileState::After || state == FileState::Same;
    });
}

bool PendingChange::allBefore() const
{
    return std::all_of(files.begin(), files.end(), [](FileState state) {
        return state == FileState::Before || state == FileState::Same;
    });
}

std::vector<std::string> PendingChange::foreignFiles() const
{
    std::vector<std::string> names;
    for (std::size_t i = 0; i < files.size(); ++i) {
        if (files[i] == FileState::Neither)
            names.push_back(change.files[i].fileName);
    }
    return names;
}

Result<std::vector<PendingChange>> settlePlainChanges(Journal& journal)
{
    if (!journal.isOpen())
        return std::vector<PendingChange>();
    auto pending = journal.pendingChanges();
    if (!pending)
        return pending.error();
    std::vector<PendingChange> left;
    for (Change& change : pending.value()) {
        PendingChange examined = examine(journal.folder(), std::move(change));
        // A change of no file (never made) and one whose files all hold their
        // text before it were not made: forgotten. All after: it was made.
        if (examined.allBefore()) {
            if (Status dropped = journal.dropPending(examined.change.number); !dropped)
                return dropped.error();
        } else if (examined.allAfter()) {
            if (Status marked = journal.markDone(examined.change); !marked)
                return marked.error();
        } else {
            left.push_back(std::move(examined));
        }
    }
    return left;
}

SaveOutcome makeChange(Journal& journal, Change& change,
                       const std::function<void(int filesWritten)>& afterEachFile)
{
    const std::filesystem::path& folder = journal.folder();
    if (!journal.isOpen()) {
        if (change.kind == ChangeKind::Undo) {
            SaveOutcome refused;
            refused.files = Error{journal.offReason()};
            return refused;
        }
        // The user was told at start-up that nothing is recorded in this run.
        return writeFiles(folder, change, afterEachFile);
    }

    const auto unsettled = settlePlainChanges(journal);
    if (unsettled && !unsettled->empty()) {
        SaveOutcome refused;
        refused.files =
            Error{"An earlier change was not finished (" + describeChange(unsettled->front().change)
                  + "). Start the program again to finish it or put it back; nothing was "
                    "changed."};
        return refused;
    }

    // Write-ahead: a change the journal cannot record first is not made, so
    // that the journal never has to guess what the files went through.
    if (Status recorded = journal.addPending(change); !recorded) {
        SaveOutcome refused;
        refused.files = Error{recorded.error().message + " Nothing was saved."};
        return refused;
    }

    SaveOutcome report = writeFiles(folder, change, afterEachFile);
    if (report.files) {
        if (Status marked = journal.markDone(change); !marked)
            report.history = Error{marked.error().message + kSettledNextStart};
        return report;
    }

    // A save that failed can still have replaced its file (renamed, but the
    // folder could not be flushed): what the files hold decides, not the
    // error.
    PendingChange now = examine(folder, change);
    if (change.kind == ChangeKind::Undo) {
        // An undo is whole or not at all: the files it wrote are put back.
        const SaveOutcome putBack = writeWhere(journal, now, FileState::After, false);
        now = examine(folder, change);
        const bool anyAfter =
            std::find(now.files.begin(), now.files.end(), FileState::After) != now.files.end();
        if (!putBack.files || anyAfter) {
            report.files = Error{report.files.error().message
                                 + " The undo could not be finished: when the program starts next, "
                                   "it offers to finish it or to put the files back."};
            return report; // the pending record stays for that
        }
        if (report.filesWritten > 0)
            report.files =
                Error{report.files.error().message + " The files written before it were put back."};
        report.filesWritten = 0;
        journal.dropPending(change.number); // if this fails, the next settling drops it
        return report;
    }
    std::size_t written = 0;
    while (written < now.files.size()
           && (now.files[written] == FileState::After || now.files[written] == FileState::Same))
        ++written;
    // The files from the one that failed on were not written by this change
    // (a file that holds neither text stood in the way and was left as it was).
    const bool restUnwritten = std::find(now.files.begin() + static_cast<std::ptrdiff_t>(written),
                                         now.files.end(), FileState::After)
        == now.files.end();
    report.filesWritten = static_cast<int>(written);
    if (!restUnwritten) {
        // Not a change made as far as some file: settled at the next start.
        report.history = Error{std::string("The change could not be recorded as far as it went.")
                               + kSettledNextStart};
        return report;
    }
    if (written == 0) {
        journal.dropPending(change.number); // if this fails, the next settling drops it
        return report;
    }
    // A change stopped part way is recorded as far as it went, so that it
    // can be undone too.
    const bool whole = written == change.files.size();
    const Status marked = whole ? journal.markDone(change) : journal.markDone(change, written);
    if (!marked)
        report.history = Error{marked.error().message + kSettledNextStart};
    else if (!whole)
        change.files.resize(written);
    return report;
}

Result<Change> planUndo(Journal& journal, const ChangeStamp& stamp)
{
    if (!journal.isOpen())
        return Error{journal.offReason()};
    const auto found = journal.changeToUndo();
    if (!found)
        return found.error();
    if (!*found)
        return Error{"There is no change to undo."};
    const Change& target = **found;
    const std::string what = "the " + describeChange(target);
    Change undo;
    undo.stamp = stamp;
    undo.kind = ChangeKind::Undo;
    undo.team = target.team;
    undo.undoes = target.number;
    for (const FileChange& file : target.files) {
        if (!isLeagueFileName(file.fileName))
            return Error{quotedItem(file.fileName) + " is not a file of the league, so " + what
                         + " cannot be undone. Nothing was changed."};
        const auto now = currentText(journal.folder(), file.fileName);
        if (!now)
            return Error{now.error().message + " So " + what
                         + " cannot be undone. Nothing was changed."};
        if (*now != file.after) {
            if (!*now) {
                return Error{file.fileName + " no longer exists, so " + what
                             + " cannot be undone. Nothing was changed."};
            }
            return Error{file.fileName + " was changed after " + what
                         + " was saved, so that change "
                         + "cannot be undone. Nothing was changed."};
        }
        // A team file is never written longer than the program reads one
        // (a text before imported from an older file could be anything).
        if (file.before && file.before->size() > kLargestReadableFile) {
            return Error{file.fileName + " would be put back as " + sizeText(file.before->size())
                         + ", more than the " + sizeText(kLargestReadableFile)
                         + " a league file may hold, so " + what
                         + " cannot be undone. Nothing was changed."};
        }
        undo.files.push_back(FileChange{file.fileName, file.after, file.before});
    }
    return undo;
}

Result<std::optional<std::string>> fileChangedSince(Journal& journal, const Change& target)
{
    for (const FileChange& file : target.files) {
        if (!isLeagueFileName(file.fileName))
            continue;
        const auto now = currentText(journal.folder(), file.fileName);
        if (!now)
            return now.error();
        if (*now != file.after)
            return std::optional<std::string>(file.fileName);
    }
    return std::optional<std::string>();
}

SaveOutcome finishPendingChange(Journal& journal, const PendingChange& pending)
{
    SaveOutcome report = writeWhere(journal, pending, FileState::Before, true);
    if (!report.files)
        return report;
    if (Status marked = journal.markDone(pending.change); !marked)
        report.history = Error{marked.error().message + kSettledNextStart};
    return report;
}

SaveOutcome putBackPendingChange(Journal& journal, const PendingChange& pending)
{
    SaveOutcome report = writeWhere(journal, pending, FileState::After, false);
    if (!report.files)
        return report;
    if (Status dropped = journal.dropPending(pending.change.number); !dropped)
        report.history = Error{dropped.error().message + kSettledNextStart};
    return report;
}

} // namespace tolvane
