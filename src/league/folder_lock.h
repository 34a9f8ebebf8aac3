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
        Unavailable,   // the lock could not be taken here; see reason()
        // Nothing can be written in the folder and it has no lock file that
        // could be locked: the league opens for viewing only. No lock is
        // needed, since no copy can change the league through this folder.
        ViewOnly,
    };

    // Why the lock could not be taken, for State::Unavailable.
    enum class Reason {
        None,         // held, or held elsewhere
        Folder,       // a folder stands at the lock file's name
        Link,         // a link stands there (whether it leads anywhere or not)
        NotAFile,     // something else that is not a regular file (a pipe, a device)
        CannotOpen,   // the file is there but this user may not open it
        CannotCreate, // the file is missing and cannot be made (no rights, read-only disk)
        NoLocks,      // the disk that holds the folder cannot lock files
        Other,        // any other failure of the system
    };

    FolderLock() = default;
    FolderLock(FolderLock&& other) noexcept;
    FolderLock& operator=(FolderLock&& other) noexcept;
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;
    ~FolderLock();

    State state() const { return state_; }
    bool held() const { return state_ == State::Held; }
    // True when the league may be opened: held, or a folder for viewing only.
    bool opensLeague() const { return state_ == State::Held || state_ == State::ViewOnly; }
    // True when nothing can be written in the folder (no rights, a read-only
    // disk): the league is open for viewing only. Then also held() when the
    // lock file was there to be locked, which keeps a second copy out.
    bool readOnly() const { return readOnly_; }
    Reason reason() const { return reason_; }
    // For HeldElsewhere and Unavailable: a complete message for the user,
    // which for Unavailable names the lock file's path, says what is wrong
    // with it and how to put it right. For a read-only folder: why it cannot
    // be written (the system's words).
    const std::string& message() const { return message_; }

    // Releases the folder before the object ends.
    void release();

private:
    friend FolderLock lockLeagueFolder(const std::filesystem::path& folder);
    int fd_ = -1;
    State state_ = State::Unavailable;
    Reason reason_ = Reason::None;
    bool readOnly_ = false;
    std::string message_;
};

// Takes the folder's lock without waiting. In a folder where nothing can be
// written the lock file is opened for reading only and locked all the same
// (readOnly()); when it is missing there, the league opens for viewing only
// (State::ViewOnly). The lock file is created when
// missing (never through a link planted under its name) and is left in place
// afterwards; only the lock on it matters. Anything that keeps the lock from
// being taken, other than another copy holding it, gives State::Unavailable
// with its reason; the program must then not open the league, since without
// the lock two copies could work on it at once and lose each other's changes:
//   `The league in "/home/ann/league" was not opened: its lock file
//    "/home/ann/league/.tolvane.lock" is a folder. Remove or rename that
//    folder, then start the program again.`
FolderLock lockLeagueFolder(const std::filesystem::path& folder);

} // namespace tolvane
