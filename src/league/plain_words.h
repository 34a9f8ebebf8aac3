#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace tolvane {

// A count with its noun in the right number: "1 change", "0 changes",
// "2 changes".
std::string countOf(long long count, std::string_view one, std::string_view many);

// The text broken into lines of at most `width` characters between words; a
// word longer than a line is broken where the line ends. Never drops a word.
std::vector<std::string> wrapWords(std::string_view text, std::size_t width);

} // namespace tolvane
