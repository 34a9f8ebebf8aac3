#pragma once

#include "league/posix_file.h"

#include <cerrno>
#include <map>
#include <string>
#include <unistd.h>

namespace tolvane::testing {

// Makes one step of the file layer's saves fail, as a full disk or a failing
// disk would, for the files whose temporary name contains `needle` (every
// file when it is empty; the folder flush fails for every folder). While the object lives, every
// other call goes to the system. Counts how often the failing step was reached.
class FileFaults {
public:
    enum class Step { Create, Write, Fsync, Close, Rename, FsyncFolder };

    explicit FileFaults(Step step, std::string needle = {}, int error = EIO)
        : step_(step)
        , needle_(std::move(needle))
        , error_(error)
        , previous_(active())
        , scoped_(posix::Calls{create, write, fsync, posix::systemCalls().fchmod, close, rename,
                               fsyncFolder, pwrite, posix::systemCalls().writableFolder})
    {
        active() = this;
    }
    ~FileFaults() { active() = previous_; }
    FileFaults(const FileFaults&) = delete;
    FileFaults& operator=(const FileFaults&) = delete;

    int failures() const { return failures_; }

private:
    static FileFaults*& active()
    {
        static FileFaults* current = nullptr;
        return current;
    }

    bool matches(const std::string& name) const
    {
        return needle_.empty() || name.find(needle_) != std::string::npos;
    }

    // True when `step` should fail for this name; sets errno then.
    static bool fails(Step step, const std::string& name)
    {
        FileFaults* self = active();
        if (!self || self->step_ != step || !self->matches(name))
            return false;
        ++self->failures_;
        errno = self->error_;
        return true;
    }

    static std::string nameOf(int fd)
    {
        const auto& names = active()->names_;
        const auto found = names.find(fd);
        return found == names.end() ? std::string() : found->second;
    }

    static int create(char* pattern)
    {
        if (fails(Step::Create, pattern))
            return -1;
        const int fd = posix::systemCalls().makeTemporary(pattern);
        if (fd >= 0)
            active()->names_[fd] = pattern;
        return fd;
    }
    static ssize_t write(int fd, const void* data, size_t size)
    {
        if (fails(Step::Write, nameOf(fd)))
            return -1;
        return posix::systemCalls().write(fd, data, size);
    }
    // The journal database's writes, matched by the database's path.
    static ssize_t pwrite(int fd, const void* data, size_t size, off_t offset)
    {
        char path[4096];
        const std::string link = "/proc/self/fd/" + std::to_string(fd);
        const ssize_t length = ::readlink(link.c_str(), path, sizeof path - 1);
        const std::string name = length > 0 ? std::string(path, static_cast<size_t>(length)) : "";
        if (fails(Step::Write, name))
            return -1;
        return posix::systemCalls().pwrite(fd, data, size, offset);
    }
    static int fsync(int fd)
    {
        if (fails(Step::Fsync, nameOf(fd)))
            return -1;
        return posix::systemCalls().fsync(fd);
    }
    static int close(int fd)
    {
        const std::string name = nameOf(fd);
        active()->names_.erase(fd);
        const int result = posix::systemCalls().close(fd);
        if (fails(Step::Close, name))
            return -1;
        return result;
    }
    static int rename(const char* from, const char* to)
    {
        if (fails(Step::Rename, from))
            return -1;
        return posix::systemCalls().rename(from, to);
    }
    static int fsyncFolder(const char* folder)
    {
        if (fails(Step::FsyncFolder, active()->needle_))
            return -1;
        return posix::systemCalls().fsyncFolder(folder);
    }

    Step step_;
    std::string needle_;
    int error_;
    int failures_ = 0;
    std::map<int, std::string> names_;
    FileFaults* previous_;
    posix::ScopedCalls scoped_;
};

} // namespace tolvane::testing
