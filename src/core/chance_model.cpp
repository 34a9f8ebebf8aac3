/*
 * Turns two teams' records into a home win chance and into the lines that explain it. teamRating
 * feeds expectedMargin, whose result gameWinChance divides by the spread and passes to
 * standardNormalCdf, summed here as a series. explainChance calls these same functions with the
 * same model, so the explanation cannot drift from the prediction; chanceExplanationLines only
 * puts its figures into words.
 */
#include "core/chance_model.h"

#include "league/csv.h"
#include "league/number_text.h"

#include <algorithm>
#include <cmath>

// The chances must not depend on the compiler fusing a multiply and an add
// into one instruction, which rounds differently. GCC does not fuse them in
// standard C++ mode (-std=c++20); clang needs to be told.
#ifdef __clang__
#pragma STDC FP_CONTRACT OFF
#endif

namespace tolvane {
namespace {

// exp(y) for y >= 0 from its Taylor series; every term is positive, so the
// sum loses nothing to cancellation.
double expOfPositive(double y)
{
    // Holds y^n / n!, made from the term before, so no power or factorial is formed by itself. For
    // y = 1 the terms are 1, 1, 1/2, 1/6 and so on. The sum is finished once a term is too small
    // to change it.
    double term = 1.0;
    double sum = 1.0;
    for (int n = 1; n < 400; ++n) {
        term = term * y / n;
        const double next = sum + term;
        if (next == sum)
            break;
        sum = next;
    }
    return sum;
}

} // namespace

double standardNormalCdf(double x)
{
    // Only NaN differs from itself; it is passed on as it came.
    if (x != x)
        return x;
    // By symmetry Phi(-x) = 1 - Phi(x), so the series meets no negative x. Anything below -38
    // comes out as exactly 0.
    if (x < 0)
        return 1.0 - standardNormalCdf(-x);
    if (x > 38.0)
        return 1.0;
    // Phi(x) = 1/2 + phi(x) (x + x^3/3 + x^5/(3*5) + ...), all terms positive.
    const double square = x * x;
    double term = x;
    double sum = x;
    for (int n = 1; n < 2000; ++n) {
        // From x^(2n-1) / (3*5*...*(2n-1)) to the next odd power: for x = 1 the terms are 1, 1/3,
        // 1/15.
        term = term * square / (2 * n + 1);
        const double next = sum + term;
        if (next == sum)
            break;
        sum = next;
    }
    constexpr double kOneOverRootTwoPi = 0.398942280401432677939946059934;
    const double density = kOneOverRootTwoPi / expOfPositive(square / 2.0);
    // The product can come out above 1/2 for large x, through rounding or the exponential's limit
    // of 400 terms; the cap keeps the chance at 1.
    return std::min(1.0, 0.5 + density * sum);
}

double teamRating(const TeamRecord& record, const ChanceModel& model)
{
    // A record corrected to negative counts plays as no games.
    const int played = std::max(0, record.wins + record.losses + record.ties);
    // With 2.3 even games added, +41 points in 10 games rate 41 / 12.3, about 3.3 a game, not 4.1.
    // The test below avoids a division by zero for a team without games when the model adds none.
    const double games = static_cast<double>(played) + model.shrinkGames;
    if (games <= 0)
        return 0;
    return static_cast<double>(record.pointsFor - record.pointsAgainst) / games;
}

double expectedMargin(const TeamRecord& home, const TeamRecord& visitor, const ChanceModel& model)
{
    return model.homeEdgePoints + teamRating(home, model) - teamRating(visitor, model);
}

double gameWinChance(const TeamRecord& home, const TeamRecord& visitor, const ChanceModel& model)
{
    // Two teams of equal rating leave only the home edge: 3.6 / 19.0 is about 0.19, a chance of
    // about 0.575 for the home team.
    return standardNormalCdf(expectedMargin(home, visitor, model) / model.marginSpreadPoints);
}

double predictorMarginChance(int margin)
{
    return standardNormalCdf(static_cast<double>(margin) / kResultSpreadPoints);
}

std::string winChanceText(double chance)
{
    const double percent = chance * 100.0;
    // Written as "not at least" so that NaN also ends here and never reaches the cast to int. A
    // chance of 0.004 is 0.4 percent and gives "<1%"; 0.996 gives ">99%".
    if (!(percent >= 0.5))
        return "<1%";
    if (!(percent < 99.5))
        return ">99%";
    return std::to_string(static_cast<int>(roundHalfAway(percent))) + "%";
}

ChanceBreakdown explainChance(const TeamRecord& home, const TeamRecord& visitor,
                              const ChanceModel& model)
{
    ChanceBreakdown b;
    // Negative counts are raised to 0 just as in teamRating, so the games shown are those the
    // rating was divided by.
    b.homeGames = std::max(0, home.wins + home.losses + home.ties);
    b.visitorGames = std::max(0, visitor.wins + visitor.losses + visitor.ties);
    b.homeDifference = home.pointsFor - home.pointsAgainst;
    b.visitorDifference = visitor.pointsFor - visitor.pointsAgainst;
    b.homeRating = teamRating(home, model);
    b.visitorRating = teamRating(visitor, model);
    b.expectedMargin = expectedMargin(home, visitor, model);
    b.chance = gameWinChance(home, visitor, model);
    return b;
}

namespace {

std::string signedNumber(double value, int decimals)
{
    // Rounding comes before the sign is chosen: -0.04 with one decimal is "0.0" and gets no sign.
    std::string text = csvNumber(std::abs(value), decimals);
    if (text.find_first_not_of("0.") == std::string::npos)
        return text;
    return (value < 0 ? "-" : "+") + text;
}

// "+ 5.8", "- 1.2": a term of a sum.
std::string plusOrMinus(double value)
{
    const std::string text = csvNumber(std::abs(value), 1);
    return (value < 0 && text != "0.0" ? "- " : "+ ") + text;
}

std::string teamLine(std::string_view team, int difference, int games, double rating,
                     const ChanceModel& model)
{
    return std::string(team) + ": " + signedNumber(difference, 0) + " points in "
        + std::to_string(games) + (games == 1 ? " game, " : " games, ") + signedNumber(rating, 1)
        + " a game after " + csvNumber(model.shrinkGames, 1) + " even games are added";
}

} // namespace

std::vector<std::string> chanceExplanationLines(std::string_view home, std::string_view visitor,
                                                const ChanceBreakdown& b, const ChanceModel& model)
{
    // An expected margin of exactly 0 names the home team. `model` must be the one `b` was made
    // with, since the lines print its constants beside the results in `b`. The visitor's rating is
    // passed on negated, so a visitor at -1.2 appears as "+ 1.2". Each figure is rounded by
    // itself, so the printed sum can be off by 0.1.
    const std::string favourite(b.expectedMargin >= 0 ? home : visitor);
    return {
        "Chance to win: " + std::string(home) + " " + winChanceText(b.chance) + ", "
            + std::string(visitor) + " " + winChanceText(1.0 - b.chance) + ".",
        teamLine(home, b.homeDifference, b.homeGames, b.homeRating, model) + "; "
            + teamLine(visitor, b.visitorDifference, b.visitorGames, b.visitorRating, model) + ".",
        "Expected margin: " + csvNumber(model.homeEdgePoints, 1) + " (home field) "
            + plusOrMinus(b.homeRating) + " (" + std::string(home) + ") "
            + plusOrMinus(-b.visitorRating) + " (" + std::string(visitor) + ") = "
            + csvNumber(std::abs(b.expectedMargin), 1) + " points for the " + favourite + ".",
        "Results spread " + csvNumber(model.marginSpreadPoints, 1)
            + " points around it, so the home team wins with chance Phi("
            + csvNumber(b.expectedMargin, 1) + " / " + csvNumber(model.marginSpreadPoints, 1)
            + ") = " + winChanceText(b.chance) + ".",
        chanceMeaningText(),
    };
}

std::string chanceMeaningText()
{
    return "A chance of 70% means such teams win about 7 games in 10: replayed on nine real "
           "seasons, the chances matched the results within 4 points in every range of 100 "
           "games or more.";
}

} // namespace tolvane
