#pragma once

#include "kit/report_printer.h"

namespace tolvane {
class LeagueSession;
}

namespace tolvane::views {

// The overall statistics page: a title, then at 10 points a heading and one
// line per team (roster order) with its won-lost-tied record, rushing
// averages allowed and gained, completion percentage and points for and
// against. A file that cannot be read ends the page there, with a problem.
BuiltReport buildOverallReport(const LeagueSession& league);

} // namespace tolvane::views
