/*
 * Asks for the working directory at each call, keeping no copy.
 */
#include "kit/league_folder.h"

namespace tolvane {

std::filesystem::path leagueFolder()
{
    return std::filesystem::current_path();
}

} // namespace tolvane
