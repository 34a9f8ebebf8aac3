#include "entry/commands.h"

#include "entry/new_season.h"
#include "entry/pickblock.h"
#include "entry/pickedit.h"
#include "entry/stat_rows.h"
#include "entry/superpick.h"
#include "shell/league_folder.h"
#include "shell/messages.h"
#include "shell/windowregistry.h"

namespace tolvane::entry {

void openGameEntry()
{
    WindowRegistry::open<pickedit>();
}

void openCorrection()
{
    WindowRegistry::open<pickblock>();
}

void resetSeason()
{
    if (!Messages::askYesNo(
            QStringLiteral("Are you sure you want to reset all data for a new season?"),
            QStringLiteral("ALERT!!!"), true))
        return;
    // A champion picker still open from an earlier reset shows finalists whose
    // flags are about to be cleared, and may take no more picks: the new
    // season's finalists are picked in a fresh one.
    WindowRegistry::close(superpick::kWindowName);
    const SeasonWriteReport reset = resetLeague(leagueFolder());
    if (!reset.ok()) {
        // The finalists are not asked for in a league that is only partly reset.
        Messages::show(toQString(reset.status.error().message)
                       + QStringLiteral("\n\nMake sure the team files can be written, then "
                                        "choose \"Reset \" again."));
        return;
    }
    WindowRegistry::open<superpick>();
}

} // namespace tolvane::entry
