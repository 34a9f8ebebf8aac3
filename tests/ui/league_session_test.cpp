// The league session: what each kind of save announces, the open windows
// following it through an entry and its undo, and reports that only read.
#include "app/reports.h"
#include "common/sample_records.h"
#include "entry/commands.h"
#include "entry/editteam.h"
#include "kit/windowregistry.h"
#include "league/roster.h"
#include "predict/prediction_record_window.h"
#include "session/league_session.h"
#include "support/file_dialog_answerer.h"
#include "support/league_fixture.h"
#include "support/report_capture.h"
#include "views/overall.h"
#include "views/season_history.h"
#include "views/statistics.h"

#include <QApplication>
#include <QComboBox>
#include <QDirIterator>
#include <QLabel>
#include <QLineEdit>
#include <QMap>
#include <QPrintPreviewDialog>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTableView>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

#include <filesystem>
#include <functional>

namespace tolvane::testing {
namespace {

// Every box gets the same "1". The tests that use these boxes check which signals a save sends and
// whether it succeeds, so the values themselves do not matter.
StatBoxTexts someBoxes()
{
    StatBoxTexts boxes;
    boxes.fill("1");
    return boxes;
}

// Everything a session said after a save.
struct Announced {
    // Names from separate signals run together, so one signal with Lions and Bears equals two
    // signals with one name each. Order and repeats still count in the comparison.
    QStringList teams; // every teamsChanged, one after the other
    // This and the fields below count signals. It is not a week number: a save of the week's games
    // gives 1 here whichever week it is for.
    int week = 0;
    int history = 0;
    int predictions = 0;
    int reset = 0;
    int schedule = 0;

    // All six fields are compared, so a signal too many fails a case just as a missing one does.
    // Fields left out of a braced initializer are zero or empty.
    bool operator==(const Announced&) const = default;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// Announced. Without it a failed comparison would not show the counts in readable form.
void PrintTo(const Announced& a, std::ostream* out)
{
    *out << "teams {" << a.teams.join(',').toStdString() << "} week " << a.week << " history "
         << a.history << " predictions " << a.predictions << " reset " << a.reset << " schedule "
         << a.schedule;
}

// Each spy connects as it is constructed, so a Listener hears only what the session emits after
// that point. Create it after any preparation that should not count and before the save under
// test.
class Listener {
public:
    explicit Listener(LeagueSession& league)
        : teams_(&league, &LeagueSession::teamsChanged)
        , week_(&league, &LeagueSession::weeklyGamesChanged)
        , history_(&league, &LeagueSession::historyChanged)
        , predictions_(&league, &LeagueSession::predictionsChanged)
        , reset_(&league, &LeagueSession::leagueReset)
        , schedule_(&league, &LeagueSession::scheduleChanged)
    {
    }

    // The spies are read and not cleared, so a second call would return the totals since
    // construction, not just what is new.
    Announced heard() const
    {
        Announced a;
        // A spy keeps one argument list per emission. The team names are the first argument of
        // teamsChanged, and they are appended in the order the signals came.
        for (const QList<QVariant>& call : teams_)
            a.teams += call.at(0).toStringList();
        a.week = static_cast<int>(week_.count());
        a.history = static_cast<int>(history_.count());
        a.predictions = static_cast<int>(predictions_.count());
        a.reset = static_cast<int>(reset_.count());
        a.schedule = static_cast<int>(schedule_.count());
        return a;
    }

private:
    QSignalSpy teams_;
    QSignalSpy week_;
    QSignalSpy history_;
    QSignalSpy predictions_;
    QSignalSpy reset_;
    QSignalSpy schedule_;
};

// The names come in roster order. The expected value of a reset depends on that, because the
// comparison with the announced teams is sensitive to order.
QStringList allTeams()
{
    QStringList names;
    for (std::string_view team : teamNames())
        names << toQString(team);
    return names;
}

class LeagueSessionTest : public LeagueFixture {
protected:
    void SetUp() override
    {
        // GoogleTest calls only the overriding SetUp, so the fixture's own set-up has to be called
        // here, before anything is written to the league folder.
        LeagueFixture::SetUp();
        writeLeague();
    }

    void writeLeague() const
    {
        // Team numbers start at 1. The tests work out their expected wins by calling variedRecord
        // with the same number and the same 3, so a change of the 3 here has to be made there too.
        for (int index = 1; index <= kTeamCount; ++index)
            writeRecord(teamName(index), variedRecord(index, 3));
        writeLines("Team.dat", {"Bears", "Lions", "Jets", "Bills"});
    }

    // The league as it was at the start, without any history: a new journal.
    void startAgain()
    {
        // An empty name passed to path gives the league folder itself.
        const QDir folder(path(QString()));
        // Hidden files have to be asked for explicitly, or they would survive into the next case.
        // Folders inside the league folder are not listed and so stay.
        for (const QString& file : folder.entryList(QDir::Files | QDir::Hidden))
            ASSERT_TRUE(QFile::remove(folder.filePath(file))) << file.toStdString();
        writeLeague();
        // Reopened last, once the old files are gone and the new records are in place, so that the
        // session does not go on with the history of the case before.
        reopenJournal();
    }

    // Every file of the league folder and its bytes.
    QMap<QString, QByteArray> folderBytes() const
    {
        // Keyed by the path relative to the league folder, so comparing two snapshots shows an
        // added, a removed and a changed file alike. Empty folders leave no trace in it.
        QMap<QString, QByteArray> files;
        // The hidden and system filters and the walk through subfolders keep a file from escaping
        // the comparison because of its attributes or its place.
        QDirIterator it(path(QString()), QDir::Files | QDir::Hidden | QDir::System,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString file = it.next();
            QFile read(file);
            // This is an EXPECT because an ASSERT needs a function that returns void. A file that
            // cannot be opened is still entered, with empty bytes, and the test is marked as
            // failed.
            EXPECT_TRUE(read.open(QIODevice::ReadOnly)) << file.toStdString();
            files.insert(QDir(path(QString())).relativeFilePath(file), read.readAll());
        }
        return files;
    }
};

// ---------------------------------------------------------------------------
// What each kind of save says

TEST_F(LeagueSessionTest, EachKindOfSaveSaysWhatItChanged)
{
    const StatBoxTexts boxes = someBoxes();
    const TeamRecord record = variedRecord(7, 0);
    // The captures are references to locals of this test. That holds because the case table and
    // its functions do not outlive the test body.
    const auto entry = [&](LeagueSession& league) {
        EXPECT_TRUE(
            league.saveTeamChange("Bears", ChangeKind::GameEntry, GameResult::Win, boxes, record)
                .files.ok());
    };
    // The result has two levels. The outer one is not ok when there is nothing to undo or the undo
    // is refused, as the last two cases show; the inner one is the outcome of an undo that was
    // carried out.
    const auto undo = [](LeagueSession& league) {
        const auto undone = league.undoLastChange();
        ASSERT_TRUE(undone.ok()) << undone.error().message;
        EXPECT_TRUE(undone->ok());
    };
    WeeklyGames week;
    week.slotTexts[0] = "Rams";
    week.slotTexts[1] = "Saints";
    const Prediction kept{"2026-10-04T18:30:05", 5, "Bears", "Lions", 24, 17, 0.5, 0.5};
    const auto schedule = parseSchedule("Week,Home,Visitor\r\n1,Bears,Lions\r\n", "s.csv");
    // The cases dereference the parsed schedule without looking again, so a parse failure has to
    // end the test here.
    ASSERT_TRUE(schedule.ok());
    // An older league's files, which the first start moves into the journal.
    const auto olderPredictions = [this](LeagueSession&) {
        // The fields stand in the same order as in a Prediction: the time, week 5, Bears against
        // Lions, 24 to 10, then the two fractions.
        writeLines("Predictions.csv", {"2026-10-04T10:00:00,5,Bears,Lions,24,10,0.5,0.5"});
    };
    const auto olderHistory = [this](LeagueSession&) {
        Change older;
        older.number = 3;
        older.stamp = {"2026-10-05T19:30:05", 5};
        older.team = "Bears";
        older.result = GameResult::Win;
        older.values = BoxValues{1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 24, 17, 1};
        // The last member is Bears.dat exactly as it stands in the folder now, so the record of
        // the older change agrees with the file beside it.
        older.files = {{"Bears.dat", "x", readBytes("Bears.dat").toStdString()}};
        QFile file(path("History.csv"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // The file is closed when this function returns, which puts the text on disk before the
        // import under test reads it.
        file.write(QByteArray::fromStdString(historyHeader() + formatChange(older)));
    };

    // One row of the table. An empty before means that the case needs no preparation; the loop
    // tests for that, since calling an empty std::function throws.
    struct Case {
        const char* name;
        std::function<void(LeagueSession&)> before; // not heard
        std::function<void(LeagueSession&)> save;
        Announced expected;
    };
    // Expected values read teams, week, history, predictions, reset, schedule. For a reset,
    // {allTeams(), 0, 1, 0, 1} means all the teams, one history signal and one reset signal.
    // Undoing that reset names all the teams again but expects no reset signal.
    const Case cases[] = {
        {"game entry", {}, entry, {{"Bears"}, 0, 1, 0, 0}},
        {"game entry, team spelt in lower case",
         {},
         [&](LeagueSession& league) {
             // The caller's spelling is not passed on: the expected announcement is "Bears", as
             // the roster has it, so a listener can compare names directly.
             league.saveTeamChange("bears", ChangeKind::GameEntry, GameResult::Win, boxes, record);
         },
         {{"Bears"}, 0, 1, 0, 0}},
        {"correction",
         {},
         [&](LeagueSession& league) {
             league.saveTeamChange("Jets", ChangeKind::Correction, GameResult::None, boxes, record);
         },
         {{"Jets"}, 0, 1, 0, 0}},
        {"the week's games",
         {},
         [&](LeagueSession& league) { EXPECT_TRUE(league.saveWeeklyGames(week).files.ok()); },
         {{}, 1, 1, 0, 0}},
        {"reset",
         {},
         [](LeagueSession& league) { EXPECT_TRUE(league.resetLeague().ok()); },
         {allTeams(), 0, 1, 0, 1}},
        {"finalists",
         {},
         [](LeagueSession& league) { EXPECT_TRUE(league.saveFinalists("Lions", "Bears").ok()); },
         {{"Lions", "Bears"}, 0, 1, 0, 0}},
        {"undo of a game entry", entry, undo, {{"Bears"}, 0, 1, 0, 0}},
        {"undo of the week's games",
         [&](LeagueSession& league) { league.saveWeeklyGames(week); },
         undo,
         {{}, 1, 1, 0, 0}},
        {"undo of a reset",
         [](LeagueSession& league) { league.resetLeague(); },
         undo,
         {allTeams(), 0, 1, 0, 0}},
        {"kept predictions",
         {},
         [&](LeagueSession& league) { EXPECT_TRUE(league.keepPredictions({kept}).ok()); },
         {{}, 0, 0, 1, 0}},
        {"no predictions to keep",
         {},
         [](LeagueSession& league) { EXPECT_TRUE(league.keepPredictions({}).ok()); },
         {}},
        {"season schedule",
         {},
         [&](LeagueSession& league) { EXPECT_TRUE(league.saveSchedule(*schedule).files.ok()); },
         {{}, 0, 1, 0, 0, 1}},
        {"undo of the season schedule",
         [&](LeagueSession& league) { league.saveSchedule(*schedule); },
         undo,
         {{}, 0, 1, 0, 0, 1}},
        {"start-up import of an older History.csv",
         olderHistory,
         [](LeagueSession& league) {
             const auto imported = league.importOlderHistory();
             ASSERT_TRUE(imported.ok()) << imported.error().message;
             // An ok result alone does not prove an import, because it is also ok when there is no
             // older file. The value inside shows that something was brought in.
             EXPECT_TRUE(imported->has_value());
         },
         {{}, 0, 1, 0, 0, 0}},
        {"start-up import of an older Predictions.csv",
         olderPredictions,
         [](LeagueSession& league) {
             const auto imported = league.importOlderPredictions();
             ASSERT_TRUE(imported.ok()) << imported.error().message;
             EXPECT_TRUE(imported->has_value());
         },
         {{}, 0, 0, 1, 0, 0}},
        {"no older files to import",
         {},
         [](LeagueSession& league) {
             EXPECT_TRUE(league.importOlderHistory().ok());
             EXPECT_TRUE(league.importOlderPredictions().ok());
         },
         {}},
        {"nothing to undo",
         {},
         [](LeagueSession& league) { EXPECT_FALSE(league.undoLastChange().ok()); },
         {}},
        {"an undo refused: the file changed since",
         entry,
         [&](LeagueSession& league) {
             // This goes around the session, so it makes no announcement of its own. Bears.dat now
             // differs from what the entry left, and an undo would overwrite that newer content,
             // so it has to be refused.
             writeRecord("Bears", variedRecord(9, 0));
             EXPECT_FALSE(league.undoLastChange().ok());
         },
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from the same files and an empty history. Otherwise "nothing to undo"
        // would find the change of an earlier case.
        startAgain();
        if (c.before)
            c.before(session());
        // Built between the two steps, so that the signals of before are left out and those of
        // save are counted.
        const Listener listener(session());
        c.save(session());
        EXPECT_EQ(listener.heard(), c.expected);
    }
}

TEST_F(LeagueSessionTest, AFailedSaveSaysNothingChanged)
{
    // Bears.dat cannot be replaced: a folder stands in its place.
    ASSERT_TRUE(QFile::remove(path("Bears.dat")));
    // Bears.dat now exists as a folder, which a file cannot replace, so the save fails without any
    // change of permissions.
    ASSERT_TRUE(QDir().mkdir(path("Bears.dat")));
    const Listener listener(session());
    const SaveOutcome saved = session().saveTeamChange(
        "Bears", ChangeKind::GameEntry, GameResult::Win, someBoxes(), variedRecord(2, 0));
    EXPECT_FALSE(saved.files.ok());
    // An empty Announced also means no history signal: a failed save must not make open windows
    // reload.
    EXPECT_EQ(listener.heard(), Announced{});
}

TEST_F(LeagueSessionTest, TheSessionMadeLastIsTheProgramsUntilItEnds)
{
    LeagueSession* fixture = &session();
    EXPECT_EQ(&LeagueSession::instance(), fixture);
    {
        // Declared before the second session so that it is destroyed after it. The folder is still
        // there while that session shuts down.
        const QTemporaryDir other;
        const LeagueSession second(other.path().toStdString());
        EXPECT_EQ(&LeagueSession::instance(), &second);
        EXPECT_EQ(second.folder(), std::filesystem::path(other.path().toStdString()));
    }
    // Ending the inner session brings back the one made before it; the program is not left without
    // a current session.
    EXPECT_EQ(&LeagueSession::instance(), fixture);
}

// ---------------------------------------------------------------------------
// The open windows follow an entry and its undo

// The standings label right of the team's name (its wins), in the window.
QString standingsWins(const Statistics* window, const QString& team)
{
    // The labels form rows of seven, with the names at 1, 8, 15, 22 and 29. A team in the second
    // row has its name in panel 8 and its wins in panel 9.
    for (int n = 1; n <= 35; n += 7) {
        if (window->panel(n)->text() == team)
            return window->panel(n + 1)->text();
    }
    // No count of wins can equal this text, so a team missing from the shown division fails the
    // comparison with a readable reason.
    return QStringLiteral("(not shown)");
}

QStringList gameRow(const QTableWidget* table, int row)
{
    QStringList texts;
    // A cell without an item counts as empty text, so the list has one entry per column and can be
    // compared with a whole expected row.
    for (int column = 0; column < table->columnCount(); ++column)
        texts << (table->item(row, column) ? table->item(row, column)->text() : QString());
    return texts;
}

// Enters one won game through the window's own controls, as a user would. Anything the entry
// window does on the way to the save is therefore part of the test.
void enterGame(LeagueSession& league, const QString& team, const QString& pointsFor,
               const QString& pointsAgainst)
{
    editteam* entry = editteam::make(league, team);
    ASSERT_NE(entry, nullptr);
    entry->setAttribute(Qt::WA_DeleteOnClose);
    entry->show();
    QTest::mouseClick(entry->findChild<QRadioButton*>("Option5"), Qt::LeftButton); // a win
    // These boxes only need some number. The two point boxes are filled separately because the
    // tests look for the score later.
    for (const char* name : {"Drush1", "text1", "ra", "text3", "yatt", "netkick", "compper",
                             "text4", "sacks1", "npy", "rushta"})
        QTest::keyClicks(entry->findChild<QLineEdit*>(name), "1");
    QTest::keyClicks(entry->findChild<QLineEdit*>("point4"), pointsFor);
    QTest::keyClicks(entry->findChild<QLineEdit*>("pointa"), pointsAgainst);
    QTest::mouseClick(entry->findChild<QPushButton*>("SSCommand1"), Qt::LeftButton);
    // Deferred deletes wait for an event loop, and none is running here. Sending them by hand
    // destroys the closed window before the test goes on.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

TEST_F(LeagueSessionTest, OpenWindowsShowAnEntryAndItsUndoWithoutReopening)
{
    // Kept through the journal before any window is open, so the record window finds the
    // prediction when it first loads.
    ASSERT_TRUE(
        keepPredictions(journal(),
                        {Prediction{"2020-01-04T10:00:00", 17, "Bears", "Lions", 24, 10, 0.5, 0.5}})
            .ok());
    const int bears = *teamIndex("Bears");
    const QString winsBefore = QString::number(variedRecord(bears, 3).wins);
    const QString winsAfter = QString::number(variedRecord(bears, 3).wins + 1);
    // The Bears' division, which is not the one the standings open with.
    int division = 0;
    for (const Division& d : divisions())
        for (std::string_view member : d.members)
            if (member == "Bears")
                division = d.number;
    // If this were the first division, the later check of the division would also pass for a
    // window that had jumped back to its opening state.
    ASSERT_NE(division, 1);

    auto* overall = WindowRegistry::open<Overall>([this] { return new Overall(session()); });
    auto* standings =
        WindowRegistry::open<Statistics>([this] { return new Statistics(session()); });
    auto* history =
        WindowRegistry::open<SeasonHistory>([this] { return new SeasonHistory(session()); });
    auto* record = WindowRegistry::open<PredictionRecordWindow>(
        [this] { return new PredictionRecordWindow(session()); });
    ASSERT_TRUE(overall && standings && history && record);
    messages.clear();

    // The user's place in each window.
    standings->findChild<QPushButton*>(QStringLiteral("SSCommand%1").arg(division))->click();
    // Grid rows count from 0 and team numbers from 1, hence the subtraction. The cellText calls
    // below take the team number as it is.
    overall->grid()->setCurrentCell(bears - 1, 1);
    auto* filter = history->findChild<QComboBox*>("teamFilter");
    filter->setCurrentText("Bears");
    // These three checks fix the starting point. Without them the later ones could pass on values
    // that had been there all along.
    ASSERT_EQ(standingsWins(standings, "Bears"), winsBefore);
    ASSERT_EQ(gameRow(record->gameTable(), 0).last(), "open");
    ASSERT_TRUE(history->lines().empty());

    const auto columnWidths = [overall] {
        QList<int> widths;
        for (int column = 0; column < overall->grid()->columnCount(); ++column)
            widths << overall->grid()->columnWidth(column);
        return widths;
    };
    // Taken before the entry, so that a refill of the grid that also resizes its columns is
    // noticed.
    const QList<int> widths = columnWidths();

    enterGame(session(), "Bears", "27", "20");
    ASSERT_TRUE(messages.texts().isEmpty()) << messages.texts().join("\n").toStdString();
    EXPECT_EQ(columnWidths(), widths) << "the table keeps its layout";

    EXPECT_EQ(overall->cellText(bears, 1), winsAfter);
    EXPECT_EQ(overall->grid()->currentRow(), bears - 1);
    EXPECT_EQ(standings->division(), division);
    EXPECT_EQ(standingsWins(standings, "Bears"), winsAfter);
    EXPECT_EQ(filter->currentText(), "Bears");
    // The list is indexed next, so a wrong size has to stop the test here.
    ASSERT_EQ(history->lines().size(), 1U);
    EXPECT_EQ(history->lines()[0].change, "Game entry");
    // The prediction of 24-10 stays beside the real score of 27-20. Only the Bears' side of the
    // game has been entered, and the last column says so.
    EXPECT_EQ(gameRow(record->gameTable(), 0),
              (QStringList{"WEEK 17", "Bears", "Lions", "24-10", "27-20, entered by Bears only"}));

    // Undone: the same windows, still open, show the numbers from before.
    entry::undoLastChange(session());
    // Equal pointers show that the registry still holds the very windows opened above. A window
    // closed and opened again would also show the right numbers, but would lose the user's place.
    EXPECT_EQ(WindowRegistry::find<Overall>(), overall);
    EXPECT_EQ(WindowRegistry::find<Statistics>(), standings);
    EXPECT_EQ(WindowRegistry::find<SeasonHistory>(), history);
    EXPECT_EQ(WindowRegistry::find<PredictionRecordWindow>(), record);
    EXPECT_EQ(overall->cellText(bears, 1), winsBefore);
    EXPECT_EQ(overall->grid()->currentRow(), bears - 1);
    EXPECT_EQ(standings->division(), division);
    EXPECT_EQ(standingsWins(standings, "Bears"), winsBefore);
    EXPECT_EQ(filter->currentText(), "Bears");
    // Newest first: the undo, then the entry it undid.
    ASSERT_EQ(history->lines().size(), 2U);
    EXPECT_EQ(history->lines()[1].change, "Game entry (undone)");
    EXPECT_EQ(gameRow(record->gameTable(), 0),
              (QStringList{"WEEK 17", "Bears", "Lions", "24-10", "open"}));
}

TEST_F(LeagueSessionTest, AnEntryWindowOpenDuringAnUndoAddsToTheUndoneRecord)
{
    enterGame(session(), "Bears", "27", "20");
    // Enter Team Stats opened for the Bears, then the first game undone.
    editteam* entry = editteam::make(session(), "Bears");
    ASSERT_NE(entry, nullptr);
    entry->setAttribute(Qt::WA_DeleteOnClose);
    entry->show();
    // The local variable named entry does not hide the namespace here, because a name before :: is
    // looked up among namespaces and types only.
    entry::undoLastChange(session());
    // Read after the undo and before the second save, so the last check can tell that the save
    // really wrote the file.
    const QByteArray undone = readBytes("Bears.dat");
    QTest::mouseClick(entry->findChild<QRadioButton*>("Option5"), Qt::LeftButton);
    for (const char* name : {"Drush1", "text1", "ra", "text3", "yatt", "netkick", "compper",
                             "text4", "sacks1", "npy", "rushta", "point4", "pointa"})
        QTest::keyClicks(entry->findChild<QLineEdit*>(name), "1");
    QTest::mouseClick(entry->findChild<QPushButton*>("SSCommand1"), Qt::LeftButton);

    // One win more than the record after the undo, not than the one before.
    const int bears = *teamIndex("Bears");
    const TeamRecord now = readTeamRecord(session().folder(), "Bears").value();
    // With W wins at the start, the first game makes W+1, the undo W and this entry W+1. A window
    // that added to the record it was opened on would have written W+2.
    EXPECT_EQ(now.wins, variedRecord(bears, 3).wins + 1);
    EXPECT_NE(readBytes("Bears.dat"), undone);
}

// ---------------------------------------------------------------------------
// Reports only read

TEST_F(LeagueSessionTest, PreviewAndPdfOfEveryReportLeaveTheLeagueFolderAsItWas)
{
    // A league with a history, kept predictions and a schedule.
    enterGame(session(), "Bears", "27", "20");
    ASSERT_TRUE(
        keepPredictions(journal(),
                        {Prediction{"2020-01-04T10:00:00", 17, "Bears", "Lions", 24, 10, 0.5, 0.5}})
            .ok());
    writeLines("Schedule.csv", {"Week,Home,Visitor", "17,Bears,Lions", "17,Jets,Bills"});
    // Taken after all the preparation, since each step above may write to the folder itself.
    const QMap<QString, QByteArray> before = folderBytes();
    // Shows that the snapshot covers the journal, so a report that added to the history would be
    // caught.
    ASSERT_TRUE(before.contains(kJournalFile));

    // The PDFs go outside the league folder; inside it they would themselves be a difference
    // between the snapshots.
    const QTemporaryDir elsewhere;
    FileDialogAnswerer dialogs;
    for (const ReportKind& report : reportKinds()) {
        SCOPED_TRACE(report.title.toStdString());
        previewReport(report, session());
        for (QWidget* window : QApplication::topLevelWidgets())
            if (qobject_cast<QPrintPreviewDialog*>(window))
                window->close();
        // Destroys the previews just closed, so that the next round does not find them among the
        // top-level windows.
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // The answer has to be waiting before the call that opens the dialog.
        dialogs.answerNext(QDir(elsewhere.path()).filePath(report.title + ".pdf"));
        saveReportAsPdf(report, session());
        EXPECT_TRUE(QFile::exists(QDir(elsewhere.path()).filePath(report.title + ".pdf")));
        // Compared after each report and not once at the end, so the trace names the report that
        // changed something.
        EXPECT_EQ(folderBytes(), before);
    }
    EXPECT_TRUE(messages.texts().isEmpty()) << messages.texts().join("\n").toStdString();
}

TEST_F(LeagueSessionTest, OnlyPrintingTheWeekKeepsItsPredictions)
{
    ASSERT_FALSE(QFile::exists(path("Predictions.csv")));
    writeLines("Schedule.csv", {"Week,Home,Visitor", "17,Bears,Lions", "17,Jets,Bills"});
    // Has to be in place before the first report is printed, as it collects the documents that are
    // counted below.
    const ReportCapture printer;
    const Listener listener(session());
    for (const ReportKind& report : reportKinds())
        printReport(report, session());
    EXPECT_EQ(printer.documents().size(), reportKinds().size());
    // One predictions signal for the whole run of reports: one of them keeps the week's games in a
    // single step, and the others announce nothing.
    EXPECT_EQ(listener.heard(), (Announced{{}, 0, 0, 1, 0}));
    // Both games of the week, and nothing else.
    const auto kept = readPredictions(journal());
    ASSERT_TRUE(kept.ok());
    ASSERT_EQ(kept->size(), 2U);
    // The kept games follow the order of the schedule, so the second is Jets against Bills.
    EXPECT_EQ((*kept)[1].home, "Jets");
}

} // namespace
} // namespace tolvane::testing
