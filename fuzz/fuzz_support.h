#pragma once

// Helpers shared by the fuzz targets: turning fuzz bytes into records and
// stopping with a message when an invariant fails.

#include "league/team_record.h"

#include <cstdio>
#include <cstdlib>
#include <fuzzer/FuzzedDataProvider.h>

namespace tolvane::fuzz {

// Stops the run, so that libFuzzer saves the input, when `holds` is false.
inline void check(bool holds, const char* what)
{
    if (!holds) {
        std::fprintf(stderr, "invariant broken: %s\n", what);
        std::abort();
    }
}

// Any record, including absurd values: every 16-bit integer, and floats from
// raw bits (infinities and NaN included) or from small decimals.
inline TeamRecord consumeRecord(FuzzedDataProvider& data)
{
    const auto single = [&]() -> float {
        if (data.ConsumeBool())
            return data.ConsumeFloatingPoint<float>();
        return static_cast<float>(data.ConsumeIntegralInRange<int>(-100000, 100000)) / 100.0f;
    };
    TeamRecord r;
    for (int16_t* field : {&r.champion, &r.reservedA, &r.wins, &r.losses, &r.ties, &r.runnerUp,
                           &r.reservedB, &r.kickReturns, &r.offRushes, &r.defRushes, &r.pointsFor,
                           &r.pointsAgainst, &r.touchdownsAllowed, &r.passAttempts})
        *field = data.ConsumeIntegral<int16_t>();
    for (float* field : {&r.defRushAvg, &r.penaltyYards, &r.sacks, &r.offRushAvg, &r.passingYards,
                         &r.completionPct})
        *field = single();
    return r;
}

} // namespace tolvane::fuzz
