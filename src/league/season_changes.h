#pragma once

#include "league/history.h"
#include "league/journal.h"
#include "league/result.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tolvane {

// The changes of the season so far that made a team's record what it is: its
// game entries and corrections since the league was last reset, read from the
// season journal for the charts of the season.

// One game entry or correction of a team, with the team file's whole text
// before and after it.
struct SeasonChange {
    int number = 0;
    ChangeStamp stamp;
    ChangeKind kind = ChangeKind::GameEntry; // GameEntry, Correction or GameCorrection
    std::string team;                        // roster name
    GameResult result = GameResult::None;
    BoxValues values{}; // the thirteen values typed
    int corrects = 0;   // for a past game corrected: the game entry's number
    std::optional<std::string> textBefore;
    std::optional<std::string> textAfter;

    bool operator==(const SeasonChange&) const = default;
};

// The team's game entries and corrections (also of a past game) that are done and not undone, made
// after the latest reset that was not undone, oldest first. One walk over the
// team's own changes, newest first, that stops at that reset: a long history
// of earlier seasons is not read. Empty when the journal is off.
Result<std::vector<SeasonChange>> seasonChanges(Journal& journal, std::string_view team);

} // namespace tolvane
