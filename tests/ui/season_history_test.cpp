// The season history seen from the windows: the undo item of the File menu,
// the Season History table read a page at a time, and at start-up the moving
// over of an older History.csv, a damaged journal, and the offer to settle a
// reset that was cut short.
#include "app/journal_start.h"
#include "app/main_window.h"
#include "common/file_faults.h"
#include "core/game_entry.h"
#include "core/recorded_save.h"
#include "core/season_calendar.h"
#include "entry/editteam.h"
#include "entry/superpick.h"
#include "kit/windowregistry.h"
#include "league/history.h"
#include "league/history_lines.h"
#include "league/journal_changes.h"
#include "league/roster.h"
#include "league/text_file.h"
#include "session/league_session.h"
#include "support/file_dialog_answerer.h"
#include "support/league_fixture.h"
#include "support/wait_for.h"
#include "views/season_history.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTest>

#include <filesystem>
#include <functional>
#include <optional>

namespace tolvane::testing {
namespace {

// Object names of the entry form's 13 number boxes, looked up with findChild, so a spelling that
// differs from the form gives a null pointer. The points scored and allowed stand at positions 10
// and 11 counted from zero, the same places as 24 and 17 in the BoxValues lists further down.
const QStringList kStatBoxes = {"Drush1", "text1",  "ra",  "text3",  "yatt",   "netkick", "compper",
                                "text4",  "sacks1", "npy", "point4", "pointa", "rushta"};

// Drives the real windows through their widgets and then checks three things: the text shown, the
// messages recorded by the fixture, and the bytes of the team files. The session, the journal, the
// message recorder and the file helpers come from LeagueFixture. The helpers here use ASSERT
// macros, which leave only the helper on failure, so a test goes on after a failed enterGame.
class SeasonHistoryTest : public LeagueFixture {
protected:
    // Gives every team a file of twenty lines reading "3". Many checks count from this start: line
    // index 2 holds the wins and index 3 the losses, so a single win turns index 2 into "4" and
    // undoing it brings "3" back.
    void writeLeague()
    {
        // The length is passed with the pointer because a string_view need not end in a null
        // character.
        for (std::string_view team : teamNames()) {
            QStringList lines(20, QStringLiteral("3"));
            writeLines(QString::fromLatin1(team.data(), static_cast<int>(team.size())) + ".dat",
                       lines);
        }
    }

    // One game typed into Enter Team Stats and saved with DONE.
    void enterGame(const QString& team, const char* result, const QString& pointsFor,
                   const QString& pointsAgainst)
    {
        // The form is made directly instead of through WindowRegistry::open, so a test that needs
        // to find it in the registry has to open it there itself.
        editteam* window = editteam::make(session(), team);
        ASSERT_NE(window, nullptr);
        // Closing the form then schedules its deletion; without this it would stay alive, hidden,
        // after a successful save.
        window->setAttribute(Qt::WA_DeleteOnClose);
        window->show();
        // Option5 is a win, Option6 a loss and Option7 a tie, as the history table test shows by
        // the Result column.
        QTest::mouseClick(window->findChild<QRadioButton*>(result), Qt::LeftButton);
        for (const QString& name : kStatBoxes) {
            const QString text = name == "point4" ? pointsFor
                : name == "pointa"                ? pointsAgainst
                                                  : "1";
            // Typed as key presses, which add to what a box holds, so this relies on a new form
            // opening with empty boxes. The correction test, whose form opens filled, uses setText
            // instead.
            QTest::keyClicks(window->findChild<QLineEdit*>(name), text);
        }
        // The save happens inside this click. When it is refused the form stays open, which the
        // full-disk test depends on.
        QTest::mouseClick(window->findChild<QPushButton*>("SSCommand1"), Qt::LeftButton);
        // Deferred deletions are not carried out by ordinary event processing outside an event
        // loop, so they are sent by hand. After this a closed form is really gone, and a later
        // search for open forms cannot find it.
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // The undo item's text as the File menu shows it when opened.
    static QString undoText(Main& main)
    {
        // Relies on File being the first menu of the bar; a menu put before it would make the
        // helper signal the wrong one.
        QMenu* file = main.menuBar()->actions().at(0)->menu();
        // Emitting the signal runs the refresh tied to opening the menu without a popup on screen.
        // Reading the action's text without it could give the wording of an earlier state.
        emit file->aboutToShow();
        return main.findChild<QAction*>("undoChange")->text();
    }

    // Chooses the undo item as a user does: the File menu opens first.
    static void chooseUndo(Main& main)
    {
        // Called for its refresh alone; the returned text is dropped.
        undoText(main);
        main.findChild<QAction*>("undoChange")->trigger();
    }

    // Gives the displayed texts of one row from left to right. Callers often cut it with mid(2),
    // because When and Week depend on the moment the test runs.
    static QStringList row(QTableView* table, int row)
    {
        QStringList texts;
        for (int column = 0; column < table->model()->columnCount(); ++column)
            texts << table->model()->index(row, column).data().toString();
        return texts;
    }
};

// Follows the undo item through its three states: nothing recorded yet, a change on offer, and
// everything undone. The first and last both disable the item but have different wording.
TEST_F(SeasonHistoryTest, UndoNamesTheChangeAndPutsTheFileBackByteForByte)
{
    writeLeague();
    Main main;
    // Nothing to undo: the item says so and cannot be chosen.
    EXPECT_EQ(undoText(main), "&Undo (nothing to undo yet)");
    EXPECT_FALSE(main.findChild<QAction*>("undoChange")->isEnabled());
    // Triggering the item with nothing to undo must stay silent: no question and no message.
    chooseUndo(main);
    EXPECT_TRUE(messages.texts().isEmpty());
    messages.clear();

    // A game typed into the wrong team, seen in the menu, and undone.
    const QByteArray before = readBytes("Bears.dat");
    // Bears win 24 to 17. The check that the bytes differ from the earlier copy keeps the later
    // comparison meaningful, as an entry that wrote nothing would also match after the undo.
    enterGame("Bears", "Option5", "24", "17");
    EXPECT_TRUE(messages.texts().isEmpty()) << messages.texts().join("\n").toStdString();
    EXPECT_NE(readBytes("Bears.dat"), before);
    EXPECT_EQ(undoText(main), "&Undo Game Entry of Bears");
    chooseUndo(main);
    // Two requests: the question and then the report. No answer was queued, and the undo goes
    // ahead, so the recorder takes an unscripted question as Yes; tests that want No have to queue
    // it with answerNext(false).
    ASSERT_EQ(messages.requests().size(), 2);
    EXPECT_EQ(messages.requests()[0].buttons, Messages::Buttons::YesNo);
    // Only the beginning is compared, since the text goes on with the time of saving.
    EXPECT_TRUE(messages.requests()[0].text.startsWith("Undo the Game Entry of Bears saved on "))
        << messages.requests()[0].text.toStdString();
    EXPECT_EQ(messages.requests()[1].text,
              "The Game Entry of Bears was undone: its file is put back as before it.");
    EXPECT_EQ(readBytes("Bears.dat"), before);
    EXPECT_EQ(undoText(main), "&Undo (every change is undone)");
    EXPECT_FALSE(main.findChild<QAction*>("undoChange")->isEnabled());
}

// The message after an undo reads as plain English for every kind of change.
TEST_F(SeasonHistoryTest, TheFinalistsWereUndone)
{
    writeLeague();
    Main main;
    // Saved through the session with no window involved. This change touches two files and has a
    // plural name, so the report has to say "were undone" and "its 2 files are", where a single
    // game says "was undone" and "its file is".
    ASSERT_TRUE(session().saveFinalists("Cowboys", "Steelers").ok());
    EXPECT_EQ(undoText(main), "&Undo Finalists (Cowboys, Steelers)");
    messages.clear();
    chooseUndo(main);
    ASSERT_EQ(messages.requests().size(), 2);
    EXPECT_EQ(messages.requests()[1].text,
              "The Finalists (Cowboys, Steelers) were undone: its 2 files are put back as before "
              "it.");
}

// Covers two ways in which choosing Undo changes nothing: the user says No to the plain question,
// and the file no longer holds what the change wrote.
TEST_F(SeasonHistoryTest, UndoIsRefusedNamingAFileChangedSinceAndAnsweringNoChangesNothing)
{
    writeLeague();
    Main main;
    enterGame("Lions", "Option6", "3", "30");
    const QByteArray entered = readBytes("Lions.dat");

    // The answer has to be queued before the undo is chosen, because the question is asked and
    // answered within that call.
    messages.answerNext(false);
    chooseUndo(main);
    // A No ends the matter, so no report follows the question.
    EXPECT_EQ(messages.requests().size(), 1);
    EXPECT_EQ(readBytes("Lions.dat"), entered);

    messages.clear();
    // Twenty lines of "5" match neither the text before the game, all "3", nor the text the game
    // wrote. Putting the old text back would therefore destroy the hand edit.
    writeLines("Lions.dat", QStringList(20, "5")); // changed by hand since
    const QByteArray edited = readBytes("Lions.dat");
    // Named before anything is asked of the undo itself; No changes nothing.
    messages.answerNext(false);
    chooseUndo(main);
    // The single request is already the offer to skip. The ordinary "Undo the ..." question is
    // left out when the file has changed.
    ASSERT_EQ(messages.requests().size(), 1);
    EXPECT_TRUE(messages.requests()[0].text.contains(
        "cannot be undone: \"Lions.dat\" was changed after it was saved"))
        << messages.requests()[0].text.toStdString();
    EXPECT_EQ(readBytes("Lions.dat"), edited);
    // Declining the skip keeps the same change on offer, so the user can restore the file and try
    // again.
    EXPECT_EQ(undoText(main), "&Undo Game Entry of Lions");
}

// Checks that an undo reaches windows that are already open: they stay the same objects, and the
// history takes in the new line without being opened again.
TEST_F(SeasonHistoryTest, AnUndoLeavesTheWindowsOpenAndTheHistoryShowsIt)
{
    writeLeague();
    Main main;
    enterGame("Jets", "Option7", "10", "10");
    editteam* open = editteam::make(session(), "Jets");
    ASSERT_NE(open, nullptr);
    // Hands the ready-made form to the registry through a factory, so that the find below can
    // compare it by pointer.
    WindowRegistry::open<editteam>([open] { return open; });
    main.findChild<QAction*>("seasonHistory")->trigger();
    auto* history = WindowRegistry::find<SeasonHistory>();
    ASSERT_NE(history, nullptr);
    chooseUndo(main);
    // The entry window adds its game to the record as the undo left it.
    EXPECT_EQ(WindowRegistry::find<editteam>(), open);
    EXPECT_EQ(WindowRegistry::find<SeasonHistory>(), history);
    // An undo does not remove the entry it reverses. It is a line of its own, so one game and its
    // undo make two lines, with the undo at index 0 because the newest comes first.
    ASSERT_EQ(history->lines().size(), 2u);
    EXPECT_EQ(history->lines()[0].change, "Undo of game entry");
}

// Written ahead: a change the journal cannot record (a full disk) is not
// made, and the window stays open with everything typed.
TEST_F(SeasonHistoryTest, AJournalThatCannotRecordTheGameLeavesTheFileAndTheWindow)
{
    writeLeague();
    const QByteArray before = readBytes("Rams.dat");
    {
        // Makes writes to the journal file fail with "no space left" for as long as this object
        // lives. The block ends right after the entry, so the reads and checks that follow run
        // without the fault.
        FileFaults full(FileFaults::Step::Write, kJournalFile, ENOSPC);
        enterGame("Rams", "Option5", "21", "0");
    }
    ASSERT_EQ(messages.texts().size(), 1);
    EXPECT_TRUE(messages.texts()[0].startsWith("Journal.sqlite could not be"))
        << messages.texts()[0].toStdString();
    // The start of the message names the cause and the end tells the user the outcome, which the
    // next check confirms against the team file itself.
    EXPECT_TRUE(messages.texts()[0].endsWith("Nothing was saved."))
        << messages.texts()[0].toStdString();
    EXPECT_EQ(readBytes("Rams.dat"), before);
    bool stillOpen = false;
    // enterGame does not use the registry's open, so the form is looked for among the
    // application's top-level windows. The cast gives null for other kinds of window, and
    // visibility tells an open form from one that is merely not yet deleted.
    for (QWidget* window : QApplication::topLevelWidgets())
        stillOpen = stillOpen || (qobject_cast<editteam*>(window) && window->isVisible());
    EXPECT_TRUE(stillOpen) << "the typed game is still there";
}

// Three games and one undo make four lines. The test reads them in the table, narrows them to a
// single team, and saves that narrowed view as a CSV file.
TEST_F(SeasonHistoryTest, TheTableShowsTheChangesNewestFirstForAllOrOneTeam)
{
    writeLeague();
    Main main;
    enterGame("Bears", "Option5", "24", "17");
    enterGame("Lions", "Option6", "17", "24");
    enterGame("Bears", "Option7", "20", "20");
    // Undoes the latest entry, the Bears' 20 to 20 tie; their earlier win stays in force.
    chooseUndo(main);
    messages.clear();

    main.findChild<QAction*>("seasonHistory")->trigger();
    auto* window = WindowRegistry::find<SeasonHistory>();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->windowTitle(), "Season History");
    auto* table = window->findChild<QTableView*>("historyTable");
    ASSERT_NE(table, nullptr);
    QStringList headers;
    for (int column = 0; column < table->model()->columnCount(); ++column)
        headers << table->model()->headerData(column, Qt::Horizontal).toString();
    EXPECT_EQ(
        headers,
        (QStringList{"When", "Week", "Team", "Change", "Result", "Points For", "Points Against"}));
    ASSERT_EQ(table->model()->rowCount(), 4);
    // The undo has no result or points of its own, so those three columns are blank. The tie it
    // reversed keeps its figures one row below and is marked "(undone)".
    EXPECT_EQ(row(table, 0).mid(2), (QStringList{"Bears", "Undo of game entry", "", "", ""}));
    EXPECT_EQ(row(table, 1).mid(2),
              (QStringList{"Bears", "Game entry (undone)", "Tie", "20", "20"}));
    EXPECT_EQ(row(table, 2).mid(2), (QStringList{"Lions", "Game entry", "Loss", "17", "24"}));
    EXPECT_EQ(row(table, 3).mid(2), (QStringList{"Bears", "Game entry", "Win", "24", "17"}));

    auto* team = window->findChild<QComboBox*>("teamFilter");
    ASSERT_NE(team, nullptr);
    // Changing the box filters at once: of the four lines, three belong to the Bears and one to
    // the Lions.
    team->setCurrentText("Lions");
    ASSERT_EQ(table->model()->rowCount(), 1);
    EXPECT_EQ(row(table, 0).at(2), "Lions");

    FileDialogAnswerer dialogs;
    // The path has to be queued before the button is clicked, since the file dialog opens and is
    // answered during the click.
    dialogs.answerNext(path("lions.csv"));
    QTest::mouseClick(window->findChild<QPushButton*>("saveCsv"), Qt::LeftButton);
    ASSERT_EQ(dialogs.requests().size(), 1);
    EXPECT_EQ(dialogs.requests().front().proposedPath, path("Season History.csv"));
    const QStringList lines = readLines("lions.csv");
    // One heading and one row: the saved file follows the team filter and does not hold all four
    // lines.
    ASSERT_EQ(lines.size(), 2);
    EXPECT_EQ(lines[0], "When,Week,Team,Change,Result,Points For,Points Against");
    // Compared from the end because the row begins with the time and the week.
    EXPECT_TRUE(lines[1].endsWith(",Lions,Game entry,Loss,17,24")) << lines[1].toStdString();
    EXPECT_TRUE(messages.texts().isEmpty());

    // The casts are needed because a braced list in a range-for must have elements of one type,
    // and these are three different widget classes. The loop checks that each control has a name
    // for screen readers.
    for (QWidget* control : {static_cast<QWidget*>(team), static_cast<QWidget*>(table),
                             static_cast<QWidget*>(window->findChild<QPushButton*>("saveCsv"))})
        EXPECT_FALSE(control->accessibleName().isEmpty()) << control->objectName().toStdString();
}

// A long history is read a page at a time as the table scrolls.
// The longest changes, a schedule loaded and undone, show whole.
TEST_F(SeasonHistoryTest, EveryChangeShowsWholeInItsColumn)
{
    writeLeague();
    Main main;
    // The two saves and their undos give the four rows counted below. Both kinds of save are
    // included because their names, with the undo wording, set the width the column needs.
    ASSERT_TRUE(session().saveSchedule(Schedule{{{1, "Bears", "Lions"}}}).files);
    chooseUndo(main);
    WeeklyGames week;
    week.slotTexts[0] = "Bears";
    week.slotTexts[1] = "Lions";
    ASSERT_TRUE(session().saveWeeklyGames(week).files);
    chooseUndo(main);
    messages.clear();

    main.findChild<QAction*>("seasonHistory")->trigger();
    auto* window = WindowRegistry::find<SeasonHistory>();
    ASSERT_NE(window, nullptr);
    auto* table = window->findChild<QTableView*>("historyTable");
    ASSERT_NE(table, nullptr);
    ASSERT_EQ(table->model()->rowCount(), 4);
    for (int r = 0; r < table->model()->rowCount(); ++r) {
        const QString change = table->model()->index(r, 3).data().toString();
        // Measures the text in the table's own font and adds 8 pixels for the cell's margins. A
        // text of 200 pixels, for example, needs a column of at least 208, or it would be cut
        // short.
        EXPECT_LE(table->fontMetrics().horizontalAdvance(change) + 8, table->columnWidth(3))
            << change.toStdString();
    }
}

TEST_F(SeasonHistoryTest, ALongHistoryIsReadAPageAtATime)
{
    writeLeague();
    WeeklyGames week;
    // The team alternates so that each save differs from the one before it. The saves go straight
    // to the journal, without windows, which keeps 450 of them quick.
    for (int i = 0; i < 450; ++i) {
        week.slotTexts[0] = i % 2 ? "Bears" : "Lions";
        ASSERT_TRUE(saveWeeklyGames(journal(), week).files.ok());
    }
    // Built directly, so the registry does not know it and the test has to close it itself at the
    // end.
    auto* window = new SeasonHistory(session());
    window->setAttribute(Qt::WA_DeleteOnClose);
    auto* table = window->findChild<QTableView*>("historyTable");
    EXPECT_LT(table->model()->rowCount(), 450) << "not every line at once";
    // The note gives the full total while the model still holds fewer rows, so it cannot be a
    // count of the rows loaded so far.
    EXPECT_EQ(window->findChild<QLabel*>("historyNote")->text(),
              "450 changes shown, newest first.");
    // Does what the view does on scrolling, page after page, until the model says that nothing is
    // left. The loop would not end if canFetchMore stayed true after the last row.
    while (table->model()->canFetchMore({}))
        table->model()->fetchMore({});
    ASSERT_EQ(table->model()->rowCount(), 450);
    // The numbers run from 450 at the top down to 1, so the pages joined up with the newest first.
    EXPECT_EQ(window->lines().front().number, 450);
    EXPECT_EQ(window->lines().back().number, 1);
    window->close();
}

// An older league: its History.csv moves into the journal at the first
// start, with a progress bar; damaged rows are told once, by line; the file
// is renamed aside.
TEST_F(SeasonHistoryTest, AnOlderHistoryIsMovedOverAtTheFirstStart)
{
    writeLeague();
    Change entry;
    // A number other than 1 shows that the move keeps the old numbering: the history line at the
    // end must still be 7, although it is the only one in the journal.
    entry.number = 7;
    entry.stamp = seasonStamp(2026, 10, 5, 19, 30, 5, 2);
    entry.team = "Bears";
    entry.result = GameResult::Win;
    entry.values = BoxValues{1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 24, 17, 1};
    // A file entry holds the name, the text before and the text after. The after text is what
    // Bears.dat holds now, as it would be if this game were the last thing written to it.
    entry.files = {{"Bears.dat", "x", readBytes("Bears.dat").toStdString()}};
    QFile file(path("History.csv"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(QByteArray::fromStdString(historyHeader() + formatChange(entry))
               + "8,now,,Sometimes\r\n");
    file.close();

    Main main;
    main.show();
    // The move happens once the main window is up, so the test waits for the message instead of
    // checking straight after show().
    WAIT_FOR_EQ(messages.texts().size(), 1);
    EXPECT_TRUE(messages.texts()[0].startsWith(
        "History.csv has damaged rows, which were left out of the season journal:\n"
        "History.csv, line 23: "))
        << messages.texts()[0].toStdString();
    EXPECT_TRUE(messages.texts()[0].endsWith(": the row has 4 of its 25 fields."));
    EXPECT_FALSE(QFile::exists(path("History.csv")));
    EXPECT_TRUE(QFile::exists(path("History.csv.imported")));
    // An imported change can be offered by Undo like one recorded in the journal from the start.
    EXPECT_EQ(undoText(main), "&Undo Game Entry of Bears");
    main.findChild<QAction*>("seasonHistory")->trigger();
    auto* window = WindowRegistry::find<SeasonHistory>();
    ASSERT_NE(window, nullptr);
    ASSERT_EQ(window->lines().size(), 1u);
    EXPECT_EQ(window->lines()[0].number, 7);
}

// A damaged journal: said once at start, and the league works on without
// history or undo for this run.
TEST_F(SeasonHistoryTest, ADamagedJournalIsToldAndTheLeagueStillWorks)
{
    writeLeague();
    // The journal is closed before its file is deleted and replaced, so that no open connection
    // still refers to the old file.
    journal() = Journal(); // closed, as at the end of a run
    QFile::remove(path(kJournalFile));
    writeLines(kJournalFile, QStringList(400, "not a database"));
    // A second session on the same folder plays the part of the next program start. Building it
    // must not fail outright; it comes up with its journal closed.
    LeagueSession damaged(std::filesystem::current_path());
    ASSERT_FALSE(damaged.journalOpen());

    Main main;
    main.show();
    WAIT_FOR_EQ(messages.texts().size(), 1);
    EXPECT_TRUE(messages.texts()[0].startsWith("Journal.sqlite could not be opened: "))
        << messages.texts()[0].toStdString();
    EXPECT_TRUE(messages.texts()[0].contains("The season history, Undo and the prediction record "
                                             "are off until the program starts again"));
    // The message is kept short even though the damaged file holds 400 lines.
    EXPECT_LT(messages.texts()[0].size(), 1000);
    messages.clear();

    enterGame("Bears", "Option5", "24", "17");
    EXPECT_TRUE(messages.texts().isEmpty()) << messages.texts().join("\n").toStdString();
    // Three wins from writeLeague plus this one: the team file is saved although nothing can be
    // recorded.
    EXPECT_EQ(readLines("Bears.dat")[2], "4");
    // Undo is off and says why.
    EXPECT_EQ(undoText(main), "&Undo (the season history cannot be read)");
    EXPECT_FALSE(main.findChild<QAction*>("undoChange")->isEnabled());
    EXPECT_EQ(readLines(kJournalFile), QStringList(400, "not a database")) << "never overwritten";
}

// A file edited by hand after the latest change: Undo names the file and
// offers to skip the change for good; the next Undo offers the one before.
TEST_F(SeasonHistoryTest, UndoOffersToSkipAChangeWhoseFileWasEditedByHand)
{
    writeLeague();
    Main main;
    // The order matters: the Bears' game is the latest and gets blocked by the hand edit, while
    // the Lions' game lies under it and becomes reachable only after the skip.
    enterGame("Lions", "Option5", "7", "3");
    enterGame("Bears", "Option5", "24", "17");
    writeLines("Bears.dat", QStringList(20, "9"));
    const QByteArray edited = readBytes("Bears.dat");
    messages.clear();

    messages.answerNext(false);
    chooseUndo(main);
    ASSERT_EQ(messages.requests().size(), 1);
    const QString question = messages.requests()[0].text;
    EXPECT_TRUE(question.startsWith("The Game Entry of Bears saved on ")) << question.toStdString();
    EXPECT_TRUE(question.contains("cannot be undone: \"Bears.dat\" was changed after it was saved"))
        << question.toStdString();
    EXPECT_TRUE(question.contains("Skip this change, so that Undo offers the change before it?"));
    EXPECT_EQ(undoText(main), "&Undo Game Entry of Bears") << "No kept it";
    messages.clear();

    messages.answerNext(true);
    chooseUndo(main);
    // Yes to the skip brings one question and one report. The ordinary undo question does not come
    // between them.
    ASSERT_EQ(messages.requests().size(), 2);
    EXPECT_EQ(messages.requests()[1].text,
              "The Game Entry of Bears was skipped: Undo now offers the change before it.");
    // Skipping changes what Undo offers next and leaves the team file alone, so the hand edit
    // survives.
    EXPECT_EQ(readBytes("Bears.dat"), edited) << "never written over";
    EXPECT_EQ(undoText(main), "&Undo Game Entry of Lions");
    messages.clear();
    chooseUndo(main);
    // The Lions' win had made this "4". Undoing it works as usual, since their own file was not
    // edited.
    EXPECT_EQ(readLines("Lions.dat")[2], "3") << "the Lions' game undone";
}

// At start-up each trouble of the journal is told once, with what to do
// about it; the league works on, its changes unrecorded.
TEST_F(SeasonHistoryTest, AJournalInUseForeignOrUnwritableIsToldOnceWithItsFix)
{
    // One way to spoil the journal: prepare sets it up, starts is how the message must begin, and
    // fix is the advice it must contain.
    struct Case {
        const char* name;
        std::function<void()> prepare;
        QString starts;
        QString fix;
    };
    // Both live outside the cases because prepare returns before the session is started. The
    // database lock and the write fault have to outlast that call, and would end at once if they
    // were locals of the lambdas.
    std::optional<sql::Database> holder;
    std::optional<FileFaults> faults;
    const Case cases[] = {
        {"in use by another program",
         [&] {
             auto db = sql::Database::open((std::filesystem::current_path() / kJournalFile));
             ASSERT_TRUE(db);
             ASSERT_TRUE(db.value().exec("BEGIN EXCLUSIVE"));
             holder.emplace(std::move(db.value()));
         },
         "Journal.sqlite is in use by another program, which kept it locked for 5 seconds.",
         "Close the other program that has Journal.sqlite open"},
        {"another program's database",
         [] {
             QFile::remove(kJournalFile);
             auto db = sql::Database::open((std::filesystem::current_path() / kJournalFile));
             ASSERT_TRUE(db);
             ASSERT_TRUE(db.value().exec("CREATE TABLE notes (text TEXT)"));
         },
         "Journal.sqlite is not a season journal of this program: it is another program's "
         "SQLite database. It was left as it is.",
         "move Journal.sqlite out of the league folder"},
        {"can be read but not written",
         [&] { faults.emplace(FileFaults::Step::Write, kJournalSideFile, EROFS); },
         "Journal.sqlite can be read but not written: ",
         "make Journal.sqlite and the league folder writable again"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Written anew on each pass, so the win count starts from 3 again and the check for "4"
        // holds in all three cases.
        writeLeague();
        journal() = Journal(); // closed, as at the end of a run
        // Runs after the fixture's journal is closed: the first case needs an exclusive lock and
        // the second replaces the file. An ASSERT that fails in here leaves only the lambda.
        c.prepare();
        // Taken after prepare, so the comparison further down is with the spoiled file, and shows
        // that neither the start nor the saved game altered it.
        const QByteArray journalBytes = readBytes(kJournalFile);
        // Held in an optional so that it can be destroyed at a chosen moment, before the journal
        // file is removed at the end of the pass.
        std::optional<LeagueSession> started;
        started.emplace(std::filesystem::current_path());
        // The write fault is needed only while the session opens. The lock of the first case stays
        // in force until the end of the pass.
        faults.reset();
        ASSERT_FALSE(started->journalOpen());
        messages.clear();
        {
            // This scope destroys the main window before the journal bytes are compared and the
            // session is taken down.
            Main main;
            main.show();
            WAIT_FOR_EQ(messages.texts().size(), 1);
            const QString text = messages.texts()[0];
            EXPECT_TRUE(text.startsWith(c.starts)) << text.toStdString();
            EXPECT_TRUE(text.contains(c.fix)) << text.toStdString();
            EXPECT_LT(text.size(), 1000);
            messages.clear();
            enterGame("Bears", "Option5", "24", "17");
            EXPECT_TRUE(messages.texts().isEmpty()) << messages.texts().join("\n").toStdString();
            EXPECT_EQ(readLines("Bears.dat")[2], "4") << "saved, unrecorded";
        }
        EXPECT_EQ(readBytes(kJournalFile), journalBytes) << "never written";
        // Cleans up in order: release the lock, close the session, delete the spoiled file, then
        // open a journal for the next pass. Reopening with the lock still held would run into the
        // same trouble again.
        holder.reset();
        started.reset();
        QFile::remove(kJournalFile);
        reopenJournal();
        messages.clear();
    }
}

// A side file left by another database is moved aside before the journal
// opens, and the user is told where it went.
TEST_F(SeasonHistoryTest, AStraySideFileIsMovedAsideAndNamed)
{
    writeLeague();
    // Puts one change into the journal, so that the end of the test can show it survived the
    // moving aside.
    enterGame("Lions", "Option5", "7", "3");
    journal() = Journal();
    ASSERT_TRUE(QDir(path(".")).mkdir(kJournalSideFile));
    LeagueSession started(std::filesystem::current_path());
    // Unlike the troubles above, this one does not switch the journal off: the obstacle is moved
    // away first and opening then succeeds.
    ASSERT_TRUE(started.journalOpen());
    messages.clear();
    Main main;
    main.show();
    WAIT_FOR_EQ(messages.texts().size(), 1);
    EXPECT_EQ(messages.texts()[0],
              "Journal.sqlite-journal cannot belong to Journal.sqlite (it is not a regular file), "
              "so it was moved aside to \"Journal.sqlite-journal.stray\" before the journal was "
              "opened. The journal is as its last finished change left it.");
    // The moved item is still a directory, so it was renamed and not deleted or replaced by a new
    // file.
    EXPECT_TRUE(QFileInfo(path("Journal.sqlite-journal.stray")).isDir());
    EXPECT_EQ(undoText(main), "&Undo Game Entry of Lions");
}

// History.csv could not be read at the first start (left in place); a game
// was entered; at a later start the file moves over before that game, and
// Undo still offers the game entered.
TEST_F(SeasonHistoryTest, ALateImportKeepsTheOlderChangesAndUndoOffersTheLatestEntry)
{
    writeLeague();
    Change older;
    older.number = 1;
    older.stamp = seasonStamp(2026, 9, 7, 19, 30, 5, 1);
    older.team = "Lions";
    older.result = GameResult::Win;
    older.values = BoxValues{1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 24, 17, 1};
    // The after text is the present content of Lions.dat, so the older game fits the file as it
    // stands.
    older.files = {{"Lions.dat", "x", readBytes("Lions.dat").toStdString()}};
    QFile file(path("History.csv"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(QByteArray::fromStdString(historyHeader() + formatChange(older)));
    file.close();
    // The real file is hidden and a directory takes its name, so the first start finds a
    // History.csv that it cannot read. Both steps are reversed before the second start.
    ASSERT_TRUE(QFile::rename(path("History.csv"), path("History.hidden")));
    ASSERT_TRUE(QDir(path(".")).mkdir("History.csv")); // unreadable as a file
    {
        // The first run of the program. Its one message is about the unreadable history; the game
        // entered afterwards is therefore in the journal before the older one arrives.
        Main main;
        main.show();
        WAIT_FOR_EQ(messages.texts().size(), 1);
        messages.clear();
        enterGame("Bears", "Option5", "24", "17");
        EXPECT_EQ(undoText(main), "&Undo Game Entry of Bears");
    }
    ASSERT_TRUE(QDir(path(".")).rmdir("History.csv"));
    ASSERT_TRUE(QFile::rename(path("History.hidden"), path("History.csv")));
    // Opens the journal afresh, as the next program start would.
    reopenJournal();
    messages.clear();
    Main main;
    main.show();
    // Waits for the file to disappear because a move without damaged rows gives no message to wait
    // for.
    WAIT_FOR(!QFile::exists(path("History.csv")));
    EXPECT_TRUE(messages.texts().isEmpty()) << messages.texts().join("\n").toStdString();
    // The Lions' game is written to the journal last but is the older change. Undo has to go by
    // the order of the changes and not by the order of arrival.
    EXPECT_EQ(undoText(main), "&Undo Game Entry of Bears");
    main.findChild<QAction*>("seasonHistory")->trigger();
    auto* window = WindowRegistry::find<SeasonHistory>();
    ASSERT_NE(window, nullptr);
    ASSERT_EQ(window->lines().size(), 2u);
    EXPECT_EQ(window->lines()[0].team, "Bears");
    EXPECT_EQ(window->lines()[1].team, "Lions");
}

// A game entered weeks ago, corrected from Season History: the entry form
// opens with that game, and Done rebuilds the team's file from the record
// before it, the corrected game and the game after it, as one undoable change.
TEST_F(SeasonHistoryTest, CorrectingAPastGameRebuildsTheTeamsRecordFromItsGames)
{
    writeLeague();
    // Read before any game is entered, as the base from which the expected record is computed
    // further down.
    const TeamRecord start = *readTeamRecord(std::filesystem::current_path(), "Bears");
    Main main;
    enterGame("Bears", "Option5", "24", "17");
    // This is the game to be corrected. It has a Bears game on either side and a Lions game after
    // it, so the rebuild must keep the first, redo the last, and leave the other team out.
    enterGame("Bears", "Option5", "10", "3");
    enterGame("Lions", "Option6", "7", "9");
    enterGame("Bears", "Option7", "14", "14");
    // The file with the wrong result in it, which undoing the correction must bring back byte for
    // byte.
    const QByteArray entered = readBytes("Bears.dat");
    messages.clear();

    main.findChild<QAction*>("seasonHistory")->trigger();
    auto* window = WindowRegistry::find<SeasonHistory>();
    ASSERT_NE(window, nullptr);
    auto* table = window->findChild<QTableView*>("historyTable");
    auto* button = window->findChild<QPushButton*>("correctGame");
    auto* action = window->findChild<QAction*>("correctGameAction");
    ASSERT_TRUE(table && button && action);
    EXPECT_FALSE(button->isEnabled()) << "no row chosen yet";
    // Newest first: the Bears' tie, the Lions' game, the Bears' second game.
    table->setCurrentIndex(table->model()->index(1, 0));
    EXPECT_EQ(row(table, 1)[2], "Lions");
    EXPECT_TRUE(action->isEnabled()) << "any team's game entry can be corrected";
    table->setCurrentIndex(table->model()->index(2, 0));
    ASSERT_TRUE(button->isEnabled());
    QTest::mouseClick(button, Qt::LeftButton);

    // The form opens filled with what was typed for that game: a win by 10 to 3, and "1" in the
    // yatt box.
    auto* form = WindowRegistry::find<editteam>();
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->team(), "Bears");
    EXPECT_TRUE(form->findChild<QRadioButton*>("Option5")->isChecked());
    EXPECT_EQ(form->findChild<QLineEdit*>("point4")->text(), "10");
    EXPECT_EQ(form->findChild<QLineEdit*>("pointa")->text(), "3");
    EXPECT_EQ(form->findChild<QLineEdit*>("yatt")->text(), "1");
    // The game was a 3-10 loss.
    QTest::mouseClick(form->findChild<QRadioButton*>("Option6"), Qt::LeftButton);
    // setText replaces the old figure. Typing would add to the 10 and the 3 already in the boxes.
    form->findChild<QLineEdit*>("point4")->setText("3");
    form->findChild<QLineEdit*>("pointa")->setText("10");
    QTest::mouseClick(form->findChild<QPushButton*>("SSCommand1"), Qt::LeftButton);
    // The form closes itself after a successful save; this carries out its deletion, so the
    // registry can be expected to hold no entry form.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(messages.texts().isEmpty()) << messages.texts().join("\n").toStdString();
    EXPECT_EQ(WindowRegistry::find<editteam>(), nullptr);

    // The record the corrected games give, each with the entry's arithmetic.
    const auto game = [](const char* pointsFor, const char* pointsAgainst) {
        StatBoxTexts texts;
        texts.fill("1");
        texts[static_cast<std::size_t>(StatBox::PointsFor)] = pointsFor;
        texts[static_cast<std::size_t>(StatBox::PointsAgainst)] = pointsAgainst;
        return texts;
    };
    // Applies the games one after another in the order they were played, each to the record the
    // previous one gave. The file must match this text exactly, so a correction may leave no trace
    // of the 10 to 3 win.
    TeamRecord expected = *applyGameEntry(start, GameResult::Win, game("24", "17"));
    expected = *applyGameEntry(expected, GameResult::Loss, game("3", "10"));
    expected = *applyGameEntry(expected, GameResult::Tie, game("14", "14"));
    EXPECT_EQ(readBytes("Bears.dat").toStdString(), formatTeamRecord(expected));
    // Before the correction there were two wins, which made 5. Now there is one win and one loss,
    // so wins and losses each stand at 4; the tie adds to neither.
    EXPECT_EQ(readLines("Bears.dat")[2], "4") << "wins: 3 + 1";
    EXPECT_EQ(readLines("Bears.dat")[3], "4") << "losses: 3 + 1";

    // The history shows it at once; Undo names it and puts the file back.
    EXPECT_EQ(row(table, 0)[3], "Game correction");
    EXPECT_EQ(row(table, 0)[4], "Loss");
    // The correction takes the top row and pushes the others down by one, so the corrected game
    // has moved from row 2 to row 3, where it is marked.
    EXPECT_EQ(row(table, 3)[3], "Game entry (corrected)");
    EXPECT_TRUE(undoText(main).startsWith("&Undo Correction of Bears' game"))
        << undoText(main).toStdString();
    messages.answerNext(true);
    chooseUndo(main);
    EXPECT_EQ(readBytes("Bears.dat"), entered);
    EXPECT_EQ(row(table, 3)[3], "Game entry");
}

// A game whose team has a later change that is not a game entry (here a
// save of Edit Team Stats) is refused from the history with the reason.
TEST_F(SeasonHistoryTest, ACorrectionAcrossAnotherKindOfChangeIsRefusedWithTheReason)
{
    writeLeague();
    Main main;
    enterGame("Bears", "Option5", "24", "17");
    StatBoxTexts zeros;
    zeros.fill("0");
    // Saves an all-zero record for the Bears as an edit and not as a game. Such a change cannot be
    // replayed like a game, so the entry before it can no longer be rebuilt through it.
    ASSERT_TRUE(
        session()
            .saveTeamChange("Bears", ChangeKind::Correction, GameResult::None, zeros, TeamRecord{})
            .files.ok());
    const QByteArray saved = readBytes("Bears.dat");
    messages.clear();
    main.findChild<QAction*>("seasonHistory")->trigger();
    auto* window = WindowRegistry::find<SeasonHistory>();
    auto* table = window->findChild<QTableView*>("historyTable");
    table->setCurrentIndex(table->model()->index(0, 0));
    EXPECT_FALSE(window->findChild<QPushButton*>("correctGame")->isEnabled())
        << "a correction window save is not a game entry";
    table->setCurrentIndex(table->model()->index(1, 0));
    // The game entry in row 1 may be chosen, and the refusal comes as a message when the action
    // runs. That differs from row 0, where the button is disabled from the start.
    window->findChild<QAction*>("correctGameAction")->trigger();
    ASSERT_EQ(messages.texts().size(), 1);
    EXPECT_TRUE(
        messages.texts()[0].contains("cannot be corrected: the Correction of Bears saved on"))
        << messages.texts()[0].toStdString();
    // The refusal comes before any form is opened, and the team file stays as the edit left it.
    EXPECT_EQ(WindowRegistry::find<editteam>(), nullptr);
    EXPECT_EQ(readBytes("Bears.dat"), saved);
}

// A reset cut short after its seventh file: the record it left, and the
// files as the crash left them.
class InterruptedResetTest : public SeasonHistoryTest {
protected:
    void SetUp() override
    {
        // Has to come first, since writeLeague and the journal below rely on what the base fixture
        // sets up.
        SeasonHistoryTest::SetUp();
        writeLeague();
        const std::filesystem::path folder = std::filesystem::current_path();
        Change reset;
        reset.kind = ChangeKind::Reset;
        reset.stamp = stampNow();
        for (std::string_view team : teamNames()) {
            const std::string name = teamFileName(team);
            // Each entry pairs the file's present text, all "3", with the text of an empty record.
            // Both have to be stored: finishing the reset needs the second, and putting the files
            // back needs the first.
            reset.files.push_back(
                {name, *readWholeFile(folder / name), formatTeamRecord(TeamRecord{})});
        }
        // The reset is recorded as pending before any file is replaced. In the other order a crash
        // in between would leave files changed with nothing to tell how to settle them.
        ASSERT_TRUE(journal().addPending(reset).ok());
        // Stops after seven of the 30 files, which gives the 7 reset and 23 untouched that the
        // question must report.
        for (int i = 0; i < 7; ++i)
            ASSERT_TRUE(replaceFile(folder / reset.files[i].fileName, *reset.files[i].after).ok());
    }

    // Starts the main window and waits for its one question.
    void start(Main& main)
    {
        // The answer has to be queued before this helper is called: by the time the question is
        // counted it has already been answered.
        main.show();
        WAIT_FOR_EQ(messages.requests().size(), 1);
        const Messages::Request& asked = messages.requests()[0];
        EXPECT_EQ(asked.buttons, Messages::Buttons::YesNo);
        EXPECT_TRUE(
            asked.text.startsWith("The program was stopped while it was resetting the league for a "
                                  "new season: 7 of the 30 team files are reset, the other 23 are "
                                  "as they were."))
            << asked.text.toStdString();
        EXPECT_TRUE(asked.text.contains("Yes: finish the reset.")) << asked.text.toStdString();
        EXPECT_TRUE(asked.text.contains("No: put every file back as it was before."))
            << asked.text.toStdString();
    }
};

TEST_F(InterruptedResetTest, NoPutsEveryFileBack)
{
    Main main;
    messages.answerNext(false);
    start(main);
    // Checks all the teams, covering both the seven files that had been reset and those that had
    // not.
    for (std::string_view team : teamNames()) {
        EXPECT_EQ(readLines(QString::fromStdString(teamFileName(team)))[2], "3") << team;
    }
    EXPECT_TRUE(journal().pendingChanges()->empty());
    // A reset that was called off leaves no line in the history and no pending record, so the next
    // start has nothing to ask.
    EXPECT_EQ(historyLineCount(journal()).value(), 0);
    EXPECT_EQ(WindowRegistry::find<superpick>(), nullptr);
    // Anything the start still had queued is delivered before counting.
    QApplication::sendPostedEvents();
    QApplication::processEvents();
    EXPECT_EQ(messages.requests().size(), 1) << "told once";
}

TEST_F(InterruptedResetTest, YesFinishesTheResetWhichCanThenBeUndone)
{
    Main main;
    messages.answerNext(true);
    start(main);
    // An empty record is written as twenty lines of "0", so the 23 files left over now match the
    // seven that were done before the crash.
    for (std::string_view team : teamNames())
        EXPECT_EQ(readLines(QString::fromStdString(teamFileName(team))), QStringList(20, "0"))
            << team;
    EXPECT_TRUE(journal().pendingChanges()->empty());
    EXPECT_NE(WindowRegistry::find<superpick>(), nullptr)
        << "the finalists are asked for, as after a reset";
    // Once finished, the reset counts as an ordinary change and goes on offer in the menu like any
    // other.
    EXPECT_EQ(undoText(main), "&Undo Reset");
}

// A team file changed since the crash holds neither text: the question
// names it, and neither answer overwrites it.
TEST_F(InterruptedResetTest, AFileChangedSinceIsNamedAndNeverOverwritten)
{
    // Twenty lines of "9" are neither the old text, all "3", nor the reset text, all "0", so the
    // program cannot tell how far this file had come.
    writeLines("Saints.dat", QStringList(20, "9")); // a game entered by hand since
    const QByteArray saints = readBytes("Saints.dat");
    Main main;
    messages.answerNext(false);
    main.show();
    WAIT_FOR_EQ(messages.requests().size(), 1);
    EXPECT_TRUE(messages.requests()[0].text.contains(
        "These files hold neither their text before nor after the change, so they were changed "
        "since; they are left as they are whichever you choose:\n\"Saints.dat\""))
        << messages.requests()[0].text.toStdString();
    // The No puts the remaining files back, yet Saints.dat keeps its hand-entered text: one file
    // that fits neither side does not stop the others from being settled.
    EXPECT_EQ(readBytes("Saints.dat"), saints);
    EXPECT_EQ(readLines("Bears.dat")[2], "3") << "the others are put back";
}

} // namespace
} // namespace tolvane::testing
