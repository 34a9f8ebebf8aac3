/*
 * Gives a test its own folder on disk and helpers that plant, read back and list files in it by
 * name, byte for byte.
 */
#pragma once

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

namespace tolvane::testing {

// A fresh empty folder under the system's temporary folder, removed again
// when the test ends.
class TempFolder {
public:
    TempFolder()
    {
        std::random_device device;
        const auto base = std::filesystem::temp_directory_path();
        do {
            // create_directory returns false when the name is already taken, so the loop draws
            // another number until the folder is new; other errors throw.
            path_ = base / ("tolvane-core-" + std::to_string(device()));
        } while (!std::filesystem::create_directory(path_));
    }
    ~TempFolder()
    {
        std::error_code ignored;
        // A test may have taken away the owner's write permission, without which remove_all could
        // not empty the folder. The error_code forms keep the destructor from throwing.
        std::filesystem::permissions(path_, std::filesystem::perms::owner_all,
                                     std::filesystem::perm_options::add, ignored);
        std::filesystem::remove_all(path_, ignored);
    }
    // Two objects with one path would both remove the folder.
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }

    void write(const std::string& name, const std::string& bytes) const
    {
        std::ofstream out(path_ / name, std::ios::binary);
        out << bytes;
    }

    std::string read(const std::string& name) const
    {
        // Binary mode keeps CR LF as it is. A file that cannot be opened reads as an empty string.
        std::ifstream in(path_ / name, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }

    // Follows links, so a link to nothing counts as absent; names() does list it.
    bool exists(const std::string& name) const { return std::filesystem::exists(path_ / name); }

    // The names of the folder's entries, sorted.
    std::vector<std::string> names() const
    {
        std::vector<std::string> result;
        for (const auto& entry : std::filesystem::directory_iterator(path_))
            result.push_back(entry.path().filename().string());
        std::sort(result.begin(), result.end());
        return result;
    }

private:
    std::filesystem::path path_;
};

} // namespace tolvane::testing
