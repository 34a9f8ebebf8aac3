#include "league/posix_file.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tolvane::posix {
namespace {

int makeTemporaryFile(char* pattern)
{
    // mkostemp creates the file with O_CREAT | O_EXCL: it never opens an
    // existing file and never follows a link planted under the name.
    return ::mkostemp(pattern, O_CLOEXEC);
}

int fsyncFolder(const char* folder)
{
    const int fd = ::open(folder, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return -1;
    const int result = ::fsync(fd);
    const int error = errno;
    ::close(fd);
    errno = error;
    return result;
}

int writableFolder(const char* folder)
{
    return ::faccessat(AT_FDCWD, folder, W_OK, AT_EACCESS);
}

const Calls kSystem = {
    makeTemporaryFile, ::write,     ::fsync,  ::fchmod,       ::close,
    ::rename,          fsyncFolder, ::pwrite, writableFolder,
};

// The one piece of mutable state in the file layer: the test seam above.
const Calls* current = &kSystem;

} // namespace

mode_t currentUmask()
{
    // Linux shows the mask in the process's status without changing it.
    if (std::FILE* status = std::fopen("/proc/self/status", "re")) {
        char line[256];
        unsigned int mask = 0;
        bool found = false;
        while (!found && std::fgets(line, sizeof line, status))
            found = std::sscanf(line, "Umask: %o", &mask) == 1;
        std::fclose(status);
        if (found)
            return static_cast<mode_t>(mask & 0777);
    }
    // Elsewhere: set and restore it at once.
    const mode_t mask = ::umask(022);
    ::umask(mask);
    return mask;
}

const Calls& calls()
{
    return *current;
}

const Calls& systemCalls()
{
    return kSystem;
}

ScopedCalls::ScopedCalls(const Calls& replacement)
    : previous_(current)
    , replacement_(replacement)
{
    current = &replacement_;
}

ScopedCalls::~ScopedCalls()
{
    current = previous_;
}

} // namespace tolvane::posix
