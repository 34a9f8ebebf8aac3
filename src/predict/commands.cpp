#include "predict/commands.h"

#include "predict/matchteamall.h"
#include "predict/prediction_record_window.h"
#include "predict/singlematch.h"
#include "predict/weekly_printout.h"
#include "shell/league_folder.h"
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
    printWeeklyReport(leagueFolder());
}

void openPredictionRecord()
{
    PredictionRecordWindow::showRecord();
}

} // namespace tolvane::predict
