#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace tolvane {

// The command-line tool without a window: `tolvane-cli games`, `outlook` and
// `replay` (see runCli). Standard C++ only, so it runs where there is no
// display.

// Runs one command given its arguments (without the program's name), writing
// the result to `out` and any failure as one message to `err`. Returns the
// process's exit status: 0 on success, 1 when the input cannot be used (no
// folder, no schedule, a damaged file), 2 for a command line that is not
// understood.
//
//   games --folder DIR
//       CSV `Week,Home,Visitor,Home Score,Visitor Score,Home Win Chance`, one
//       row per game left as the season outlook counts them: the predicted
//       scores and the home team's chance as a fraction with 4 decimals.
//   outlook --folder DIR [--seasons N] [--seed S]
//       The season outlook's CSV, as the window's "Save as CSV..." writes it.
//   replay --data DIR [--fit YEARS|others] [--report YEARS] [--weeks W,W] [--seasons N] [--seed S]
//       Replays the real seasons of DIR/games.csv and DIR/finals.csv and
//       prints the report (Markdown). YEARS: `2002-2006` or `2002,2004`;
//       `--fit others` reports each season with constants fitted on the others.
int runCli(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

} // namespace tolvane
