/*
 * Keeps the picker's list and the Weekly Match boxes in step: a pick goes into the box that
 * nextBox_ points at, and a refill from elsewhere rebuilds the list and moves nextBox_ past the
 * filled boxes.
 */
#include "predict/matchall.h"

#include "kit/fonts.h"
#include "kit/look.h"
#include "kit/placement.h"
#include "kit/windowregistry.h"
#include "league/weekly_games.h"
#include "predict/boxes.h"
#include "predict/matchteamall.h"

#include <QListWidget>

namespace tolvane {
namespace {

constexpr double kClientWidth = 1248;
constexpr double kClientHeight = 4248;
constexpr double kListTop = 120;

} // namespace

matchall::matchall(QWidget* parent)
    : TeamPicker(parent)
{
    setWindowFlags(frameFlags(Frame::FixedCaptionOnly));
    setWindowTitle(QString());
    // The list ends at the bottom of the client area, so that its lower edge
    // stays visible.
    setListGeometryTwips(0, kListTop, 1212, kClientHeight - kListTop);
    fitTeamNames(list());
    setClientSizeTwips(this, kClientWidth, kClientHeight);
    setFixedSize(size());
    placeBelowMain(this, 0);
    connect(this, &TeamPicker::teamPicked, this, &matchall::pick);
}

void matchall::followFilledBoxes(const QStringList& placed)
{
    list()->clear();
    list()->addItems(rosterTeamNames());
    for (const QString& team : placed)
        removeTeam(team);
    // Thirteen games give 26 names, so the next pick goes to box 27; 30 names give 31, at which
    // pick() does nothing.
    nextBox_ = int(placed.size()) + 1;
}

void matchall::pick(const QString& name)
{
    auto* window = WindowRegistry::find<matchteamall>();
    // Tested before the name leaves the list, so a pick without a box to go to loses no team.
    if (!window || nextBox_ > kWeeklySlots)
        return;
    removeTeam(name);
    window->setName(nextBox_, name);
    ++nextBox_;
}

} // namespace tolvane
