#include "league/roster.h"

#include "league/ascii.h"
#include <algorithm>
#include <cctype>

namespace tolvane {
namespace {

constexpr std::array<std::string_view, kTeamCount> kNames = {
    "Bears",  "Bengals",  "Bills",   "Broncos",  "Browns",   "Buccaneers", "Cardinals", "Chargers",
    "Chiefs", "Colts",    "Cowboys", "Dolphins", "Eagles",   "Falcons",    "Giants",    "Jaguars",
    "Jets",   "Lions",    "Niners",  "Oilers",   "Packers",  "Panthers",   "Patriots",  "Raiders",
    "Rams",   "Redskins", "Saints",  "Seahawks", "Steelers", "Vikings",
};

constexpr std::array<Division, kDivisionCount> kDivisions = {{
    {1, "NFC EAST", {"Cardinals", "Cowboys", "Giants", "Eagles", "Redskins"}},
    {2, "NFC CENTRAL", {"Bears", "Lions", "Packers", "Vikings", "Buccaneers"}},
    {3, "NFC WEST", {"Falcons", "Panthers", "Saints", "Rams", "Niners"}},
    {4, "AFC EAST", {"Bills", "Colts", "Dolphins", "Patriots", "Jets"}},
    {5, "AFC CENTRAL", {"Bengals", "Browns", "Oilers", "Jaguars", "Steelers"}},
    {6, "AFC WEST", {"Broncos", "Chiefs", "Raiders", "Chargers", "Seahawks"}},
}};

std::string_view trimmed(std::string_view text)
{
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    while (!text.empty() && blank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && blank(text.back()))
        text.remove_suffix(1);
    return text;
}

} // namespace

const std::array<std::string_view, kTeamCount>& teamNames()
{
    return kNames;
}

std::string_view teamName(int index)
{
    return kNames.at(static_cast<std::size_t>(index - 1));
}

std::optional<int> teamIndex(std::string_view name)
{
    const auto found = std::find(kNames.begin(), kNames.end(), name);
    if (found == kNames.end())
        return std::nullopt;
    return static_cast<int>(found - kNames.begin()) + 1;
}

std::optional<std::string_view> rosterName(std::string_view text)
{
    const std::string_view wanted = trimmed(text);
    for (std::string_view name : kNames) {
        if (equalIgnoringCase(name, wanted))
            return name;
    }
    return std::nullopt;
}

const std::array<Division, kDivisionCount>& divisions()
{
    return kDivisions;
}

} // namespace tolvane
