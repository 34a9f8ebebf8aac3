#include "app/main_window.h"
#include "common/file_faults.h"
#include "common/sample_records.h"
#include "core/matchup_scoring.h"
#include "core/prediction_record.h"
#include "entry/editteam.h"
#include "kit/windowregistry.h"
#include "league/history.h"
#include "league/roster.h"
#include "league/team_record.h"
#include "predict/Tada.h"
#include "predict/commands.h"
#include "predict/matchup_why.h"
#include "predict/prediction_record_window.h"
#include "predict/singlematch.h"
#include "support/file_dialog_answerer.h"
#include "support/league_fixture.h"
#include "support/report_capture.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTest>

#include <filesystem>

namespace tolvane::testing {
namespace {

// Varied records, so that the games get varied scores and explanations.
TeamRecord recordOf(int index)
{
    return variedRecord(index, 3);
}

QStringList tableRow(const QTableWidget* table, int row)
{
    QStringList texts;
    for (int column = 0; column < table->columnCount(); ++column)
        texts << (table->item(row, column) ? table->item(row, column)->text() : QString());
    return texts;
}

QStringList headings(const QTableWidget* table)
{
    QStringList texts;
    for (int column = 0; column < table->columnCount(); ++column)
        texts << table->horizontalHeaderItem(column)->text();
    return texts;
}

class PredictionRecordTest : public LeagueFixture {
protected:
    void SetUp() override
    {
        LeagueFixture::SetUp();
        for (int index = 1; index <= kTeamCount; ++index)
            writeRecord(teamName(index), recordOf(index));
    }

    static std::filesystem::path folder() { return std::filesystem::current_path(); }

    // The week: Bears at home to the Lions, Jets to the Bills, game 3 unknown.
    void writeWeek() const
    {
        writeLines("Team.dat", {"Bears", "Lions", "jets", "Bills", "Wolves", "Rams"});
    }

    static MatchupBreakdown explained(const char* home, const char* visitor)
    {
        return explainGame(folder(), {home, visitor}).value();
    }

    static MatchupWhy* why() { return WindowRegistry::find<MatchupWhy>(); }

    static void expectWhyShows(const char* home, const char* visitor)
    {
        MatchupWhy* window = why();
        ASSERT_NE(window, nullptr);
        const std::vector<ExplanationRow> rows = explanationRows(explained(home, visitor));
        QTableWidget* table = window->table();
        EXPECT_EQ(headings(table),
                  (QStringList{"Category", home, visitor, QStringLiteral("Points to %1").arg(home),
                               QStringLiteral("Points to %1").arg(visitor)}));
        ASSERT_EQ(table->rowCount(), static_cast<int>(rows.size()));
        for (int row = 0; row < table->rowCount(); ++row) {
            const ExplanationRow& r = rows[static_cast<std::size_t>(row)];
            EXPECT_EQ(tableRow(table, row),
                      (QStringList{QString::fromStdString(r.category),
                                   QString::fromStdString(r.homeValue),
                                   QString::fromStdString(r.visitorValue),
                                   QString::fromStdString(r.homePoints),
                                   QString::fromStdString(r.visitorPoints)}))
                << "row " << row;
        }
        EXPECT_EQ(tableRow(table, 0).first(), "Home field");
        EXPECT_EQ(tableRow(table, table->rowCount() - 1).first(), "Predicted score");
    }

    // A game entry as the season history records it.
    void recordEntry(const char* when, const char* team, double pointsFor, double pointsAgainst)
    {
        Change change;
        change.stamp = {when, 5};
        change.kind = ChangeKind::GameEntry;
        change.team = team;
        change.result = pointsFor > pointsAgainst ? GameResult::Win : GameResult::Loss;
        BoxValues values{};
        values[static_cast<std::size_t>(StatBox::PointsFor)] = pointsFor;
        values[static_cast<std::size_t>(StatBox::PointsAgainst)] = pointsAgainst;
        change.values = values;
        change.files = {{std::string(team) + ".dat", "before", "after"}};
        record(change);
    }

    void recordUndo(const char* when, int number)
    {
        Change change;
        change.stamp = {when, 5};
        change.kind = ChangeKind::Undo;
        change.undoes = number;
        change.files = {{"Bears.dat", "after", "before"}};
        record(change);
    }

    // A change recorded in the journal as made.
    void record(Change& change)
    {
        ASSERT_TRUE(journal().addPending(change).ok());
        ASSERT_TRUE(journal().markDone(change).ok());
    }

    // Kept predictions, as an older league's Predictions.csv held them and
    // the first start moved them over.
    void keepLines(const QStringList& lines)
    {
        writeLines("Predictions.csv", lines);
        const auto report = importPredictions(journal());
        ASSERT_TRUE(report && *report);
        imported = (*report)->problems;
    }

    std::vector<Prediction> kept()
    {
        const auto read = readPredictions(journal());
        EXPECT_TRUE(read.ok());
        return read ? *read : std::vector<Prediction>{};
    }

    std::vector<std::string> imported; // the damaged rows the moving over found
};

TEST_F(PredictionRecordTest, TeamPredictionsExplainsTheGameLastUsed)
{
    writeWeek();
    Tada::showWeek(session());
    auto* tada = WindowRegistry::find<Tada>();
    ASSERT_NE(tada, nullptr);
    auto* button = tada->findChild<QPushButton*>("Why");
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->text(), "&Why?");
    EXPECT_FALSE(button->accessibleName().isEmpty());
    // Beside Done, not over it.
    EXPECT_FALSE(
        button->geometry().intersects(tada->findChild<QPushButton*>("Command1")->geometry()));

    // Game 1 until another game's box is used.
    QTest::mouseClick(button, Qt::LeftButton);
    expectWhyShows("Bears", "Lions");
    EXPECT_EQ(why()->heading(),
              QStringLiteral("Bears (home) %1, Lions (visitor) %2: the points each side earns, "
                             "step by step")
                  .arg(tada->findChild<QLineEdit*>("Text2(0)")->text(),
                       tada->findChild<QLineEdit*>("Text2(1)")->text()));

    // A double click on game 2's score fills the open window again; the home
    // name is shown as it stands in the week ("jets").
    QTest::mouseDClick(tada->findChild<QLineEdit*>("Text2(3)"), Qt::LeftButton);
    EXPECT_EQ(tada->currentGame(), 2);
    ASSERT_NE(why(), nullptr);
    EXPECT_EQ(why()->table()->horizontalHeaderItem(1)->text(), "jets");
    EXPECT_EQ(why()->table()->item(why()->table()->rowCount() - 1, 3)->text(),
              tada->findChild<QLineEdit*>("Text2(2)")->text());

    // Keyboard: the focus in game 3's box, then Alt+W. Game 3 names a team
    // that does not exist, so there is nothing to explain.
    tada->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(tada));
    messages.clear(); // the note on the unknown team, shown once the window is up
    tada->findChild<QLineEdit*>("Text1(5)")->setFocus();
    EXPECT_EQ(tada->currentGame(), 3);
    // The access key presses the button as a click would, after its short animation.
    QTest::keyClick(tada->findChild<QLineEdit*>("Text1(5)"), Qt::Key_W, Qt::AltModifier);
    EXPECT_TRUE(QTest::qWaitFor([this] { return !messages.texts().isEmpty(); }));
    EXPECT_EQ(messages.texts(),
              QStringList{"Game 3 has no prediction, so there is nothing to explain."});

    // Escape closes the explanation.
    QTest::keyClick(why(), Qt::Key_Escape);
    EXPECT_EQ(why(), nullptr);
}

TEST_F(PredictionRecordTest, SingleGameExplainsItsScoresButKeepsNothing)
{
    predict::openSingleGame(session());
    auto* window = WindowRegistry::find<singlematch>();
    ASSERT_NE(window, nullptr);
    auto* button = window->findChild<QPushButton*>("Why");
    ASSERT_NE(button, nullptr);
    EXPECT_TRUE(button->isHidden()); // nothing to explain yet

    window->setName(0, "Packers");
    window->setName(1, "Bears");
    window->predict();
    EXPECT_FALSE(button->isHidden());
    QTest::mouseClick(button, Qt::LeftButton);
    expectWhyShows("Packers", "Bears");
    EXPECT_TRUE(kept().empty()); // a what-if is not kept

    // A failed prediction hides the button again.
    window->setName(1, "Wolves");
    window->predict();
    EXPECT_TRUE(button->isHidden());
}

TEST_F(PredictionRecordTest, TeamPredictionsKeepsTheWeekOnceAndJudgesItsResults)
{
    writeWeek();
    Tada::showWeek(session());
    std::vector<Prediction> first = kept();
    ASSERT_EQ(first.size(), 2u); // the game with an unknown team is not kept
    const MatchupBreakdown bears = explained("Bears", "Lions");
    EXPECT_EQ(first[0].home, "Bears");
    EXPECT_EQ(first[0].visitor, "Lions");
    EXPECT_EQ(first[0].homeScore, bears.result.homeScore);
    EXPECT_EQ(first[0].visitorScore, bears.result.visitorScore);
    EXPECT_DOUBLE_EQ(first[0].homeWinPct, static_cast<double>(winPercentage(recordOf(1))));
    EXPECT_EQ(first[1].home, "Jets"); // the roster spelling
    EXPECT_TRUE(timeKey(first[0].time).has_value());

    // Predicting the same week again replaces the open predictions.
    Tada::showWeek(session());
    EXPECT_EQ(kept().size(), 2u);
    // So does the week's printout, which keeps what it prints.
    ReportCapture capture;
    predict::printWeeklyPredictions(session());
    ASSERT_EQ(capture.documents().size(), 1);
    EXPECT_EQ(kept().size(), 2u);
}

TEST_F(PredictionRecordTest, APrintoutThatCannotKeepItsPredictionsSaysSo)
{
    writeLines("Team.dat", {"Bears", "Lions"});
    ReportCapture capture;
    {
        FileFaults full(FileFaults::Step::Write, kJournalFile, ENOSPC);
        predict::printWeeklyPredictions(session());
    }
    EXPECT_EQ(capture.documents().size(), 1); // printed all the same
    ASSERT_EQ(messages.texts().size(), 1);
    EXPECT_TRUE(messages.texts()[0].startsWith(
        "The week's predictions could not be kept in the prediction record.\n"
        "Journal.sqlite could not be"))
        << messages.texts()[0].toStdString();
    EXPECT_TRUE(kept().empty());
}

TEST_F(PredictionRecordTest, RecordWindowShowsTheWeekAgainstBothRules)
{
    // Bears 24-10 over the Lions, Jets 17-3 over the Bills, kept on Sunday
    // morning; equal win percentages in the first game, the Bills' better in
    // the second.
    keepLines({"Time,Week,Home,Visitor,Home Score,Visitor Score,Home Win Percentage,"
               "Visitor Win Percentage",
               "2026-10-04T10:00:00,5,Bears,Lions,24,10,0.5,0.5",
               "2026-10-04T10:00:00,5,Jets,Bills,17,3,0.25,0.75",
               "2026-10-04T10:00:00,5,Rams,Colts,20,6,0.5,0.5"});
    recordEntry("2026-10-05T09:00:00", "Bears", 21, 17); // 1: right for all three
    recordEntry("2026-10-05T09:01:00", "Bills", 20, 13); // 2: Jets lost: only the record rule
    recordEntry("2026-10-05T09:02:00", "Lions", 17, 21); // 3: confirms the Bears
    recordEntry("2026-10-05T09:03:00", "Colts", 30, 0);  // 4: a mistake ...
    recordUndo("2026-10-05T09:04:00", 4);                // ... undone: the game stays open

    predict::openPredictionRecord(session());
    auto* window = WindowRegistry::find<PredictionRecordWindow>();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->windowTitle(), "Prediction Record");
    QTableWidget* weeks = window->weekTable();
    EXPECT_EQ(headings(weeks),
              (QStringList{"Week", "Games", "Winners\nright", "Mean margin\nerror",
                           "\"The home\nteam wins\"", "\"The better win\npercentage wins\"",
                           "Entries\ndisagree", "Open"}));
    ASSERT_EQ(weeks->rowCount(), 2);
    // Margins: 14 against 4 (error 10), 14 against -7 (error 21): mean 15.5.
    EXPECT_EQ(tableRow(weeks, 0), (QStringList{"WEEK 5", "2", "1", "15.5", "1", "2", "0", "1"}));
    EXPECT_EQ(tableRow(weeks, 1), (QStringList{"Season", "2", "1", "15.5", "1", "2", "0", "1"}));
    EXPECT_EQ(window->verdict(),
              "The predictions beat neither rule: 1 of 2 winners right, against 1 for \"the "
              "home team wins\" and 2 for \"the better win percentage wins\".");
    QTableWidget* games = window->gameTable();
    ASSERT_EQ(games->rowCount(), 3);
    EXPECT_EQ(tableRow(games, 0), (QStringList{"WEEK 5", "Bears", "Lions", "24-10", "21-17"}));
    EXPECT_EQ(tableRow(games, 1),
              (QStringList{"WEEK 5", "Jets", "Bills", "17-3", "13-20, entered by Bills only"}));
    EXPECT_EQ(tableRow(games, 2), (QStringList{"WEEK 5", "Rams", "Colts", "20-6", "open"}));
    EXPECT_EQ(window->problems(), "");
    for (const char* name : {"WeekTable", "GameTable", "Print", "SaveCsv", "Close"}) {
        auto* control = window->findChild<QWidget*>(name);
        ASSERT_NE(control, nullptr) << name;
        EXPECT_FALSE(control->accessibleName().isEmpty()) << name;
    }

    // The Jets enter a different score: the disagreement is shown, and the
    // game leaves the counts. Opening the record again reads it afresh.
    recordEntry("2026-10-05T09:05:00", "Jets", 14, 20);
    predict::openPredictionRecord(session());
    EXPECT_EQ(WindowRegistry::find<PredictionRecordWindow>(), window);
    EXPECT_EQ(tableRow(weeks, 1), (QStringList{"Season", "1", "1", "10.0", "1", "1", "1", "1"}));
    EXPECT_EQ(tableRow(games, 1),
              (QStringList{"WEEK 5", "Jets", "Bills", "17-3",
                           "disagree: Jets entered 14-20 loss, Bills entered 20-13 win"}));
    // Every text shows whole in its column, as the table draws it (the
    // disputed game's row is bold).
    for (const QTableWidget* table : {weeks, games}) {
        for (int r = 0; r < table->rowCount(); ++r) {
            for (int c = 0; c < table->columnCount(); ++c) {
                const QModelIndex cell = table->model()->index(r, c);
                EXPECT_LE(table->sizeHintForIndex(cell).width(), table->visualRect(cell).width())
                    << table->item(r, c)->text().toStdString();
            }
        }
    }

    // Printed through the report printer, line for line as the core builds them.
    ReportCapture capture;
    QTest::mouseClick(window->findChild<QPushButton*>("Print"), Qt::LeftButton);
    ASSERT_EQ(capture.documents().size(), 1);
    EXPECT_EQ(capture.documents().front().title, "Prediction Record");
    const auto loaded = loadPredictionRecord(journal());
    QStringList lines;
    for (const std::string& line : predictionRecordLines(loaded->record, loaded->games))
        lines << QString::fromStdString(line);
    EXPECT_EQ(capture.onlyDocumentTexts(), lines);
}

TEST_F(PredictionRecordTest, RecordWindowSavesItsTableAsCsvOrSaysWhyNot)
{
    keepLines({"2026-10-04T10:00:00,5,Bears,Lions,24,10,0.5,0.5", "broken,row"});
    recordEntry("2026-10-05T09:00:00", "Bears", 21, 17);
    predict::openPredictionRecord(session());
    auto* window = WindowRegistry::find<PredictionRecordWindow>();
    ASSERT_NE(window, nullptr);
    // A damaged row was told when the older file was moved over.
    EXPECT_EQ(
        imported,
        std::vector<std::string>{"Predictions.csv, line 2: the row has 2 fields instead of 8."});

    FileDialogAnswerer dialogs;
    dialogs.answerNext(path("out.csv"));
    QTest::mouseClick(window->findChild<QPushButton*>("SaveCsv"), Qt::LeftButton);
    ASSERT_EQ(dialogs.requests().size(), 1);
    const QString suggested = dialogs.requests().front().proposedPath;
    EXPECT_TRUE(suggested.endsWith("Prediction Record.csv"));
    EXPECT_EQ(readLines("out.csv"),
              (QStringList{"Week,Games,Winners Right,Mean Margin Error,Home Team Wins Right,"
                           "Better Win Percentage Wins Right,Entries Disagree,Open",
                           "WEEK 5,1,1,10.0,1,1,0,0", "Season,1,1,10.0,1,1,0,0"}));
    EXPECT_TRUE(messages.texts().isEmpty());

    // Cancelled: nothing written, nothing said.
    dialogs.answerNext(QString());
    QTest::mouseClick(window->findChild<QPushButton*>("SaveCsv"), Qt::LeftButton);
    EXPECT_TRUE(messages.texts().isEmpty());

    // A folder that does not exist: the user is told, nothing is left behind.
    dialogs.answerNext(path("nowhere/out.csv"));
    QTest::mouseClick(window->findChild<QPushButton*>("SaveCsv"), Qt::LeftButton);
    ASSERT_EQ(messages.texts().size(), 1);
    EXPECT_TRUE(messages.texts().front().endsWith("\nThe prediction record was not saved."))
        << messages.texts().front().toStdString();
}

TEST_F(PredictionRecordTest, AnEntrySavedAndUndoneComesAndGoesFromTheRecord)
{
    keepLines({"2026-01-04T10:00:00,17,Bears,Lions,24,10,0.5,0.5"});
    Main main;

    // The Bears' game typed into Enter Team Stats and saved with DONE.
    editteam* entry = editteam::make(session(), "Bears");
    ASSERT_NE(entry, nullptr);
    entry->setAttribute(Qt::WA_DeleteOnClose);
    entry->show();
    QTest::mouseClick(entry->findChild<QRadioButton*>("Option5"), Qt::LeftButton);
    for (const char* name : {"Drush1", "text1", "ra", "text3", "yatt", "netkick", "compper",
                             "text4", "sacks1", "npy", "rushta"})
        QTest::keyClicks(entry->findChild<QLineEdit*>(name), "1");
    QTest::keyClicks(entry->findChild<QLineEdit*>("point4"), "27");
    QTest::keyClicks(entry->findChild<QLineEdit*>("pointa"), "20");
    QTest::mouseClick(entry->findChild<QPushButton*>("SSCommand1"), Qt::LeftButton);
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_TRUE(messages.texts().isEmpty()) << messages.texts().join("\n").toStdString();

    main.findChild<QAction*>("predictionRecord")->trigger();
    auto* window = WindowRegistry::find<PredictionRecordWindow>();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(tableRow(window->gameTable(), 0),
              (QStringList{"WEEK 17", "Bears", "Lions", "24-10", "27-20, entered by Bears only"}));
    EXPECT_EQ(tableRow(window->weekTable(), 1),
              (QStringList{"Season", "1", "1", "7.0", "1", "1", "0", "0"}));

    // Undone from the File menu (opened first, as a user does): the result
    // leaves the record.
    emit main.menuBar()->actions().at(0)->menu()->aboutToShow();
    main.findChild<QAction*>("undoChange")->trigger();
    main.findChild<QAction*>("predictionRecord")->trigger();
    window = WindowRegistry::find<PredictionRecordWindow>();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(tableRow(window->gameTable(), 0),
              (QStringList{"WEEK 17", "Bears", "Lions", "24-10", "open"}));
    EXPECT_EQ(tableRow(window->weekTable(), 1),
              (QStringList{"Season", "0", "0", "-", "0", "0", "0", "1"}));
}

TEST_F(PredictionRecordTest, MainWindowOffersTheRecordAndItsPrintout)
{
    Main main;
    auto* open = main.findChild<QAction*>("predictionRecord");
    auto* print = main.findChild<QAction*>("recordPrint");
    ASSERT_NE(open, nullptr);
    ASSERT_NE(print, nullptr);
    EXPECT_EQ(open->text(), "&Prediction Record");
    EXPECT_EQ(print->text(), "&Prediction Record");
    // The fourth item of the Print menu, after the three reports.
    QMenu* printMenu = main.findChild<QAction*>("p")->menu();
    ASSERT_NE(printMenu, nullptr);
    ASSERT_GE(printMenu->actions().size(), 4);
    EXPECT_EQ(printMenu->actions().at(3), print);

    open->trigger();
    auto* window = WindowRegistry::find<PredictionRecordWindow>();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->verdict(),
              "No predicted game has a result yet, so the predictions cannot be judged.");
    ReportCapture capture;
    print->trigger();
    ASSERT_EQ(capture.documents().size(), 1);
    EXPECT_EQ(capture.onlyDocumentTexts().first().trimmed(), "PREDICTION RECORD");
}

} // namespace
} // namespace tolvane::testing
