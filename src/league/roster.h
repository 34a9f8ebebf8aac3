#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace tolvane {

inline constexpr int kTeamCount = 30;
inline constexpr int kDivisionCount = 6;
inline constexpr int kDivisionSize = 5;

// The 30 team names in index order (index 1 is element 0): alphabetical,
// "Bears" first and "Vikings" last. Every team list and every loop over all
// teams uses this order.
const std::array<std::string_view, kTeamCount>& teamNames();

// Name of the team with the given index, 1 to 30.
std::string_view teamName(int index);

// Index 1 to 30 of the team with exactly this roster spelling; none otherwise.
std::optional<int> teamIndex(std::string_view name);

// The roster spelling of a text that names a team, compared without regard to
// letter case and surrounding blanks; none when the text names no team. Only a
// name that passes through here ever becomes part of a file name.
std::optional<std::string_view> rosterName(std::string_view text);

struct Division {
    int number = 0;                                      // 1 to 6
    std::string_view caption;                            // e.g. "NFC EAST"
    std::array<std::string_view, kDivisionSize> members; // standings order
};

// The six divisions in button order, each with its members in standings order.
const std::array<Division, kDivisionCount>& divisions();

} // namespace tolvane
