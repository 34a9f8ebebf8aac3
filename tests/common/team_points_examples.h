#pragma once

// Plain C++ only: the core tests include this too.

#include "league/team_record.h"

namespace tolvane::testing {

// Records whose team points were worked out by hand: 7375 ...
inline TeamRecord workedExample7375()
{
    TeamRecord r;
    r.wins = 3;
    r.losses = 1;
    r.defRushAvg = 4.25f;
    r.kickReturns = 450;
    r.defRushes = 100;
    r.touchdownsAllowed = 7;
    r.penaltyYards = 210;
    r.sacks = 8;
    r.offRushAvg = 4.5f;
    r.completionPct = 0.625f;
    return r;
}

// ... and 10494, an unbeaten team's.
inline TeamRecord workedExample10494()
{
    TeamRecord r;
    r.wins = 16;
    r.defRushAvg = 3;
    r.kickReturns = 200;
    r.defRushes = 100;
    r.touchdownsAllowed = 2;
    r.penaltyYards = 100;
    r.sacks = 4;
    r.offRushAvg = 5;
    r.completionPct = 0.7f;
    return r;
}

} // namespace tolvane::testing
