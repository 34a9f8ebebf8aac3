#include "core/chance_model.h"

#include <algorithm>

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
    if (x != x)
        return x;
    if (x < 0)
        return 1.0 - standardNormalCdf(-x);
    if (x > 38.0)
        return 1.0;
    // Phi(x) = 1/2 + phi(x) (x + x^3/3 + x^5/(3*5) + ...), all terms positive.
    const double square = x * x;
    double term = x;
    double sum = x;
    for (int n = 1; n < 2000; ++n) {
        term = term * square / (2 * n + 1);
        const double next = sum + term;
        if (next == sum)
            break;
        sum = next;
    }
    constexpr double kOneOverRootTwoPi = 0.398942280401432677939946059934;
    const double density = kOneOverRootTwoPi / expOfPositive(square / 2.0);
    return std::min(1.0, 0.5 + density * sum);
}

double teamRating(const TeamRecord& record, const ChanceModel& model)
{
    // A record corrected to negative counts plays as no games.
    const int played = std::max(0, record.wins + record.losses + record.ties);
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
    return standardNormalCdf(expectedMargin(home, visitor, model) / model.marginSpreadPoints);
}

double predictorMarginChance(int margin)
{
    return standardNormalCdf(static_cast<double>(margin) / kResultSpreadPoints);
}

std::string winChanceText(double chance)
{
    const double percent = chance * 100.0;
    if (!(percent >= 0.5))
        return "<1%";
    if (!(percent < 99.5))
        return ">99%";
    return std::to_string(static_cast<int>(percent + 0.5)) + "%";
}

} // namespace tolvane
