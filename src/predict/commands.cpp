#include "predict/commands.h"

#include "predict/matchteamall.h"
#include "predict/singlematch.h"
#include "shell/windowregistry.h"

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

void printWeeklyPredictions() {}

} // namespace tolvane::predict
