#pragma once

#include "league/team_record.h"

#include <string>
#include <string_view>
#include <vector>

namespace tolvane {

// Every chance the program shows (a game's win chance in the prediction
// windows, every game the season outlook plays out) comes from this one model.
//
// A team's rating is its points for less its points against per game, drawn
// toward an even team while it has played few games:
//   rating = (points for - points against) / (games played + shrinkGames).
// Per-game figures keep a team that has played more games from looking
// stronger; the shrinkage keeps two games of luck from looking like class.
// The home team's expected margin is homeEdgePoints + its rating - the
// visitor's rating, and it wins with chance Phi(expected margin /
// marginSpreadPoints), Phi being the standard normal distribution. A tie
// counts as half a win when the constants are fitted.
struct ChanceModel {
    double homeEdgePoints = 0;     // points the home side is worth
    double marginSpreadPoints = 1; // how far results fall from the expected margin
    double shrinkGames = 0;        // even games added to each team's record
    bool operator==(const ChanceModel&) const = default;
};

// The model's constants, the one place they are kept. Fitted together by
// maximum likelihood on the 1,894 games of weeks 2 to 17 of nine real seasons
// of professional football (2002-2010; each game predicted from the records
// of the weeks before it, with this program's own game entry arithmetic), by
// `tolvane-cli replay --data DIR` (see "How good the chances are" in the
// README, which also reports them on seasons they were not fitted on).
inline constexpr ChanceModel kChanceModel{3.6, 19.0, 2.3};

// The model the season outlook used before: the predictor's margin m (home
// score - visitor score) read as points, Phi(m / 13.86), 13.86 points being
// the spread of professional football results around the bookmakers' point
// spread (H. Stern, The American Statistician 45, 1991). The replay keeps it
// for comparison; no window uses it.
inline constexpr double kResultSpreadPoints = 13.86;

// Phi(x), the standard normal distribution, from the basic arithmetic
// operations only (no library function whose last bit may differ between
// machines), so that every chance is the same everywhere. Accurate to about
// 1e-15.
double standardNormalCdf(double x);

// A team's rating in points per game (see ChanceModel).
double teamRating(const TeamRecord& record, const ChanceModel& model = kChanceModel);

// The home team's expected margin in points.
double expectedMargin(const TeamRecord& home, const TeamRecord& visitor,
                      const ChanceModel& model = kChanceModel);

// The home team's chance to win: Phi(expectedMargin / marginSpreadPoints).
double gameWinChance(const TeamRecord& home, const TeamRecord& visitor,
                     const ChanceModel& model = kChanceModel);

// The earlier model's chance for a predicted margin: Phi(margin / 13.86).
double predictorMarginChance(int margin);

// How a game's chance is made, step by step, for the Why window.
struct ChanceBreakdown {
    int homeGames = 0; // games played
    int visitorGames = 0;
    int homeDifference = 0; // points for - points against
    int visitorDifference = 0;
    double homeRating = 0; // points per game, drawn toward even
    double visitorRating = 0;
    double expectedMargin = 0; // the home edge + home rating - visitor rating
    double chance = 0.5;       // the home team's
    bool operator==(const ChanceBreakdown&) const = default;
};
ChanceBreakdown explainChance(const TeamRecord& home, const TeamRecord& visitor,
                              const ChanceModel& model = kChanceModel);

// The explanation's lines, for teams named `home` and `visitor`:
//   `Chance to win: Bears 62%, Lions 38%.`
//   `Bears: +31 points in 6 games, +5.8 a game after 2.3 even games are added; Lions: ...`
//   `Expected margin: 3.6 (home field) + 5.8 - 1.2 = +8.2 points for the Bears.`
//   `Results spread 19.0 points around it: Phi(8.2 / 19.0) = 62%.`
//   and a last line on how well the model did on real seasons.
std::vector<std::string> chanceExplanationLines(std::string_view home, std::string_view visitor,
                                                const ChanceBreakdown& breakdown,
                                                const ChanceModel& model = kChanceModel);

// What the chances mean and how well they did on real seasons, one line, as
// the Season Outlook window and the Why window show it.
std::string chanceMeaningText();

// A game's win chance as the prediction windows show it, a whole percentage
// that never claims a certainty: "62%", "<1%" and ">99%" for chances that
// round to 0 or 100.
std::string winChanceText(double chance);

} // namespace tolvane
