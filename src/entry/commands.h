#pragma once

#include <QString>

class QAction;
class QMenu;

namespace tolvane {
class LeagueSession;
}

// What the main window's commands for entering statistics do.
namespace tolvane::entry {

void openGameEntry(LeagueSession& league);  // "Enter Stats": the picker, then Enter Team Stats
void openCorrection(LeagueSession& league); // "Edit Team Stats": the picker, then Edit Team Stats
void resetSeason(LeagueSession& league); // "Reset ": confirm, reset all teams, pick the finalists

// Season History, "Correct this game...": the entry form on the game entry
// numbered so, with its result and values; Done rebuilds the team's record.
// While Enter Team Stats is open for another game, says so and opens nothing.
void correctGame(LeagueSession& league, int number);

// File, "Undo ...": puts back the latest change of the season history not
// undone yet, after a question; the open windows then show the undone state.
// Says so when there is nothing to undo.
void undoLastChange(LeagueSession& league);

// The undo item as the history holds it now: "&Undo Game Entry of Bears",
// "&Undo Reset", ...; disabled, with its caption saying why, when there is
// nothing to undo.
struct UndoMenuItem {
    QString text;
    bool enabled = false;
};
UndoMenuItem undoMenuItem(LeagueSession& league);

// Sets `item` from undoMenuItem() now, after every change of the season
// history (an entry, an undo, a reset, the start-up's settling) and when
// `menu` opens, so that its caption and state are current also for its
// shortcut and for a screen reader.
void keepUndoItemCurrent(LeagueSession& league, QAction* item, QMenu* menu);

// At start-up: settles the changes a crash or a full disk left pending in the
// journal. One whose files all hold their text after it is done, one whose
// files all hold their text before it is forgotten; for any other the user
// is asked whether to finish it or put every file back, and a file that holds
// neither text is named and left as it is.
void recoverUnfinishedChange(LeagueSession& league);

} // namespace tolvane::entry
