#include "views/commands.h"

#include "shell/windowregistry.h"
#include "views/overall.h"
#include "views/overall_printout.h"
#include "views/rating_printout.h"
#include "views/season_history.h"
#include "views/singlepick.h"
#include "views/statistics.h"

#include <filesystem>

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

void openSeasonHistory()
{
    WindowRegistry::open<SeasonHistory>(QStringLiteral("seasonHistory"), [] { return new SeasonHistory; });
}

void printTeamRating()
{
    printRatingReport(std::filesystem::current_path());
}

void printOverallStatistics()
{
    printOverallReport(std::filesystem::current_path());
}

} // namespace tolvane::views
