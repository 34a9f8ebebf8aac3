#include "entry/commands.h"

#include "entry/season_files.h"
#include "entry/pickblock.h"
#include "entry/pickedit.h"
#include "entry/stat_rows.h"
#include "entry/superpick.h"
#include "league/roster.h"
#include "shell/messages.h"
#include "shell/windowregistry.h"

namespace tolvane::entry {

void openGameEntry()
{
    WindowRegistry::open<pickedit>(QStringLiteral("pickedit"), [] { return new pickedit; });
}

void openCorrection()
{
    WindowRegistry::open<pickblock>(QStringLiteral("pickblock"), [] { return new pickblock; });
}

void resetSeason()
{
    if (!Messages::askYesNo(
            QStringLiteral("Are you sure you want to reset all data for a new season?"),
            QStringLiteral("ALERT!!!"), true))
        return;
    const FilesWritten written = resetAllTeams(std::filesystem::current_path());
    if (!written.ok()) {
        // The finalists are not asked for in a league that is only partly reset.
        Messages::show(QStringLiteral("The reset stopped at the %1: %2\n\n"
                                      "%3 of %4 team files were reset; the others still hold "
                                      "their old statistics. Make sure the team files can be "
                                      "written, then choose \"Reset \" again.")
                           .arg(toQString(written.failedTeam), toQString(written.error))
                           .arg(written.count)
                           .arg(kTeamCount));
        return;
    }
    WindowRegistry::open<superpick>(QStringLiteral("superpick"), [] { return new superpick; });
}

} // namespace tolvane::entry
