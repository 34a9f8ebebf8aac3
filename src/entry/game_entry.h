#pragma once

#include "league/result.h"
#include "league/team_record.h"

#include <array>
#include <string>

namespace tolvane {

// The thirteen statistic boxes of the entry and correction windows, in the
// order they are checked.
enum class StatBox {
    Drush1,  // defensive carries allowed
    text1,   // rushing yards allowed
    ra,      // offensive carries
    text3,   // rushing yards gained
    yatt,    // passing yards
    netkick, // kick off returns
    compper, // completions
    text4,   // pass attempts
    sacks1,  // sacks
    npy,     // net penalty yards
    point4,  // points for
    pointa,  // points against
    rushta,  // touchdowns allowed
};
inline constexpr int kStatBoxCount = 13;

// The texts of the thirteen boxes, indexed by StatBox.
using StatBoxTexts = std::array<std::string, kStatBoxCount>;

enum class GameResult { None, Win, Loss, Tie };

// The message for an empty box.
inline constexpr const char* kEmptyBoxMessage =
    "You have not entered a value in every box please enter zero if you do not know the value.";

// Folds one game into a record: the result counted, the totals summed, the
// three running averages moved half-way to the game's ratios. Fails, changing
// nothing, at the first empty box (kEmptyBoxMessage), a box that is not a
// number, or a total that would leave its 16-bit range; the message names the
// box's row.
Result<TeamRecord> applyGameEntry(const TeamRecord& record, GameResult result,
                                  const StatBoxTexts& boxes);

// A correction: wins, losses and ties replaced by the three texts (rounded
// half to even), then the statistic boxes applied as for a game. The
// statistic boxes are checked first, then wins, losses, ties.
Result<TeamRecord> applyCorrection(const TeamRecord& record, const std::string& wins,
                                   const std::string& losses, const std::string& ties,
                                   const StatBoxTexts& boxes);

// The new-season records: all zeros; the champion's with champion = -1; the
// runner-up's with runnerUp = -1.
TeamRecord resetRecord();
TeamRecord championRecord();
TeamRecord runnerUpRecord();

} // namespace tolvane
