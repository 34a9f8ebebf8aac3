/*
 * Builds the printed page of overall statistics: a title, a heading row and one line per team. The
 * printer is set up on the report that is returned, so the page and a possible problem leave
 * together in one value. Heading and team lines share the tab columns 14, 61, 76 and 88, so a
 * column moved in one of the two printing functions must be moved in the other as well.
 */
#include "views/overall_printout.h"

#include "kit/report_printer.h"
#include "league/number_text.h"
#include "league/roster.h"
#include "league/team_record.h"
#include "session/league_session.h"
#include "session/to_qstring.h"

namespace tolvane::views {
namespace {

void printHeading(ReportPrinter& printer)
{
    printer.printItem(QStringLiteral("TEAM"));
    printer.printTab(14);
    // Two spaces after a one-letter heading set W, L and T three columns apart: 14, 17 and 20.
    printer.printItem(QStringLiteral("W"));
    printer.printSpc(2);
    printer.printItem(QStringLiteral("L"));
    printer.printSpc(2);
    printer.printItem(QStringLiteral("T"));
    printer.printTab(26);
    printer.printItem(QStringLiteral("DEF.Rush AVE"));
    printer.printTab(43);
    printer.printItem(QStringLiteral("OFF.RUSH AVE"));
    printer.printTab(61);
    printer.printItem(QStringLiteral("Completion%"));
    printer.printTab(76);
    printer.printItem(QStringLiteral("Points For"));
    printer.printTab(88);
    printer.endLine(QStringLiteral("Points Against"));
}

// The averages stand one column right of their headings (27 and 44).
void printTeamLine(ReportPrinter& printer, std::string_view team, const TeamRecord& record)
{
    printer.printItem(toQString(team));
    printer.printTab(14);
    printer.printItem(record.wins);
    printer.printSpc(1);
    printer.printItem(record.losses);
    printer.printSpc(1);
    printer.printItem(record.ties);
    printer.printTab(27);
    printer.printItem(toQString(patternText(record.defRushAvg, "#.#")));
    printer.printTab(44);
    printer.printItem(toQString(patternText(record.offRushAvg, "#.#")));
    printer.printTab(61);
    printer.printItem(toQString(percentPattern(record.completionPct)));
    printer.printTab(76);
    printer.printItem(record.pointsFor);
    printer.printTab(88);
    printer.endLine(record.pointsAgainst);
}

} // namespace

BuiltReport buildOverallReport(const LeagueSession& league)
{
    BuiltReport report;
    ReportPrinter printer(QStringLiteral("Overall Statistics"), report);
    printer.printTab(24);
    printer.endLine(QStringLiteral("Overall Statistics"));
    printer.endLine();
    printer.fontSize(10);
    printHeading(printer);

    // Team by team, each line printed before the next file is read; a file
    // that cannot be read ends the page with the teams before it.
    for (int index = 1; index <= kTeamCount; ++index) {
        // Team numbers start at 1, so the loop includes kTeamCount itself.
        const std::string_view team = teamName(index);
        const auto record = league.teamRecord(team);
        if (!record) {
            report.problems << toQString(record.error().message)
                    + QStringLiteral(" The overall statistics were printed without this "
                                     "team and the teams after it.");
            // Leaves the loop but not the function, so endDoc still finishes the page: when team 5
            // fails, teams 1 to 4 are on it and the report carries one problem.
            break;
        }
        printTeamLine(printer, team, *record);
    }
    printer.endDoc();
    return report;
}

} // namespace tolvane::views
