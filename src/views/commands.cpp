#include "views/commands.h"

#include "views/overall_printout.h"
#include "views/rating_printout.h"

#include <filesystem>

namespace tolvane::views {

void openOverallStatistics() {}
void openTeamStatistics() {}
void openStandings() {}
void printTeamRating()
{
    printRatingReport(std::filesystem::current_path());
}
void printOverallStatistics()
{
    printOverallReport(std::filesystem::current_path());
}

} // namespace tolvane::views
