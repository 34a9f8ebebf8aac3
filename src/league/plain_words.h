#pragma once

#include <string>
#include <string_view>

namespace tolvane {

// A count with its noun in the right number: "1 change", "0 changes",
// "2 changes".
std::string countOf(long long count, std::string_view one, std::string_view many);

} // namespace tolvane
