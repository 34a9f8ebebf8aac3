#include "league/folder_lock.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <system_error>
#include <unistd.h>
#include <utility>

namespace tolvane {

FolderLock::FolderLock(FolderLock&& other) noexcept
    : fd_(std::exchange(other.fd_, -1))
    , state_(std::exchange(other.state_, State::Unavailable))
    , message_(std::move(other.message_))
{
}

FolderLock& FolderLock::operator=(FolderLock&& other) noexcept
{
    if (this != &other) {
        release();
        fd_ = std::exchange(other.fd_, -1);
        state_ = std::exchange(other.state_, State::Unavailable);
        message_ = std::move(other.message_);
    }
    return *this;
}

FolderLock::~FolderLock()
{
    release();
}

void FolderLock::release()
{
    if (fd_ >= 0)
        ::close(fd_);
    fd_ = -1;
    if (state_ == State::Held)
        state_ = State::Unavailable;
}

FolderLock lockLeagueFolder(const std::filesystem::path& folder)
{
    FolderLock lock;
    const std::filesystem::path file = folder / kFolderLockFile;
    const int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC | O_NOCTTY, 0644);
    if (fd < 0) {
        lock.message_ = "The league folder could not be locked against a second copy of the "
                        "program: "
            + std::generic_category().message(errno) + ".";
        return lock;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const int error = errno;
        ::close(fd);
        if (error == EWOULDBLOCK) {
            lock.state_ = FolderLock::State::HeldElsewhere;
            lock.message_ = "This league is already open in another window of Football Tolvane. "
                            "Use that window, or close it and start the program again.";
        } else {
            lock.message_ = "The league folder could not be locked against a second copy of the "
                            "program: "
                + std::generic_category().message(error) + ".";
        }
        return lock;
    }
    lock.fd_ = fd;
    lock.state_ = FolderLock::State::Held;
    return lock;
}

} // namespace tolvane
