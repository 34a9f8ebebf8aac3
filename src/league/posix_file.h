#pragma once

#include <sys/types.h>

namespace tolvane::posix {

// The operating system calls the file layer makes, gathered in one table so
// that a test can make one of them fail (a full disk, a failing fsync) and
// check what the user is told. Each member behaves as the system call of the
// same name and reports failures through errno.
struct Calls {
    int (*makeTemporary)(char* pattern); // mkostemp with O_CLOEXEC
    ssize_t (*write)(int fd, const void* data, size_t size);
    int (*fsync)(int fd);
    int (*fchmod)(int fd, mode_t mode);
    int (*close)(int fd);
    int (*rename)(const char* from, const char* to);
    int (*fsyncFolder)(const char* folder); // opens the folder, fsyncs it, closes it
    // The journal database's writes (SQLite's pwrite), at an offset.
    ssize_t (*pwrite)(int fd, const void* data, size_t size, off_t offset);
    // 0 when this process may create files in the folder; otherwise -1 with
    // errno (EACCES, EROFS, ...). faccessat with W_OK for the effective user.
    int (*writableFolder)(const char* folder);
};

// The process's file creation mask, read from the system without changing it
// where the system allows (Linux), else set and restored at once.
mode_t currentUmask();

// The calls in use: the system's own unless a test replaced them.
const Calls& calls();

// The system's own calls.
const Calls& systemCalls();

// Replaces the calls in use until the object is destroyed. Only tests do
// this; the program always uses the system's calls.
class ScopedCalls {
public:
    explicit ScopedCalls(const Calls& replacement);
    ~ScopedCalls();
    ScopedCalls(const ScopedCalls&) = delete;
    ScopedCalls& operator=(const ScopedCalls&) = delete;

private:
    const Calls* previous_;
    Calls replacement_;
};

} // namespace tolvane::posix
