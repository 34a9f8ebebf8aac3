#include "entry/pickblock.h"

#include "entry/blockstat.h"
#include "entry/picker_frame.h"
#include "kit/windowregistry.h"

namespace tolvane {

pickblock::pickblock(QWidget* parent)
    : TeamPicker(parent)
{
    setUpPickerFrame(this, Frame::Closable, 1248, 4284);
    connect(this, &TeamPicker::teamPicked, this, &pickblock::pick);
}

void pickblock::pick(const QString& team)
{
    close();
    WindowRegistry::open<Blockstat>([team] { return Blockstat::make(team); });
}

} // namespace tolvane
