#pragma once

#include "league/result.h"

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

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

// The largest file the program reads. League files hold a few hundred bytes;
// anything near this is not one of them, and reading it whole could exhaust
// memory.
inline constexpr std::size_t kLargestReadableFile = std::size_t{1024} * 1024;

// The bound for the files that grow with every change the program saves (the
// season history, the prediction record): about 100 KB a season, so this
// leaves room for hundreds of seasons while still refusing a runaway file.
inline constexpr std::size_t kLargestRecordFile = std::size_t{64} * 1024 * 1024;

// The temporary file names a save of a file named `fileName` uses:
// "." + fileName + ".tmp." followed by six letters or digits chosen when the
// file is created, e.g. ".Bears.dat.tmp.a9X2kQ". The name is hidden, new each
// time, and created exclusively, so a file or link planted under any name is
// never opened.
bool isTemporaryFileName(std::string_view name);

// Replaces the whole file at `target` with `text`, durably:
// - the text goes to a new temporary file in the target's folder, created
//   exclusively (never through an existing name or a link), given the old
//   file's permission bits, written, flushed to the disk (fsync) and closed;
// - it is then renamed over the target, and the folder is flushed too.
// A target that is a link is saved through it: the file it leads to is
// replaced in that file's own folder, and the link stays a link. A target
// that is read-only (no write permission for its owner) is not replaced.
// On any failure before the rename the temporary file is removed and the
// target is left as it was; the error names the file and the reason, and says
// whether the file was left as it was or, when none existed, not created.
// This is the save of the league's own files, which the user may keep
// elsewhere behind a link; a file the program makes for the user to take
// away (a report, an exported table) is saved with replaceOutputFile.
Status replaceFile(const std::filesystem::path& target, std::string_view text);

// Replaces the whole file at `target` with `bytes` as replaceFile does
// (temporary file, fsync, rename, folder flush; nothing half-written), but
// never writes through a link: a link at the target's name, whether it leads
// to a file elsewhere, to a folder or to nothing, is itself replaced by the
// new file, and whatever it led to stays byte for byte as it was; a second
// name of a file elsewhere (a hard link) is replaced the same way. A folder
// under the name is refused ("Report.pdf could not be saved: a folder of that
// name is in the way. The folder was left as it was; rename or remove it, or
// save under another name."), and so is a read-only file, as in replaceFile.
Status replaceOutputFile(const std::filesystem::path& target, std::string_view bytes);

// A file of replaceOutputFile that is written in several steps, or by a
// writer that only takes a file name (a PDF painter): created under a hidden
// temporary name in the target's folder, exclusively, and put in place under
// the target's name only by commit(). Destroyed without commit(), it removes
// its temporary file and the target stays as it was.
class OutputFile {
public:
    // Checks the target (see replaceOutputFile) and creates the temporary file.
    static Result<OutputFile> create(const std::filesystem::path& target);

    OutputFile(OutputFile&& other) noexcept;
    OutputFile& operator=(OutputFile&& other) noexcept;
    OutputFile(const OutputFile&) = delete;
    OutputFile& operator=(const OutputFile&) = delete;
    ~OutputFile();

    // A name under which another writer opens exactly this file: the process's
    // own handle on it ("/proc/self/fd/7") where the system offers one, so
    // that whatever another program puts under the temporary name meanwhile is
    // never written; else the temporary name itself.
    std::filesystem::path writerPath() const;

    // Appends bytes to the file. On failure the file is discarded.
    Status write(std::string_view bytes);

    // Flushes the file to the disk, checks that the temporary name still
    // leads to it, and renames it over the target. On failure before the
    // rename the file is discarded and the target left as it was.
    Status commit();

private:
    friend Status replaceFile(const std::filesystem::path& target, std::string_view text);
    OutputFile() = default;
    static Result<OutputFile> begin(const std::filesystem::path& shown,
                                    const std::filesystem::path& destination, bool existed,
                                    unsigned mode);
    Status fail(int error, const char* fallback);
    void discard();

    std::filesystem::path shown_;       // the target as the user named it, for messages
    std::filesystem::path destination_; // the name the file is renamed to
    std::string temporary_;             // empty once renamed or removed
    bool existed_ = false;
    int fd_ = -1;
};

// Reads a whole file. The error names the file and the system's reason; a
// file that does not exist gives the message `<name> does not exist.` and sets
// `missing` when given. Only a regular file is read (a link is followed): a
// device, a pipe or a folder is refused at once without waiting for data, and
// so is a file larger than `limit` bytes.
Result<std::string> readWholeFile(const std::filesystem::path& path, bool* missing = nullptr,
                                  std::size_t limit = kLargestReadableFile);

// The same for a file the user picked anywhere (a list of games): a failure
// tells them to choose another file rather than to mend the league folder:
//   `week.csv could not be read: it is not a regular file. Choose another file.`
Result<std::string> readChosenFile(const std::filesystem::path& path,
                                   std::size_t limit = kLargestReadableFile);

// A file of `folder` that need not exist yet (the week's games, the season
// history, the prediction record): found without regard to letter case (see
// findFileIgnoringCase) and read whole (see readWholeFile). None when there is
// no such file, or it went between the look-up and the read; an error only
// when it exists but cannot be read.
struct FoundFile {
    std::filesystem::path path;
    std::string text;
};
Result<std::optional<FoundFile>> readFileIfPresent(const std::filesystem::path& folder,
                                                   std::string_view fileName,
                                                   std::size_t limit = kLargestReadableFile);

// Removes the temporary files an earlier run left in `folder` when it stopped
// in the middle of a save: regular files whose names pass isTemporaryFileName,
// and the fixed "<file>.tmp" names earlier versions of the program used for
// the league's own files. Nothing else is touched; links are never followed.
// Call it only while holding the folder's lock (see folder_lock.h), so that
// no other copy of the program is in the middle of a save. Returns how many
// files were removed.
int removeLeftoverTemporaryFiles(const std::filesystem::path& folder);

// An item of a file or a box as quoted in a message: between double quotes,
// control characters shown escaped ("\0", "\t", "\x1B", "\x85"), and cut
// after kQuotedItemLength characters with "..." so that a huge bad item still
// gives a short, readable message. The text is 8-bit file text, one character
// a byte; letters above 0x9F ("Caf\xE9") are kept as they are.
inline constexpr std::size_t kQuotedItemLength = 40;
std::string quotedItem(std::string_view text);

// The same for an item of a file made elsewhere (a games list, a season
// schedule), whose bytes may be any encoding or junk: every byte outside
// printable ASCII is shown escaped ("Caf\xC3\xA9"), so the message shows
// only printable characters, never one character misread from another.
std::string quotedForeignItem(std::string_view text);

// A path as a message quotes it: between double quotes, whole up to
// kQuotedPathLength characters; a longer one keeps its start and its end
// (where the folder's own name is) around "...", so that a folder nested
// thousands of characters deep still gives a message that fits the screen.
inline constexpr std::size_t kQuotedPathLength = 240;
std::string quotedPath(const std::filesystem::path& path);

// Problems found in a file, as the lines of one message: at most
// kListedProblems of them, then "... and N more." for the rest, and never
// longer than kLongestProblemText characters in all, that last line included
// (a line that would pass it is counted among the rest), so that no damaged file can make a message
// taller than the screen. Each problem should quote its items with quotedItem.
inline constexpr std::size_t kListedProblems = 10;
inline constexpr std::size_t kLongestProblemText = 900;
std::string problemList(const std::vector<std::string>& problems);

// The same for a file with `total` problems of which only the first are given
// in `first` (at least kListedProblems of them when there are that many), so
// that a file with a hundred thousand problems need not spell out each one.
// `longest` bounds the list in place of kLongestProblemText, for a message
// whose own words around the list are longer than usual.
std::string problemList(const std::vector<std::string>& first, std::size_t total,
                        std::size_t longest = kLongestProblemText);

// The bound for a whole message that quotes a file, its own words included.
inline constexpr std::size_t kLongestFileMessage = 1000;

} // namespace tolvane
