/*
 * Checks the season outlook from end to end: loading and undoing a schedule, filling the weekly
 * match from it, and computing, showing, saving and printing the outlook. A test puts schedule
 * files into the league folder, drives menu items and buttons, and compares the windows with what
 * the core computes from the same files. The fixture answers file dialogs and message boxes, so an
 * answer has to be queued before the click that asks for it. The outlook is computed while the
 * event loop runs, so a test waits for a computation to end before it reads the result.
 */
#include "app/main_window.h"
#include "app/reports.h"
#include "common/sample_records.h"
#include "common/sample_schedule.h"
#include "core/season_outlook.h"
#include "entry/commands.h"
#include "kit/windowregistry.h"
#include "league/history.h"
#include "league/history_lines.h"
#include "league/roster.h"
#include "league/schedule.h"
#include "predict/commands.h"
#include "predict/matchall.h"
#include "predict/matchteamall.h"
#include "predict/season_outlook_window.h"
#include "session/league_session.h"
#include "session/to_qstring.h"
#include "support/file_dialog_answerer.h"
#include "support/league_fixture.h"
#include "support/report_capture.h"
#include "support/wait_for.h"

#include <QAction>
#include <QDate>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

#include <filesystem>
#include <fstream>
#include <iterator>

namespace tolvane::testing {
namespace {

// The records leave 120 games to play: 30 teams with eight games each, two teams to a game, is 30
// * 8 / 2. That number recurs in the expected texts, so changing the records or the length of the
// season changes those texts too. No schedule is written here; a test that needs one calls
// writeSchedule or loads a file.
class SeasonOutlookTest : public LeagueFixture {
protected:
    void SetUp() override
    {
        LeagueFixture::SetUp();
        // Nine games played by every team, eight of the 17 left.
        for (int index = 1; index <= kTeamCount; ++index) {
            TeamRecord r = variedRecord(index, 3);
            // The remainder runs from 0 to 9, so the losses are never negative and the two add up
            // to nine: team 7 gets 7 wins and 2 losses, team 10 gets 0 and 9.
            r.wins = static_cast<int16_t>(index % 10);
            r.losses = static_cast<int16_t>(9 - r.wins);
            writeRecord(teamName(index), r);
        }
    }

    // The core reads the league from the current directory here, so this must be the folder the
    // session works on, or the comparisons with the windows mean nothing.
    static std::filesystem::path folder() { return std::filesystem::current_path(); }

    // Puts the file in place directly, not through the load command, so the journal gets no entry
    // for it and a later undo meets only the changes the test made itself.
    void writeSchedule() const
    {
        const std::string text = scheduleText(sampleSchedule());
        QFile file(path("Schedule.csv"));
        // A failed ASSERT leaves only this helper; the calling test goes on without a schedule.
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // The bytes are flushed when the QFile goes out of scope at the end of the helper, before
        // the caller opens a window that reads them.
        file.write(text.data(), static_cast<qint64>(text.size()));
    }

    // Opens the window and waits until its first outlook is shown.
    SeasonOutlookWindow* openWindow()
    {
        predict::openSeasonOutlook(session());
        auto* window = WindowRegistry::find<SeasonOutlookWindow>();
        // A function that returns a value cannot use ASSERT, so a missing window is recorded here
        // and handed back as null; the caller has to check for it.
        EXPECT_NE(window, nullptr);
        if (window) {
            // The wait keeps the event loop running so that the result can arrive. After 60
            // seconds the failure is recorded and the window is returned while still computing.
            EXPECT_TRUE(QTest::qWaitFor([window] { return !window->computing(); }, 60000));
        }
        return window;
    }

    // A cell without an item gives an empty string, so the list keeps one entry per row and can be
    // compared by position.
    static QStringList column(const QTableWidget* table, int column)
    {
        QStringList texts;
        for (int row = 0; row < table->rowCount(); ++row)
            texts << (table->item(row, column) ? table->item(row, column)->text() : QString());
        return texts;
    }

    // A path queued with answerNext serves one dialog; a dialog that finds none queued counts as
    // cancelled. Requests pile up during a test, which is why a later check looks at back().
    FileDialogAnswerer dialogs;
};

TEST_F(SeasonOutlookTest, LoadingAScheduleIsAChangeThatUndoTakesBack)
{
    // A file as a user writes it: a heading, names in any case, out of order.
    writeLines("my season.txt", {"Week,Home,Visitor", "2,jets,GIANTS", "", "1,Bears,Lions"});
    dialogs.answerNext(path("my season.txt"));
    Main main;
    main.findChild<QAction*>("loadSchedule")->trigger();

    ASSERT_EQ(dialogs.requests().size(), 1);
    EXPECT_EQ(dialogs.requests().front().kind, FileDialogs::Kind::Open);
    EXPECT_EQ(messages.texts(),
              QStringList{"The season schedule is loaded: 2 games, weeks 1 to 2."});
    // The file is rewritten, not copied: the blank line goes, names get the league's spelling,
    // games are put in week order and lines end in CRLF. So "2,jets,GIANTS" becomes the last line,
    // "2,Jets,Giants".
    EXPECT_EQ(readBytes("Schedule.csv"), "Week,Home,Visitor\r\n1,Bears,Lions\r\n2,Jets,Giants\r\n");
    const auto lines = historyLines(journal(), {}, std::nullopt, 10);
    ASSERT_TRUE(lines.ok());
    // Two games make one history line, so a single undo takes back the whole schedule.
    ASSERT_EQ(lines->size(), 1u);
    const auto loaded = journal().changeToUndo();
    // There are two layers to check before the double dereference below: whether the call
    // succeeded, and whether there is a change to undo.
    ASSERT_TRUE(loaded.ok() && loaded->has_value());
    EXPECT_EQ((*loaded)->kind, ChangeKind::Schedule);
    EXPECT_EQ(entry::undoMenuItem(session()).text, "&Undo Season Schedule");

    // Undo: the league has no schedule again.
    messages.clear();
    entry::undoLastChange(session());
    // There was no schedule before the load, so undo has to remove the file, not leave an empty
    // one.
    EXPECT_FALSE(QFileInfo::exists(path("Schedule.csv")));

    // A second schedule replaces the first; its undo brings the first back.
    writeLines("other.csv", {"3,Rams,Saints"});
    dialogs.answerNext(path("my season.txt"));
    predict::loadSeasonSchedule(session());
    // This file has no heading line and its first line still counts as a game: a heading is
    // accepted but not required.
    dialogs.answerNext(path("other.csv"));
    predict::loadSeasonSchedule(session());
    EXPECT_EQ(readBytes("Schedule.csv"), "Week,Home,Visitor\r\n3,Rams,Saints\r\n");
    entry::undoLastChange(session());
    EXPECT_EQ(readBytes("Schedule.csv"), "Week,Home,Visitor\r\n1,Bears,Lions\r\n2,Jets,Giants\r\n");
}

TEST_F(SeasonOutlookTest, AScheduleWithProblemsIsListedByLineAndNothingChanges)
{
    // The first line is sound and the other three break one rule each. All three must come back in
    // a single message, so the check cannot stop at the first problem.
    writeLines("bad.csv", {"1,Bears,Lions", "1,Lions,Jets", "19,Rams,Saints", "2,Lyons,Jets"});
    dialogs.answerNext(path("bad.csv"));
    predict::loadSeasonSchedule(session());
    EXPECT_EQ(messages.texts(),
              QStringList{"The schedule was not loaded:\n"
                          "bad.csv, line 2: the Lions already play in week 1 (line 1).\n"
                          "bad.csv, line 3: \"19\" is not a week of the season (1 to 18).\n"
                          "bad.csv, line 4: \"Lyons\" is not a team of the league.\n\n"
                          "Nothing was changed. Correct the file and load it again."});
    // Neither file existed before, so their absence shows that the sound first line was not kept
    // and that a refused load is not entered as a change.
    EXPECT_FALSE(QFileInfo::exists(path("Schedule.csv")));
    EXPECT_FALSE(QFileInfo::exists(path("History.csv")));

    // Cancelled: nothing asked, nothing said.
    messages.clear();
    predict::loadSeasonSchedule(session());
    EXPECT_TRUE(messages.texts().isEmpty());
}

TEST_F(SeasonOutlookTest, WeeklyMatchFillsTheWeekTheStatusBarShows)
{
    writeSchedule();
    Main main;
    main.showCalendar(QDate(2023, 9, 17)); // a Sunday: WEEK 3
    predict::openWeeklyMatch(session());
    auto* weekly = WindowRegistry::find<matchteamall>();
    ASSERT_NE(weekly, nullptr);
    weekly->findChild<QAction*>("fillschedule")->trigger();
    EXPECT_TRUE(messages.texts().isEmpty()) << messages.texts().join('\n').toStdString();
    const auto week = sampleSchedule().gamesOfWeek(3);
    ASSERT_EQ(week.size(), 15u);
    // Boxes are numbered from 1, two to a game with the home team first: game 0 fills Text1(1) and
    // Text1(2), game 14 fills Text1(29) and Text1(30). That is why the next free box is 31
    // afterwards.
    for (std::size_t game = 0; game < week.size(); ++game) {
        SCOPED_TRACE(game);
        EXPECT_EQ(
            weekly->findChild<QLineEdit*>(QStringLiteral("Text1(%1)").arg(2 * game + 1))->text(),
            toQString(week[game].home));
        EXPECT_EQ(
            weekly->findChild<QLineEdit*>(QStringLiteral("Text1(%1)").arg(2 * game + 2))->text(),
            toQString(week[game].visitor));
    }
    EXPECT_EQ(WindowRegistry::find<matchall>()->nextBox(), 31);

    // No week in the status bar (a September weekday): nothing is filled in.
    main.showCalendar(QDate(2023, 9, 20));
    // The boxes are still full from the first fill, yet the one message is about the week: the
    // week is looked up before the question about replacing teams.
    weekly->findChild<QAction*>("fillschedule")->trigger();
    ASSERT_EQ(messages.texts().size(), 1);
    EXPECT_TRUE(messages.texts().front().startsWith("The status bar shows no week of the season"));
}

// Teams already picked are replaced only on Yes (No is the default).
TEST_F(SeasonOutlookTest, FillFromScheduleAsksBeforeReplacingTeamsAlreadyPicked)
{
    writeSchedule();
    Main main;
    main.showCalendar(QDate(2023, 9, 17)); // WEEK 3
    predict::openWeeklyMatch(session());
    auto* weekly = WindowRegistry::find<matchteamall>();
    ASSERT_NE(weekly, nullptr);
    weekly->setName(1, QStringLiteral("Giants"));
    weekly->setName(2, QStringLiteral("Jets"));
    const auto week = sampleSchedule().gamesOfWeek(3);
    // No has to come first. It leaves the Giants and Jets in their boxes, so the second question
    // still speaks of 2 teams; after a Yes the boxes would hold the week's 30.
    for (const bool yes : {false, true}) {
        SCOPED_TRACE(yes ? "Yes" : "No");
        messages.clear();
        messages.answerNext(yes);
        weekly->findChild<QAction*>("fillschedule")->trigger();
        ASSERT_EQ(messages.requests().size(), 1);
        EXPECT_EQ(messages.requests().front().buttons, Messages::Buttons::YesNo);
        EXPECT_FALSE(messages.requests().front().yesIsDefault);
        EXPECT_EQ(messages.texts().front(),
                  "The boxes already hold 2 teams. Replace them with the 15 games of week 3 of "
                  "the season schedule?");
        EXPECT_EQ(weekly->findChild<QLineEdit*>("Text1(1)")->text(),
                  yes ? toQString(week[0].home) : QStringLiteral("Giants"));
    }
}

TEST_F(SeasonOutlookTest, WeeklyMatchSaysWhenThereIsNoScheduleOrNoGamesThatWeek)
{
    writeLines("Schedule.csv", {"Week,Home,Visitor", "1,Bears,Lions"});
    Main main;
    main.showCalendar(QDate(2023, 9, 17));
    predict::openWeeklyMatch(session());
    auto* weekly = WindowRegistry::find<matchteamall>();
    weekly->findChild<QAction*>("fillschedule")->trigger();
    EXPECT_EQ(messages.texts(),
              QStringList{"The season schedule has no games in week 3. Nothing was filled in."});
    EXPECT_TRUE(weekly->findChild<QLineEdit*>("Text1(1)")->text().isEmpty());

    messages.clear();
    // The same click in the same window gives another message once the file is gone, so the fill
    // has to look at the file each time and not keep what it read earlier.
    QFile::remove(path("Schedule.csv"));
    weekly->findChild<QAction*>("fillschedule")->trigger();
    ASSERT_EQ(messages.texts().size(), 1);
    EXPECT_TRUE(messages.texts().front().startsWith("There is no season schedule yet."));
}

TEST_F(SeasonOutlookTest, TheWindowShowsTheCoresOutlookForEachDivision)
{
    writeSchedule();
    Main main;
    main.findChild<QAction*>("seasonOutlook")->trigger();
    auto* window = WindowRegistry::find<SeasonOutlookWindow>();
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([window] { return !window->computing(); }, 60000));

    const SeasonSituation situation = readSeasonSituation(folder()).value();
    // Default options are used here, as in the freshly opened window. The same seed and number of
    // seasons give the same samples, so the texts are compared exactly, with no tolerance.
    const SeasonOutlook expected = computeOutlook(situation).value();
    EXPECT_EQ(window->method(), toQString(outlookMethodText(expected)));
    EXPECT_EQ(window->method(), "50,000 seasons sampled, seed 1991; 120 games left.");
    EXPECT_TRUE(window->problems().isEmpty());
    for (int d = 0; d < kDivisionCount; ++d) {
        SCOPED_TRACE(d);
        const QTableWidget* table = window->divisionTable(d);
        QStringList teams;
        QStringList chances;
        // outlookOrder gives team numbers from 0 while teamName counts from 1, so t = 0 is
        // teamName(1). The lists are built from the top row down, so they check the order of the
        // teams as well as the values.
        for (int t : outlookOrder(expected, divisions()[static_cast<std::size_t>(d)])) {
            teams << toQString(teamName(t + 1));
            const TeamOutlook& team = expected.teams[static_cast<std::size_t>(t)];
            chances << toQString(chanceText(team.divisionChance, team.placeProved[0]));
        }
        EXPECT_EQ(column(table, 0), teams);
        EXPECT_EQ(column(table, 5), chances);
    }

    // Another seed and number of seasons, typed in.
    window->findChild<QLineEdit*>("Seed")->setText("42");
    window->findChild<QSpinBox*>("Seasons")->setValue(5000);
    QTest::mouseClick(window->findChild<QPushButton*>("Compute"), Qt::LeftButton);
    // This wait relies on computing() being true as soon as the click returns; otherwise it would
    // end at once on the old outlook.
    ASSERT_TRUE(QTest::qWaitFor([window] { return !window->computing(); }, 60000));
    EXPECT_EQ(window->method(), "5,000 seasons sampled, seed 42; 120 games left.");

    // Saved as CSV: the core's text for the same seed and seasons.
    dialogs.answerNext(path("outlook.csv"));
    QTest::mouseClick(window->findChild<QPushButton*>("SaveCsv"), Qt::LeftButton);
    OutlookOptions options;
    options.seed = 42;
    options.seasons = 5000;
    // The situation read earlier still holds, because neither records nor schedule have changed
    // since; only the options differ.
    EXPECT_EQ(readBytes("outlook.csv").toStdString(),
              outlookCsv(situation, computeOutlook(situation, options).value()));
    EXPECT_TRUE(dialogs.requests().back().proposedPath.endsWith("Season Outlook.csv"));

    // A link planted at the chosen name is replaced, never written through.
    QTemporaryDir outside;
    ASSERT_TRUE(outside.isValid());
    const std::filesystem::path target = outside.filePath("authorized_keys").toStdString();
    {
        // The temporary stream closes at the end of the statement, so the text is on disk before
        // the link is made.
        std::ofstream(target) << "keep";
    }
    std::filesystem::create_symlink(target, path("linked.csv").toStdString());
    dialogs.answerNext(path("linked.csv"));
    QTest::mouseClick(window->findChild<QPushButton*>("SaveCsv"), Qt::LeftButton);
    EXPECT_FALSE(std::filesystem::is_symlink(path("linked.csv").toStdString()));
    EXPECT_EQ(readBytes("linked.csv"), readBytes("outlook.csv"));
    std::ifstream kept(target);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), {}), "keep");
}

TEST_F(SeasonOutlookTest, TheWindowFollowsTheLeagueSession)
{
    writeSchedule();
    auto* window = openWindow();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->method(), "50,000 seasons sampled, seed 1991; 120 games left.");
    // Made after the first outlook is shown, so it records only the computations that follow.
    QSignalSpy finished(window, &SeasonOutlookWindow::outlookFinished);

    // A new season: every team file is written, and the whole season is left.
    ASSERT_TRUE(LeagueSession::instance().resetLeague().files.ok());
    // wait() sees only signals that arrive while it runs, which suits a computation that ends
    // later in the event loop.
    ASSERT_TRUE(finished.wait(60000));
    // A whole season is 30 * 17 / 2 = 255 games.
    EXPECT_EQ(window->method(), "50,000 seasons sampled, seed 1991; 255 games left.");
    EXPECT_EQ(column(window->divisionTable(0), 1), QStringList(5, "0-0-0"));

    // Its undo puts the records back, and the window shows them.
    entry::undoLastChange(session());
    ASSERT_TRUE(finished.wait(60000));
    EXPECT_EQ(window->method(), "50,000 seasons sampled, seed 1991; 120 games left.");

    // A schedule loaded through the session, then undone: the window follows.
    writeLines("two.csv", {"17,Bears,Lions"});
    dialogs.answerNext(path("two.csv"));
    // A refusal sends its signal inside the load call, before a wait could begin, so the count is
    // compared instead.
    const qsizetype before = finished.size();
    predict::loadSeasonSchedule(session());
    // It gives every team fewer games than it has played: refused at once
    // (nothing is computed), and no table or mark is drawn from it.
    ASSERT_EQ(finished.size(), before + 1);
    EXPECT_EQ(window->method(), "");
    EXPECT_TRUE(window->problems().startsWith("The schedule gives the Bears 1 game, the Bengals 0"))
        << window->problems().toStdString();
    EXPECT_EQ(window->divisionTable(0)->item(0, 0), nullptr);
    entry::undoLastChange(session());
    ASSERT_TRUE(finished.wait(60000));
    EXPECT_EQ(window->method(), "50,000 seasons sampled, seed 1991; 120 games left.");
}

TEST_F(SeasonOutlookTest, ALongComputationShowsItsProgressAndCanBeCancelled)
{
    writeSchedule();
    auto* window = openWindow();
    ASSERT_NE(window, nullptr);
    EXPECT_FALSE(window->progressShown());
    // Without a delay the progress shows even if the computation is quick. A million seasons, 20
    // times the default, leave time to see it and press Cancel.
    window->setProgressDelay(0);
    window->findChild<QSpinBox*>("Seasons")->setValue(1000000);
    QSignalSpy finished(window, &SeasonOutlookWindow::outlookFinished);
    QTest::mouseClick(window->findChild<QPushButton*>("Compute"), Qt::LeftButton);
    WAIT_FOR(window->progressShown());
    QTest::mouseClick(window->findChild<QPushButton*>("Cancel"), Qt::LeftButton);
    // A cancelled computation sends outlookFinished too, so code waiting for the signal does not
    // hang.
    ASSERT_TRUE(finished.wait(60000));
    EXPECT_FALSE(window->computing());
    EXPECT_FALSE(window->progressShown());
    // The numbers shown still say which seed and number of seasons they come from.
    EXPECT_EQ(window->method(),
              "Cancelled; the outlook shown is the one computed before: 50,000 "
              "seasons sampled, seed 1991; 120 games left.");
    // The tables still show the outlook computed before.
    EXPECT_FALSE(window->divisionTable(0)->item(0, 0)->text().isEmpty());

    // Closing the window while it computes stops the computation.
    QTest::mouseClick(window->findChild<QPushButton*>("Compute"), Qt::LeftButton);
    EXPECT_TRUE(window->computing());
    window->close();
    // Deferred deletion normally waits for control to return to the event loop. Sending those
    // events now destroys the closed window, so the registry can be checked at once.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(WindowRegistry::find<SeasonOutlookWindow>(), nullptr);
}

TEST_F(SeasonOutlookTest, TheWindowSaysWhatItsChancesMeanAndWhoseEntriesLag)
{
    writeSchedule();
    Main main;
    main.showCalendar(QDate(2023, 9, 17)); // WEEK 3: every team has played beyond it
    auto* window = openWindow();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->meaning(), toQString(outlookMeaningText()));
    // Only two weeks lie before week 3 and nine games are entered, so nothing lags.
    EXPECT_TRUE(window->lag().isEmpty());

    // Nine games entered by every team while the calendar is in week 12.
    main.showCalendar(QDate(2023, 11, 19));
    ASSERT_EQ(LeagueSession::instance().seasonDay().seasonWeek, 12);
    QSignalSpy finished(window, &SeasonOutlookWindow::outlookFinished);
    QTest::mouseClick(window->findChild<QPushButton*>("Compute"), Qt::LeftButton);
    ASSERT_TRUE(finished.wait(60000));
    // Eleven weeks lie before week 12; with nine games entered, 11 - 9 = 2 are left.
    EXPECT_TRUE(window->lag().startsWith("Entered games lag the calendar (week 12): the Bears have "
                                         "2 games left from before it, the Bengals 2"))
        << window->lag().toStdString();

    // The games that matter most keep a readable width, wrapping in their column.
    const QTableWidget* table = window->divisionTable(0);
    EXPECT_GE(table->columnWidth(13), table->fontMetrics().averageCharWidth() * 40);
    EXPECT_TRUE(table->wordWrap());
}

TEST_F(SeasonOutlookTest, WithoutAScheduleTheWindowSaysHowToLoadOne)
{
    auto* window = openWindow();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->problems().startsWith("There is no season schedule yet."))
        << window->problems().toStdString();
    EXPECT_EQ(window->divisionTable(0)->item(0, 0), nullptr);
    // With no outlook the save has to stop before it asks for a file name, so no dialog request is
    // recorded.
    QTest::mouseClick(window->findChild<QPushButton*>("SaveCsv"), Qt::LeftButton);
    EXPECT_EQ(messages.texts(), QStringList{"There is no outlook to save yet."});
    EXPECT_TRUE(dialogs.requests().isEmpty());
}

TEST_F(SeasonOutlookTest, TheOutlookIsTheFifthReport)
{
    writeSchedule();
    Main main;
    QMenu* printMenu = main.findChild<QAction*>("p")->menu();
    ASSERT_NE(printMenu, nullptr);
    auto* print = main.findChild<QAction*>("outlookPrint");
    ASSERT_NE(print, nullptr);
    // Positions count from 0, so index 4 is the fifth item.
    EXPECT_EQ(printMenu->actions().at(4), print);
    EXPECT_EQ(print->text(), "Season Outlook");
    ASSERT_NE(main.findChild<QAction*>("preview_outlookPrint"), nullptr);
    ASSERT_NE(main.findChild<QAction*>("pdf_outlookPrint"), nullptr);

    ReportCapture capture;
    print->trigger();
    ASSERT_EQ(capture.documents().size(), 1);
    const ReportDocument& document = capture.documents().front();
    EXPECT_EQ(document.title, "Season Outlook");
    const SeasonSituation situation = readSeasonSituation(folder()).value();
    QStringList expected;
    // No outlook window is open yet, so the report is expected to use the default seed and
    // seasons.
    for (const std::string& line : outlookReportLines(situation, computeOutlook(situation).value()))
        expected << toQString(line);
    EXPECT_EQ(document.texts(), expected);

    // With the window open, its seed and seasons.
    auto* window = openWindow();
    window->findChild<QLineEdit*>("Seed")->setText("7");
    QTest::mouseClick(window->findChild<QPushButton*>("Compute"), Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([window] { return !window->computing(); }, 60000));
    // Drops the first report, so that the count of one below belongs to the second print.
    capture.clear();
    print->trigger();
    ASSERT_EQ(capture.documents().size(), 1);
    EXPECT_TRUE(capture.documents().front().texts().at(1).contains("seed 7;"));
}

} // namespace
} // namespace tolvane::testing
