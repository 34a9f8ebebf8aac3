#pragma once

#include "core/prediction_record.h"
#include "core/season_outlook.h"
#include "league/roster.h"
#include "league/schedule.h"
#include "league/season_changes.h"
#include "league/team_record.h"

#include <array>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tolvane {

// The numbers of the Season Charts window, computed from the season journal's
// changes (see season_changes.h) as plain records: a team's games, the
// division races week by week, and the prediction record week by week.

// ------------------------------------------------------- a team's season

// One game of a team as the season holds it now.
struct ChartedGame {
    int game = 0;            // 1, 2, ... in the order entered
    std::optional<int> week; // the season week it was entered in
    int change = 0;          // the journal's number of its entry
    GameResult result = GameResult::None;
    int pointsFor = 0; // rounded half to even, as the prediction record rounds them
    int pointsAgainst = 0;
    bool corrected = false; // a correction replaced what was entered
    // The three running averages of the team's record after the game (none
    // when the file's text after it does not read): rushing yards per carry
    // gained and allowed, and completions per 100 attempts.
    std::optional<double> rushingGained;
    std::optional<double> rushingAllowed;
    std::optional<double> completionPercent;

    bool operator==(const ChartedGame&) const = default;
};

// The team's games from its season changes, oldest first. A game entry is a
// game. A correction (saved in the correction window, whose values are what
// the record lacked: the correct data less the data at fault) corrects the
// team's latest game before it: its points are added to the game's, so that
// the games' points add up to the team's totals; the game's result becomes
// the one the corrected record's wins, losses and ties count beyond those
// before the game (kept when they count none); and the averages after it are
// the corrected record's. A correction before any game is left out.
std::vector<ChartedGame> teamSeasonGames(const std::vector<SeasonChange>& changes);

// The won-lost-tied strip: one letter a game, "W", "L" or "T" ("-" for a
// game without a result), separated by blanks: "W W L T".
std::string resultStrip(const std::vector<ChartedGame>& games);

// "W", "L", "T" or "-".
std::string_view resultLetter(GameResult result);

// ----------------------------------------------------- the prediction record

// The record of one week and the season up to it.
struct PredictionWeek {
    std::optional<int> week; // none: the predictions made outside the season's weeks
    RecordTally tally;       // the week's games
    RecordTally upToNow;     // the weeks up to it, this one included
    bool operator==(const PredictionWeek&) const = default;
};

// The record's weeks in order, each with the running totals.
std::vector<PredictionWeek> predictionWeeks(const PredictionRecord& record);

// ------------------------------------------------------- the division races

// The league's records at the end of each week in which a game entry or a
// correction was saved.
struct WeekEnd {
    int week = 0;
    std::array<TeamRecord, kTeamCount> records{}; // roster order
};

// Rebuilt from each team's season changes (indexed by team index - 1):
// a team's record at the end of a week is its file's text after its last
// change of that week or before, and before its first change the text before
// that change; a team without changes keeps `today`'s record. A change saved
// outside the season's weeks counts in the week of the change made before it
// (week 0 when none). Problems name a file's text that does not read; that
// change is then left out.
struct SeasonWeeks {
    std::vector<WeekEnd> weeks; // lowest week first
    std::vector<std::string> problems;
};
SeasonWeeks weekEnds(const std::array<std::vector<SeasonChange>, kTeamCount>& changes,
                     const std::array<TeamRecord, kTeamCount>& today);

// One division's race: each member's chance to win it after each week.
struct RaceWeek {
    int week = 0;
    std::array<double, kDivisionSize> chance{};    // division members in standings order
    std::array<OutlookMark, kDivisionSize> mark{}; // proved that week
    bool exact = false;                            // every outcome enumerated
};
struct DivisionRace {
    int division = 1; // 1 to 6
    std::vector<RaceWeek> weeks;
    // The first week each member was proved to have clinched or to be
    // eliminated, none while it is not.
    std::array<std::optional<int>, kDivisionSize> clinched{};
    std::array<std::optional<int>, kDivisionSize> eliminated{};
};

// The season outlook of each week's end, computed once: asked again for a
// week whose records and schedule are the same, it gives what it computed
// before, so that drawing the races again computes only the weeks that
// changed (usually the last).
class RaceOutlooks {
public:
    // The outlook kept for this week's end, or none when it must be computed.
    const SeasonOutlook* find(const WeekEnd& end, const Schedule& schedule) const;
    // Computes the outlook of a week's end with the outlook's own model and
    // options (computeOutlook over seasonSituation). None when cancelled.
    static std::optional<SeasonOutlook> compute(const WeekEnd& end, const Schedule& schedule,
                                                const OutlookOptions& options = {});
    void keep(const WeekEnd& end, const Schedule& schedule, SeasonOutlook outlook);
    // How many outlooks were computed and kept (for tests).
    int kept() const { return static_cast<int>(kept_.size()); }

private:
    struct Kept {
        std::array<TeamRecord, kTeamCount> records{};
        Schedule schedule;
        SeasonOutlook outlook;
    };
    std::map<int, Kept> kept_;
};

// The race of a division from the outlooks of the weeks' ends (in the order
// of `weeks`; a week without an outlook yet is left out).
DivisionRace divisionRace(int division, const std::vector<WeekEnd>& weeks,
                          const RaceOutlooks& outlooks, const Schedule& schedule);

} // namespace tolvane
