/*
 * Predicts a game by comparing two team records in sixteen weighted steps. explainMatchup does all
 * the arithmetic and keeps each step; scoreMatchup and predictGame only take its result, so a
 * prediction and its explanation come from the same numbers. explainGame puts file reading in
 * front of it, and explanationRows turns a finished breakdown into text. ScoreCategory,
 * kCategories and the steps array share one order, and a change to one must be made in all three.
 */
#include "core/matchup_scoring.h"

#include "league/number_text.h"

#include <charconv>

namespace tolvane {
namespace {

// The weight counts for every step; the direction matters to the points only in compareStep, as
// the head start and the flags compare nothing.
struct CategoryInfo {
    ScoreCategory category;
    const char* name;
    int weight;
    bool greaterIsBetter;
};

// In the order the scoring applies them; the index is the step's position.
constexpr std::array<CategoryInfo, kScoreStepCount> kCategories = {{
    {ScoreCategory::HomeField, "Home field", 2, true},
    {ScoreCategory::Champion, "Last season's champion", 5, true},
    {ScoreCategory::RunnerUp, "Last season's runner-up", 3, true},
    {ScoreCategory::WinPercentage, "Win percentage", 6, true},
    {ScoreCategory::RushAvgAllowed, "Rushing yards per carry allowed", 8, false},
    {ScoreCategory::KickReturns, "Kick-off returns", 8, false},
    {ScoreCategory::OffensiveRushes, "Offensive rushes", 8, true},
    {ScoreCategory::DefensiveRushes, "Defensive rushes", 8, false},
    {ScoreCategory::PointsAgainst, "Points against", 7, false},
    {ScoreCategory::TouchdownsAllowed, "Touchdowns allowed", 7, false},
    {ScoreCategory::PenaltyYards, "Penalty yards", 7, false},
    {ScoreCategory::Sacks, "Sacks", 6, false},
    {ScoreCategory::PassAttempts, "Pass attempts", 5, false},
    {ScoreCategory::RushAvgGained, "Rushing yards per carry gained", 3, true},
    {ScoreCategory::PassingYards, "Passing yards", 6, true},
    {ScoreCategory::CompletionPct, "Completion percentage", 10, true},
}};

// The enum value is the array index, so a row out of place would lend its weight and direction to
// another category. It is constexpr so that compareStep can fetch its row at compile time.
constexpr const CategoryInfo& info(ScoreCategory category)
{
    return kCategories[static_cast<std::size_t>(category)];
}

// A comparison step: the weight goes to the side with the better value, to
// nobody when the values are equal. Singles compare in single precision,
// Integers as integers; both widen exactly to double for the explanation.
template <ScoreCategory category, class T>
ScoreStep compareStep(T homeValue, T visitorValue)
{
    constexpr CategoryInfo c = info(category);
    ScoreStep step{category, static_cast<double>(homeValue), static_cast<double>(visitorValue), 0,
                   0};
    // Compared in T, before any widening, and strictly both ways, so equal values leave both tests
    // false. With sacks, where less is better, 20 at home against 31 gives the home team the 6
    // points.
    const bool homeBetter = c.greaterIsBetter ? homeValue > visitorValue : homeValue < visitorValue;
    const bool visitorBetter =
        c.greaterIsBetter ? homeValue < visitorValue : homeValue > visitorValue;
    if (homeBetter)
        step.homePoints = c.weight;
    else if (visitorBetter)
        step.visitorPoints = c.weight;
    return step;
}

// A finalist bonus: each side's flag counts on its own when it is nonzero.
ScoreStep flagStep(ScoreCategory category, int16_t homeFlag, int16_t visitorFlag)
{
    const int weight = info(category).weight;
    const bool home = homeFlag != 0;
    const bool visitor = visitorFlag != 0;
    // Both sides can earn the bonus in the same step. Storing 1 or 0 in place of the raw flag
    // keeps two different nonzero flags equal, so explanationRows does not take them for values
    // that differ.
    return {category, home ? 1.0 : 0.0, visitor ? 1.0 : 0.0, home ? weight : 0,
            visitor ? weight : 0};
}

// Dividing as double keeps the half for the rounding to decide: 45 gives 22.5 and then 22, 47
// gives 23.5 and then 24. Integer division would always cut it off.
int16_t halved(int total)
{
    return static_cast<int16_t>(roundHalfEven(static_cast<double>(total) / 2.0));
}

bool isFlag(ScoreCategory category)
{
    return category == ScoreCategory::Champion || category == ScoreCategory::RunnerUp;
}

// Both of these are listed in isSingle as well, so a caller has to ask this question first, or the
// percentage would be written as a plain number.
bool isPercentage(ScoreCategory category)
{
    return category == ScoreCategory::WinPercentage || category == ScoreCategory::CompletionPct;
}

// Must agree with the categories whose record fields are Singles. One that is left out falls to
// the default and is written as an integer, which cuts off its fraction.
bool isSingle(ScoreCategory category)
{
    switch (category) {
    case ScoreCategory::WinPercentage:
    case ScoreCategory::RushAvgAllowed:
    case ScoreCategory::PenaltyYards:
    case ScoreCategory::Sacks:
    case ScoreCategory::RushAvgGained:
    case ScoreCategory::PassingYards:
    case ScoreCategory::CompletionPct:
        return true;
    default:
        return false;
    }
}

// The usual text of a step's value.
std::string valueText(ScoreCategory category, double value)
{
    // The head start compares nothing, so its cells stay empty instead of showing two zeros.
    if (category == ScoreCategory::HomeField)
        return {};
    if (isFlag(category))
        return value != 0 ? "yes" : "no";
    if (isPercentage(category))
        return percentPattern(value);
    // Going back to float undoes the widening without loss, so the text is made from the Single
    // itself.
    if (isSingle(category))
        return singleText(static_cast<float>(value));
    return integerText(static_cast<int>(value));
}

// The shortest text that tells the exact value apart from every other.
std::string exactText(ScoreCategory category, double value)
{
    // to_chars without a precision writes the shortest digits that read back as the same value,
    // which fit easily in 64 characters. It adds no closing zero, so each string is built from the
    // start of the buffer up to the returned end.
    std::array<char, 64> buffer{};
    char* const first = buffer.data();
    char* const last = first + buffer.size();
    if (isPercentage(category))
        return std::string(first, std::to_chars(first, last, value * 100.0).ptr) + "%";
    // The float overload matters here: a Single of 4.1 gives "4.1", while its widened double would
    // give "4.099999904632568".
    if (isSingle(category))
        return std::string(first, std::to_chars(first, last, static_cast<float>(value)).ptr);
    return std::string(first, std::to_chars(first, last, value).ptr);
}

// Used for the steps only, where an empty cell means nothing earned; the totals go through
// integerText and do show a 0.
std::string pointsText(int points)
{
    return points == 0 ? std::string() : integerText(points);
}

} // namespace

MatchupBreakdown explainMatchup(const TeamRecord& home, const TeamRecord& visitor)
{
    // Each step is stored at the index that equals its category's enum value, and the home record
    // is the first argument throughout; swapping the two would hand the points to the wrong side.
    MatchupBreakdown b;
    // The home team starts with a head start of 2; last season's finalists
    // get a bonus, each flag tested on its own.
    b.steps[0] = {ScoreCategory::HomeField, 0, 0, info(ScoreCategory::HomeField).weight, 0};
    b.steps[1] = flagStep(ScoreCategory::Champion, home.champion, visitor.champion);
    b.steps[2] = flagStep(ScoreCategory::RunnerUp, home.runnerUp, visitor.runnerUp);

    // Thirteen categories: the better value earns the weight.
    b.steps[3] =
        compareStep<ScoreCategory::WinPercentage>(winPercentage(home), winPercentage(visitor));
    b.steps[4] = compareStep<ScoreCategory::RushAvgAllowed>(home.defRushAvg, visitor.defRushAvg);
    b.steps[5] = compareStep<ScoreCategory::KickReturns>(home.kickReturns, visitor.kickReturns);
    b.steps[6] = compareStep<ScoreCategory::OffensiveRushes>(home.offRushes, visitor.offRushes);
    b.steps[7] = compareStep<ScoreCategory::DefensiveRushes>(home.defRushes, visitor.defRushes);
    b.steps[8] =
        compareStep<ScoreCategory::PointsAgainst>(home.pointsAgainst, visitor.pointsAgainst);
    b.steps[9] = compareStep<ScoreCategory::TouchdownsAllowed>(home.touchdownsAllowed,
                                                               visitor.touchdownsAllowed);
    b.steps[10] = compareStep<ScoreCategory::PenaltyYards>(home.penaltyYards, visitor.penaltyYards);
    b.steps[11] = compareStep<ScoreCategory::Sacks>(home.sacks, visitor.sacks);
    b.steps[12] = compareStep<ScoreCategory::PassAttempts>(home.passAttempts, visitor.passAttempts);
    b.steps[13] = compareStep<ScoreCategory::RushAvgGained>(home.offRushAvg, visitor.offRushAvg);
    b.steps[14] = compareStep<ScoreCategory::PassingYards>(home.passingYards, visitor.passingYards);
    b.steps[15] =
        compareStep<ScoreCategory::CompletionPct>(home.completionPct, visitor.completionPct);

    // The weights add up to 99, so the home total runs from 2 to 99 and the visitor's, without the
    // head start, from 0 to 97. Halved, that is at most 50 and 48.
    for (const ScoreStep& step : b.steps) {
        b.homeTotal += step.homePoints;
        b.visitorTotal += step.visitorPoints;
    }

    // Both totals halved, halves to the even neighbour; a prediction never
    // shows a tie: the home team breaks it.
    b.homeHalved = halved(b.homeTotal);
    b.visitorHalved = halved(b.visitorTotal);
    // The halves are compared, not the totals, so unequal totals can tie: 45 and 43 give 22.5 and
    // 21.5, which both round to 22. The result is then 25 to 22.
    b.tieBroken = b.homeHalved == b.visitorHalved;
    // The 3 goes into the result only; homeHalved keeps its value so that the explanation can show
    // the halves before the tie was broken.
    b.result = {static_cast<int16_t>(b.homeHalved + (b.tieBroken ? 3 : 0)), b.visitorHalved};
    return b;
}

MatchupResult scoreMatchup(const TeamRecord& home, const TeamRecord& visitor)
{
    return explainMatchup(home, visitor).result;
}

std::string scoreCategoryName(ScoreCategory category)
{
    return info(category).name;
}

int scoreCategoryWeight(ScoreCategory category)
{
    return info(category).weight;
}

bool greaterIsBetter(ScoreCategory category)
{
    return info(category).greaterIsBetter;
}

std::vector<ExplanationRow> explanationRows(const MatchupBreakdown& breakdown)
{
    std::vector<ExplanationRow> rows;
    // Room for the steps and the closing rows, of which there are at most four.
    rows.reserve(kScoreStepCount + 4);
    for (const ScoreStep& step : breakdown.steps) {
        std::string home = valueText(step.category, step.homeValue);
        std::string visitor = valueText(step.category, step.visitorValue);
        // Texts that match while the values differ would hide why one side got the points: 0.61401
        // and 0.61404 both read "61.40%". Both sides then switch to exact text, so they stay
        // comparable.
        if (home == visitor && step.homeValue != step.visitorValue) {
            home = exactText(step.category, step.homeValue);
            visitor = exactText(step.category, step.visitorValue);
        }
        rows.push_back({scoreCategoryName(step.category), std::move(home), std::move(visitor),
                        pointsText(step.homePoints), pointsText(step.visitorPoints)});
    }
    rows.push_back(
        {"Total", "", "", integerText(breakdown.homeTotal), integerText(breakdown.visitorTotal)});
    rows.push_back({"Halved", "", "", integerText(breakdown.homeHalved),
                    integerText(breakdown.visitorHalved)});
    if (breakdown.tieBroken)
        rows.push_back({"Tie broken for the home team", "", "", "+3", ""});
    rows.push_back({"Predicted score", "", "", scoreText(breakdown.result.homeScore),
                    scoreText(breakdown.result.visitorScore)});
    return rows;
}

Result<MatchupBreakdown> explainGame(const std::filesystem::path& folder, const Game& game)
{
    const auto home = readTeamRecord(folder, game.home);
    if (!home)
        return home.error();
    // Reached only when the home record was read, so if both files are bad the home team's message
    // is the one returned.
    const auto visitor = readTeamRecord(folder, game.visitor);
    if (!visitor)
        return visitor.error();
    return explainMatchup(*home, *visitor);
}

Result<MatchupResult> predictGame(const std::filesystem::path& folder, const Game& game)
{
    const auto explained = explainGame(folder, game);
    if (!explained)
        return explained.error();
    return explained->result;
}

std::string scoreText(int score)
{
    return integerText(score);
}

} // namespace tolvane
