#pragma once

#include "core/season_calendar.h"
#include "league/history.h"
#include "league/journal.h"
#include "league/journal_changes.h"
#include "league/result.h"

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

namespace tolvane {

// Writes the reset record (all zeros) to all 30 team files in roster order,
// "Bears" first, creating missing files. Stops at the first file that cannot
// be written: the files before it are reset, it and the ones after are as
// they were, and the message says which team failed, why, and how many files
// were reset.
//
// The reset is one change of the season journal (see journal_changes.h):
// recorded first as pending, then written, then marked done, so that one
// stopped half way can be finished or put back at the next start, and a
// reset can be undone. A reset that stops at a failed file is recorded as far
// as it went. `afterEachFile` is called after each file written.
SaveOutcome resetLeague(Journal& journal, const ChangeStamp& stamp = stampNow(),
                        const std::function<void(int filesWritten)>& afterEachFile = {});

// Writes last season's finalists: the champion's file gets the reset record
// with champion = -1, then the runner-up's the reset record with
// runnerUp = -1. Both names must be different roster names; nothing is written
// otherwise. Stops at the first failure, as resetLeague, and is one change of
// the history in the same way.
SaveOutcome writeFinalists(Journal& journal, std::string_view champion, std::string_view runnerUp,
                           const ChangeStamp& stamp = stampNow(),
                           const std::function<void(int filesWritten)>& afterEachFile = {});

} // namespace tolvane
