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

void openSingleGame()
{
    auto* window = WindowRegistry::open<singlematch>();
    // The picker beside it takes the keys, so that typed names pick teams.
    if (auto* picker = WindowRegistry::find<singlelist>())
        picker->takeFocusFrom(window);
}

void openWeeklyMatch()
{
    auto* window = WindowRegistry::open<matchteamall>();
    if (auto* picker = WindowRegistry::find<matchall>())
        picker->takeFocusFrom(window);
}

void printWeeklyPredictions()
{
    // The games printed are kept for the prediction record.
    LeagueSession& league = LeagueSession::instance();
    const QString notKept = keepForecasts(league, printWeeklyReport(league));
    if (!notKept.isEmpty())
        Messages::show(notKept);
}

void openPredictionRecord()
{
    PredictionRecordWindow::showRecord();
}

} // namespace tolvane::predict
