#pragma once

#include "league/result.h"
#include "league/team_record.h"
#include "league/weekly_games.h"

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace tolvane {

struct MatchupResult {
    int16_t homeScore = 0;    // 1 to 50
    int16_t visitorScore = 0; // 0 to 48
    bool operator==(const MatchupResult&) const = default;
};

// The steps of the scoring, in the order it applies them: the home team's
// head start, the two finalist bonuses, then the thirteen categories.
enum class ScoreCategory {
    HomeField,
    Champion,
    RunnerUp,
    WinPercentage,
    RushAvgAllowed,
    KickReturns,
    OffensiveRushes,
    DefensiveRushes,
    PointsAgainst,
    TouchdownsAllowed,
    PenaltyYards,
    Sacks,
    PassAttempts,
    RushAvgGained,
    PassingYards,
    CompletionPct,
};
inline constexpr int kScoreStepCount = 16;

// One step: the two values it looks at (a flag as 1 or 0, a Single widened
// exactly to double, an Integer as it is; none for the head start) and the
// points it gives each side.
struct ScoreStep {
    ScoreCategory category = ScoreCategory::HomeField;
    double homeValue = 0;
    double visitorValue = 0;
    int homePoints = 0;
    int visitorPoints = 0;
    bool operator==(const ScoreStep&) const = default;
};

// How a prediction is made, step by step. The totals are the sums of the
// steps' points; each score is its total halved (halves to the even
// neighbour), and when the halves are equal the home team gets 3 more.
struct MatchupBreakdown {
    std::array<ScoreStep, kScoreStepCount> steps;
    int homeTotal = 0;
    int visitorTotal = 0;
    int16_t homeHalved = 0;
    int16_t visitorHalved = 0;
    bool tieBroken = false;
    MatchupResult result;
    bool operator==(const MatchupBreakdown&) const = default;
};

// Scores a game step by step from the two teams' records, the home team first.
MatchupBreakdown explainMatchup(const TeamRecord& home, const TeamRecord& visitor);

// Predicts a game from the two teams' records, the home team first: the
// result of explainMatchup.
MatchupResult scoreMatchup(const TeamRecord& home, const TeamRecord& visitor);

// The step's name as the explanation shows it: "Home field", "Last season's
// champion", "Win percentage", "Rushing yards per carry allowed", ...
std::string scoreCategoryName(ScoreCategory category);

// The weight of a step (the head start's 2 for HomeField) and whether the
// greater value earns it (false where less is better). Flags earn their
// weight when set, on each side separately.
int scoreCategoryWeight(ScoreCategory category);
bool greaterIsBetter(ScoreCategory category);

// One row of the explanation as a table shows it: the step's name, the two
// values compared, the points to each side ("" for none).
struct ExplanationRow {
    std::string category;
    std::string homeValue;
    std::string visitorValue;
    std::string homePoints;
    std::string visitorPoints;
    bool operator==(const ExplanationRow&) const = default;
};

// The explanation's rows: one per step, in order, then "Total", "Halved",
// "Tie broken for the home team" when it was, and "Predicted score". Values
// read "yes"/"no" for flags, "62.50%" for percentages, plain numbers
// otherwise; two values that differ never read the same (more digits are
// shown when the usual ones would hide the difference).
std::vector<ExplanationRow> explanationRows(const MatchupBreakdown& breakdown);

// Explains one game of the week from its teams' files (see predictGame).
Result<MatchupBreakdown> explainGame(const std::filesystem::path& folder, const Game& game);

// Predicts one game of the week: reads the home team's and then the
// visitor's record afresh from their files in `folder` and scores them. Fails
// with the reader's message (a name that is no team, a missing or damaged
// file) for the first record that cannot be read.
Result<MatchupResult> predictGame(const std::filesystem::path& folder, const Game& game);

// A score as every window and printout shows it: "0", "7", "46".
std::string scoreText(int score);

} // namespace tolvane
