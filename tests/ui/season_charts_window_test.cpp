// Season Charts seen from the windows: the team's table follows the games
// typed into the entry and correction windows and an undo; the division
// race's last week is the outlook of the league today; the charts save as
// PNG, SVG and PDF (read back) and print as a report of one chart a page.
#include "app/reports.h"
#include "core/season_outlook.h"
#include "entry/blockstat.h"
#include "entry/commands.h"
#include "entry/editteam.h"
#include "kit/windowregistry.h"
#include "league/roster.h"
#include "session/league_session.h"
#include "support/file_dialog_answerer.h"
#include "support/league_fixture.h"
#include "support/pdf_text.h"
#include "support/wait_for.h"
#include "views/commands.h"
#include "views/season_charts.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGraphicsItem>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>

#include <algorithm>
#include <filesystem>

namespace tolvane::testing {
namespace {

// Runs the charts from typed input to output: games go through the entry and correction windows
// into the session, and are read back from the tables, chart scenes, saved files and report. SetUp
// gives every team a default record; enterGame and correctGame fill the boxes named here through
// typeBoxes and save. The charts window shares that session but catches up through the event loop,
// so the tests wait for a visible sign of the update before they compare cells. Both windows use
// these same object names for their line edits.
const QStringList kStatBoxes = {"Drush1", "text1",  "ra",  "text3",  "yatt",   "netkick", "compper",
                                "text4",  "sacks1", "npy", "point4", "pointa", "rushta"};

class SeasonChartsTest : public LeagueFixture {
protected:
    // Every team starts from a default record, so what the records hold later comes from the games
    // a test types itself.
    void SetUp() override
    {
        LeagueFixture::SetUp();
        for (std::string_view team : teamNames())
            writeRecord(team, TeamRecord{});
    }

    // Only the points differ from call to call. They may be negative when used for a correction:
    // -1 is typed as a minus sign and a 1.
    static void typeBoxes(QWidget* window, int pointsFor, int pointsAgainst)
    {
        for (const QString& name : kStatBoxes) {
            // Names that match no case fall through to 10: yatt, netkick, compper, sacks1, npy and
            // rushta.
            const QString text = name == "point4"    ? QString::number(pointsFor)
                : name == "pointa"                   ? QString::number(pointsAgainst)
                : name == "ra" || name == "Drush1"   ? QStringLiteral("20")
                : name == "text3" || name == "text1" ? QStringLiteral("80")
                : name == "text4"                    ? QStringLiteral("20")
                                                     : QStringLiteral("10");
            // Sends key events, so the text passes through the line edit's own input handling,
            // which setText would bypass. Keys are inserted at the cursor and do not clear what a
            // box already holds.
            QTest::keyClicks(window->findChild<QLineEdit*>(name), text);
        }
    }

    // One game typed into Enter Team Stats and saved with DONE.
    void enterGame(const QString& team, const char* result, int pointsFor, int pointsAgainst)
    {
        editteam* window = editteam::make(session(), team);
        // A fatal assertion leaves only this helper; the test that called it carries on with its
        // next line.
        ASSERT_NE(window, nullptr);
        window->setAttribute(Qt::WA_DeleteOnClose);
        window->show();
        // The result is the radio button's object name. The tables checked below show Option5 as
        // Won, Option6 as Lost and Option7 as Tied.
        QTest::mouseClick(window->findChild<QRadioButton*>(result), Qt::LeftButton);
        typeBoxes(window, pointsFor, pointsAgainst);
        QTest::mouseClick(window->findChild<QPushButton*>("SSCommand1"), Qt::LeftButton);
        // WA_DeleteOnClose deletes through a deferred event, which waits for control to return to
        // an event loop. A test body does not do that by itself, so the event is sent here and the
        // closed window is gone before the next one is made. The pointer must not be used after
        // this.
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // A correction typed into Edit Team Stats: the record's wins, losses and
    // ties, and what the boxes lacked.
    void correctGame(const QString& team, int wins, int losses, int ties, int pointsFor,
                     int pointsAgainst)
    {
        Blockstat* window = Blockstat::make(session(), team);
        ASSERT_NE(window, nullptr);
        window->setAttribute(Qt::WA_DeleteOnClose);
        window->show();
        // These three are the new totals, while the points are differences. In the first test 1,
        // 1, 0 takes the place of two wins, and -1 and 1 turn a 21-20 game into 20-21.
        QTest::keyClicks(window->findChild<QLineEdit*>("Text9"), QString::number(wins));
        QTest::keyClicks(window->findChild<QLineEdit*>("Text10"), QString::number(losses));
        QTest::keyClicks(window->findChild<QLineEdit*>("Text11"), QString::number(ties));
        typeBoxes(window, pointsFor, pointsAgainst);
        QTest::mouseClick(window->findChild<QPushButton*>("SSCommand1"), Qt::LeftButton);
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // Uses EXPECT because fatal assertions need a function that returns void. The result may
    // therefore be null, and each caller asserts on it before use.
    SeasonCharts* openCharts()
    {
        views::openSeasonCharts(session());
        auto* window = WindowRegistry::find<SeasonCharts>();
        EXPECT_NE(window, nullptr);
        if (window) {
            // Visibility and keyboard focus can be checked only once the window is really shown.
            EXPECT_TRUE(QTest::qWaitForWindowExposed(window));
        }
        return window;
    }

    // Reads each cell through its item, so the table must have one in every cell. A table without
    // rows gives an empty list.
    static QList<QStringList> rowsOf(const QTableWidget* table)
    {
        QList<QStringList> rows;
        for (int row = 0; row < table->rowCount(); ++row) {
            QStringList texts;
            for (int column = 0; column < table->columnCount(); ++column)
                texts << table->item(row, column)->text();
            rows << texts;
        }
        return rows;
    }

    // Game, Week left out (it is the calendar's), Result, Points For and Against, Corrected.
    static QList<QStringList> gamesOf(const QTableWidget* table)
    {
        // Columns are picked by position, so the table needs at least nine. Two of those skipped,
        // 5 and 7, are compared with the team's record in the first test.
        QList<QStringList> games;
        for (const QStringList& row : rowsOf(table))
            games << QStringList{row[0], row[2], row[3], row[4], row[8]};
        return games;
    }
};

TEST_F(SeasonChartsTest, TheTeamsTableFollowsEntriesACorrectionAndAnUndo)
{
    // Opened before any game is entered, so the rows seen later can only come from the window
    // following the session's changes.
    SeasonCharts* window = openCharts();
    ASSERT_NE(window, nullptr);
    auto* table = window->findChild<QTableWidget*>("teamTable");
    auto* note = window->findChild<QLabel*>("teamNote");
    auto* strip = window->findChild<QLabel*>("resultStrip");
    // Nothing entered yet: what the page will show.
    EXPECT_TRUE(note->isVisible());
    EXPECT_TRUE(note->text().startsWith(
        "No game of the Bears has been entered this season. Once games are entered"))
        << note->text().toStdString();
    EXPECT_FALSE(window->findChild<QPushButton*>("savePng")->isEnabled());

    enterGame("Bears", "Option5", 24, 10);
    // A game of another team between two of the Bears' games: it must neither appear in their
    // table nor use up a number, so their rows still run 1, 2, 3.
    enterGame("Lions", "Option6", 10, 24);
    enterGame("Bears", "Option5", 21, 20);
    // The second game was a 20-21 loss: one win and one loss, a point less
    // scored and one more allowed.
    correctGame("Bears", 1, 1, 0, -1, 1);
    // Four saves for the Bears make three rows: the correction rewrites row 2 and marks it Yes,
    // while this tie adds row 3.
    enterGame("Bears", "Option7", 17, 17);
    // The row count is the sign that the table has caught up; cells read before that could be the
    // old ones.
    WAIT_FOR_EQ(table->rowCount(), 3);
    EXPECT_EQ(gamesOf(table),
              (QList<QStringList>{{"1", "Won", "24", "10", "No"},
                                  {"2", "Lost", "20", "21", "Yes"},
                                  {"3", "Tied", "17", "17", "No"}}));
    // One letter for each game in order, with the corrected second game as L although it was
    // entered as a win.
    EXPECT_EQ(strip->text(), "Won-lost-tied: W L T");
    EXPECT_FALSE(note->isVisible());

    // Takes back only the tie. The correction before it stays, so row 2 still reads Lost, 20-21
    // and Yes.
    entry::undoLastChange(session());
    messages.clear(); // its question and its word
    WAIT_FOR_EQ(table->rowCount(), 2);
    EXPECT_EQ(
        gamesOf(table),
        (QList<QStringList>{{"1", "Won", "24", "10", "No"}, {"2", "Lost", "20", "21", "Yes"}}));
    EXPECT_EQ(strip->text(), "Won-lost-tied: W L");

    // The averages are the record's after each game: after the correction,
    // the record as it stands now.
    const auto record = session().teamRecord("Bears");
    ASSERT_TRUE(record.ok());
    EXPECT_EQ(rowsOf(table)[1][5], QString::number(double(record->offRushAvg), 'f', 2));
    // The record keeps a fraction and the table shows a percentage with one decimal: 0.625 would
    // read 62.5.
    EXPECT_EQ(rowsOf(table)[1][7], QString::number(double(record->completionPct) * 100, 'f', 1));

    // Another team's games.
    window->findChild<QComboBox*>("chartTeam")->setCurrentText("Lions");
    // The Bears have two rows at this point, so a count of one cannot be met by their old table.
    WAIT_FOR_EQ(table->rowCount(), 1);
    EXPECT_EQ(gamesOf(table), (QList<QStringList>{{"1", "Lost", "10", "24", "No"}}));
    EXPECT_TRUE(messages.texts().isEmpty()) << messages.texts().join('\n').toStdString();
}

// The team's first chart is drawn in the view's own empty chart; the next
// team's replaces it, with as many parts (one game each), not added to it.
TEST_F(SeasonChartsTest, AnotherTeamsChartReplacesTheOneShown)
{
    enterGame("Bears", "Option5", 24, 10);
    enterGame("Lions", "Option6", 10, 24);
    SeasonCharts* window = openCharts();
    ASSERT_NE(window, nullptr);
    auto* view = window->findChild<QGraphicsView*>("teamPointsChart");
    ASSERT_NE(view, nullptr);
    // Counts the items at every depth, so parts left over from an earlier chart would raise the
    // number. The scene is asked for at each call, which keeps the count right even if the view is
    // given another one.
    const auto parts = [view] { return view->scene()->items().size(); };
    // The charts in a view's scene: its items without a parent.
    const auto charts = [](const QGraphicsView* shown) {
        const QList<QGraphicsItem*> items = shown->scene()->items();
        return std::count_if(items.begin(), items.end(), [](const QGraphicsItem* item) {
            return item->parentItem() == nullptr;
        });
    };
    EXPECT_EQ(view->accessibleName(), "The Bears: points in each game");
    EXPECT_EQ(charts(view), 1);
    const auto bearsParts = parts();

    window->findChild<QComboBox*>("chartTeam")->setCurrentText("Lions");
    // The accessible name carries the team, so it tells when the new chart is in place. Counting
    // sooner could count the Bears' chart again.
    WAIT_FOR_EQ(view->accessibleName(), "The Lions: points in each game");
    EXPECT_EQ(charts(view), 1);
    EXPECT_EQ(parts(), bearsParts);

    auto* averages = window->findChild<QGraphicsView*>("teamAveragesChart");
    // The averages chart is on a tab of its own. It is brought to the front, then taken from the
    // Lions back to the Bears, so that it too has to replace a chart.
    window->findChild<QTabWidget*>("teamCharts")->setCurrentWidget(averages);
    WAIT_FOR_EQ(averages->accessibleName(), "The Lions: running averages after each game");
    window->findChild<QComboBox*>("chartTeam")->setCurrentText("Bears");
    WAIT_FOR_EQ(averages->accessibleName(), "The Bears: running averages after each game");
    EXPECT_EQ(charts(averages), 1);
}

TEST_F(SeasonChartsTest, EveryNumberIsInATableAScreenReaderNames)
{
    enterGame("Bears", "Option5", 24, 10);
    SeasonCharts* window = openCharts();
    ASSERT_NE(window, nullptr);
    for (const char* name : {"teamTable", "raceTable", "predictionTable"}) {
        SCOPED_TRACE(name);
        auto* table = window->findChild<QTableWidget*>(name);
        ASSERT_NE(table, nullptr);
        // A bit test, because policies such as StrongFocus include TabFocus along with other ways
        // to take the focus.
        EXPECT_TRUE(table->focusPolicy() & Qt::TabFocus);
    }
    auto* table = window->findChild<QTableWidget*>("teamTable");
    EXPECT_EQ(table->accessibleName(), "The Bears' games: the numbers of the charts");
    // The spoken text puts the column's heading before the number, since a bare 24 does not tell a
    // listener what it counts.
    EXPECT_EQ(table->item(0, 3)->data(Qt::AccessibleTextRole).toString(), "Points For: 24");
    auto* chart = window->findChild<QWidget*>("teamPointsChart");
    EXPECT_EQ(chart->accessibleName(), "The Bears: points in each game");
    EXPECT_EQ(chart->focusPolicy(), Qt::NoFocus); // the table holds its numbers
    // Tab from the team list reaches the table.
    window->findChild<QComboBox*>("chartTeam")->setFocus();
    // The limit of twelve ends the loop when Tab goes round the other widgets without ever
    // reaching the table.
    bool reached = false;
    for (int i = 0; i < 12 && !reached; ++i) {
        // Each press goes to the widget that has the focus at that moment, since the one before
        // may have moved it.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        reached = QApplication::focusWidget() == table;
    }
    EXPECT_TRUE(reached);
}

TEST_F(SeasonChartsTest, ALeagueWithoutHistorySaysWhatWillAppear)
{
    SeasonCharts* window = openCharts();
    ASSERT_NE(window, nullptr);
    auto* pages = window->findChild<QTabWidget*>("chartPages");
    pages->setCurrentIndex(SeasonCharts::RacePage);
    auto* raceNote = window->findChild<QLabel*>("raceNote");
    WAIT_FOR(raceNote->isVisible());
    EXPECT_TRUE(raceNote->text().startsWith("There is no season schedule yet."));
    writeLines("Schedule.csv", {"Week,Home,Visitor", "1,Bears,Lions"});
    // The file was written directly, without going through the session, so the signal is sent by
    // hand to make the window read the schedule.
    emit session().scheduleChanged();
    // The note names what is still lacking: first the schedule, and once that is there, the games.
    WAIT_FOR(raceNote->text().startsWith("No game has been entered this season. Once games "
                                         "are entered (Menu, Enter Stats), this page shows "
                                         "each team's chance"));
    pages->setCurrentIndex(SeasonCharts::PredictionPage);
    auto* predictionNote = window->findChild<QLabel*>("predictionNote");
    WAIT_FOR(predictionNote->text().startsWith("No kept prediction has a result yet."));
    EXPECT_FALSE(window->findChild<QPushButton*>("savePdf")->isEnabled());

    // The report says the same on paper.
    const QList<ReportKind>& reports = reportKinds();
    // Found by its item name, so the test does not depend on the order of the reports.
    const auto charts = std::find_if(reports.begin(), reports.end(), [](const ReportKind& r) {
        return r.itemName == "chartsPrint";
    });
    ASSERT_NE(charts, reports.end());
    const QList<ReportDocument> documents = buildReport(*charts, session()).documents;
    ASSERT_EQ(documents.size(), 1);
    // An empty league still gives one document, with the note as text in place of drawings.
    EXPECT_TRUE(documents[0].drawings.isEmpty());
    EXPECT_TRUE(documents[0].texts().join(' ').contains("No game has been entered this season"));
}

TEST_F(SeasonChartsTest, TheLastWeekOfTheRaceIsTheOutlookOfToday)
{
    // Each pair of the four teams meets once: six games over three weeks, two in each.
    writeLines("Schedule.csv",
               {"Week,Home,Visitor", "1,Cowboys,Giants", "1,Eagles,Redskins", "2,Giants,Eagles",
                "2,Redskins,Cowboys", "3,Cowboys,Eagles", "3,Giants,Redskins"});
    // One game is entered once for each side, so the scores mirror each other: 28-7 and 7-28.
    enterGame("Cowboys", "Option5", 28, 7);
    enterGame("Giants", "Option6", 7, 28);
    SeasonCharts* window = openCharts();
    ASSERT_NE(window, nullptr);
    window->findChild<QTabWidget*>("chartPages")->setCurrentIndex(SeasonCharts::RacePage);
    // The outlooks take time to compute, so the table is read only after the window reports them
    // ready. The limit is 60 seconds.
    WAIT_FOR_WITH_TIMEOUT(window->racesReady(), 60000);
    auto* table = window->findChild<QTableWidget*>("raceTable");
    ASSERT_GE(table->rowCount(), 1);

    const auto situation = session().seasonSituation();
    ASSERT_TRUE(situation.ok());
    // Computes the outlook separately from the same session. Comparing texts works only because
    // the same situation has to give the same chances.
    const auto today = computeOutlook(*situation);
    ASSERT_TRUE(today);
    const Division& east = divisions()[0];
    // Column 0 is left out, so what remains must be one cell for each team of the division, in the
    // order of its members.
    const QStringList last = [&] {
        QStringList row;
        for (int column = 1; column < table->columnCount(); ++column)
            row << table->item(table->rowCount() - 1, column)->text();
        return row;
    }();
    ASSERT_EQ(last.size(), kDivisionSize);
    for (std::size_t place = 0; place < east.members.size(); ++place) {
        // teamIndex counts from 1 and the outlook's list from 0: the first team has index 1 and is
        // found at place 0.
        const auto team = static_cast<std::size_t>(*teamIndex(east.members[place]) - 1);
        // Only the start is compared, so a cell may carry more text after the chance.
        EXPECT_TRUE(last[static_cast<qsizetype>(place)].startsWith(
            QString::fromStdString(chanceText(today->teams[team].divisionChance))))
            << east.members[place];
    }

    // Drawn again after another entry: the week's outlook is computed again,
    // not added beside the old one.
    const int kept = window->outlooks().kept();
    enterGame("Eagles", "Option5", 14, 13);
    WAIT_FOR_WITH_TIMEOUT(window->racesReady(), 60000);
    EXPECT_EQ(window->outlooks().kept(), kept);
}

TEST_F(SeasonChartsTest, SavedPictureAndDocumentsReadBack)
{
    enterGame("Bears", "Option5", 24, 10);
    enterGame("Bears", "Option6", 3, 30);
    SeasonCharts* window = openCharts();
    ASSERT_NE(window, nullptr);
    QTemporaryDir out;
    ASSERT_TRUE(out.isValid());
    FileDialogAnswerer dialogs;

    // A link planted at the PNG's name is replaced, never written through.
    const QString elsewhere = out.filePath("elsewhere.txt");
    {
        // The inner block closes the file at its end, so its content is on disk before the picture
        // is saved.
        QFile file(elsewhere);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("keep");
    }
    const QString png = out.filePath("Bears.png");
    ASSERT_TRUE(QFile::link(elsewhere, png));
    // The answer has to be waiting before the click, because the click is what brings up the file
    // dialog.
    dialogs.answerNext(png);
    QTest::mouseClick(window->findChild<QPushButton*>("savePng"), Qt::LeftButton);
    // A save that wrote through the link would leave the link standing here and change the text of
    // the file it points to.
    EXPECT_FALSE(QFileInfo(png).isSymLink());
    QFile kept(elsewhere);
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), "keep");
    const QImage image(png);
    ASSERT_FALSE(image.isNull());
    // Both team charts, one below the other, drawn at twice the points.
    EXPECT_EQ(image.width(), 1920);
    // At two pixels to the point, 2560 rows are 1280 points, or 640 for each of two charts of
    // equal height; 1920 across are 960 points.
    EXPECT_EQ(image.height(), 2560);
    // Not a blank page: the bars' blue is there.
    bool blue = false;
    // Looking at each fourth pixel both ways is enough to hit a bar and keeps the search to at
    // most 307,200 of some 4.9 million pixels. The colour must match exactly, as it does inside a
    // plain bar, though not at a smoothed edge.
    for (int y = 0; y < image.height() && !blue; y += 4) {
        for (int x = 0; x < image.width() && !blue; x += 4)
            blue = image.pixelColor(x, y) == QColor(0x00, 0x72, 0xB2);
    }
    EXPECT_TRUE(blue);

    dialogs.answerNext(out.filePath("Bears")); // the suffix is added
    QTest::mouseClick(window->findChild<QPushButton*>("saveSvg"), Qt::LeftButton);
    QFile svg(out.filePath("Bears.svg"));
    ASSERT_TRUE(svg.open(QIODevice::ReadOnly));
    const QByteArray drawing = svg.readAll();
    EXPECT_TRUE(drawing.contains("<svg"));
    // The caption must be stored as text; letters drawn as outlines would not be found.
    EXPECT_TRUE(drawing.contains("points in each game"));

    const QString pdf = out.filePath("Bears.pdf");
    dialogs.answerNext(pdf);
    QTest::mouseClick(window->findChild<QPushButton*>("savePdf"), Qt::LeftButton);
    EXPECT_TRUE(messages.texts().isEmpty()) << messages.texts().join('\n').toStdString();
    // Skipping leaves the test at once, so the checks that need no outside tools come before it.
    if (!PdfText::available())
        GTEST_SKIP() << "pdftotext and pdfinfo are not installed";
    EXPECT_EQ(PdfText::info(pdf).pages, 2);
    // find gives the place of a line, negative when there is none. A smaller place means earlier
    // in the document, which is how the order of the two charts is checked below.
    const QStringList text = PdfText::lines(pdf);
    for (const char* words :
         {"The Bears: points in each game", "Game and result (W won, L lost, T tied)", "Points",
          "Points scored", "The Bears: running averages after each game", "Rushing yards per carry",
          "Completion percentage"})
        EXPECT_GE(PdfText::find(text, words), 0) << words;
    // The first page's chart is on the first page.
    EXPECT_LT(PdfText::find(text, "points in each game"),
              PdfText::find(text, "running averages after each game"));
}

TEST_F(SeasonChartsTest, PrintedAsAReportOfOneChartAPage)
{
    writeLines("Schedule.csv", {"Week,Home,Visitor", "1,Bears,Lions", "2,Lions,Bears"});
    Prediction made;
    made.time = "2000-01-01T10:00:00";
    made.week = 1;
    made.home = "Bears";
    made.visitor = "Lions";
    // The score favours the Bears and the percentages the Lions, so the two ways of naming a
    // winner disagree. The Bears win 24-10, which makes the score right and the percentages wrong.
    made.homeScore = 21;
    made.visitorScore = 14;
    made.homeWinPct = 0.25; // the better percentage picks the Lions
    made.visitorWinPct = 0.75;
    // Kept before the games are entered; the entries that follow give it its result.
    ASSERT_TRUE(session().keepPredictions({made}));
    enterGame("Bears", "Option5", 24, 10);
    enterGame("Lions", "Option6", 10, 24);

    const QList<ReportKind>& reports = reportKinds();
    const auto charts = std::find_if(reports.begin(), reports.end(), [](const ReportKind& r) {
        return r.itemName == "chartsPrint";
    });
    ASSERT_NE(charts, reports.end());
    // Built from the session alone: no charts window has been opened in this test yet.
    const QList<ReportDocument> documents = buildReport(*charts, session()).documents;
    ASSERT_EQ(documents.size(), 1);
    const ReportDocument& document = documents.front();
    EXPECT_EQ(document.title, "Season Charts");
    // The Bears' points and averages, their division's race, the predictions.
    ASSERT_EQ(document.drawings.size(), 4);
    QTemporaryDir out;
    const QString pdf = QDir::current().filePath("Season Charts.pdf");
    QString error;
    ASSERT_TRUE(writeReportPdf(document, pdf.toStdString(), &error)) << error.toStdString();
    if (!PdfText::available())
        GTEST_SKIP() << "pdftotext and pdfinfo are not installed";
    const PdfText::Info info = PdfText::info(pdf);
    // Four drawings, one to a page.
    EXPECT_EQ(info.pages, 4);
    EXPECT_GT(info.width, info.height); // across the sheet
    const QStringList text = PdfText::lines(pdf);
    for (const char* words :
         {"The Bears: points in each game", "The Bears: running averages after each game",
          "each team's chance to win the division after each week",
          "The prediction record: winners picked right", "Chance to win the division (%)"})
        EXPECT_GE(PdfText::find(text, words), 0) << words;
    // The prediction page's table numbers: one game, picked right.
    SeasonCharts* window = openCharts();
    ASSERT_NE(window, nullptr);
    window->findChild<QTabWidget*>("chartPages")->setCurrentIndex(SeasonCharts::PredictionPage);
    auto* table = window->findChild<QTableWidget*>("predictionTable");
    // The row appears once the page has matched the kept prediction with the entered result;
    // before that there is no first row to read.
    WAIT_FOR_EQ(table->rowCount(), 1);
    EXPECT_EQ(rowsOf(table).front(), (QStringList{"1", "1", "1", "1", "0", "1", "1", "1", "0"}));
}

} // namespace
} // namespace tolvane::testing
