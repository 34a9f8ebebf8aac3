#pragma once

#include "league/posix_file.h"

#include <cerrno>
#include <csignal>

namespace tolvane::testing {

// Counts the steps of the file layer's saves and of the journal's writes that
// a crash or a full disk can fall on: each write of a temporary file, each
// fsync (of a file or a folder), each rename, and each write SQLite makes to
// the journal database. At step `at` (1, 2, ...) it either kills the process
// at once, as a crash or a power cut would, or fails that write and every
// later one with ENOSPC, as a full disk would. Step 0 never comes: the object
// then only counts.
class StepFaults {
public:
    enum class Mode { Count, Kill, DiskFull };

    StepFaults(Mode mode, int at)
        : mode_(mode)
        , at_(at)
        , previous_(active())
        , scoped_(posix::Calls{posix::systemCalls().makeTemporary, write, fsync,
                               posix::systemCalls().fchmod, posix::systemCalls().close, rename,
                               fsyncFolder, pwrite, posix::systemCalls().writableFolder})
    {
        active() = this;
    }
    ~StepFaults() { active() = previous_; }
    StepFaults(const StepFaults&) = delete;
    StepFaults& operator=(const StepFaults&) = delete;

    int steps() const { return steps_; }
    bool reached() const { return full_; }

private:
    static StepFaults*& active()
    {
        static StepFaults* current = nullptr;
        return current;
    }

    // True when this step must fail (errno set); kills the process when asked.
    static bool fails(bool isWrite)
    {
        StepFaults* self = active();
        const int step = ++self->steps_;
        if (step == self->at_) {
            if (self->mode_ == Mode::Kill)
                ::raise(SIGKILL);
            if (self->mode_ == Mode::DiskFull) {
                self->full_ = true;
                errno = ENOSPC;
                return true;
            }
        }
        // A full disk stays full: every later write fails too.
        if (self->full_ && isWrite) {
            errno = ENOSPC;
            return true;
        }
        return false;
    }

    static ssize_t write(int fd, const void* data, size_t size)
    {
        return fails(true) ? -1 : posix::systemCalls().write(fd, data, size);
    }
    static ssize_t pwrite(int fd, const void* data, size_t size, off_t offset)
    {
        return fails(true) ? -1 : posix::systemCalls().pwrite(fd, data, size, offset);
    }
    static int fsync(int fd) { return fails(false) ? -1 : posix::systemCalls().fsync(fd); }
    static int rename(const char* from, const char* to)
    {
        return fails(false) ? -1 : posix::systemCalls().rename(from, to);
    }
    static int fsyncFolder(const char* folder)
    {
        return fails(false) ? -1 : posix::systemCalls().fsyncFolder(folder);
    }

    Mode mode_;
    int at_;
    int steps_ = 0;
    bool full_ = false;
    StepFaults* previous_;
    posix::ScopedCalls scoped_;
};

} // namespace tolvane::testing
