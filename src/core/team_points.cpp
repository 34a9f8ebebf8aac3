#include "core/team_points.h"

namespace tolvane {
namespace {

// The sums are taken in int: a sum of two 16-bit fields always fits, so a
// large total can never wrap round to a wrong sign.
int gamesPlayed(const TeamRecord& record)
{
    return record.wins + record.losses + record.ties;
}

} // namespace

float teamPoints(const TeamRecord& record)
{
    const int games = gamesPlayed(record);
    const double winShare =
        games == 0 ? 0.0 : static_cast<double>(record.wins) / static_cast<double>(games) * 10000.0;
    const int returnsAndRushes = record.kickReturns + record.defRushes;
    const double points = winShare - static_cast<double>(record.defRushAvg) * 100.0
        - static_cast<double>(returnsAndRushes) - static_cast<double>(record.touchdownsAllowed)
        - (static_cast<double>(record.penaltyYards) + static_cast<double>(record.sacks))
        + static_cast<double>(record.offRushAvg) * 100.0
        + static_cast<double>(record.completionPct) * 1000.0;
    return static_cast<float>(points);
}

bool hasGames(const TeamRecord& record)
{
    return gamesPlayed(record) != 0;
}

} // namespace tolvane
