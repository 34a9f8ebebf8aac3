#include "views/commands.h"

namespace tolvane::views {

void openOverallStatistics() {}
void openTeamStatistics() {}
void openStandings() {}
void printTeamRating() {}
void printOverallStatistics() {}

} // namespace tolvane::views
