// The team name to path mapping: a text becomes a path only as a roster
// team's file, directly inside the league folder.
#include "fuzz_support.h"

#include "league/roster.h"

#include <string_view>

using namespace tolvane;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(bytes), size);
    const std::filesystem::path folder = "/nonexistent-tolvane-league";
    const auto path = teamFilePath(folder, text);
    const auto name = rosterName(text);
    fuzz::check(path.ok() == name.has_value(), "only a roster name gives a path");
    if (!path) {
        fuzz::check(path.error().message.size() < 250, "the message stays short");
        return 0;
    }
    fuzz::check(path->parent_path() == folder, "the path stays in the folder");
    fuzz::check(path->filename() == teamFileName(*name), "the file is the team's");
    fuzz::check(teamIndex(*name).has_value(), "the name is the roster's spelling");
    fuzz::check(rosterName(*name) == name, "the roster spelling names itself");
    return 0;
}
