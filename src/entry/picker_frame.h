#pragma once

#include "kit/look.h"

namespace tolvane {

class TeamPicker;

// Gives a team picker its frame (Frame::ToolClosable or Frame::Closable),
// the list filling the window, placed below the main window at its left, at
// its design size, and never so narrow that a team's name is cut off.
void setUpPickerFrame(TeamPicker* picker, Frame frame, double widthTwips, double heightTwips);

} // namespace tolvane
