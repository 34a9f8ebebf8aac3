#pragma once

#include "league/journal.h"
#include "league/result.h"

#include <cstddef>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tolvane {

// Moving an older league over to the journal: "History.csv" (and a
// "History-unfinished.csv" left beside it) are read, their changes go into
// the journal in one transaction, and the files are renamed aside
// ("History.csv.imported") and never written again.

// The largest older file imported: the older program let its own history
// grow past the limit it read, so the bound here is generous.
inline constexpr std::size_t kLargestImportedFile = std::size_t{512} * 1024 * 1024;

// How far an import is, 0 to 100; called often enough to drive a progress bar.
using ImportProgress = std::function<void(int percent)>;

struct ImportReport {
    std::string fileName;              // the file imported, as found ("History.csv")
    int changes = 0;                   // changes (or predictions) now in the journal
    std::vector<std::string> problems; // damaged rows, each naming its line, left out
    std::string renamedTo;             // "History.csv.imported"; empty when it could not be renamed
    Status renamed;                    // why it could not be renamed
};

// True when the folder holds a file of an older form to import: the import
// is then worth a progress bar.
bool hasFileToImport(const std::filesystem::path& folder, std::string_view fileName);

// Imports the folder's History.csv, none when there is none. The error (the
// file cannot be read, or the journal cannot take it) leaves the file where
// it is and the journal as it was, so the next start tries again.
Result<std::optional<ImportReport>> importHistory(Journal& journal,
                                                  const ImportProgress& progress = {});

// Renames an imported file aside: "<name>.imported", or "<name>.imported-2"
// and so on when that is taken; never over an existing file. The new name.
// `suffix` names another reason ("<name>.stray").
Result<std::string> renameAside(const std::filesystem::path& path,
                                std::string_view suffix = ".imported");

// The whole older file, read for import (a link is followed, for reading only).
struct OlderFile {
    std::filesystem::path path;
    std::string text;
};
Result<std::optional<OlderFile>> readOlderFile(const std::filesystem::path& folder,
                                               std::string_view fileName);

} // namespace tolvane
