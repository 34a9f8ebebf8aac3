#include "predict/commands.h"

#include "predict/matchteamall.h"
#include "predict/prediction_keeping.h"
#include "predict/prediction_record_window.h"
#include "predict/singlematch.h"
#include "predict/weekly_printout.h"
#include "shell/league_session.h"
#include "shell/messages.h"
#include "shell/windowregistry.h"

#include <filesystem>

namespace tolvane::predict {

void openSingleGame()
{
    WindowRegistry::open<singlematch>();
}

void openWeeklyMatch()
{
    WindowRegistry::open<matchteamall>();
}

void printWeeklyPredictions()
{
    // The games printed are kept for the prediction record.
    LeagueSession& league = LeagueSession::instance();
    const QString notKept = keepForecasts(league, printWeeklyReport(league.folder()));
    if (!notKept.isEmpty())
        Messages::show(notKept);
}

void openPredictionRecord()
{
    PredictionRecordWindow::showRecord();
}

} // namespace tolvane::predict
