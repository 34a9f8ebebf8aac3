#include "league/text_file.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <system_error>

namespace tolvane {
namespace {

// ASCII letters only, whatever the process's locale.
char lowerAscii(char c)
{
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool equalIgnoringCase(std::string_view a, std::string_view b)
{
    return a.size() == b.size()
        && std::equal(a.begin(), a.end(), b.begin(),
                      [](char x, char y) { return lowerAscii(x) == lowerAscii(y); });
}

std::string systemReason(int error)
{
    return std::generic_category().message(error);
}

std::string displayName(const std::filesystem::path& path)
{
    return path.filename().string();
}

// Closes the file on every path out of replaceFile.
struct FileCloser {
    std::FILE* file = nullptr;
    ~FileCloser()
    {
        if (file)
            std::fclose(file);
    }
};

} // namespace

std::optional<std::filesystem::path> findFileIgnoringCase(const std::filesystem::path& folder,
                                                          std::string_view fileName)
{
    // The exact spelling wins, so when it exists no listing is needed.
    std::error_code error;
    const std::filesystem::path exact = folder / std::filesystem::path(std::string(fileName));
    if (std::filesystem::symlink_status(exact, error).type() != std::filesystem::file_type::not_found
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

std::filesystem::path temporaryPathFor(const std::filesystem::path& target)
{
    std::filesystem::path temporary = target;
    temporary += ".tmp";
    return temporary;
}

Status replaceFile(const std::filesystem::path& target, std::string_view text)
{
    const std::filesystem::path temporary = temporaryPathFor(target);
    const auto fail = [&](const std::string& reason) {
        std::error_code ignored;
        std::filesystem::remove(temporary, ignored);
        return Status(Error{displayName(target) + " could not be saved: " + reason
                            + ". The file was left as it was."});
    };

    {
        FileCloser closer;
        errno = 0;
        closer.file = std::fopen(temporary.c_str(), "wb");
        if (!closer.file) {
            const int error = errno;
            // Nothing was created, so there is nothing to remove; but a
            // directory standing in the way must not be deleted either.
            return Status(Error{displayName(target) + " could not be saved: "
                                + (error ? systemReason(error) : std::string("the file could not be created"))
                                + ". The file was left as it was."});
        }
        errno = 0;
        const std::size_t written = std::fwrite(text.data(), 1, text.size(), closer.file);
        if (written != text.size() || std::fflush(closer.file) != 0) {
            const int error = errno;
            return fail(error ? systemReason(error) : std::string("the data could not be written"));
        }
        std::FILE* file = closer.file;
        closer.file = nullptr;
        errno = 0;
        if (std::fclose(file) != 0) {
            const int error = errno;
            return fail(error ? systemReason(error) : std::string("the file could not be closed"));
        }
    }

    std::error_code renameError;
    std::filesystem::rename(temporary, target, renameError);
    if (renameError)
        return fail(renameError.message());
    return {};
}

Result<std::string> readWholeFile(const std::filesystem::path& path, bool* missing)
{
    if (missing)
        *missing = false;
    errno = 0;
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) {
        const int error = errno;
        if (error == ENOENT) {
            if (missing)
                *missing = true;
            return Error{displayName(path) + " does not exist."};
        }
        return Error{displayName(path) + " could not be read: "
                     + (error ? systemReason(error) : std::string("it could not be opened")) + "."};
    }
    std::string text;
    char buffer[4096];
    bool failed = false;
    int error = 0;
    for (;;) {
        errno = 0;
        const std::size_t count = std::fread(buffer, 1, sizeof buffer, file);
        text.append(buffer, count);
        if (count < sizeof buffer) {
            if (std::ferror(file)) {
                failed = true;
                error = errno;
            }
            break;
        }
    }
    std::fclose(file);
    if (failed) {
        return Error{displayName(path) + " could not be read: "
                     + (error ? systemReason(error) : std::string("a read failed")) + "."};
    }
    return text;
}

} // namespace tolvane
