#pragma once

#include "league/result.h"
#include "league/statistics.h"
#include "league/team_record.h"

#include <array>
#include <string>
#include <string_view>

namespace tolvane {

// The row label beside a box, as the windows show it and as messages name
// it: "Defensive Rushes-Yards" for DefensiveRushes and RushingYardsAllowed, ...
// "Touch Downs Allowed" for TouchdownsAllowed.
std::string_view statBoxLabel(StatBox box);

// The message for an empty box.
inline constexpr const char* kEmptyBoxMessage =
    "You have not entered a value in every box please enter zero if you do not know the value.";

// Folds one game into a record: the result counted, the totals summed, the
// three running averages moved half-way to the game's ratios. Box texts are
// read as numbers in double precision (blanks around them, ".5", "-3" and
// exponents accepted). Fails, changing nothing, when a box is empty or blank
// (kEmptyBoxMessage; every box is checked for this first), then at the first
// box that is not a number ("The value in "Passing Yards" is not a number.
// Please enter a number."), then at the first total that would leave its
// range (an Integer's -32768 to 32767, or a Single's). Messages name the row.
//
// Integer totals are round-half-even(stored + value) in double; Single totals
// are stored + value held as a float. A running average takes the game's
// ratio (0 when either number is 0, else the double quotient held as a float)
// when the stored average is 0, else (stored + ratio) / 2 in float.
Result<TeamRecord> applyGameEntry(const TeamRecord& record, GameResult result,
                                  const StatBoxTexts& boxes);

// A correction: wins, losses and ties replaced by the three texts (rounded
// half to even: "4.5" -> 4, "5.5" -> 6), then the statistic boxes applied as
// for a game. Each check runs over the statistic boxes first, then wins,
// losses, ties (rows "Wins", "Losses", "Ties").
Result<TeamRecord> applyCorrection(const TeamRecord& record, const std::string& wins,
                                   const std::string& losses, const std::string& ties,
                                   const StatBoxTexts& boxes);

// The new-season records: all zeros; the champion's with champion = -1; the
// runner-up's with runnerUp = -1.
TeamRecord resetRecord();
TeamRecord championRecord();
TeamRecord runnerUpRecord();

} // namespace tolvane
