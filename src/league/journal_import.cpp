#include "league/journal_import.h"

#include "league/history.h"
#include "league/text_file.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <system_error>
#include <unistd.h>

namespace tolvane {

bool hasFileToImport(const std::filesystem::path& folder, std::string_view fileName)
{
    return findFileIgnoringCase(folder, fileName).has_value();
}

Result<std::optional<OlderFile>> readOlderFile(const std::filesystem::path& folder,
                                               std::string_view fileName)
{
    auto found = readFileIfPresent(folder, fileName, kLargestImportedFile);
    if (!found)
        return found.error();
    if (!found.value())
        return std::optional<OlderFile>();
    FoundFile& file = *found.value();
    return std::optional<OlderFile>(OlderFile{file.path, std::move(file.text)});
}

Result<std::string> renameAside(const std::filesystem::path& path, std::string_view suffix)
{
    const std::string name = path.filename().string();
    for (int attempt = 1; attempt < 100; ++attempt) {
        // Built by appending: GCC 12 at -O2 misreads "-" + number as overlapping copies.
        std::string aside = name;
        aside += suffix;
        if (attempt > 1) {
            aside += '-';
            aside += std::to_string(attempt);
        }
        // link + unlink would not move a link; renameat2 with RENAME_NOREPLACE
        // never replaces a file that is already there.
        const int renamed = ::renameat2(AT_FDCWD, path.c_str(), AT_FDCWD,
                                        (path.parent_path() / aside).c_str(), RENAME_NOREPLACE);
        if (renamed == 0)
            return aside;
        if (errno != EEXIST) {
            std::string message = name;
            message += " could not be renamed to ";
            message += aside;
            message += ": ";
            message += std::generic_category().message(errno);
            message += '.';
            return Error{message};
        }
    }
    return Error{name + " could not be renamed: too many imported copies are beside it."};
}

namespace {

// The change an older unfinished-change file holds, unless the history
// already records it whole (then only the file was left behind).
std::vector<Change> unfinishedChange(const std::filesystem::path& folder, const History& history,
                                     std::vector<std::string>& problems)
{
    const auto found = readOlderFile(folder, kUnfinishedChangeFile);
    if (!found || !*found) {
        if (!found)
            problems.push_back(found.error().message);
        return {};
    }
    History marker = parseHistory((*found)->text, kUnfinishedChangeFile);
    if (!marker.problems.empty() || marker.changes.size() != 1) {
        problems.push_back(std::string(kUnfinishedChangeFile) + " holds no whole change.");
        return {};
    }
    const Change& change = marker.changes.front();
    for (const Change& recorded : history.changes) {
        if (recorded.number == change.number && recorded.kind == change.kind
            && recorded.files == change.files)
            return {};
    }
    return {change};
}

} // namespace

Result<std::optional<ImportReport>> importHistory(Journal& journal, const ImportProgress& progress)
{
    const std::filesystem::path& folder = journal.folder();
    const auto found = readOlderFile(folder, kHistoryFile);
    if (!found)
        return found.error();
    const bool unfinishedThere = hasFileToImport(folder, kUnfinishedChangeFile);
    if (!*found && !unfinishedThere)
        return std::optional<ImportReport>();
    // A change under way when no history existed yet left only its record.
    const OlderFile file = *found ? **found : OlderFile{folder / kHistoryFile, std::string()};
    ImportReport report;
    report.fileName = file.path.filename().string();
    const auto bytes = static_cast<long long>(file.text.size());

    const auto already = wasMovedOver(journal.database(), report.fileName, bytes);
    if (!already)
        return already.error();
    if (!*already) {
        if (progress)
            progress(0);
        const History history = parseHistory(file.text, report.fileName);
        if (progress)
            progress(30);
        report.problems = history.problems;
        std::vector<std::string> unfinishedProblems;
        const std::vector<Change> pending = unfinishedChange(folder, history, unfinishedProblems);
        std::vector<std::string> duplicates;
        const std::size_t total = history.changes.size();
        const Status added =
            journal.addDone(history.changes, duplicates, pending, MovedOver{report.fileName, bytes},
                            [&](std::size_t done) {
                                if (progress && total > 0)
                                    progress(30 + static_cast<int>(done * 69 / total));
                            });
        if (!added)
            return added.error();
        for (const std::string& duplicate : duplicates)
            report.problems.push_back(report.fileName + ": " + duplicate);
        report.problems.insert(report.problems.end(), unfinishedProblems.begin(),
                               unfinishedProblems.end());
        report.changes = static_cast<int>(total - duplicates.size());
    }
    if (*found) {
        auto aside = renameAside(file.path);
        if (aside)
            report.renamedTo = *aside;
        else
            report.renamed = aside.error();
    }
    if (const auto unfinished = findFileIgnoringCase(folder, kUnfinishedChangeFile))
        (void)renameAside(*unfinished);
    if (progress)
        progress(100);
    return std::optional<ImportReport>(std::move(report));
}

} // namespace tolvane
