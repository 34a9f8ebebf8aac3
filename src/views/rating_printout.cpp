#include "views/rating_printout.h"

#include "core/team_rating.h"
#include "kit/report_printer.h"
#include "league/roster.h"
#include "league/team_record.h"
#include "session/league_session.h"
#include "session/to_qstring.h"

namespace tolvane::views {

BuiltReport buildRatingReport(const LeagueSession& league)
{
    BuiltReport report;
    // The ranking needs every team, so all files are read before anything is
    // printed; a file that cannot be read stops the report with nothing printed.
    std::array<std::optional<TeamRecord>, kTeamCount> records;
    for (int index = 1; index <= kTeamCount; ++index) {
        const auto record = league.teamRecord(teamName(index));
        if (!record) {
            report.problems << toQString(record.error().message)
                    + QStringLiteral(" The Tolvane Rating was not printed.");
            return report;
        }
        records[static_cast<std::size_t>(index - 1)] = *record;
    }
    const auto ranking = rateTeams(records);

    ReportPrinter printer(QStringLiteral("Tolvane Rating"), report);
    printer.printTab(33);
    printer.endLine(QStringLiteral("Tolvane Rating"));
    printer.endLine();
    printer.printTab(33);
    printer.endLine(QStringLiteral("This is the best teams in order"));
    for (const RatingEntry& entry : ranking) {
        printer.printItem(QStringLiteral("%1.").arg(entry.rank));
        printer.endLine(toQString(entry.team));
    }
    printer.endDoc();
    return report;
}

} // namespace tolvane::views
