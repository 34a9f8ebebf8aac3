/*
 * A fixed-size window filled by the team list; a pick replaces the open statistics window with one
 * for that team.
 */
#include "views/singlepick.h"

#include "kit/look.h"
#include "kit/placement.h"
#include "kit/windowregistry.h"
#include "views/statsingle.h"

namespace tolvane {
namespace {

// Client area in twips: the list fills it.
constexpr double kWidth = 1815;
constexpr double kHeight = 3900;

} // namespace

singlepick::singlepick(LeagueSession& league, QWidget* parent)
    : TeamPicker(parent)
    , league_(league)
{
    setWindowFlags(frameFlags(Frame::FixedToolClosable));
    setListGeometryTwips(0, 0, kWidth, kHeight);
    setClientSizeTwips(this, kWidth, kHeight);
    // Freezes the size set by the call above, so it must follow it.
    setFixedSize(size());
    placeBelowMain(this, 0);
    connect(this, &TeamPicker::teamPicked, this, &singlepick::pick);
}

void singlepick::pick(const QString& team)
{
    // Closed first, so that the open below makes a window for the new team.
    WindowRegistry::close(statsingle::kWindowName);
    WindowRegistry::open<statsingle>([this, team] { return new statsingle(league_, team); });
    close();
}

} // namespace tolvane
