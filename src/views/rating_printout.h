#pragma once

#include "kit/report_printer.h"

namespace tolvane {
class LeagueSession;
}

namespace tolvane::views {

// The Tolvane Rating: all 30 teams of the league ranked by their team
// points, best first, one "N.Name" line each under a two-line heading. A file
// that cannot be read gives no document, only the problem.
BuiltReport buildRatingReport(const LeagueSession& league);

} // namespace tolvane::views
