/*
 * Opens the statistics windows and prints the reports for the league session it is given. The
 * windows go through WindowRegistry, which raises one already open and calls the lambda only when
 * there is none.
 */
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

void openOverallStatistics(LeagueSession& league)
{
    // The window keeps a reference to the session and listens to its signals, so the session must
    // outlive it.
    WindowRegistry::open<Overall>([&league] { return new Overall(league); });
}

void openTeamStatistics(LeagueSession& league)
{
    WindowRegistry::open<singlepick>([&league] { return new singlepick(league); });
}

void openStandings(LeagueSession& league)
{
    WindowRegistry::open<Statistics>([&league] { return new Statistics(league); });
}

void openSeasonHistory(LeagueSession& league)
{
    WindowRegistry::open<SeasonHistory>([&league] { return new SeasonHistory(league); });
}

// Does nothing when seasonCharts() returns null.
void openSeasonCharts(LeagueSession& league)
{
    if (const SeasonChartsEntry* charts = seasonCharts())
        charts->open(league);
}

void printTeamRating(LeagueSession& league)
{
    printBuiltReport(buildRatingReport(league));
}

void printOverallStatistics(LeagueSession& league)
{
    printBuiltReport(buildOverallReport(league));
}

} // namespace tolvane::views
