#pragma once

#include "core/game_entry.h"
#include "league/history.h"
#include "league/journal.h"
#include "league/journal_changes.h"
#include "league/result.h"
#include "league/team_record.h"

#include <optional>
#include <string>
#include <vector>

namespace tolvane {

// Correcting a game entered weeks ago. The journal holds the team's record
// as it was before that game (the entry's text before), and every change of
// the team since; when each of those is a game entry (or an entry undone with
// its undo, or a correction of a later game), the record is rebuilt: the
// corrected game, then each later game in order, each with the entry's own
// arithmetic (applyGameEntry). Anything else since (a correction window save,
// a reset, the finalists, a file edited by hand) makes the rebuild unsafe, and
// the correction is refused with that reason.

// One game as the form shows it: the result and the thirteen box texts.
struct GameValues {
    GameResult result = GameResult::None;
    StatBoxTexts boxes;
};

// The box texts of recorded values: the shortest texts that read back as
// the same numbers, so that a game replayed gives the record it gave then.
StatBoxTexts boxTexts(const BoxValues& values);

// The record rebuilt from `before` (the team's record before the corrected
// game): the corrected game, then `later` in order. The first game whose
// boxes fail applyGameEntry's checks gives its error.
Result<TeamRecord> rebuildRecord(const TeamRecord& before, const GameValues& corrected,
                                 const std::vector<GameValues>& later);

// A game entry that can be corrected: the entry, its values as they stand
// (after its latest correction), and the games the rebuild replays after it.
struct GameCorrectionPlan {
    Change entry;
    GameValues current;
    TeamRecord before;
    std::vector<GameValues> later;
    std::string fileAfterLast; // what the team's file holds now, as the journal last left it
};

// Plans the correction of game entry `number` from the journal: refused,
// with the reason, when it is not a game entry that stands, or a later change
// of its team is not a game entry:
//   `The Game Entry of Bears saved on 2026-10-12 14:05 cannot be corrected:
//    the Correction of Bears saved on 2026-10-19 18:00 changed the team's
//    record after it, and the record cannot be rebuilt across it. Nothing
//    was changed.`
//   `... cannot be corrected: Bears.dat was changed after the Game Entry of
//    Bears saved on ... (by hand or by another program) ...`
Result<GameCorrectionPlan> planGameCorrection(Journal& journal, int number);

// Corrects the game: rebuilds the team's record from the plan (made again,
// so that nothing changed since is overwritten) and saves it as one recorded
// change, undoable as any other ("Correction of Bears' game of week 3").
// The error (nothing written) when the plan is refused or a box fails its
// check; otherwise what the save did.
struct GameCorrectionSave {
    SaveOutcome outcome; // refused (the plan or the boxes) before any file, or as saved
    Change change;       // as recorded
};
GameCorrectionSave correctGame(Journal& journal, int number, const GameValues& corrected,
                               const ChangeStamp& stamp);

} // namespace tolvane
