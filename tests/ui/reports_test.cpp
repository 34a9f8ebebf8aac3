// The three printed reports, read back line by line from the documents they
// hand to the printer.
#include "app/reports.h"
#include "league/roster.h"
#include "league/team_record.h"
#include "predict/commands.h"
#include "support/league_fixture.h"
#include "support/report_capture.h"
#include "views/commands.h"

#include <QFile>

#include <algorithm>
#include <filesystem>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace tolvane::testing {
namespace {

// A line with each text starting at its 1-based column, blanks before it.
std::string placed(const std::vector<std::pair<int, std::string>>& items)
{
    std::string line;
    for (const auto& [column, text] : items) {
        // Pads with blanks up to just before the column: "Bears" at 1 is five characters, so an
        // item at column 14 first grows the line to 13. Items must come in ascending columns
        // counted from 1. A text that has already run past the next column gets no blank, and the
        // next item follows it directly. Nothing is padded after the last item, so trailing blanks
        // have to be part of its text.
        if (line.size() < std::size_t(column - 1))
            line.resize(std::size_t(column - 1), ' ');
        line += text;
    }
    return line;
}

// The report texts as UTF-8 standard strings, in the same order, so that they compare directly
// with what `placed()` builds and a failed check prints readable lines.
std::vector<std::string> standard(const QStringList& lines)
{
    std::vector<std::string> result;
    for (const QString& line : lines)
        result.push_back(line.toStdString());
    return result;
}

// A team that wins every category of a prediction against `weak()`.
TeamRecord strong()
{
    TeamRecord r;
    r.wins = 5;
    r.defRushAvg = 3.0f;
    r.kickReturns = 10;
    r.offRushes = 50;
    r.defRushes = 10;
    r.pointsAgainst = 10;
    r.touchdownsAllowed = 1;
    r.penaltyYards = 10;
    r.sacks = 1;
    r.passAttempts = 10;
    r.offRushAvg = 5.0f;
    r.passingYards = 300;
    r.completionPct = 0.7f;
    return r;
}

// The counterpart of `strong()`: each number set in both records differs, and the better one is
// sometimes the lower, as with sacks at 1 against 5. The scores 46 : 0 and 1 : 44 expected below
// rest on this pair, so a change to either record can shift them.
TeamRecord weak()
{
    TeamRecord r;
    r.losses = 5;
    r.defRushAvg = 5.0f;
    r.kickReturns = 20;
    r.offRushes = 20;
    r.defRushes = 30;
    r.pointsAgainst = 30;
    r.touchdownsAllowed = 4;
    r.penaltyYards = 50;
    r.sacks = 5;
    r.passAttempts = 30;
    r.offRushAvg = 3.0f;
    r.passingYards = 100;
    r.completionPct = 0.4f;
    return r;
}

// Common ground of the report tests: it writes team files, runs a report on `session()` and reads
// the result back from `printer` and `messages`. Tests write the whole league first and then
// overwrite or remove single teams, since `writeLeague` replaces every team's record.
class ReportsTest : public LeagueFixture {
protected:
    // Returns nothing because ASSERT needs a void function. A failure ends this helper and is
    // recorded, but the calling test carries on. The record goes into the current directory while
    // `removeTeamFile` goes through `path()`, so both have to name the same folder.
    void writeTeam(std::string_view name, const TeamRecord& record)
    {
        const Status written = writeTeamRecord(std::filesystem::current_path(), name, record);
        ASSERT_TRUE(written.ok()) << written.error().message;
    }
    void writeLeague(const TeamRecord& record)
    {
        for (const std::string_view name : teamNames())
            writeTeam(name, record);
    }
    // The removal itself must succeed, so the team has to be written beforehand. Otherwise a
    // misspelt name would leave the league complete and the test would look for a problem that is
    // not there.
    void removeTeamFile(const QString& name) { ASSERT_TRUE(QFile::remove(path(name + ".dat"))); }

    // The lines of the one document printed, or a test failure.
    std::vector<std::string> onlyDocument()
    {
        // EXPECT, not ASSERT, because ASSERT cannot be used in a function that returns a value.
        // With a wrong count the failure is recorded and the next line still runs.
        EXPECT_EQ(printer.documents().size(), 1);
        return standard(printer.onlyDocumentTexts());
    }

    // Collects what the reports hand to the printer. Documents add up until `clear()`, so a test
    // that prints several times clears it between runs before calling `onlyDocument()`.
    ReportCapture printer;
};

// ---------------------------------------------------------------------------
// Weekly predictions

class WeeklyPrintout : public ReportsTest {};

TEST_F(WeeklyPrintout, PrintsTheHeadingTwoEmptyLinesAndFifteenGames)
{
    // Equal blank records make every game not named below end 1 : 0 for the home team, so the
    // remaining lines are predictable.
    writeLeague(TeamRecord{});
    writeTeam("Buccaneers", strong());
    writeTeam("Bengals", weak());
    writeTeam("Cowboys", weak());
    writeTeam("Vikings", strong());
    // Three games of known scores first, then the other teams in roster order.
    const QStringList first = {"Buccaneers", "Bengals", // strong at home: 46 : 0
                               "cowboys",    "Vikings", // weak at home: 1 : 44; as written
                               "Bears",      "Bills"};  // equal records: 1 : 0
    QStringList week = first;
    for (const std::string_view name : teamNames()) {
        const QString team = QString::fromLatin1(name.data(), qsizetype(name.size()));
        // Ignoring case matters because "cowboys" is in `first` in lower case. An exact comparison
        // would add "Cowboys" again, making 31 names and moving each later game out of its pair.
        if (!first.contains(team, Qt::CaseInsensitive))
            week << team;
    }
    // Two names make a game, so 30 names are what the fifteen expected lines depend on.
    ASSERT_EQ(week.size(), 30);
    writeLines("Team.dat", week);

    predict::printWeeklyPredictions(session());

    EXPECT_TRUE(messages.texts().isEmpty());
    ASSERT_EQ(printer.documents().size(), 1);
    EXPECT_EQ(printer.documents()[0].title, "This weeks Predictions");
    const std::vector<std::string> lines = onlyDocument();
    ASSERT_EQ(lines.size(), 3u + 15u);
    EXPECT_EQ(lines[0], placed({{30, "WEEKLY GAMES"}}));
    EXPECT_EQ(lines[1], "");
    EXPECT_EQ(lines[2], "");
    // A game line has the home team at column 1, its score at 14, the visitor at 19 and its score
    // at 33.
    EXPECT_EQ(lines[3], placed({{1, "Buccaneers"}, {14, "46"}, {19, "Bengals"}, {33, "0"}}));
    // The name is printed as the week's file spells it, yet the score is that of the record
    // written for "Cowboys", so the team is found whatever the case.
    EXPECT_EQ(lines[4], placed({{1, "cowboys"}, {14, "1"}, {19, "Vikings"}, {33, "44"}}));
    EXPECT_EQ(lines[5], placed({{1, "Bears"}, {14, "1"}, {19, "Bills"}, {33, "0"}}));
    EXPECT_EQ(lines[17], placed({{1, "Seahawks"}, {14, "1"}, {19, "Steelers"}, {33, "0"}}));
}

// Names are read in pairs, home then visitor, and a pair lacking either one ends the list without
// a message. In the second and third case Rams against Saints is complete but comes after the gap,
// so it must not appear.
TEST_F(WeeklyPrintout, AnIncompleteWeekPrintsTheGamesBeforeTheFirstGap)
{
    writeLeague(TeamRecord{});
    const std::string heading = placed({{30, "WEEKLY GAMES"}});
    const std::string bearsLions = placed({{1, "Bears"}, {14, "1"}, {19, "Lions"}, {33, "0"}});
    const struct {
        const char* what;
        QStringList file;
        std::vector<std::string> printed;
    } cases[] = {
        {"three names", {"Bears", "Lions", "Jets"}, {heading, "", "", bearsLions}},
        {"game 2 without home team",
         {"Bears", "Lions", "", "Jets", "Rams", "Saints"},
         {heading, "", "", bearsLions}},
        {"game 2 without visitor",
         {"Bears", "Lions", "Jets", "", "Rams", "Saints"},
         {heading, "", "", bearsLions}},
    };
    for (const auto& c : cases) {
        // The cases share one league and one capture. Without this the second case would find two
        // documents.
        printer.clear();
        writeLines("Team.dat", c.file);
        predict::printWeeklyPredictions(session());
        EXPECT_TRUE(messages.texts().isEmpty()) << c.what;
        EXPECT_EQ(onlyDocument(), c.printed) << c.what;
    }
}

// The gap rule applied to game 1: with no complete pair at the front there is no document at all,
// not even a heading. Here the user does get a message, unlike when a later game is incomplete.
TEST_F(WeeklyPrintout, WithoutACompleteFirstGameSaysSoAndPrintsNothing)
{
    writeLeague(TeamRecord{});
    const struct {
        const char* what;
        QStringList file; // empty: no file at all
    } cases[] = {
        {"no weekly games file", {}},
        {"empty first line", {"", "Lions", "Jets", "Rams"}},
        {"one name", {"Bears"}},
        {"first visitor missing", {"Bears", "", "Jets", "Rams"}},
    };
    for (const auto& c : cases) {
        messages.clear();
        // Takes away the file of the case before. The result is ignored because the file may not
        // exist, as in the first round.
        QFile::remove(path("Team.dat"));
        if (!c.file.isEmpty())
            writeLines("Team.dat", c.file);
        predict::printWeeklyPredictions(session());
        EXPECT_EQ(messages.texts(), QStringList{"You must have at least two team to get Data"})
            << c.what;
        EXPECT_TRUE(printer.documents().isEmpty()) << c.what;
    }
}

TEST_F(WeeklyPrintout, ATeamFileThatCannotBeReadIsNamedAndEndsThePrintout)
{
    writeLeague(TeamRecord{});
    // Three games: Bears and Lions, Jets and Rams, Saints and Colts. Removing Lions breaks the
    // first, removing Saints the third.
    writeLines("Team.dat", {"Bears", "Lions", "Jets", "Rams", "Saints", "Colts"});

    // In the first game: nothing is printed at all.
    removeTeamFile("Lions");
    predict::printWeeklyPredictions(session());
    ASSERT_EQ(messages.texts().size(), 1);
    EXPECT_TRUE(messages.texts()[0].contains("Lions.dat")) << messages.texts()[0].toStdString();
    EXPECT_TRUE(messages.texts()[0].endsWith("The week's predictions were not printed."));
    EXPECT_TRUE(printer.documents().isEmpty());

    // In a later game: the games before it are printed and the document ends.
    writeTeam("Lions", TeamRecord{});
    removeTeamFile("Saints");
    // Drops the message of the first run so that the count below is that of the second. The
    // printer needs no clearing, as the first run gave it no document.
    messages.clear();
    predict::printWeeklyPredictions(session());
    ASSERT_EQ(messages.texts().size(), 1);
    EXPECT_TRUE(messages.texts()[0].contains("Saints.dat"));
    EXPECT_TRUE(messages.texts()[0].endsWith("Only the games before it were printed."));
    const std::vector<std::string> lines = onlyDocument();
    // Three heading lines and the two games before Saints against Colts.
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_EQ(lines[4], placed({{1, "Jets"}, {14, "1"}, {19, "Rams"}, {33, "0"}}));
}

TEST_F(WeeklyPrintout, ANameOutsideTheRosterIsReportedNotOpened)
{
    writeLeague(TeamRecord{});
    // The literal holds one backslash, so the visitor of game 1 is a name with a folder step in
    // it. Each real team has a readable file, which leaves this name as the one thing that can
    // stop the printout.
    writeLines("Team.dat", {"Bears", "..\\Lions", "Jets", "Rams"});
    predict::printWeeklyPredictions(session());
    ASSERT_EQ(messages.texts().size(), 1);
    EXPECT_TRUE(messages.texts()[0].contains("..\\Lions")) << messages.texts()[0].toStdString();
    EXPECT_TRUE(printer.documents().isEmpty());
}

TEST_F(WeeklyPrintout, AHugeJunkLineIsQuotedShortAndEscaped)
{
    writeLeague(TeamRecord{});
    const QString junk =
        QString(qsizetype{512} * 1024, QLatin1Char('j')).replace(3, 1, QChar(0x1B));
    // The second line completes the pair. With the junk alone, the report would stop at the
    // message about needing two teams and never look the name up.
    writeLines("Team.dat", {junk, "Jets"});
    predict::printWeeklyPredictions(session());
    ASSERT_EQ(messages.texts().size(), 1);
    const QString message = messages.texts()[0];
    EXPECT_LT(message.size(), 300) << message.toStdString();
    // The quote keeps the first 40 characters of the name: three j, the escape character and 36
    // more j. The control character counts as one of them although it is shown as the four
    // characters \x1B, and three dots mark the cut.
    EXPECT_TRUE(message.contains(QStringLiteral("\"jjj\\x1B") + QString(36, QLatin1Char('j'))
                                 + QStringLiteral("...\"")))
        << message.toStdString();
    EXPECT_TRUE(printer.documents().isEmpty());
}

// ---------------------------------------------------------------------------
// Team rating

// A record whose team points are W / G x 10000 less the penalty yards.
TeamRecord pointsRecord(int16_t wins, int16_t losses, float penaltyYards)
{
    // The other fields stay at their defaults, so the yards alone shift the result. One win in one
    // game with 125 yards gives 10000 - 125 = 9875, and negative yards lift a team above 10000.
    TeamRecord r;
    r.wins = wins;
    r.losses = losses;
    r.penaltyYards = penaltyYards;
    return r;
}

class RatingPrintout : public ReportsTest {};

TEST_F(RatingPrintout, RanksTheTeamsBestFirstUnderItsHeading)
{
    // Everyone 5000 points, except:
    writeLeague(pointsRecord(1, 1, 0));
    TeamRecord worked; // 7375, the worked example of the team points
    worked.wins = 3;
    worked.losses = 1;
    worked.defRushAvg = 4.25f;
    worked.kickReturns = 450;
    worked.defRushes = 100;
    worked.touchdownsAllowed = 7;
    worked.penaltyYards = 210;
    worked.sacks = 8;
    worked.offRushAvg = 4.5f;
    worked.completionPct = 0.625f;
    writeTeam("Bears", worked);
    // The same record as the Bears makes a tie near the top. The Colts come later in the roster
    // and must therefore rank above them.
    writeTeam("Colts", worked);
    writeTeam("Bengals", pointsRecord(1, 0, 125));     // 9875
    writeTeam("Rams", pointsRecord(1, 0, -494));       // 10494: above 9875 as a number
    writeTeam("Giants", pointsRecord(1, 1, 5000.5f));  // -0.5 rounds to -1
    writeTeam("Browns", pointsRecord(1, 0, 10812.4f)); // -812.4: the lowest

    views::printTeamRating(session());

    EXPECT_TRUE(messages.texts().isEmpty());
    const std::vector<std::string> lines = onlyDocument();
    ASSERT_EQ(lines.size(), 33u);
    EXPECT_EQ(lines[0], placed({{33, "Tolvane Rating"}}));
    EXPECT_EQ(lines[1], "");
    EXPECT_EQ(lines[2], placed({{33, "This is the best teams in order"}}));

    // The expected order is put together from three parts: the 4 teams above 5000 points, the 24
    // teams at 5000, and the 2 below zero.
    std::vector<std::string> expected = {"Rams", "Bengals", "Colts", "Bears"};
    // Walks the roster backwards because of the tie rule: the Vikings, last in the roster, take
    // rank 5, and the first of the tied teams takes rank 28.
    for (auto name = teamNames().rbegin(); name != teamNames().rend(); ++name) {
        if (*name != "Rams" && *name != "Bengals" && *name != "Colts" && *name != "Bears"
            && *name != "Browns" && *name != "Giants")
            expected.emplace_back(*name); // equal values: later in the roster ranks higher
    }
    expected.emplace_back("Giants");
    expected.emplace_back("Browns");
    for (std::size_t n = 1; n <= 30; ++n)
        EXPECT_EQ(lines[2 + n], std::to_string(n) + "." + expected[n - 1]) << n;
}

TEST_F(RatingPrintout, AFreshLeagueListsEveryTeamOnce)
{
    writeLeague(TeamRecord{}); // no team has won: every rank is still used once
    views::printTeamRating(session());
    const std::vector<std::string> lines = onlyDocument();
    ASSERT_EQ(lines.size(), 33u);
    // Thirty lines and a set equal to the roster mean that no team is missing or listed twice,
    // since a repeated name would leave the set one short. The order itself is left open here.
    std::set<std::string> names;
    for (std::size_t n = 1; n <= 30; ++n) {
        const std::string label = std::to_string(n) + ".";
        // ASSERT, because the `substr` below throws when a line is shorter than its label.
        ASSERT_EQ(lines[2 + n].substr(0, label.size()), label);
        names.insert(lines[2 + n].substr(label.size()));
    }
    EXPECT_EQ(names, std::set<std::string>(teamNames().begin(), teamNames().end()));
}

TEST_F(RatingPrintout, ATeamFileThatCannotBeReadIsNamedAndNothingIsPrinted)
{
    writeLeague(TeamRecord{});
    // The file exists but ends after three values, which tests a failed read and not a missing
    // file. A rank depends on the points of the other teams, so no partial list is printed, in
    // contrast to the weekly and overall reports.
    writeLines("Packers.dat", {"0", "0", "3"}); // cut short
    views::printTeamRating(session());
    ASSERT_EQ(messages.texts().size(), 1);
    EXPECT_TRUE(messages.texts()[0].contains("Packers.dat")) << messages.texts()[0].toStdString();
    EXPECT_TRUE(messages.texts()[0].endsWith("The Tolvane Rating was not printed."));
    EXPECT_TRUE(printer.documents().isEmpty());
}

// ---------------------------------------------------------------------------
// Building and printing

// Building a report shows nothing and prints nothing: its problems come back
// with its documents, and the path that prints it shows them, the same texts
// in the same order, before the documents go to the printer.
TEST_F(ReportsTest, BuildingShowsNothingAndPrintingShowsTheProblemsItFound)
{
    writeLeague(TeamRecord{});
    // Packers play in game 1, so their damaged file leaves the weekly report without a document,
    // as the table below expects.
    writeLines("Team.dat", {"Packers", "Lions"});
    writeLines("Packers.dat", {"0", "0", "3"}); // cut short
    struct Case {
        const char* item;
        qsizetype documents;
    };
    const Case cases[] = {
        {"overall2", 1}, // the teams before Packers
        {"week", 0},
        {"rate", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item);
        // The iterators compared here come from separate calls, so `reportKinds()` has to hand out
        // the same container each time.
        const auto kind = std::find_if(reportKinds().begin(), reportKinds().end(),
                                       [&c](const ReportKind& r) { return r.itemName == c.item; });
        ASSERT_NE(kind, reportKinds().end());
        messages.clear();
        printer.clear();
        // Nothing may reach `messages` or `printer` during the build; the problem has to be in the
        // returned value alone.
        const BuiltReport built = buildReport(*kind, session());
        EXPECT_TRUE(messages.texts().isEmpty()) << messages.texts().join('\n').toStdString();
        EXPECT_TRUE(printer.documents().isEmpty());
        ASSERT_EQ(built.problems.size(), 1);
        EXPECT_TRUE(built.problems[0].contains("Packers.dat")) << built.problems[0].toStdString();
        EXPECT_EQ(built.documents.size(), c.documents);

        // Takes the kind and not the report just built, so the problems are found anew. The
        // comparison holds because the files have not changed in between.
        printReport(*kind, session());
        EXPECT_EQ(messages.texts(), built.problems);
        EXPECT_EQ(printer.documents().size(), c.documents);
    }
}

// ---------------------------------------------------------------------------
// Overall statistics

class OverallPrintout : public ReportsTest {};

TEST_F(OverallPrintout, PrintsTitleHeadingAndOneLinePerTeamInTheirColumns)
{
    writeLeague(TeamRecord{});
    // The ordinary case: 3.84 is cut to one decimal as 3.8, 4.0 loses its zero and prints as "4.",
    // and 0.5734 becomes 57.34%.
    TeamRecord bears;
    bears.wins = 9;
    bears.losses = 7;
    bears.defRushAvg = 3.84f;
    bears.offRushAvg = 4.0f;
    bears.completionPct = 0.5734f;
    bears.pointsFor = 392;
    bears.pointsAgainst = 360;
    writeTeam("Bears", bears);
    // The edge cases: a two-digit count, 0.44 without its leading zero as ".4", 0.96 rounded up to
    // "1.", a full 100.00%, a negative score and a four-digit one.
    TeamRecord bills;
    bills.wins = 12;
    bills.losses = 3;
    bills.ties = 1;
    bills.defRushAvg = 0.44f;
    bills.offRushAvg = 0.96f;
    bills.completionPct = 1.0f;
    bills.pointsFor = -5;
    bills.pointsAgainst = 1234;
    writeTeam("Bills", bills);

    views::printOverallStatistics(session());

    EXPECT_TRUE(messages.texts().isEmpty());
    ASSERT_EQ(printer.documents().size(), 1);
    const ReportDocument& document = printer.documents()[0];
    EXPECT_EQ(document.title, "Overall Statistics");
    const std::vector<std::string> lines = onlyDocument();
    ASSERT_EQ(lines.size(), 33u);
    EXPECT_EQ(lines[0], placed({{24, "Overall Statistics"}}));
    EXPECT_EQ(lines[1], "");
    EXPECT_EQ(lines[2],
              placed({{1, "TEAM"},
                      {14, "W  L  T"},
                      {26, "DEF.Rush AVE"},
                      {43, "OFF.RUSH AVE"},
                      {61, "Completion%"},
                      {76, "Points For"},
                      {88, "Points Against"}}));
    // A number has a blank in front for its sign, so 392 starts at 77 under a heading that starts
    // at 76. The three counts are spaced by their width, with three blanks between them, while the
    // averages, the percentage and the points start at fixed columns. The last number keeps the
    // blank that follows it.
    EXPECT_EQ(lines[3],
              placed({{1, "Bears"},
                      {15, "9"},
                      {19, "7"},
                      {23, "0"},
                      {27, "3.8"},
                      {44, "4."},
                      {61, "57.34%"},
                      {77, "392"},
                      {89, "360 "}}));
    // Zeros: the point alone, 0.00%.
    EXPECT_EQ(lines[4],
              placed({{1, "Bengals"},
                      {15, "0"},
                      {19, "0"},
                      {23, "0"},
                      {27, "."},
                      {44, "."},
                      {61, "0.00%"},
                      {77, "0"},
                      {89, "0 "}}));
    // Two digits push the next counts right; a minus sign takes the blank's place.
    EXPECT_EQ(lines[5],
              placed({{1, "Bills"},
                      {15, "12"},
                      {20, "3"},
                      {24, "1"},
                      {27, ".4"},
                      {44, "1."},
                      {61, "100.00%"},
                      {76, "-5"},
                      {89, "1234 "}}));
    // The prefix is enough here: it shows that the last line is the last team of the roster.
    EXPECT_EQ(lines[32].substr(0, 7), "Vikings");

    // The title and the empty line at the printer's size, the rest at 10 points.
    for (int n = 0; n < 33; ++n)
        EXPECT_EQ(document.lines[n].pointSize, n < 2 ? kDefaultReportPointSize : 10) << n;
}

TEST_F(OverallPrintout, ATeamFileThatCannotBeReadEndsThePageWithTheTeamsBefore)
{
    writeLeague(TeamRecord{});
    removeTeamFile("Chargers"); // the eighth team
    views::printOverallStatistics(session());
    ASSERT_EQ(messages.texts().size(), 1);
    EXPECT_TRUE(messages.texts()[0].contains("Chargers.dat")) << messages.texts()[0].toStdString();
    const std::vector<std::string> lines = onlyDocument();
    // Three heading lines and the seven teams before the Chargers. Each line depends on its own
    // team alone, so the finished ones are still worth printing.
    ASSERT_EQ(lines.size(), 3u + 7u);
    EXPECT_EQ(lines.back().substr(0, 9), "Cardinals");
}

} // namespace
} // namespace tolvane::testing
