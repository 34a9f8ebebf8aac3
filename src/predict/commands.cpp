#include "predict/commands.h"

#include "predict/matchteamall.h"
#include "predict/prediction_record_window.h"
#include "predict/singlematch.h"
#include "predict/weekly_printout.h"
#include "shell/windowregistry.h"

#include <filesystem>

namespace tolvane::predict {

void openSingleGame()
{
    WindowRegistry::open<singlematch>(QStringLiteral("singlematch"),
                                      [] { return new singlematch; });
}

void openWeeklyMatch()
{
    WindowRegistry::open<matchteamall>(QStringLiteral("matchteamall"),
                                       [] { return new matchteamall; });
}

void printWeeklyPredictions()
{
    printWeeklyReport(std::filesystem::current_path());
}

void openPredictionRecord()
{
    PredictionRecordWindow::showRecord();
}

} // namespace tolvane::predict
