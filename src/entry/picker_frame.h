#pragma once

#include <Qt>

namespace tolvane {

class TeamPicker;

// Gives a team picker its frame: the window kind (a tool window or a plain
// sizable window) without caption and without minimize or maximize button,
// the list filling the window, placed below the main window at its left, at
// its design size, and never so narrow that a team's name is cut off.
void setUpPickerFrame(TeamPicker* picker, Qt::WindowType kind, double widthTwips,
                      double heightTwips);

} // namespace tolvane
