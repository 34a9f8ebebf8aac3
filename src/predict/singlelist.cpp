#include "predict/singlelist.h"

#include "kit/fonts.h"
#include "kit/look.h"
#include "kit/placement.h"
#include "kit/windowregistry.h"
#include "predict/boxes.h"
#include "predict/commands.h"
#include "predict/singlematch.h"

namespace tolvane {
namespace {

constexpr double kClientWidth = 1248;
constexpr double kClientHeight = 4272;

} // namespace

singlelist::singlelist(LeagueSession& league, QWidget* parent)
    : TeamPicker(parent)
    , league_(league)
{
    setWindowFlags(frameFlags(Frame::FixedClosable));
    setWindowTitle(QString());
    setListGeometryTwips(0, 0, 1212, kClientHeight);
    fitTeamNames(list());
    setClientSizeTwips(this, kClientWidth, kClientHeight);
    setFixedSize(size());
    placeBelowMain(this, 0);
    connect(this, &TeamPicker::teamPicked, this, &singlelist::pick);
}

void singlelist::pick(const QString& name)
{
    // The prediction window has two name boxes; a pick beyond them (for
    // instance during the wait before the prediction) does nothing.
    if (picks_ >= singlematch::kNameBoxes)
        return;
    auto* window = WindowRegistry::find<singlematch>();
    if (!window) {
        // The user closed the prediction window and then picked: the pick
        // goes into a new prediction window, in the box the count points at.
        predict::openSingleGame(league_);
        window = WindowRegistry::find<singlematch>();
        if (!window)
            return;
    }
    const int box = picks_;
    removeTeam(name);
    ++picks_;
    window->setName(box, name);
}

} // namespace tolvane
