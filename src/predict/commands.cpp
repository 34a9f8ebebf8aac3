#include "predict/commands.h"

#include "kit/messages.h"
#include "kit/windowregistry.h"
#include "predict/matchall.h"
#include "predict/matchteamall.h"
#include "predict/prediction_keeping.h"
#include "predict/prediction_record_window.h"
#include "predict/singlelist.h"
#include "predict/singlematch.h"
#include "predict/weekly_printout.h"
#include "session/league_session.h"

#include <filesystem>

namespace tolvane::predict {

void openSingleGame(LeagueSession& league)
{
    auto* window = WindowRegistry::open<singlematch>([&league] { return new singlematch(league); });
    // The picker beside it takes the keys, so that typed names pick teams.
    if (auto* picker = WindowRegistry::find<singlelist>())
        picker->takeFocusFrom(window);
}

void openWeeklyMatch(LeagueSession& league)
{
    auto* window =
        WindowRegistry::open<matchteamall>([&league] { return new matchteamall(league); });
    if (auto* picker = WindowRegistry::find<matchall>())
        picker->takeFocusFrom(window);
}

void printWeeklyPredictions(LeagueSession& league)
{
    // The games printed are kept for the prediction record.
    const WeeklyReport weekly = buildWeeklyReport(league);
    printBuiltReport(weekly.report);
    const QString notKept = keepForecasts(league, weekly.games);
    if (!notKept.isEmpty())
        Messages::show(notKept);
}

void openPredictionRecord(LeagueSession& league)
{
    PredictionRecordWindow::showRecord(league);
}

} // namespace tolvane::predict
