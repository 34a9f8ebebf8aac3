#pragma once

// What the main window's commands for entering statistics do.
namespace tolvane::entry {

void openGameEntry();   // "Enter Stats": the picker, then Enter Team Stats
void openCorrection();  // "Edit Team Stats": the picker, then Edit Team Stats
void resetSeason();     // "Reset ": confirm, reset all teams, pick the finalists

} // namespace tolvane::entry
