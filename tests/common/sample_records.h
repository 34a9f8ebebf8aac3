#pragma once

#include "league/team_record.h"

#include <cstdint>

namespace tolvane::testing {

// A record with only its won-lost-tied counts and points set.
inline TeamRecord playedRecord(int wins, int losses, int ties, int pointsFor, int pointsAgainst)
{
    TeamRecord r;
    r.wins = static_cast<int16_t>(wins);
    r.losses = static_cast<int16_t>(losses);
    r.ties = static_cast<int16_t>(ties);
    r.pointsFor = static_cast<int16_t>(pointsFor);
    r.pointsAgainst = static_cast<int16_t>(pointsAgainst);
    return r;
}

// A record that differs from its neighbours in every compared category, so
// that the games of a week get varied scores; the team at `championIndex`
// carries last season's champion flag.
inline TeamRecord variedRecord(int index, int championIndex)
{
    TeamRecord r;
    r.champion = index == championIndex ? kFlagSet : 0;
    r.wins = static_cast<int16_t>(index % 7);
    r.losses = static_cast<int16_t>(index * 3 % 5);
    r.defRushAvg = 3.0f + static_cast<float>(index % 5) * 0.25f;
    r.kickReturns = static_cast<int16_t>(10 + index % 9);
    r.offRushes = static_cast<int16_t>(200 + index * 37 % 100);
    r.defRushes = static_cast<int16_t>(200 + index * 53 % 100);
    r.pointsAgainst = static_cast<int16_t>(100 + index * 17 % 60);
    r.touchdownsAllowed = static_cast<int16_t>(10 + index * 7 % 9);
    r.penaltyYards = static_cast<float>(300 + index * 11 % 50);
    r.sacks = static_cast<float>(10 + index * 13 % 7);
    r.passAttempts = static_cast<int16_t>(200 + index * 19 % 40);
    r.offRushAvg = 3.0f + static_cast<float>(index % 4) * 0.5f;
    r.passingYards = static_cast<float>(1000 + index * 29 % 500);
    r.completionPct = 0.5f + static_cast<float>(index % 6) * 0.03f;
    return r;
}

// A record in which every compared category has the given level; a higher
// level is a greater value in every field.
inline TeamRecord levelRecord(int level)
{
    TeamRecord r;
    r.wins = static_cast<int16_t>(level);
    r.losses = static_cast<int16_t>(10 - level);
    r.defRushAvg = static_cast<float>(level);
    r.kickReturns = static_cast<int16_t>(level);
    r.offRushes = static_cast<int16_t>(level);
    r.defRushes = static_cast<int16_t>(level);
    r.pointsAgainst = static_cast<int16_t>(level);
    r.touchdownsAllowed = static_cast<int16_t>(level);
    r.penaltyYards = static_cast<float>(level);
    r.sacks = static_cast<float>(level);
    r.passAttempts = static_cast<int16_t>(level);
    r.offRushAvg = static_cast<float>(level);
    r.passingYards = static_cast<float>(level);
    r.completionPct = static_cast<float>(level) / 10.0f;
    return r;
}

} // namespace tolvane::testing
