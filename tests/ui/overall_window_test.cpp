/*
 * These tests write team files into the current folder, open the overall statistics window through
 * its command and read the grid back as text. In that text row 0 holds the headings and rows 1 to
 * 30 the teams in roster order. The league has to be on disk before the window opens, because the
 * window reads the files then and keeps what it read until it is closed or the session reports
 * changed teams. Message boxes are collected by the fixture, so a test can check both what was
 * said and that nothing was.
 */
#include "common/team_points_examples.h"
#include "kit/windowregistry.h"
#include "league/roster.h"
#include "league/team_record.h"
#include "support/league_fixture.h"
#include "views/commands.h"
#include "views/overall.h"

#include <QHeaderView>
#include <QRegularExpression>
#include <QTableWidget>
#include <filesystem>
#include <fstream>

// Readable QString values in failure messages.
static void PrintTo(const QString& text, std::ostream* out)
{
    *out << '"' << text.toStdString() << '"';
}

namespace tolvane::testing {
namespace {

class OverallTest : public LeagueFixture {
protected:
    // Every team with one win and nothing else.
    static void writeLeague()
    {
        // One win and zeros elsewhere scores exactly 10000, which later tests use as the sign of a
        // filled row.
        TeamRecord oneWin;
        oneWin.wins = 1;
        for (std::string_view team : teamNames())
            writeRecord(team, oneWin);
    }

    Overall* open()
    {
        // The command returns no window, so it is looked up afterwards; calling this twice shows
        // whether the open window is reused.
        views::openOverallStatistics(session());
        return WindowRegistry::find<Overall>();
    }

    static QStringList row(const Overall* window, int row)
    {
        QStringList texts;
        for (int column = 0; column < 10; ++column)
            texts << window->cellText(row, column);
        return texts;
    }

    static const QStringList& emptyRow()
    {
        // Static because a reference to it is returned; a test that needs a variation takes its
        // own copy.
        static const QStringList empty(10, QString());
        return empty;
    }
};

// A worked example with points scored and allowed.
TeamRecord withPoints(TeamRecord r, int16_t pointsFor, int16_t pointsAgainst)
{
    r.pointsFor = pointsFor;
    r.pointsAgainst = pointsAgainst;
    return r;
}

TEST_F(OverallTest, ShowsEveryTeamInRosterOrderWithItsTeamPoints)
{
    // This must come first: it writes every team's file and would overwrite the four special
    // records below.
    writeLeague();
    writeRecord("Bears", withPoints(workedExample7375(), 98, -3));
    writeRecord("Colts", withPoints(workedExample10494(), 412, 120));
    // Averages show one decimal without a leading zero, so 0.44 becomes ".4" and a plain 0 becomes
    // a lone ".".
    TeamRecord noWins;
    noWins.losses = 2;
    noWins.defRushAvg = 0.44f;
    noWins.kickReturns = 30;
    writeRecord("Vikings", noWins);
    // The completion percentage is stored as a fraction, so 1 shows as 100.00%. It adds 1000 to
    // the 10000 for the win, giving 11000.
    TeamRecord perfectPassing;
    perfectPassing.wins = 1;
    perfectPassing.completionPct = 1;
    writeRecord("Bills", perfectPassing);

    Overall* window = open();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(messages.requests().isEmpty()) << messages.texts().join('\n').toStdString();
    EXPECT_EQ(window->windowTitle(), "Overall Statistics");

    EXPECT_EQ(row(window, 0),
              (QStringList{"TEAM", "WINS", "LOSSES", "TIES", "DEF. Rush AVE.", "OFF. Rush AVE.",
                           "Completion %", "Points For", "Points Allowed", "Tolvane Points"}));
    EXPECT_EQ(row(window, 1),
              (QStringList{"Bears", "3", "1", "0", "4.3", "4.5", "62.50%", "98", "-3", "7375 "}));
    EXPECT_EQ(row(window, 10),
              (QStringList{"Colts", "16", "0", "0", "3.", "5.", "70.00%", "412", "120", "10494 "}));
    // No win: the first term is 0, and the rest is negative.
    EXPECT_EQ(row(window, 30),
              (QStringList{"Vikings", "0", "2", "0", ".4", ".", "0.00%", "0", "0", "-74 "}));
    EXPECT_EQ(row(window, 3),
              (QStringList{"Bills", "1", "0", "0", ".", ".", "100.00%", "0", "0", "11000 "}));
    for (int r = 1; r <= 30; ++r)
        EXPECT_EQ(window->cellText(r, 0).toStdString(), teamName(r)) << "row " << r;
    // Row 2 still has the plain one-win record, so its zero average and zero percentage show how
    // each format prints nothing.
    EXPECT_EQ(window->cellText(2, 4), ".");
    EXPECT_EQ(window->cellText(2, 6), "0.00%");
}

TEST_F(OverallTest, StopsAtTheFirstTeamWithoutGames)
{
    const QString message = QStringLiteral(
        "you need all teams to have atleast one game worth of data to see overall statistics");

    struct Case {
        const char* team;
        int row;
    };
    // First, middle and last row. For the Bears no row is filled, for the Jets rows 1 to 16 are,
    // and for the Vikings only row 30 stays empty.
    for (const Case& c : {Case{"Bears", 1}, Case{"Jets", 17}, Case{"Vikings", 30}}) {
        SCOPED_TRACE(c.team);
        // Restores the team emptied in the previous pass; otherwise the Jets pass would already
        // stop at the Bears in row 1.
        writeLeague();
        writeRecord(c.team, TeamRecord{});
        messages.clear();

        Overall* window = open();
        ASSERT_NE(window, nullptr) << "the window opens partly filled";
        ASSERT_EQ(messages.texts(), QStringList{message});
        EXPECT_EQ(messages.requests()[0].title, "Football Tolvane");
        EXPECT_EQ(window->cellText(0, 0), "TEAM");
        for (int r = 1; r < c.row; ++r)
            EXPECT_EQ(window->cellText(r, 9), "10000 ") << "row " << r;
        // The rows from the stopping team on lack even the team name, unlike the row of an
        // unreadable file.
        for (int r = c.row; r <= 30; ++r)
            EXPECT_EQ(row(window, r), emptyRow()) << "row " << r;
        // An open window would be reused with its old values, so each case has to close its own.
        window->close();
    }
}

TEST_F(OverallTest, AnUnreadableTeamFileLeavesOnlyThatRowWithoutNumbers)
{
    writeLeague();
    // One file is missing and the other ends early; both failures have to end up in a single
    // message.
    std::filesystem::remove(std::filesystem::current_path() / "Colts.dat");
    writeLines("Jets.dat", {"0", "0", "1"}); // cut short

    Overall* window = open();
    ASSERT_NE(window, nullptr);
    ASSERT_EQ(messages.requests().size(), 1);
    const QString text = messages.texts()[0];
    EXPECT_TRUE(text.contains("Colts.dat")) << text.toStdString();
    EXPECT_TRUE(text.contains("Jets.dat")) << text.toStdString();
    EXPECT_TRUE(text.contains("left empty")) << text.toStdString();

    QStringList nameOnly = emptyRow();
    nameOnly[0] = "Colts";
    EXPECT_EQ(row(window, 10), nameOnly);
    nameOnly[0] = "Jets";
    EXPECT_EQ(row(window, 17), nameOnly);
    // The teams around and after them are filled.
    EXPECT_EQ(window->cellText(9, 9), "10000 ");
    EXPECT_EQ(window->cellText(11, 9), "10000 ");
    EXPECT_EQ(window->cellText(30, 9), "10000 ");
}

// Thirty team files too large to read: the message lists the first of them,
// counts the rest, and stays short enough for the screen.
TEST_F(OverallTest, EveryTeamFileUnreadableGivesOneShortMessage)
{
    for (std::string_view team : teamNames()) {
        const std::filesystem::path file =
            std::filesystem::current_path() / (std::string(team) + ".dat");
        // resize_file needs an existing file, so an empty one is created first and then stretched
        // to 2 MB, past the 1 MB limit.
        std::ofstream(file).close();
        std::filesystem::resize_file(file, std::size_t{2} * 1024 * 1024);
    }
    Overall* window = open();
    ASSERT_NE(window, nullptr);
    ASSERT_EQ(messages.requests().size(), 1);
    const QString text = messages.texts()[0];
    EXPECT_LT(text.size(), 1000) << text.toStdString();
    EXPECT_TRUE(text.startsWith("Some team files could not be read:\n\nBears.dat could not be "
                                "read: it is too large (over 1 MB) to be a league file."))
        << text.toStdString();
    // The count is left open, so the number of files listed by name may change as long as the
    // length limit above holds.
    EXPECT_TRUE(text.contains(QRegularExpression("\n\\.\\.\\. and \\d+ more\\.\n\n")))
        << text.toStdString();
    EXPECT_TRUE(text.endsWith("open this window again.")) << text.toStdString();
}

TEST_F(OverallTest, OpensOnceAndKeepsTheValuesItRead)
{
    writeLeague();
    Overall* window = open();
    ASSERT_NE(window, nullptr);
    TeamRecord changed;
    changed.wins = 7;
    writeRecord("Bears", changed);
    // The file now says 7 wins, but the same window comes back and still shows 1.
    EXPECT_EQ(open(), window);
    EXPECT_EQ(window->cellText(1, 1), "1");

    window->close();
    // The pointer is fetched again because the closed window may no longer exist.
    window = open();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->cellText(1, 1), "7");
}

TEST_F(OverallTest, ShowsTheWholeTableInAFixedWindow)
{
    writeLeague();
    Overall* window = open();
    ASSERT_NE(window, nullptr);
    EXPECT_FALSE(window->windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
    // Equal minimum and maximum sizes are what make the window impossible to resize.
    EXPECT_EQ(window->minimumSize(), window->maximumSize());
    EXPECT_EQ(window->frameGeometry().topLeft(), QPoint(0, 87)); // below a main window at 0,0

    QTableWidget* grid = window->grid();
    EXPECT_EQ(grid->objectName(), "Grid1");
    // Columns are at least their design widths in twips (15 to a pixel).
    const QList<std::pair<int, int>> designWidths = {{0, 1100}, {2, 700},  {4, 1250}, {5, 1200},
                                                     {6, 1100}, {7, 1100}, {8, 1100}, {9, 1600}};
    // The division drops the fraction: 1100 twips ask for at least 73 pixels, 1600 for 106.
    for (const auto& [column, twips] : designWidths)
        EXPECT_GE(grid->columnWidth(column), twips / 15) << "column " << column;

    // Every heading and every cell fits: nothing is cut or scrolled away.
    const QRect viewport = grid->viewport()->rect();
    for (int column = 0; column < 10; ++column) {
        const QFontMetrics metrics(grid->horizontalHeader()->font());
        EXPECT_GT(grid->columnWidth(column), metrics.horizontalAdvance(window->cellText(0, column)))
            << "column " << column;
        // Grid items don't count the heading row, so item row 29 is the last team, row 30 in
        // cellText. If it lies inside the viewport, no scrolling is needed to reach it.
        EXPECT_TRUE(viewport.contains(grid->visualItemRect(grid->item(29, column))))
            << "column " << column;
    }
}

// Left open during a reset, or brought to the front again, the window says
// in its empty rows why they are empty: never a blank grid, never a message.
TEST_F(OverallTest, AfterAResetTheOpenWindowSaysWhyItsRowsAreEmpty)
{
    const QString noGames = QStringLiteral(
        "you need all teams to have atleast one game worth of data to see overall statistics");
    writeLeague();
    Overall* window = open();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->noteText(), QString());
    // From here on, a collected message can only come from the reset or what follows it.
    messages.clear();

    ASSERT_TRUE(session().resetLeague().ok());
    EXPECT_EQ(row(window, 1), emptyRow());
    EXPECT_EQ(window->noteText(), noGames);
    auto* note = window->findChild<QWidget*>(QStringLiteral("Note"));
    ASSERT_NE(note, nullptr);
    EXPECT_TRUE(note->isVisible());
    // geometry() is relative to the note's parent, so this comparison relies on the note being
    // placed in the viewport's coordinates.
    EXPECT_TRUE(window->grid()->viewport()->rect().contains(note->geometry()));
    EXPECT_TRUE(messages.texts().isEmpty()) << messages.texts().join('|').toStdString();

    // Opened again while open: the same window, still saying it.
    EXPECT_EQ(open(), window);
    EXPECT_EQ(window->noteText(), noGames);

    // A game entered for every team fills the rows and the note goes.
    writeLeague();
    QStringList all;
    for (std::string_view team : teamNames())
        all << QString::fromLatin1(team.data(), static_cast<qsizetype>(team.size()));
    // Writing the files alone doesn't refresh an open window; this signal, naming the changed
    // teams, makes it read them again.
    emit session().teamsChanged(all);
    EXPECT_EQ(window->noteText(), QString());
    EXPECT_EQ(window->cellText(30, 1), "1");
}

} // namespace
} // namespace tolvane::testing
