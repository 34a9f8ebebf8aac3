#pragma once

#include <filesystem>
#include <string>

namespace tolvane {

// The name of the lock file a running copy of the program keeps in its
// league folder.
inline constexpr const char* kFolderLockFile = ".tolvane.lock";

// A league folder held by this process: while the object lives no other copy
// of the program can take the folder. The lock belongs to the open file, so
// the system releases it when the process ends in any way; a lock file left
// behind by a copy that crashed never blocks the next start.
class FolderLock {
public:
    enum class State {
        Held,          // this process holds the folder
        HeldElsewhere, // another running copy holds it
        Unavailable,   // the lock could not be taken here (no rights, no locks on this disk)
    };

    FolderLock() = default;
    FolderLock(FolderLock&& other) noexcept;
    FolderLock& operator=(FolderLock&& other) noexcept;
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;
    ~FolderLock();

    State state() const { return state_; }
    bool held() const { return state_ == State::Held; }
    // For HeldElsewhere and Unavailable: a complete message for the user.
    const std::string& message() const { return message_; }

    // Releases the folder before the object ends.
    void release();

private:
    friend FolderLock lockLeagueFolder(const std::filesystem::path& folder);
    int fd_ = -1;
    State state_ = State::Unavailable;
    std::string message_;
};

// Takes the folder's lock without waiting. The lock file is created when
// missing (never through a link planted under its name) and is left in place
// afterwards; only the lock on it matters.
FolderLock lockLeagueFolder(const std::filesystem::path& folder);

} // namespace tolvane
