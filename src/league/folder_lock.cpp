/*
 * Claims a league folder for one running copy by holding an flock on a file inside it.
 * lockLeagueFolder tests whether the folder is writable, opens the lock file, checks that it is a
 * regular file and locks it without waiting; a step that fails returns early with a state and a
 * message. On success the descriptor moves into the returned FolderLock, which owns it: a move
 * hands it on, and release or the destructor closes it, which ends the lock.
 */
#include "league/folder_lock.h"

#include "league/posix_file.h"
#include "league/text_file.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>
#include <utility>

namespace tolvane {

// The source is left without a descriptor and as Unavailable, so a single object closes the
// descriptor and a moved-from lock never claims the folder.
FolderLock::FolderLock(FolderLock&& other) noexcept
    : fd_(std::exchange(other.fd_, -1))
    , state_(std::exchange(other.state_, State::Unavailable))
    , reason_(std::exchange(other.reason_, Reason::None))
    , readOnly_(std::exchange(other.readOnly_, false))
    , message_(std::move(other.message_))
{
}

FolderLock& FolderLock::operator=(FolderLock&& other) noexcept
{
    // Without this test a self-move would close the very descriptor it should keep. The old lock
    // is released first, since overwriting fd_ would leave its folder locked.
    if (this != &other) {
        release();
        fd_ = std::exchange(other.fd_, -1);
        state_ = std::exchange(other.state_, State::Unavailable);
        reason_ = std::exchange(other.reason_, Reason::None);
        readOnly_ = std::exchange(other.readOnly_, false);
        message_ = std::move(other.message_);
    }
    return *this;
}

FolderLock::~FolderLock()
{
    release();
}

// May be called repeatedly, since -1 marks nothing to close. Only Held changes, so ViewOnly and
// HeldElsewhere outlive the call.
void FolderLock::release()
{
    if (fd_ >= 0)
        ::close(fd_);
    fd_ = -1;
    if (state_ == State::Held)
        state_ = State::Unavailable;
}

namespace {

using Reason = FolderLock::Reason;

std::string systemReason(int error)
{
    return std::generic_category().message(error);
}

bool isMissingLockSupport(int error)
{
    // ENOTSUP is the same number as EOPNOTSUPP on Linux.
    return error == ENOLCK || error == EOPNOTSUPP || error == EINVAL || error == ENOSYS;
}

// Why the lock file could not be opened, judged by what stands at its name.
Reason reasonForOpenFailure(const std::filesystem::path& file, int error)
{
    struct stat info {};
    // lstat looks at the name itself, so a link that leads nowhere counts as a link and not as a
    // missing file.
    if (::lstat(file.c_str(), &info) != 0)
        return errno == ENOENT ? Reason::CannotCreate : Reason::Other;
    if (S_ISLNK(info.st_mode))
        return Reason::Link;
    if (S_ISDIR(info.st_mode))
        return Reason::Folder;
    if (!S_ISREG(info.st_mode))
        return Reason::NotAFile;
    if (error == EACCES || error == EPERM || error == EROFS)
        return Reason::CannotOpen;
    return Reason::Other;
}

std::string quoted(const std::filesystem::path& path)
{
    return quotedPath(path);
}

// The message for a lock that could not be taken: what is wrong, naming the
// lock file's path, and what to do.
std::string unavailableMessage(const std::filesystem::path& folder,
                               const std::filesystem::path& file, Reason reason, int error)
{
    const std::string opening = "The league in " + quoted(folder) + " was not opened: ";
    const std::string lockFile = "its lock file " + quoted(file);
    const std::string again = ", then start the program again.";
    switch (reason) {
    case Reason::Folder:
        return opening + lockFile + " is a folder. Remove or rename that folder" + again;
    case Reason::Link:
        return opening + lockFile + " is a link, and the program keeps its lock only in a "
            + "plain file of the league folder. Remove the link" + again;
    case Reason::NotAFile:
        return opening + lockFile + " is not a regular file. Remove it" + again;
    case Reason::CannotOpen:
        return opening + lockFile + " cannot be opened (" + systemReason(error)
            + "). Make it readable and writable for you, or remove it" + again;
    case Reason::CannotCreate:
        return opening + lockFile + " cannot be made (" + systemReason(error)
            + "). Make the league folder writable for you, or move the league to a folder "
            + "that is" + again;
    case Reason::NoLocks:
        return opening + "the disk that holds it cannot lock files (" + systemReason(error)
            + "), so " + lockFile + " cannot keep a second copy of the program away. Move the "
            + "league folder to a disk of this computer" + again;
    case Reason::None:
    case Reason::Other:
        break;
    }
    return opening + lockFile + " cannot be locked (" + systemReason(error) + "). Remove the file"
        + again;
}

} // namespace

FolderLock lockLeagueFolder(const std::filesystem::path& folder)
{
    FolderLock lock;
    const std::filesystem::path file = folder / kFolderLockFile;
    // Moves the outer lock out, so a caller must return at once and set the other fields
    // beforehand.
    const auto unavailable = [&](Reason reason, int error) {
        lock.reason_ = reason;
        lock.message_ = unavailableMessage(folder, file, reason, error);
        return std::move(lock);
    };
    // A folder nothing can be written in (no rights, a read-only disk) is
    // opened for viewing: its lock file is only read, and locked all the same.
    const bool writable = posix::calls().writableFolder(folder.c_str()) == 0;
    // Other errors than the three below do not count as read-only: the open is then tried with
    // O_CREAT, and its own failure is what gets reported.
    const int whyNotWritable = writable ? 0 : errno;
    const bool cannotWrite = !writable
        && (whyNotWritable == EACCES || whyNotWritable == EPERM || whyNotWritable == EROFS);
    lock.readOnly_ = cannotWrite;
    if (cannotWrite)
        lock.message_ = systemReason(whyNotWritable);
    // Non-blocking, so that a pipe planted under the name cannot hold the
    // start; never through a link.
    const int access = cannotWrite ? O_RDONLY : O_RDWR | O_CREAT;
    // O_CLOEXEC keeps programs started from here from inheriting the descriptor, which would hold
    // the lock after this process has closed it.
    const int fd =
        ::open(file.c_str(), access | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY, 0644);
    if (fd < 0) {
        const int error = errno;
        const Reason reason = reasonForOpenFailure(file, error);
        // A link, a folder or a pipe at the name is refused even in a read-only folder; only a
        // missing or unopenable lock file leads to viewing.
        if (cannotWrite && (reason == Reason::CannotCreate || reason == Reason::CannotOpen)) {
            // Nothing to lock, and nothing can change the league here.
            lock.state_ = FolderLock::State::ViewOnly;
            return lock;
        }
        lock.readOnly_ = false;
        return unavailable(reason, error);
    }
    struct stat info {};
    // Checks the opened file itself, since the name may have been given to another one meanwhile.
    // The NotAFile message leaves the error number out, as it means nothing when fstat succeeded.
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        const int error = errno;
        ::close(fd);
        lock.readOnly_ = false;
        return unavailable(Reason::NotAFile, error);
    }
    // An exclusive flock does not need write access, so the descriptor opened for reading in a
    // read-only folder can be locked too.
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const int error = errno;
        ::close(fd);
        lock.readOnly_ = false;
        if (error == EWOULDBLOCK) {
            lock.state_ = FolderLock::State::HeldElsewhere;
            lock.message_ = "This league is already open in another window of Football Tolvane. "
                            "Use that window, or close it and start the program again.";
            return lock;
        }
        return unavailable(isMissingLockSupport(error) ? Reason::NoLocks : Reason::Other, error);
    }
    lock.fd_ = fd;
    lock.state_ = FolderLock::State::Held;
    return lock;
}

} // namespace tolvane
