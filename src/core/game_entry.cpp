/*
 * Does the arithmetic that adds a game's box texts to a team's record, and builds the records for
 * a new season. The texts are all turned into numbers first, so no total is touched until every
 * box has been read. The numbers then go into a copy of the record, the result before the
 * statistics, and each new total is checked against the range of its field. The first failure
 * returns an error in place of the copy, and the caller's record stays as it was. A correction
 * takes the same path, with three more boxes that replace the result counts.
 */
#include "core/game_entry.h"

#include "league/number_text.h"

#include <cmath>
#include <limits>
#include <optional>
#include <vector>

namespace tolvane {
namespace {

// Indexed by StatBox, so the order here must match that enum; two boxes of one row share a label.
constexpr std::array<std::string_view, kStatBoxCount> kLabels = {
    "Defensive Rushes-Yards", // Drush1
    "Defensive Rushes-Yards", // text1
    "Offensive Rushes-Yards", // ra
    "Offensive Rushes-Yards", // text3
    "Passing Yards",          // yatt
    "Kick Off Returns",       // netkick
    "Completions-Attempts",   // compper
    "Completions-Attempts",   // text4
    "Sacks",                  // sacks1
    "Net Penalty Yards",      // npy
    "Points For",             // point4
    "Points Against",         // pointa
    "Touch Downs Allowed",    // rushta
};

// One input box: its text and the row label that names it in messages.
struct Box {
    // Borrowed from the caller, so the texts must outlive the list of boxes.
    const std::string* text;
    std::string_view label;
};

std::string quoted(std::string_view text)
{
    std::string result = "\"";
    result.append(text);
    result += '"';
    return result;
}

Error notANumber(std::string_view label)
{
    return Error{"The value in " + quoted(label) + " is not a number. Please enter a number."};
}

Error integerOutOfRange(std::string_view label)
{
    return Error{"The total of " + quoted(label)
                 + " would leave the range -32768 to 32767. Please check the value."};
}

Error singleOutOfRange(std::string_view label)
{
    return Error{"The total of " + quoted(label)
                 + " would be too large to store. Please check the value."};
}

bool isBlankText(const std::string& text)
{
    return text.find_first_not_of(" \t") == std::string::npos;
}

// Every box must hold something before any is read; then every box must be a
// number. Returns the values in box order.
Result<std::vector<double>> readBoxes(const std::vector<Box>& boxes)
{
    // A separate pass, so that an empty last box is reported even when the first one holds a word.
    for (const Box& box : boxes) {
        if (isBlankText(*box.text))
            return Error{kEmptyBoxMessage};
    }
    std::vector<double> values;
    values.reserve(boxes.size());
    for (const Box& box : boxes) {
        const auto value = parseNumber(*box.text);
        if (!value)
            return notANumber(box.label);
        if (!std::isfinite(*value)) {
            return Error{"The value in " + quoted(box.label)
                         + " is too large. Please enter a smaller number."};
        }
        values.push_back(*value);
    }
    return values;
}

// round-half-even(stored + value) in double, when it fits an Integer.
std::optional<int16_t> integerTotal(double stored, double value)
{
    // Rounding comes before the range check: 32767.4 becomes 32767 and fits, 32767.5 becomes 32768
    // and does not. With 10 stored, a value of 2.5 gives 12 and 3.5 gives 14.
    const double total = roundHalfEven(stored + value);
    // Written as a negated test so that a NaN, which fails both comparisons, is refused as well;
    // the cast below is defined only inside the range.
    if (!(total >= std::numeric_limits<int16_t>::min()
          && total <= std::numeric_limits<int16_t>::max()))
        return std::nullopt;
    return static_cast<int16_t>(total);
}

// stored + value held as a Single, when it fits one.
std::optional<float> singleTotal(float stored, double value)
{
    // The sum is made in double and rounded to float once; adding in float would round the value
    // first and could end on a slightly different total.
    const auto total = static_cast<float>(static_cast<double>(stored) + value);
    if (!std::isfinite(total))
        return std::nullopt;
    return total;
}

// The running-average rule: the game's ratio is 0 when either number is 0,
// else the double quotient held as a Single; a stored 0 becomes the ratio,
// anything else moves half-way to it, in single precision.
std::optional<float> runningAverage(float stored, double dividend, double divisor)
{
    // A stored 4 with 150 yards in 30 rushes gives the ratio 5 and a new average of 4.5. A game
    // without rushes gives the ratio 0 and halves the 4 to 2.
    float ratio = 0.0f;
    if (dividend != 0 && divisor != 0)
        ratio = static_cast<float>(dividend / divisor);
    if (!std::isfinite(ratio))
        return std::nullopt;
    // No game count is kept, so 0 also marks the start: an average still at 0 after a game takes
    // the next ratio whole.
    if (stored == 0.0f)
        return ratio;
    // Two large floats can add up past the largest float, so the mean is checked as well as the
    // ratio.
    const float mean = (stored + ratio) / 2.0f;
    if (!std::isfinite(mean))
        return std::nullopt;
    return mean;
}

std::vector<Box> statBoxes(const StatBoxTexts& texts)
{
    std::vector<Box> boxes;
    for (std::size_t i = 0; i < texts.size(); ++i)
        boxes.push_back(Box{&texts[i], kLabels[i]});
    return boxes;
}

// Applies the thirteen statistic values (in StatBox order) to `record`.
Result<TeamRecord> applyStatistics(TeamRecord record, const std::vector<double>& values)
{
    // The list may be longer than the statistic boxes: applyCorrection passes three more values at
    // its end, which are not looked up here.
    const auto value = [&](StatBox box) { return values[static_cast<std::size_t>(box)]; };
    const auto label = [](StatBox box) { return kLabels[static_cast<std::size_t>(box)]; };

    const auto ratioError = [&](StatBox box) {
        return Error{"The values in " + quoted(label(box))
                     + " give a ratio too large to store. Please check the values."};
    };

    // The dividend comes first, then the divisor: yards by rushes. The order of the checks from
    // here down decides which message is shown when several values are too large.
    const auto defRushAvg = runningAverage(record.defRushAvg, value(StatBox::RushingYardsAllowed),
                                           value(StatBox::DefensiveRushes));
    if (!defRushAvg)
        return ratioError(StatBox::DefensiveRushes);

    // Pairs a record field with the box added to it, so that one loop does the sum, the check and
    // the message. A new integer total needs a row below and a larger array size.
    struct IntegerSum {
        int16_t TeamRecord::*field;
        StatBox box;
    };
    // The rush and attempt totals come from the same texts as the ratios'
    // divisors: the windows keep their hidden copies equal to these boxes.
    constexpr std::array<IntegerSum, 7> kIntegerSums = {{
        {&TeamRecord::kickReturns, StatBox::KickReturns},
        {&TeamRecord::offRushes, StatBox::OffensiveRushes},
        {&TeamRecord::defRushes, StatBox::DefensiveRushes},
        {&TeamRecord::pointsFor, StatBox::PointsFor},
        {&TeamRecord::pointsAgainst, StatBox::PointsAgainst},
        {&TeamRecord::touchdownsAllowed, StatBox::TouchdownsAllowed},
        {&TeamRecord::passAttempts, StatBox::PassAttempts},
    }};
    TeamRecord updated = record;
    updated.defRushAvg = *defRushAvg;
    for (const IntegerSum& sum : kIntegerSums) {
        const auto total = integerTotal(record.*sum.field, value(sum.box));
        if (!total)
            return integerOutOfRange(label(sum.box));
        updated.*sum.field = *total;
    }

    struct SingleSum {
        float TeamRecord::*field;
        StatBox box;
    };
    constexpr std::array<SingleSum, 3> kSingleSums = {{
        {&TeamRecord::penaltyYards, StatBox::NetPenaltyYards},
        {&TeamRecord::sacks, StatBox::Sacks},
        {&TeamRecord::passingYards, StatBox::PassingYards},
    }};
    for (const SingleSum& sum : kSingleSums) {
        const auto total = singleTotal(record.*sum.field, value(sum.box));
        if (!total)
            return singleOutOfRange(label(sum.box));
        updated.*sum.field = *total;
    }

    const auto offRushAvg = runningAverage(record.offRushAvg, value(StatBox::RushingYardsGained),
                                           value(StatBox::OffensiveRushes));
    if (!offRushAvg)
        return ratioError(StatBox::OffensiveRushes);
    updated.offRushAvg = *offRushAvg;

    // Held as a fraction, not as a percentage: 12 completions in 20 attempts give 0.6.
    const auto completionPct = runningAverage(record.completionPct, value(StatBox::Completions),
                                              value(StatBox::PassAttempts));
    if (!completionPct)
        return ratioError(StatBox::Completions);
    updated.completionPct = *completionPct;
    return updated;
}

} // namespace

std::string_view statBoxLabel(StatBox box)
{
    // at() throws for a value outside the table, unlike the plain index used in applyStatistics.
    return kLabels.at(static_cast<std::size_t>(box));
}

Result<TeamRecord> applyGameEntry(const TeamRecord& record, GameResult result,
                                  const StatBoxTexts& boxes)
{
    const auto values = readBoxes(statBoxes(boxes));
    if (!values)
        return values.error();

    TeamRecord counted = record;
    // Adds one through integerTotal, so a count of 32767 is refused instead of wrapping round. An
    // empty optional means success here.
    const auto count = [&](int16_t TeamRecord::*field,
                           std::string_view label) -> std::optional<Error> {
        const auto total = integerTotal(record.*field, 1);
        if (!total)
            return integerOutOfRange(label);
        counted.*field = *total;
        return std::nullopt;
    };
    std::optional<Error> error;
    switch (result) {
    case GameResult::Win:
        error = count(&TeamRecord::wins, "Wins");
        break;
    case GameResult::Loss:
        error = count(&TeamRecord::losses, "Losses");
        break;
    case GameResult::Tie:
        error = count(&TeamRecord::ties, "Ties");
        break;
    // The statistics are still added; the three counts stay as they were.
    case GameResult::None:
        break;
    }
    if (error)
        return *error;
    return applyStatistics(counted, *values);
}

Result<TeamRecord> applyCorrection(const TeamRecord& record, const std::string& wins,
                                   const std::string& losses, const std::string& ties,
                                   const StatBoxTexts& boxes)
{
    // The result boxes go behind the statistic boxes, so they sit at kStatBoxCount + 0, 1 and 2 in
    // both all and values. The loop below relies on that, and on results having the same order.
    std::vector<Box> all = statBoxes(boxes);
    all.push_back(Box{&wins, "Wins"});
    all.push_back(Box{&losses, "Losses"});
    all.push_back(Box{&ties, "Ties"});
    const auto values = readBoxes(all);
    if (!values)
        return values.error();

    TeamRecord corrected = record;
    const std::array<int16_t TeamRecord::*, 3> results = {&TeamRecord::wins, &TeamRecord::losses,
                                                          &TeamRecord::ties};
    for (std::size_t i = 0; i < results.size(); ++i) {
        const Box& box = all[kStatBoxCount + i];
        // Adding to 0 leaves just the rounding and the range check, so the text replaces the
        // stored count.
        const auto value = integerTotal(0, (*values)[kStatBoxCount + i]);
        if (!value) {
            return Error{"The value in " + quoted(box.label)
                         + " is outside the range -32768 to 32767. Please check the value."};
        }
        corrected.*results[i] = *value;
    }
    // Unlike the counts above, the statistics are added to what is stored: with 120 points for, a
    // box of -20 leaves 100. A box of 0 leaves a sum alone, but a ratio of 0 still halves its
    // average.
    return applyStatistics(corrected, *values);
}

TeamRecord resetRecord()
{
    return TeamRecord{};
}

TeamRecord championRecord()
{
    TeamRecord record;
    record.champion = kFlagSet;
    return record;
}

TeamRecord runnerUpRecord()
{
    TeamRecord record;
    record.runnerUp = kFlagSet;
    return record;
}

} // namespace tolvane
