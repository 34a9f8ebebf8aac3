/*
 * Routes the picker's teamPicked signal to pick(), which closes the picker and gives the window
 * registry a factory for the team's editteam window.
 */
#include "entry/pickedit.h"

#include "entry/editteam.h"
#include "entry/picker_frame.h"
#include "kit/windowregistry.h"

namespace tolvane {

pickedit::pickedit(LeagueSession& league, QWidget* parent)
    : TeamPicker(parent)
    , league_(league)
{
    setUpPickerFrame(this, Frame::ToolClosable, 1212, 4272);
    connect(this, &TeamPicker::teamPicked, this, &pickedit::pick);
}

void pickedit::pick(const QString& team)
{
    close();
    WindowRegistry::open<editteam>([this, team] { return editteam::make(league_, team); });
}

} // namespace tolvane
