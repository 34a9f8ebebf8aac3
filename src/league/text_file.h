#pragma once

#include "league/result.h"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace tolvane {

// The entry of `folder` whose name equals `fileName` without regard to letter
// case; the exact spelling wins when several differ only in case. None when
// the folder holds no such entry or cannot be listed. Whatever stands under
// the name is returned, so that a folder in the way is reported by the read
// or write rather than passed over.
std::optional<std::filesystem::path> findFileIgnoringCase(const std::filesystem::path& folder,
                                                          std::string_view fileName);

// Where a save of `fileName` goes: the existing file of that name in any
// letter case, else `folder` / `fileName`.
std::filesystem::path savePath(const std::filesystem::path& folder, std::string_view fileName);

// The name of the temporary file a save of `target` writes first: beside it,
// its name followed by ".tmp".
std::filesystem::path temporaryPathFor(const std::filesystem::path& target);

// Replaces the whole file at `target` with `text`: writes a temporary file in
// the same folder, flushes and closes it, checking every step, then renames it
// over the target. On any failure the temporary file is removed, the target
// is left as it was, and the error names the file and the system's reason.
Status replaceFile(const std::filesystem::path& target, std::string_view text);

// Reads a whole file. The error names the file and the system's reason; a
// file that does not exist gives the message `<name> does not exist.` and sets
// `missing` when given.
Result<std::string> readWholeFile(const std::filesystem::path& path, bool* missing = nullptr);

} // namespace tolvane
