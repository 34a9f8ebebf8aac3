#include "league/text_file.h"

#include "league/ascii.h"
#include "league/posix_file.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <fcntl.h>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>
#include <utility>

namespace tolvane {
namespace {

// ASCII letters only, whatever the process's locale.

std::string systemReason(int error)
{
    return std::generic_category().message(error);
}

std::string displayName(const std::filesystem::path& path)
{
    return path.filename().string();
}

constexpr std::string_view kTemporaryInfix = ".tmp.";
constexpr std::size_t kTemporaryRandomLength = 6;

bool isLetterOrDigit(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

// The name an earlier version of the program gave its temporary files:
// the league file's name (ending in ".dat") followed by ".tmp".
bool isOldTemporaryFileName(std::string_view name)
{
    constexpr std::string_view suffix = ".dat.tmp";
    return name.size() > suffix.size()
        && equalIgnoringCase(name.substr(name.size() - suffix.size()), suffix);
}

// The reason a save failed, followed by what became of the file.
Status saveFailure(const std::filesystem::path& target, bool existed, const std::string& reason)
{
    return Status(Error{displayName(target) + " could not be saved: " + reason
                        + (existed ? ". The file was left as it was." : ". No file was created.")});
}

std::string reasonFor(int error, const char* fallback)
{
    return error ? systemReason(error) : std::string(fallback);
}

} // namespace

std::optional<std::filesystem::path> findFileIgnoringCase(const std::filesystem::path& folder,
                                                          std::string_view fileName)
{
    // The exact spelling wins, so when it exists no listing is needed.
    std::error_code error;
    const std::filesystem::path exact = folder / std::filesystem::path(std::string(fileName));
    if (std::filesystem::symlink_status(exact, error).type()
            != std::filesystem::file_type::not_found
        && !error)
        return exact;
    error.clear();
    std::filesystem::directory_iterator entries(folder, error);
    if (error)
        return std::nullopt;
    std::optional<std::filesystem::path> found;
    for (const auto& entry : entries) {
        const std::string name = entry.path().filename().string();
        if (!equalIgnoringCase(name, fileName))
            continue;
        if (name == fileName)
            return entry.path();
        // Among spellings that differ only in case, take the same one each
        // time, whatever order the folder lists them in.
        if (!found || name < found->filename().string())
            found = entry.path();
    }
    return found;
}

std::filesystem::path savePath(const std::filesystem::path& folder, std::string_view fileName)
{
    if (auto existing = findFileIgnoringCase(folder, fileName))
        return *existing;
    return folder / std::filesystem::path(std::string(fileName));
}

bool isTemporaryFileName(std::string_view name)
{
    // "." + name + ".tmp." + six letters or digits.
    if (name.size() < 1 + 1 + kTemporaryInfix.size() + kTemporaryRandomLength
        || name.front() != '.')
        return false;
    const std::string_view random = name.substr(name.size() - kTemporaryRandomLength);
    if (!std::all_of(random.begin(), random.end(), isLetterOrDigit))
        return false;
    const std::string_view beforeRandom = name.substr(0, name.size() - kTemporaryRandomLength);
    return beforeRandom.size() > kTemporaryInfix.size() + 1
        && beforeRandom.substr(beforeRandom.size() - kTemporaryInfix.size()) == kTemporaryInfix;
}

namespace {

// The state of a target before a save: whether something stands under its
// name, and the permission bits the new file gets.
struct SaveTarget {
    std::filesystem::path destination; // the name the new file is renamed to
    bool existed = false;
    mode_t mode = 0;
};

mode_t newFileMode()
{
    return 0666 & ~posix::currentUmask();
}

Status readOnlyFailure(const std::filesystem::path& target)
{
    return Status(Error{displayName(target) + " could not be saved: the file is read-only. "
                        + "The file was left as it was. Allow writing to it and try again."});
}

// A save that goes through a link at the target: the file the link leads to
// is replaced in that file's own folder, so that saving never turns the
// user's link into a file.
Result<SaveTarget> targetThroughLink(const std::filesystem::path& target)
{
    SaveTarget plan{target, false, newFileMode()};
    struct stat old {};
    if (::lstat(target.c_str(), &old) == 0) {
        plan.existed = true;
        if (S_ISLNK(old.st_mode)) {
            std::error_code error;
            plan.destination = std::filesystem::canonical(target, error);
            if (error) {
                return Error{displayName(target) + " could not be saved: it is a link to "
                             + "a file that cannot be reached (" + error.message()
                             + "). The link was left as it was; point it to an existing "
                             + "file or remove it."};
            }
            if (::stat(plan.destination.c_str(), &old) != 0)
                return saveFailure(target, true, systemReason(errno)).error();
        }
        if (!S_ISREG(old.st_mode))
            return saveFailure(target, true, "it is not a regular file").error();
        if ((old.st_mode & S_IWUSR) == 0)
            return readOnlyFailure(target).error();
        plan.mode = old.st_mode & 07777;
    } else if (errno != ENOENT) {
        return saveFailure(target, false, systemReason(errno)).error();
    }
    return plan;
}

// A save that never goes through a link: whatever stands under the target's
// name (a link, a hard link to a file elsewhere) is replaced by the new file
// as a directory entry, and what it led to is not touched.
Result<SaveTarget> targetInPlace(const std::filesystem::path& target)
{
    SaveTarget plan{target, false, newFileMode()};
    struct stat old {};
    if (::lstat(target.c_str(), &old) != 0) {
        if (errno != ENOENT)
            return saveFailure(target, false, systemReason(errno)).error();
        return plan;
    }
    plan.existed = true;
    if (S_ISLNK(old.st_mode))
        return plan; // the link goes; a new file takes its name
    if (S_ISDIR(old.st_mode)) {
        return Error{displayName(target) + " could not be saved: a folder of that name is in "
                     + "the way. The folder was left as it was; rename or remove it, or save "
                     + "under another name."};
    }
    if (!S_ISREG(old.st_mode))
        return saveFailure(target, true, "it is not a regular file").error();
    if ((old.st_mode & S_IWUSR) == 0)
        return readOnlyFailure(target).error();
    plan.mode = old.st_mode & 07777;
    return plan;
}

// The folder a file is in, "." for a bare name.
std::filesystem::path folderOf(const std::filesystem::path& file)
{
    std::filesystem::path folder = file.parent_path();
    return folder.empty() ? std::filesystem::path(".") : folder;
}

} // namespace

Result<OutputFile> OutputFile::begin(const std::filesystem::path& shown,
                                     const std::filesystem::path& destination, bool existed,
                                     unsigned mode)
{
    const posix::Calls& os = posix::calls();
    // Built by appending: GCC 12 at -O2 misreads "." + name as overlapping copies.
    std::string temporaryName = ".";
    temporaryName += destination.filename().string();
    temporaryName += kTemporaryInfix;
    temporaryName.append(kTemporaryRandomLength, 'X');
    std::string temporary = (folderOf(destination) / temporaryName).string();
    errno = 0;
    const int fd = os.makeTemporary(temporary.data());
    if (fd < 0)
        return saveFailure(shown, existed, reasonFor(errno, "the file could not be created"))
            .error();
    OutputFile file;
    file.shown_ = shown;
    file.destination_ = destination;
    file.existed_ = existed;
    file.temporary_ = std::move(temporary);
    file.fd_ = fd;
    // A new file gets the permissions any new file of the user gets; a
    // replaced one keeps its own.
    errno = 0;
    if (os.fchmod(fd, static_cast<mode_t>(mode)) != 0)
        return file.fail(errno, "its permissions could not be set").error();
    return file;
}

Result<OutputFile> OutputFile::create(const std::filesystem::path& target)
{
    auto plan = targetInPlace(target);
    if (!plan)
        return plan.error();
    return begin(target, plan->destination, plan->existed, plan->mode);
}

OutputFile::OutputFile(OutputFile&& other) noexcept
    : shown_(std::move(other.shown_))
    , destination_(std::move(other.destination_))
    , temporary_(std::exchange(other.temporary_, {}))
    , existed_(other.existed_)
    , fd_(std::exchange(other.fd_, -1))
{
}

OutputFile& OutputFile::operator=(OutputFile&& other) noexcept
{
    if (this != &other) {
        discard();
        shown_ = std::move(other.shown_);
        destination_ = std::move(other.destination_);
        temporary_ = std::exchange(other.temporary_, {});
        existed_ = other.existed_;
        fd_ = std::exchange(other.fd_, -1);
    }
    return *this;
}

OutputFile::~OutputFile()
{
    discard();
}

void OutputFile::discard()
{
    if (fd_ >= 0)
        posix::calls().close(fd_);
    fd_ = -1;
    if (!temporary_.empty())
        ::unlink(temporary_.c_str());
    temporary_.clear();
}

Status OutputFile::fail(int error, const char* fallback)
{
    const std::string reason = reasonFor(error, fallback);
    discard();
    return saveFailure(shown_, existed_, reason);
}

std::filesystem::path OutputFile::writerPath() const
{
    if (fd_ >= 0 && ::access("/proc/self/fd", X_OK) == 0)
        return "/proc/self/fd/" + std::to_string(fd_);
    return temporary_;
}

Status OutputFile::write(std::string_view bytes)
{
    if (fd_ < 0)
        return saveFailure(shown_, existed_, "the file was already closed");
    const posix::Calls& os = posix::calls();
    std::size_t done = 0;
    while (done < bytes.size()) {
        errno = 0;
        const ssize_t written = os.write(fd_, bytes.data() + done, bytes.size() - done);
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return fail(errno, "the data could not be written");
        done += static_cast<std::size_t>(written);
    }
    return {};
}

Status OutputFile::commit()
{
    if (fd_ < 0)
        return saveFailure(shown_, existed_, "the file was already closed");
    const posix::Calls& os = posix::calls();
    errno = 0;
    if (os.fsync(fd_) != 0)
        return fail(errno, "the data could not be written to the disk");
    // The temporary name must still be this file: another program that can
    // write in the folder might have put something else under it meanwhile.
    struct stat mine {};
    struct stat named {};
    if (::fstat(fd_, &mine) != 0 || ::lstat(temporary_.c_str(), &named) != 0
        || mine.st_dev != named.st_dev || mine.st_ino != named.st_ino) {
        return fail(0, "its temporary file was changed by another program");
    }
    errno = 0;
    const int closed = os.close(fd_);
    fd_ = -1;
    if (closed != 0)
        return fail(errno, "the file could not be closed");
    errno = 0;
    if (os.rename(temporary_.c_str(), destination_.c_str()) != 0)
        return fail(errno, "the file could not be renamed");
    temporary_.clear();
    errno = 0;
    if (os.fsyncFolder(folderOf(destination_).c_str()) != 0) {
        return Status(Error{displayName(shown_) + " was written, but the system could not confirm "
                            + "that it is safely on the disk: "
                            + reasonFor(errno, "the folder could not be flushed")
                            + ". Save it again before you rely on it."});
    }
    return {};
}

namespace {

Status writeWhole(Result<OutputFile> file, std::string_view bytes)
{
    if (!file)
        return file.error();
    if (Status written = file.value().write(bytes); !written)
        return written;
    return file.value().commit();
}

} // namespace

Status replaceFile(const std::filesystem::path& target, std::string_view text)
{
    auto plan = targetThroughLink(target);
    if (!plan)
        return plan.error();
    return writeWhole(OutputFile::begin(target, plan->destination, plan->existed, plan->mode),
                      text);
}

Status replaceOutputFile(const std::filesystem::path& target, std::string_view bytes)
{
    return writeWhole(OutputFile::create(target), bytes);
}

namespace {

// What a read failure tells the user to do about the file.
enum class ReadAdvice { LeagueFile, ChosenFile };

Result<std::string> readWhole(const std::filesystem::path& path, bool* missing, std::size_t limit,
                              ReadAdvice advice)
{
    const std::string whatToDo = advice == ReadAdvice::LeagueFile
        ? "Remove it from the league folder or replace it with the real file."
        : "Choose another file.";
    if (missing)
        *missing = false;
    // Non-blocking, so that a pipe under the name cannot hold the program;
    // the kind of file is checked on the open file, not on its name.
    errno = 0;
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        const int error = errno;
        if (error == ENOENT) {
            if (missing)
                *missing = true;
            return Error{displayName(path) + " does not exist."};
        }
        return Error{displayName(path)
                     + " could not be read: " + reasonFor(error, "it could not be opened") + "."};
    }
    struct Closer {
        int fd;
        ~Closer() { ::close(fd); }
    } closer{fd};

    struct stat info {};
    if (::fstat(fd, &info) != 0)
        return Error{displayName(path) + " could not be read: " + systemReason(errno) + "."};
    if (!S_ISREG(info.st_mode)) {
        return Error{displayName(path) + " could not be read: it is not a regular file. "
                     + whatToDo};
    }
    const auto tooLarge = [&] {
        return Error{displayName(path) + " could not be read: it is too large (over "
                     + std::to_string(limit / (std::size_t{1024} * 1024)) + " MB) to be "
                     + (advice == ReadAdvice::LeagueFile ? "a league file. " : "read. ")
                     + whatToDo};
    };
    if (static_cast<std::uintmax_t>(info.st_size) > limit)
        return tooLarge();

    std::string text;
    char buffer[4096];
    for (;;) {
        errno = 0;
        const ssize_t count = ::read(fd, buffer, sizeof buffer);
        if (count < 0 && errno == EINTR)
            continue;
        if (count < 0) {
            return Error{displayName(path)
                         + " could not be read: " + reasonFor(errno, "a read failed") + "."};
        }
        if (count == 0)
            break;
        text.append(buffer, static_cast<std::size_t>(count));
        // The file may have grown since it was measured.
        if (text.size() > limit)
            return tooLarge();
    }
    return text;
}

} // namespace

Result<std::string> readWholeFile(const std::filesystem::path& path, bool* missing,
                                  std::size_t limit)
{
    return readWhole(path, missing, limit, ReadAdvice::LeagueFile);
}

Result<std::string> readChosenFile(const std::filesystem::path& path, std::size_t limit)
{
    return readWhole(path, nullptr, limit, ReadAdvice::ChosenFile);
}

Result<std::optional<FoundFile>> readFileIfPresent(const std::filesystem::path& folder,
                                                   std::string_view fileName, std::size_t limit)
{
    auto path = findFileIgnoringCase(folder, fileName);
    if (!path)
        return std::optional<FoundFile>();
    bool missing = false;
    auto text = readWholeFile(*path, &missing, limit);
    if (!text) {
        if (missing)
            return std::optional<FoundFile>();
        return text.error();
    }
    return std::optional<FoundFile>(FoundFile{std::move(*path), std::move(text.value())});
}

int removeLeftoverTemporaryFiles(const std::filesystem::path& folder)
{
    std::error_code error;
    std::filesystem::directory_iterator entries(folder, error);
    if (error)
        return 0;
    int removed = 0;
    for (const auto& entry : entries) {
        const std::string name = entry.path().filename().string();
        if (!isTemporaryFileName(name) && !isOldTemporaryFileName(name))
            continue;
        // Only a plain file: never a link (whatever it leads to) or a folder.
        struct stat info {};
        if (::lstat(entry.path().c_str(), &info) != 0 || !S_ISREG(info.st_mode))
            continue;
        if (::unlink(entry.path().c_str()) == 0)
            ++removed;
    }
    return removed;
}

namespace {

std::string quoted(std::string_view text, bool escapeEightBit)
{
    // The league's files are 8-bit text: every byte is one character.
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string result = "\"";
    for (std::size_t at = 0; at < text.size(); ++at) {
        if (at == kQuotedItemLength) {
            result += "...";
            break;
        }
        const auto byte = static_cast<unsigned char>(text[at]);
        if (byte == 0) {
            result += "\\0";
        } else if (byte == '\t') {
            result += "\\t";
        } else if (byte == '\r') {
            result += "\\r";
        } else if (byte == '\n') {
            result += "\\n";
        } else if (byte < 0x20 || (byte >= 0x7F && (escapeEightBit || byte <= 0x9F))) {
            // Control characters, which a message cannot show.
            result += "\\x";
            result += kHex[byte >> 4];
            result += kHex[byte & 0xF];
        } else {
            result += static_cast<char>(byte);
        }
    }
    result += '"';
    return result;
}

} // namespace

std::string quotedItem(std::string_view text)
{
    return quoted(text, false);
}

std::string quotedForeignItem(std::string_view text)
{
    return quoted(text, true);
}

std::string quotedPath(const std::filesystem::path& path)
{
    const std::string whole = path.string();
    // Built by appending: GCC 12 at -O2 misreads "\"" + text as overlapping copies.
    std::string text = "\"";
    if (whole.size() <= kQuotedPathLength) {
        text += whole;
    } else {
        constexpr std::size_t kStart = 80;
        text.append(whole, 0, kStart);
        text += "...";
        text.append(whole, whole.size() - (kQuotedPathLength - kStart - 3));
    }
    text += '"';
    return text;
}

std::string problemList(const std::vector<std::string>& problems)
{
    return problemList(problems, problems.size());
}

std::string problemList(const std::vector<std::string>& first, std::size_t total,
                        std::size_t longest)
{
    total = std::max(total, first.size());
    const auto rest = [&](std::size_t listed) {
        return listed < total ? "... and " + std::to_string(total - listed) + " more."
                              : std::string();
    };
    std::string text;
    std::size_t listed = 0;
    for (const std::string& problem : first) {
        if (listed == kListedProblems)
            break;
        // The line, and room for the count of those after it.
        const std::size_t separator = listed == 0 ? 0 : 1;
        const std::string after = rest(listed + 1);
        if (text.size() + separator + problem.size() + (after.empty() ? 0 : 1 + after.size())
            > longest)
            break;
        if (listed > 0)
            text += '\n';
        text += problem;
        ++listed;
    }
    if (listed < total) {
        if (listed > 0)
            text += '\n';
        text += rest(listed);
    }
    return text;
}

} // namespace tolvane
