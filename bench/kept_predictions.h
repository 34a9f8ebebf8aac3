#pragma once

// Predictions kept in the large benchmark league (see history_text.h).
#include "core/prediction_record.h"
#include "league/roster.h"

#include <string>
#include <vector>

namespace tolvane::bench {

// The latest season's weeks predicted: 17 weeks of 15 games, kept after the
// history's last entry (a league that began keeping predictions lately).
inline std::vector<Prediction> latestSeasonPredictions()
{
    std::vector<Prediction> made;
    for (int week = 1; week <= 17; ++week) {
        for (int game = 0; game < 15; ++game) {
            Prediction p;
            p.time = "2026-12-28T22:" + std::to_string(10 + week) + ":00";
            p.week = week;
            p.home = std::string(teamName(2 * game + 1));
            p.visitor = std::string(teamName(2 * game + 2));
            p.homeScore = 24;
            p.visitorScore = 17;
            p.homeWinPct = 0.5;
            p.visitorWinPct = 0.5;
            made.push_back(p);
        }
    }
    return made;
}

} // namespace tolvane::bench
