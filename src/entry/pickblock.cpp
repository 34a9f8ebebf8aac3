/*
 * Connects the picker's teamPicked signal to pick(), which closes the picker and hands the window
 * registry a factory for the team's Blockstat window.
 */
#include "entry/pickblock.h"

#include "entry/blockstat.h"
#include "entry/picker_frame.h"
#include "kit/windowregistry.h"

namespace tolvane {

pickblock::pickblock(LeagueSession& league, QWidget* parent)
    : TeamPicker(parent)
    , league_(league)
{
    setUpPickerFrame(this, Frame::Closable, 1248, 4284);
    connect(this, &TeamPicker::teamPicked, this, &pickblock::pick);
}

void pickblock::pick(const QString& team)
{
    close();
    WindowRegistry::open<Blockstat>([this, team] { return Blockstat::make(league_, team); });
}

} // namespace tolvane
