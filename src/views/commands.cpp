#include "views/commands.h"

#include "kit/windowregistry.h"
#include "session/league_session.h"
#include "views/overall.h"
#include "views/overall_printout.h"
#include "views/rating_printout.h"
#include "views/season_charts_library.h"
#include "views/season_history.h"
#include "views/singlepick.h"
#include "views/statistics.h"

#include <filesystem>

namespace tolvane::views {

void openOverallStatistics()
{
    WindowRegistry::open<Overall>();
}

void openTeamStatistics()
{
    WindowRegistry::open<singlepick>();
}

void openStandings()
{
    WindowRegistry::open<Statistics>();
}

void openSeasonHistory()
{
    WindowRegistry::open<SeasonHistory>();
}

void openSeasonCharts()
{
    if (const SeasonChartsEntry* charts = seasonCharts())
        charts->open(LeagueSession::instance());
}

void printTeamRating()
{
    printRatingReport(LeagueSession::instance());
}

void printOverallStatistics()
{
    printOverallReport(LeagueSession::instance());
}

} // namespace tolvane::views
