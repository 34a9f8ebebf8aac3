#include "views/commands.h"

#include "shell/windowregistry.h"
#include "views/overall.h"
#include "views/singlepick.h"
#include "views/statistics.h"

namespace tolvane::views {

void openOverallStatistics()
{
    WindowRegistry::open<Overall>(QStringLiteral("Overall"), [] { return new Overall; });
}

void openTeamStatistics()
{
    WindowRegistry::open<singlepick>(QStringLiteral("singlepick"), [] { return new singlepick; });
}

void openStandings()
{
    WindowRegistry::open<Statistics>(QStringLiteral("Statistics"), [] { return new Statistics; });
}

void printTeamRating() {}
void printOverallStatistics() {}

} // namespace tolvane::views
