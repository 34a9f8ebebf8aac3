/*
 * Checks the division standings window against team files that the tests write to the league
 * folder. Data runs from those files, through the window opened by the application's own command
 * or one of its division buttons, to the label texts, which helpers read back in screen order. The
 * cases pin down ranking, tie-breaking, percentage format, rereading, an unreadable file and the
 * layout. The files must be written before the window opens or a button is pressed, since those
 * are the moments at which the tests expect them to be read.
 */
#include "common/sample_records.h"
#include "kit/windowregistry.h"
#include "league/roster.h"
#include "league/team_record.h"
#include "support/league_fixture.h"
#include "views/commands.h"
#include "views/statistics.h"

#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <algorithm>
#include <filesystem>

// Readable QString values in failure messages.
static void PrintTo(const QString& text, std::ostream* out)
{
    *out << '"' << text.toStdString() << '"';
}

namespace tolvane::testing {
namespace {

TeamRecord record(int wins, int losses, int ties, int pointsFor, int pointsAgainst)
{
    // Inside tolvane::testing the qualifier testing:: finds this namespace and hides GoogleTest's
    // global one of the same name.
    return testing::playedRecord(wins, losses, ties, pointsFor, pointsAgainst);
}

// Nothing is written in a SetUp here, so a test calls writeLeague() itself before open() and then
// overwrites the teams it cares about.
class StandingsTest : public LeagueFixture {
protected:
    // A new season: every team 0-0-0.
    static void writeLeague()
    {
        // Covers the whole roster, not only the division under test, because the buttons move to
        // other divisions and a missing file would raise a message.
        for (std::string_view team : teamNames())
            writeRecord(team, TeamRecord{});
    }

    // Goes through the command a user would trigger and then looks the window up by type. Callers
    // check the result for null before using it.
    Statistics* open()
    {
        views::openStandings(session());
        return WindowRegistry::find<Statistics>();
    }

    // The seven texts of a display row as they stand on the screen: Team,
    // WINS, LOSES, TIES, %, Points For, Points Against.
    static QStringList screenRow(const Statistics* window, int row)
    {
        QStringList texts;
        // Row and c both count from 1, and a row owns seven consecutive panels. Ties are the
        // seventh panel of a row but the fourth text on screen, hence 7 between 3 and 4: for row 2
        // the panels read are 8, 9, 10, 14, 11, 12, 13.
        for (int c : {1, 2, 3, 7, 4, 5, 6})
            texts << window->panel(7 * (row - 1) + c)->text();
        return texts;
    }

    // Takes the five display rows from top to bottom, so one comparison checks both the ranking
    // and the cell texts.
    static QList<QStringList> screen(const Statistics* window)
    {
        QList<QStringList> rows;
        for (int row = 1; row <= 5; ++row)
            rows << screenRow(window, row);
        return rows;
    }

    static void click(Statistics* window, int button)
    {
        auto* b = window->findChild<QPushButton*>(QStringLiteral("SSCommand%1").arg(button));
        // A failed ASSERT returns from this helper only; the calling test records the failure and
        // runs on with the window unchanged.
        ASSERT_NE(b, nullptr);
        QTest::mouseClick(b, Qt::LeftButton);
    }
};

// The percentage is wins over wins plus losses: 6-2 gives 6/8 = .750 and 3-5 gives 3/8 = .375. The
// Redskins' 0-7-1 must show .000, which rules out counting a tie as half a win (0.5/8 would show
// .063). Points for separate the two equal pairs, 210 before 200 and 170 before 150.
TEST_F(StandingsTest, OpensOnNfcEastRankedByPercentageThenPointsFor)
{
    writeLeague();
    writeRecord("Cardinals", record(3, 5, 0, 150, 190));
    writeRecord("Cowboys", record(6, 2, 0, 210, 130));
    writeRecord("Giants", record(3, 5, 0, 170, 160));
    writeRecord("Eagles", record(6, 2, 0, 200, 150));
    writeRecord("Redskins", record(0, 7, 1, 90, 220));

    Statistics* window = open();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(messages.requests().isEmpty());
    EXPECT_EQ(screen(window),
              (QList<QStringList>{
                  {"Cowboys", "6", "2", "0", ".750", "210", "130"},
                  {"Eagles", "6", "2", "0", ".750", "200", "150"},
                  {"Giants", "3", "5", "0", ".375", "170", "160"},
                  {"Cardinals", "3", "5", "0", ".375", "150", "190"},
                  {"Redskins", "0", "7", "1", ".000", "90", "220"},
              }));
    EXPECT_EQ(window->panel(21)->text(), "0"); // ties of row 3
}

TEST_F(StandingsTest, BreaksTiesPairByPair)
{
    struct Case {
        const char* name;
        // Matched by position with the members of the first division, so the order here has to
        // follow the roster's.
        std::array<TeamRecord, 5> records; // Cardinals, Cowboys, Giants, Eagles, Redskins
        QList<QStringList> expected;
    };
    // In the three-way tie 7/13 is .53846, which plain rounding shows as .538. Cardinals and
    // Cowboys are expected at .539, so the tie-break leaves a trace in the percentage on screen.
    // The Cardinals' 250 points standing above the Cowboys' 260 also shows that the order is not a
    // plain sort by points. In the last case 7-7-2 is 7/14 = .500, level with 8-8, while 15/16 =
    // .9375 and 1/16 = .0625 round up to .938 and .063.
    const Case cases[] = {
        {"season start: later division position ranks higher",
         {TeamRecord{}, TeamRecord{}, TeamRecord{}, TeamRecord{}, TeamRecord{}},
         {{"Redskins", "0", "0", "0", ".000", "0", "0"},
          {"Eagles", "0", "0", "0", ".000", "0", "0"},
          {"Giants", "0", "0", "0", ".000", "0", "0"},
          {"Cowboys", "0", "0", "0", ".000", "0", "0"},
          {"Cardinals", "0", "0", "0", ".000", "0", "0"}}},
        {"three-way tie: the first meeting decides each pair",
         {record(7, 6, 0, 250, 200), record(7, 6, 0, 260, 200), record(7, 6, 0, 240, 200),
          record(13, 0, 0, 300, 100), record(1, 12, 0, 100, 300)},
         {{"Eagles", "13", "0", "0", "1.000", "300", "100"},
          {"Cardinals", "7", "6", "0", ".539", "250", "200"},
          {"Cowboys", "7", "6", "0", ".539", "260", "200"},
          {"Giants", "7", "6", "0", ".538", "240", "200"},
          {"Redskins", "1", "12", "0", ".077", "100", "300"}}},
        {"ties do not count; percentages across the range",
         {record(7, 7, 2, 300, 280), record(8, 8, 0, 310, 290), record(15, 1, 0, 400, 200),
          record(1, 15, 0, 150, 380), record(19, 1, 0, 500, 150)},
         {{"Redskins", "19", "1", "0", ".950", "500", "150"},
          {"Giants", "15", "1", "0", ".938", "400", "200"},
          {"Cowboys", "8", "8", "0", ".500", "310", "290"},
          {"Cardinals", "7", "7", "2", ".500", "300", "280"},
          {"Eagles", "1", "15", "0", ".063", "150", "380"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        writeLeague();
        const auto& members = divisions()[0].members;
        // The index also runs through the five records of the case, so the division may not have
        // more than five members.
        for (size_t p = 0; p < members.size(); ++p)
            writeRecord(members[p], c.records[p]);
        Statistics* window = open();
        ASSERT_NE(window, nullptr);
        EXPECT_EQ(screen(window), c.expected);
        // A window that is still open keeps its old rows when opened again, so without this the
        // next case would be compared with the previous one's standings.
        window->close();
    }
    EXPECT_TRUE(messages.requests().isEmpty());
}

TEST_F(StandingsTest, DivisionButtonsReadTheFilesAfresh)
{
    writeLeague();
    // The window asks for "bengals" and "cowboys"; files stored under other
    // spellings are the same teams' files.
    std::filesystem::remove(std::filesystem::current_path() / "Bengals.dat");
    std::filesystem::remove(std::filesystem::current_path() / "Cowboys.dat");
    // One entry per line of a team file. The expected rows show which lines matter here: the third
    // holds the wins, the twelfth the points for and the thirteenth the points against.
    const QStringList eightWins = {"0", "0",   "8",   "0", "0", "0", "0", "0", "0", "0",
                                   "0", "220", "100", "0", "0", "0", "0", "0", "0", "0"};
    // The usual spellings were removed first; otherwise a file system that distinguishes case
    // would hold two files for one team, one of them with no wins.
    writeLines("BENGALS.DAT", eightWins);
    writeLines("cowboys.dat", eightWins);

    Statistics* window = open();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(screenRow(window, 1), (QStringList{"Cowboys", "8", "0", "0", "1.000", "220", "100"}));

    click(window, 5);
    EXPECT_EQ(screenRow(window, 1), (QStringList{"Bengals", "8", "0", "0", "1.000", "220", "100"}));
    // The rest of the division is level at 0-0-0, where the later division position ranks higher,
    // so the Steelers come second.
    EXPECT_EQ(screenRow(window, 2).first(), "Steelers");

    // Written while the window is already open on another division, so the row expected next can
    // only come from a read made at the click.
    writeRecord("Broncos", record(1, 0, 0, 21, 20));
    click(window, 6);
    EXPECT_EQ(screenRow(window, 1), (QStringList{"Broncos", "1", "0", "0", "1.000", "21", "20"}));

    // The window keeps what it showed when opened again; the next button
    // press reads the changed file.
    writeRecord("Broncos", record(0, 1, 0, 0, 40));
    EXPECT_EQ(open(), window);
    EXPECT_EQ(screenRow(window, 1).first(), "Broncos");
    click(window, 6);
    // At 0-1 with no points the Broncos are level with the rest at .000, and division position
    // puts the Seahawks first.
    EXPECT_EQ(screenRow(window, 1).first(), "Seahawks");
    EXPECT_TRUE(messages.requests().isEmpty());
}

TEST_F(StandingsTest, AnUnreadableFileLeavesThatTeamsCellsEmpty)
{
    writeLeague();
    writeRecord("Giants", record(9, 1, 0, 250, 100));
    writeRecord("Eagles", record(5, 5, 0, 180, 180));
    Statistics* window = open();
    ASSERT_NE(window, nullptr);
    // Establishes that the Giants' numbers were on screen, so that the empty cells later prove
    // they were cleared.
    EXPECT_EQ(screenRow(window, 1).first(), "Giants");

    std::filesystem::remove(std::filesystem::current_path() / "Giants.dat");
    click(window, 1);
    ASSERT_EQ(messages.requests().size(), 1);
    EXPECT_TRUE(messages.texts()[0].contains("Giants.dat")) << messages.texts()[0].toStdString();
    EXPECT_EQ(messages.requests()[0].title, "Football Tolvane");

    // The Giants' old numbers are gone; the others are read and ranked.
    const QList<QStringList> rows = screen(window);
    // Looked up by name because the test does not fix the rank of a team without numbers.
    const auto giants = std::find_if(rows.begin(), rows.end(),
                                     [](const QStringList& r) { return r.first() == "Giants"; });
    ASSERT_NE(giants, rows.end());
    EXPECT_EQ(*giants, (QStringList{"Giants", "", "", "", "", "", ""}));
    // With the Giants' 9-1 gone, 5/10 = .500 is the best percentage left.
    EXPECT_EQ(rows.first(), (QStringList{"Eagles", "5", "5", "0", ".500", "180", "180"}));
}

TEST_F(StandingsTest, LaysOutButtonsHeadersAndLabels)
{
    writeLeague();
    Statistics* window = open();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->windowTitle(), "Statistics");
    EXPECT_FALSE(window->windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
    EXPECT_EQ(window->palette().color(QPalette::Window), QColor(0xC0, 0xC0, 0xC0));
    EXPECT_EQ(window->frameGeometry().topLeft(), QPoint(0, 87));

    QList<QPushButton*> buttons;
    for (int b = 1; b <= 6; ++b)
        buttons << window->findChild<QPushButton*>(QStringLiteral("SSCommand%1").arg(b));
    // The loop below dereferences the buttons, so a missing one has to end the test here.
    ASSERT_FALSE(buttons.contains(nullptr));
    QStringList captions;
    for (QPushButton* b : buttons) {
        captions << b->text();
        EXPECT_EQ(b->size(), buttons[0]->size());
        EXPECT_EQ(b->y(), 0);
        EXPECT_GT(b->width(), b->fontMetrics().horizontalAdvance(b->text()));
    }
    EXPECT_EQ(captions,
              (QStringList{"NFC EAST", "NFC CENTRAL", "NFC WEST", "AFC EAST", "AFC CENTRAL",
                           "AFC WEST"}));
    EXPECT_EQ(buttons[0]->x(), 0);
    // QRect::right() is x + width - 1, so adding 1 gives the first free pixel: a button at 0 that
    // is 100 wide has right() 99, and its neighbour must start at 100. Equality therefore means
    // touching without overlap.
    EXPECT_EQ(buttons[1]->x(), buttons[0]->geometry().right() + 1);
    EXPECT_EQ(buttons[2]->x(), buttons[1]->geometry().right() + 1);
    EXPECT_GT(buttons[3]->x(), buttons[2]->geometry().right() + 1); // the gap
    EXPECT_EQ(buttons[5]->geometry().right(), window->width() - 1);

    // Header captions from left to right, above the orange line and the grid.
    QList<QLabel*> headers;
    // Header labels are recognised only by not having a name that begins with "sspanel". Any other
    // label added to the window would land in this list and upset the checks below.
    for (QLabel* label : window->findChildren<QLabel*>())
        if (!label->objectName().startsWith("sspanel"))
            headers << label;
    // findChildren() does not promise the order on screen, and the column check below pairs
    // headers with grid columns by index.
    std::sort(headers.begin(), headers.end(), [](QLabel* a, QLabel* b) { return a->x() < b->x(); });
    QStringList headerTexts;
    for (QLabel* label : headers)
        headerTexts << label->text();
    EXPECT_EQ(headerTexts,
              (QStringList{"Team", "WINS", "LOSES", "TIES", "%", "Points For", "Points Against"}));

    auto* line = window->findChild<QFrame*>("Line1");
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->palette().color(QPalette::Window), QColor(0xFF, 0x80, 0x00));
    EXPECT_EQ(line->width(), window->width());
    EXPECT_GT(line->y(), headers[0]->geometry().bottom());
    EXPECT_LT(line->geometry().bottom(), window->panel(1)->y());

    // Each grid column stands under its header: c = 1, 2, 3, 7, 4, 5, 6.
    const int screenOrder[] = {1, 2, 3, 7, 4, 5, 6};
    for (int row = 1; row <= 5; ++row)
        for (int i = 0; i < 7; ++i) {
            QLabel* label = window->panel(7 * (row - 1) + screenOrder[i]);
            EXPECT_EQ(label->x(), headers[i]->x()) << label->objectName().toStdString();
            EXPECT_LE(label->geometry().right(), window->width());
        }
    // Panel 7 * row is the last of its row and the next number is the first of the row below, for
    // example 7 and 8. The loop stops before row 5, which has no row beneath it.
    for (int row = 1; row < 5; ++row)
        EXPECT_LT(window->panel(7 * row)->y(), window->panel(7 * row + 1)->y());
}

} // namespace
} // namespace tolvane::testing
