#include "league/plain_words.h"

namespace tolvane {

std::string countOf(long long count, std::string_view one, std::string_view many)
{
    return std::to_string(count) + " " + std::string(count == 1 ? one : many);
}

} // namespace tolvane
