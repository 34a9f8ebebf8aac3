// The keys every window answers alike (Enter, Tab, Escape) and the pickers
// that take typed names, driven through the real windows: each row of the
// tables opens a window as the program does, presses keys where the focus
// is, and checks what the user would see.
#include "app/about.h"
#include "app/main_window.h"
#include "entry/blockstat.h"
#include "entry/commands.h"
#include "entry/editteam.h"
#include "entry/pickblock.h"
#include "entry/pickedit.h"
#include "kit/teampicker.h"
#include "kit/window_keys.h"
#include "kit/windowregistry.h"
#include "league/roster.h"
#include "predict/Tada.h"
#include "predict/commands.h"
#include "predict/matchall.h"
#include "predict/matchteamall.h"
#include "predict/prediction_record_window.h"
#include "predict/season_outlook_window.h"
#include "predict/singlelist.h"
#include "predict/singlematch.h"
#include "support/league_fixture.h"
#include "views/commands.h"
#include "views/comparet.h"
#include "views/overall.h"
#include "views/season_history.h"
#include "views/singlepick.h"
#include "views/statistics.h"
#include "views/statsingle.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <algorithm>
#include <functional>

namespace tolvane::testing {
namespace {

// Compared as a whole with the recorded message, so a change of a single character in the
// program's wording breaks the tests that use it.
const char* const kEmptyBox =
    "You have not entered a value in every box please enter zero if you do not know the value.";

// Gives each test a league in which every team has a default record, and helpers that send keys to
// whatever control holds a window's focus. A test thus fails when the window puts the focus in the
// wrong place, which sending keys to a control chosen by name would hide.
class KeyboardTest : public LeagueFixture {
protected:
    void SetUp() override
    {
        LeagueFixture::SetUp();
        // Every team starts from the same default record, so windows opened on a team have a file
        // to read. Other tests build on this: the standings case has no team ahead of another, and
        // the Escape test expects Bears.dat to hold exactly this record.
        for (std::string_view team : teamNames())
            writeRecord(team, TeamRecord{});
    }

    // Where the keys go: the control with the focus in the window.
    static QWidget* focusIn(QWidget* window)
    {
        // A window remembers its focus child even while it is not the active window, so this works
        // for either window of a pair. With no focus child the key goes to the window itself,
        // where its own key handling can still answer.
        QWidget* focus = window->focusWidget();
        return focus ? focus : window;
    }

    static void press(QWidget* window, Qt::Key key)
    {
        QTest::keyClick(focusIn(window), key);
        // A window that closes with deleteLater() stays alive until its deferred delete is
        // handled. Running those deletes now makes the result visible at once, but a raw pointer
        // to the window may dangle after this call; hold a QPointer or ask the registry again.
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // Types a team's name into the focused list and presses Enter.
    static void typeAndPick(QWidget* picker, const QString& name)
    {
        QTest::keyClicks(focusIn(picker), name);
        // Looks the focus up again for Enter rather than reusing the widget that took the letters.
        press(picker, Qt::Key_Return);
    }

    static QString text(QWidget* window, const QString& box)
    {
        auto* found = window ? window->findChild<QLineEdit*>(box) : nullptr;
        // A missing window or box gives a readable text instead of a crash: without Text1(0) the
        // comparison fails showing "<no box Text1(0)>".
        return found ? found->text() : QStringLiteral("<no box %1>").arg(box);
    }
};

// A picker opens with the focus in its list, so typed names pick teams.
TEST_F(KeyboardTest, TypedNamesAndEnterPickTeamsInEveryPicker)
{
    // Single Game and Weekly Match open their picker beside them; the picker
    // has the focus, not a name box (typing used to fill one box with both).
    predict::openSingleGame(session());
    auto* single = WindowRegistry::find<singlelist>();
    ASSERT_NE(single, nullptr);
    EXPECT_EQ(focusIn(single), single->list());
    // Two windows have just opened side by side. This confirms that the picker is the active one,
    // running the event loop until activation arrives or the wait times out.
    EXPECT_TRUE(QTest::qWaitForWindowActive(single));
    auto* prediction = WindowRegistry::find<singlematch>();
    // A minute is longer than the picks below take, so whatever the window does when its wait runs
    // out cannot disturb the two boxes before they are read.
    prediction->setWaitInterval(60 * 1000);
    typeAndPick(single, QStringLiteral("Bears"));
    typeAndPick(single, QStringLiteral("Lions"));
    EXPECT_EQ(text(prediction, QStringLiteral("Text1(0)")), QStringLiteral("Bears"));
    EXPECT_EQ(text(prediction, QStringLiteral("Text1(1)")), QStringLiteral("Lions"));
    // Clears the desk between the parts, so that the next lookups in the registry find the windows
    // opened next and not these.
    WindowRegistry::closeAll();

    predict::openWeeklyMatch(session());
    auto* weekly = WindowRegistry::find<matchall>();
    ASSERT_NE(weekly, nullptr);
    EXPECT_TRUE(QTest::qWaitForWindowActive(weekly));
    for (const char* team : {"Bears", "Lions", "Giants", "Cowboys"})
        typeAndPick(weekly, QString::fromLatin1(team));
    auto* week = WindowRegistry::find<matchteamall>();
    // Picks fill the boxes in the order they are made. Weekly Match numbers its boxes from 1 where
    // Single Game starts at 0, so the first pick, Bears, is in Text1(1) here and was in Text1(0)
    // above.
    EXPECT_EQ(text(week, QStringLiteral("Text1(1)")), QStringLiteral("Bears"));
    EXPECT_EQ(text(week, QStringLiteral("Text1(2)")), QStringLiteral("Lions"));
    EXPECT_EQ(text(week, QStringLiteral("Text1(3)")), QStringLiteral("Giants"));
    EXPECT_EQ(text(week, QStringLiteral("Text1(4)")), QStringLiteral("Cowboys"));
    WindowRegistry::closeAll();

    // The pickers that open a window on their pick.
    struct Case {
        const char* name;
        std::function<void(LeagueSession& league)> open;
        // Functions rather than pointers, because the windows do not exist when the table is
        // built: picker is called after open, and opened only after the pick.
        std::function<TeamPicker*()> picker;
        std::function<QWidget*()> opened;
    };
    const Case cases[] = {
        {"Enter Stats", entry::openGameEntry, [] { return WindowRegistry::find<pickedit>(); },
         [] { return WindowRegistry::find<editteam>(); }},
        {"Edit Team Stats", entry::openCorrection, [] { return WindowRegistry::find<pickblock>(); },
         [] { return WindowRegistry::find<Blockstat>(); }},
        {"Single team Stats", views::openTeamStatistics,
         [] { return WindowRegistry::find<singlepick>(); },
         [] { return WindowRegistry::find<statsingle>(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.open(session());
        TeamPicker* picker = c.picker();
        ASSERT_NE(picker, nullptr);
        EXPECT_EQ(focusIn(picker), picker->list());
        typeAndPick(picker, QStringLiteral("Giants"));
        QWidget* window = c.opened();
        ASSERT_NE(window, nullptr);
        // A window that has no sspanel1 label passes; where the label exists, it must show the
        // picked team.
        EXPECT_TRUE(window->findChild<QLabel*>(QStringLiteral("sspanel1")) == nullptr
                    || window->findChild<QLabel*>(QStringLiteral("sspanel1"))->text()
                        == QStringLiteral("Giants"));
        WindowRegistry::closeAll();
    }
}

// Enter presses the focused button, and from a box the window's main button.
TEST_F(KeyboardTest, EnterPressesTheFocusedButtonOrTheMainButton)
{
    struct Case {
        const char* name;
        std::function<QWidget*()> open;
        const char* focus; // objectName of the control that gets the focus
        // Runs after Enter, when the window may already be deleted. Cases that expect it to close
        // therefore ignore the argument and ask the registry; only cases that expect it to stay
        // open may use the pointer.
        std::function<void(QWidget* window)> check;
    };
    const Case cases[] = {
        // DONE from a statistic box checks the boxes, as a click does.
        {"Enter Team Stats, box",
         [this] {
             // Opens the window straight on a team, without going through its picker, so that all
             // its boxes are still empty when Enter arrives.
             return WindowRegistry::open<editteam>(
                 [this] { return editteam::make(session(), QStringLiteral("Bears")); });
         },
         "rushta",
         [this](QWidget* window) {
             // The empty boxes stop DONE with one message and the window stays open, which shows
             // that Enter reached the button's own check and did not just close the window.
             EXPECT_EQ(messages.texts(), QStringList{QString::fromLatin1(kEmptyBox)});
             EXPECT_TRUE(window->isVisible());
         }},
        {"Edit Team Stats, DONE focused",
         [this] {
             return WindowRegistry::open<Blockstat>(
                 [this] { return Blockstat::make(session(), QStringLiteral("Bears")); });
         },
         "SSCommand1",
         [this](QWidget*) {
             // Comparing the whole list also catches Enter pressing DONE twice, once through the
             // focused button and once through the window, since that would record the message two
             // times.
             EXPECT_EQ(messages.texts(), QStringList{QString::fromLatin1(kEmptyBox)});
         }},
        {"Team Records, a division button",
         [this] {
             views::openStandings(session());
             return WindowRegistry::find<Statistics>();
         },
         "SSCommand4",
         [](QWidget* window) {
             const QString top = window->findChild<QLabel*>(QStringLiteral("sspanel1"))->text();
             // The button names count from 1 and the divisions from 0, so SSCommand4 belongs to
             // index 3. All records are equal here, so any member of that division may stand on
             // top.
             const auto& members = divisions()[3].members;
             EXPECT_NE(std::find(members.begin(), members.end(), top.toStdString()), members.end())
                 << top.toStdString();
         }},
        {"Team Predictions, a score box",
         [this] {
             Tada::showWeek(session());
             return WindowRegistry::find<Tada>();
         },
         "Text2(3)", [](QWidget*) { EXPECT_EQ(WindowRegistry::find<Tada>(), nullptr); }},
        {"Compare, DONE focused",
         [this] {
             return WindowRegistry::open<comparet>(
                 [this] { return new comparet(session(), QStringLiteral("Bears")); });
         },
         "SSCommand1", [](QWidget*) { EXPECT_EQ(WindowRegistry::find<comparet>(), nullptr); }},
        {"Prediction Record, Close focused",
         [this] {
             predict::openPredictionRecord(session());
             return WindowRegistry::find<PredictionRecordWindow>();
         },
         "Close",
         [](QWidget*) { EXPECT_EQ(WindowRegistry::find<PredictionRecordWindow>(), nullptr); }},
        // Compute from the seasons box computes again, which fills the
        // emptied seed box with the seed it used.
        {"Season Outlook, the seasons box",
         [this] {
             predict::openSeasonOutlook(session());
             auto* window = WindowRegistry::find<SeasonOutlookWindow>();
             // The guard leaves a window that failed to open to the null check in the loop, which
             // reports the case by name; without it the test would crash here.
             if (window)
                 window->findChild<QLineEdit*>(QStringLiteral("Seed"))->clear();
             return window;
         },
         "Seasons",
         [](QWidget* window) {
             EXPECT_FALSE(window->findChild<QLineEdit*>(QStringLiteral("Seed"))->text().isEmpty());
         }},
        {"Season Outlook, Close focused",
         [this] {
             predict::openSeasonOutlook(session());
             return WindowRegistry::find<SeasonOutlookWindow>();
         },
         "Close",
         [](QWidget*) { EXPECT_EQ(WindowRegistry::find<SeasonOutlookWindow>(), nullptr); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        messages.clear();
        QWidget* window = c.open();
        ASSERT_NE(window, nullptr);
        auto* focus = window->findChild<QWidget*>(QString::fromLatin1(c.focus));
        // A failed ASSERT leaves the whole test, so the remaining rows are not run. The name is
        // added to the output because the trace gives only the case.
        ASSERT_NE(focus, nullptr) << c.focus;
        focus->setFocus();
        // Lets events still queued from opening and from the focus change run first, so that a
        // late message is cleared below and not blamed on Enter.
        QApplication::processEvents();
        messages.clear(); // what opening said (Team Predictions: no week yet)
        press(window, Qt::Key_Return);
        c.check(window);
        WindowRegistry::closeAll();
        // closeAll() may leave windows waiting for their deferred delete; finishing them here
        // keeps one case's windows out of the next.
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// A team-name box takes Enter as "this is the name": the focus moves to the
// next box and nothing is saved, also in the last box.
TEST_F(KeyboardTest, EnterInATeamNameBoxMovesOnAndNeverSaves)
{
    // A week of 15 saved games, which one typed name must not replace.
    writeLines(QStringLiteral("Team.dat"), rosterTeamNames());
    // Read back from disk instead of built from the names, so the later comparison is byte for
    // byte and does not depend on how the helper ends its lines.
    const QByteArray saved = readBytes(QStringLiteral("Team.dat"));

    // The command opens a picker beside the window, and the picker takes the focus. The rows need
    // the window with the name boxes, so that is the one returned.
    const auto weeklyMatch = [this] {
        predict::openWeeklyMatch(session());
        return static_cast<QWidget*>(WindowRegistry::find<matchteamall>());
    };
    struct Case {
        const char* name;
        std::function<QWidget*()> open;
        const char* box;
        const char* next; // objectName of the control Enter moves to
    };
    // Each game has two boxes, home then visitor, so game n uses Text1(2n-1) and Text1(2n). Game
    // 8's visitor is Text1(16), and the next box, Text1(17), is game 9's home team. After
    // Text1(30), the visitor of game 15, there is no name box left and the focus goes to Command1.
    const Case cases[] = {
        {"Weekly Match, Game 1 home team", weeklyMatch, "Text1(1)", "Text1(2)"},
        {"Weekly Match, Game 8 visitor", weeklyMatch, "Text1(16)", "Text1(17)"},
        {"Weekly Match, the last box", weeklyMatch, "Text1(30)", "Command1"},
        {"Team Predictions, a name box",
         [this] {
             // In this window a name box is followed by the score box with the same number, so
             // Enter goes from Text1(3) to Text2(3) and not to the next name.
             Tada::showWeek(session());
             return static_cast<QWidget*>(WindowRegistry::find<Tada>());
         },
         "Text1(3)", "Text2(3)"},
        {"Single Game, the home team",
         [this] {
             predict::openSingleGame(session());
             return static_cast<QWidget*>(WindowRegistry::find<singlematch>());
         },
         "Text1(0)", "Text1(1)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QPointer<QWidget> window = c.open();
        ASSERT_FALSE(window.isNull());
        auto* box = window->findChild<QLineEdit*>(QString::fromLatin1(c.box));
        ASSERT_NE(box, nullptr);
        box->clear(); // Team Predictions shows the week's names
        box->setFocus();
        // Cleared after opening, so the check for no messages at the end covers only the typing
        // and Enter.
        messages.clear();
        QTest::keyClicks(box, QStringLiteral("Bears"));
        press(window, Qt::Key_Return);
        // Had Enter saved and closed the window, the box would be gone with it. This stops the
        // test before the box is read again.
        ASSERT_FALSE(window.isNull());
        EXPECT_TRUE(window->isVisible());
        EXPECT_EQ(focusIn(window)->objectName(), QString::fromLatin1(c.next));
        EXPECT_EQ(box->text(), QStringLiteral("Bears"));
        // Holds for every row, including the last box, where the focus moves to a button: reaching
        // the button must not press it.
        EXPECT_EQ(readBytes(QStringLiteral("Team.dat")), saved);
        EXPECT_TRUE(messages.texts().isEmpty()) << messages.texts().join('|').toStdString();
        WindowRegistry::closeAll();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// Ctrl+Enter saves the week from any box; a save that would remove games
// already in Team.dat asks first, No by default.
TEST_F(KeyboardTest, CtrlEnterSavesTheWeekAskingBeforeReplacingSavedGames)
{
    struct Case {
        const char* name;
        bool weekSaved; // Team.dat holds 15 games before
        bool answer;    // to the question, when one is asked
        // Whether the save brings up the question, which depends only on games being there
        // already. The next field says whether Team.dat ends up with the new week.
        bool asked;
        bool written;
    };
    const Case cases[] = {
        {"saved games, No", true, false, true, false},
        {"saved games, Yes", true, true, true, true},
        {"no saved games", false, true, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // An earlier row may have written the file, so each row first returns to no saved week and
        // then adds one if it needs it.
        QFile::remove(path(QStringLiteral("Team.dat")));
        if (c.weekSaved)
            writeLines(QStringLiteral("Team.dat"), rosterTeamNames());
        const QByteArray before = readBytes(QStringLiteral("Team.dat"));
        predict::openWeeklyMatch(session());
        QPointer<QWidget> window = WindowRegistry::find<matchteamall>();
        ASSERT_FALSE(window.isNull());
        auto* box = window->findChild<QLineEdit*>(QStringLiteral("Text1(1)"));
        box->setFocus();
        QTest::keyClicks(box, QStringLiteral("Bears"));
        messages.clear();
        // Set before the key press, because the question is asked and answered while the key event
        // is being handled.
        messages.answerNext(c.answer);
        // Sent directly because press() takes no modifiers; the next line then does the same
        // clean-up of closed windows as press() does.
        QTest::keyClick(box, Qt::Key_Return, Qt::ControlModifier);
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // An ASSERT, since front() on an empty list in the block below would not be valid.
        ASSERT_EQ(messages.requests().size(), c.asked ? 1 : 0);
        if (c.asked) {
            EXPECT_EQ(messages.requests().front().buttons, Messages::Buttons::YesNo);
            // With No as the default, pressing Enter once more by reflex keeps the saved games.
            EXPECT_FALSE(messages.requests().front().yesIsDefault);
            // The saved file has 30 names, two for each game, so the question must speak of 15
            // games.
            EXPECT_TRUE(messages.texts().front().contains(QStringLiteral("15 games")))
                << messages.texts().front().toStdString();
        }
        if (c.written) {
            // A save writes the whole week: the one typed name and 29 empty lines for the other
            // boxes make 30. None of the earlier names may survive, which is why the question
            // comes first.
            EXPECT_EQ(readLines(QStringLiteral("Team.dat")),
                      QStringList{QStringLiteral("Bears")} + QStringList(29, QString()));
            // A closed window may be hidden or already deleted, so both count as closed.
            EXPECT_TRUE(window.isNull() || !window->isVisible());
        } else {
            EXPECT_EQ(readBytes(QStringLiteral("Team.dat")), before);
            // Also guards the box, which lives only as long as its window.
            ASSERT_FALSE(window.isNull());
            EXPECT_TRUE(window->isVisible());
            EXPECT_EQ(box->text(), QStringLiteral("Bears"));
        }
        WindowRegistry::closeAll();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// Ctrl+Z undoes the latest change, from the main window or any other; the
// item's caption and state follow the history as it changes, without the
// File menu being opened.
TEST_F(KeyboardTest, CtrlZUndoesAnEntryAndTheUndoItemFollowsTheHistory)
{
    Main main;
    main.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&main));
    auto* undo = main.findChild<QAction*>(QStringLiteral("undoChange"));
    ASSERT_NE(undo, nullptr);
    EXPECT_EQ(undo->shortcut(), QKeySequence(QKeySequence::Undo));
    // The records written in SetUp are not changes the user made, so there must be nothing to undo
    // yet.
    EXPECT_FALSE(undo->isEnabled());

    // Two games entered from the keyboard: the result, the 13 boxes, Enter.
    const auto enterGame = [this] {
        QPointer<QWidget> entry = WindowRegistry::open<editteam>(
            [this] { return editteam::make(session(), QStringLiteral("Bears")); });
        // An ASSERT inside this lambda returns only from the lambda, and the test goes on. The
        // file comparisons after each call then report that no game was entered.
        ASSERT_FALSE(entry.isNull());
        entry->findChild<QRadioButton*>(QStringLiteral("Option5"))->click();
        // All 13 boxes need a value, since one left empty makes DONE refuse with a message and the
        // window stay open. The names are matched with their case, so text1 and Drush1 must be
        // spelled as in the window.
        for (const char* box : {"Drush1", "text1", "ra", "text3", "yatt", "netkick", "compper",
                                "text4", "sacks1", "npy", "point4", "pointa", "rushta"}) {
            auto* edit = entry->findChild<QLineEdit*>(QString::fromLatin1(box));
            ASSERT_NE(edit, nullptr) << box;
            edit->setFocus();
            QTest::keyClicks(edit, QStringLiteral("1"));
        }
        // The focus is still in rushta, the last box filled, so this Enter saves through the
        // window's main button.
        press(entry, Qt::Key_Return);
        EXPECT_TRUE(entry.isNull() || !entry->isVisible());
    };
    // The contents before the first entry and after it are kept, because the two undo steps below
    // must bring back exactly these bytes in reverse order.
    const QByteArray before = readBytes(QStringLiteral("Bears.dat"));
    enterGame();
    const QByteArray afterOne = readBytes(QStringLiteral("Bears.dat"));
    EXPECT_NE(afterOne, before);
    EXPECT_EQ(undo->text(), QStringLiteral("&Undo Game Entry of Bears"));
    EXPECT_TRUE(undo->isEnabled());
    enterGame();
    // The second game has the same values as the first, yet the file has to change again. If it
    // did not, undoing the second entry could not be told from doing nothing.
    EXPECT_NE(readBytes(QStringLiteral("Bears.dat")), afterOne);

    struct Case {
        const char* name;
        std::function<QWidget*()> focus; // the window the keys go to
    };
    const Case cases[] = {
        {"from Overall Statistics",
         [this] {
             views::openOverallStatistics(session());
             return static_cast<QWidget*>(WindowRegistry::find<Overall>());
         }},
        {"from the main window", [&main] { return static_cast<QWidget*>(&main); }},
    };
    // The first undoes the second entry, the next the first.
    const QByteArray expected[] = {afterOne, before};
    // Cases and expected contents are paired by index, and their order matters: case 0 must return
    // to the state after one game, and case 1 to the state before both.
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].name);
        QWidget* window = cases[i].focus();
        ASSERT_NE(window, nullptr);
        window->activateWindow();
        // Qt matches shortcuts against the active window, so the key may be sent only once the
        // activation has arrived.
        ASSERT_TRUE(QTest::qWaitForWindowActive(window));
        messages.clear();
        QTest::keyClick(focusIn(window), Qt::Key_Z, Qt::ControlModifier);
        // Each undo produces two requests, the first of them the Yes/No question. No answer is set
        // here and the file must still change, so the fixture's reply when nothing is queued has
        // to let the undo go ahead.
        ASSERT_EQ(messages.requests().size(), 2) << messages.texts().join('|').toStdString();
        EXPECT_EQ(messages.requests().front().buttons, Messages::Buttons::YesNo);
        EXPECT_EQ(readBytes(QStringLiteral("Bears.dat")), expected[i]);
        WindowRegistry::closeAll();
    }
    // Two entries and two undos leave the history empty, so the caption no longer names a change
    // and the item is disabled again.
    EXPECT_EQ(undo->text(), QStringLiteral("&Undo (every change is undone)"));
    EXPECT_FALSE(undo->isEnabled());
}

// The pickers beside Single Game and Weekly Match hold only their list: the
// keys that leave a control lead to the window they fill, and F6 back.
TEST_F(KeyboardTest, TabAndF6LeaveAPickerForItsWindowAndF6ComesBack)
{
    // Returns the picker first and the window it fills second. Spelling out the pair converts both
    // to the base types, so this opener and the next fit the same table although their window
    // classes differ.
    const std::function<std::pair<TeamPicker*, QWidget*>()> weekly = [this] {
        predict::openWeeklyMatch(session());
        return std::pair<TeamPicker*, QWidget*>{WindowRegistry::find<matchall>(),
                                                WindowRegistry::find<matchteamall>()};
    };
    const std::function<std::pair<TeamPicker*, QWidget*>()> single = [this] {
        predict::openSingleGame(session());
        return std::pair<TeamPicker*, QWidget*>{WindowRegistry::find<singlelist>(),
                                                WindowRegistry::find<singlematch>()};
    };
    struct Case {
        const char* name;
        std::function<std::pair<TeamPicker*, QWidget*>()> open;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        const char* lands; // objectName of the control that gets the focus
    };
    // Qt delivers Shift+Tab as Key_Backtab, hence the key in the second row. Going backwards lands
    // on Command1, the button that also follows the last name box; the other keys lead to the
    // first name box, which is Text1(1) in one window and Text1(0) in the other.
    const Case cases[] = {
        {"Weekly Match, Tab", weekly, Qt::Key_Tab, Qt::NoModifier, "Text1(1)"},
        {"Weekly Match, Shift+Tab", weekly, Qt::Key_Backtab, Qt::ShiftModifier, "Command1"},
        {"Weekly Match, Ctrl+Tab", weekly, Qt::Key_Tab, Qt::ControlModifier, "Text1(1)"},
        {"Weekly Match, F6", weekly, Qt::Key_F6, Qt::NoModifier, "Text1(1)"},
        {"Single Game, Tab", single, Qt::Key_Tab, Qt::NoModifier, "Text1(0)"},
        {"Single Game, F6", single, Qt::Key_F6, Qt::NoModifier, "Text1(0)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto opened = c.open();
        // Named copies: a lambda cannot capture a structured binding in C++20.
        auto* const picker = opened.first;
        auto* const window = opened.second;
        ASSERT_NE(picker, nullptr);
        ASSERT_NE(window, nullptr);
        // The start has to be certain: with the picker active and its list focused, the later
        // change of window can only come from the key.
        ASSERT_TRUE(QTest::qWaitForWindowActive(picker));
        ASSERT_EQ(focusIn(picker), picker->list());
        QTest::keyClick(picker->list(), c.key, c.modifiers);
        // The window system reports activation with a delay, so the state is polled instead of
        // read once.
        ASSERT_TRUE(QTest::qWaitFor([window] { return window->isActiveWindow(); }));
        // Asks focusWidget() directly, because focusIn() would answer with the window itself when
        // no control has the focus and so hide that case.
        ASSERT_NE(window->focusWidget(), nullptr);
        EXPECT_EQ(window->focusWidget()->objectName(), QString::fromLatin1(c.lands));

        // F6 goes back to the list, whichever control has the focus.
        press(window, Qt::Key_F6);
        ASSERT_TRUE(QTest::qWaitFor([picker] { return picker->isActiveWindow(); }));
        EXPECT_EQ(focusIn(picker), picker->list());
        WindowRegistry::closeAll();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // Escape in the list closes the window it fills, and the list with it.
    predict::openWeeklyMatch(session());
    {
        // Both windows are watched because closing one takes the other with it, and either may be
        // deleted by the time it is checked. The block keeps the name picker free for the next
        // part.
        QPointer<QWidget> picker = WindowRegistry::find<matchall>();
        QPointer<QWidget> window = WindowRegistry::find<matchteamall>();
        ASSERT_FALSE(picker.isNull());
        messages.clear();
        press(picker, Qt::Key_Escape);
        EXPECT_TRUE(window.isNull() || !window->isVisible());
        EXPECT_TRUE(picker.isNull() || !picker->isVisible());
        // Nothing was typed, so closing must not ask.
        EXPECT_TRUE(messages.texts().isEmpty());
    }

    // From the list, Alt and a button's access letter press the button.
    predict::openWeeklyMatch(session());
    auto* picker = WindowRegistry::find<matchall>();
    ASSERT_TRUE(QTest::qWaitForWindowActive(picker));
    typeAndPick(picker, QStringLiteral("Bears"));
    typeAndPick(picker, QStringLiteral("Lions"));
    QTest::keyClick(picker->list(), Qt::Key_D, Qt::AltModifier);
    // The key went to the picker's list, but the button belongs to the other window. Two picked
    // names and 28 empty lines make the 30 lines of a week, which shows that the button really
    // saved.
    EXPECT_EQ(readLines(QStringLiteral("Team.dat")),
              QStringList({QStringLiteral("Bears"), QStringLiteral("Lions")})
                  + QStringList(28, QString()));
}

// Escape closes every window but the main one; typing not saved is asked about.
TEST_F(KeyboardTest, EscapeClosesEveryWindowButTheMainWindow)
{
    struct Case {
        const char* name;
        std::function<QWidget*()> open;
    };
    // Nothing is typed in any of these windows, so each has to close without a question. For the
    // two commands that also open a picker, the row returns the window the picker fills.
    const Case cases[] = {
        {"Enter Stats picker",
         [this] {
             entry::openGameEntry(session());
             return WindowRegistry::find<pickedit>();
         }},
        {"Enter Team Stats",
         [this] {
             return WindowRegistry::open<editteam>(
                 [this] { return editteam::make(session(), QStringLiteral("Bears")); });
         }},
        {"Overall Statistics",
         [this] {
             views::openOverallStatistics(session());
             return WindowRegistry::find<Overall>();
         }},
        {"Team Records",
         [this] {
             views::openStandings(session());
             return WindowRegistry::find<Statistics>();
         }},
        {"Season History",
         [this] {
             views::openSeasonHistory(session());
             return WindowRegistry::find<SeasonHistory>();
         }},
        {"Prediction Record",
         [this] {
             predict::openPredictionRecord(session());
             return WindowRegistry::find<PredictionRecordWindow>();
         }},
        {"Weekly Match",
         [this] {
             predict::openWeeklyMatch(session());
             return WindowRegistry::find<matchteamall>();
         }},
        {"Single Team Prediction",
         [this] {
             predict::openSingleGame(session());
             return WindowRegistry::find<singlematch>();
         }},
        {"Season Outlook",
         [this] {
             predict::openSeasonOutlook(session());
             return WindowRegistry::find<SeasonOutlookWindow>();
         }},
        {"About", [] { return WindowRegistry::open<About>(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QWidget* window = c.open();
        ASSERT_NE(window, nullptr);
        QApplication::processEvents();
        messages.clear(); // what opening said (an empty league has no table)
        // Escape is expected to delete some of these windows, so from here on only the guarded
        // pointer is looked at.
        QPointer<QWidget> watched = window;
        press(window, Qt::Key_Escape);
        EXPECT_TRUE(watched.isNull() || !watched->isVisible());
        EXPECT_TRUE(messages.texts().isEmpty()) << messages.texts().join('|').toStdString();
        WindowRegistry::closeAll();
    }

    // The main window stays: Exit and its close box end the program.
    Main main;
    main.show();
    press(&main, Qt::Key_Escape);
    EXPECT_TRUE(main.isVisible());
}

// The other half of the Escape rule: with typing not yet saved, an entry window asks before it
// closes. Each row says No and then Yes on the same window, so a refusal must leave both the text
// and the question intact for the next Escape.
TEST_F(KeyboardTest, EscapeAsksBeforeThrowingAwayTyping)
{
    struct Case {
        const char* name;
        std::function<QWidget*()> open;
        const char* box;
    };
    const Case cases[] = {
        {"Enter Team Stats",
         [this] {
             return WindowRegistry::open<editteam>(
                 [this] { return editteam::make(session(), QStringLiteral("Bears")); });
         },
         "point4"},
        {"Edit Team Stats",
         [this] {
             return WindowRegistry::open<Blockstat>(
                 [this] { return Blockstat::make(session(), QStringLiteral("Bears")); });
         },
         "Text9"},
        {"Weekly Match",
         [this] {
             predict::openWeeklyMatch(session());
             return WindowRegistry::find<matchteamall>();
         },
         "Text1(1)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QPointer<QWidget> window = c.open();
        ASSERT_FALSE(window.isNull());
        auto* box = window->findChild<QLineEdit*>(QString::fromLatin1(c.box));
        ASSERT_NE(box, nullptr);
        box->setFocus();
        // Weekly Match gets the same digits in a name box: typing counts as unsaved even when it
        // is not the name of a team.
        QTest::keyClicks(box, QStringLiteral("21"));

        // No: the window stays with what was typed.
        messages.clear();
        messages.answerNext(false);
        press(window, Qt::Key_Escape);
        ASSERT_EQ(messages.requests().size(), 1);
        EXPECT_EQ(messages.requests().front().buttons, Messages::Buttons::YesNo);
        EXPECT_FALSE(messages.requests().front().yesIsDefault);
        // The question names its window by title, so the user can tell whose typing is at stake
        // when several are open.
        EXPECT_TRUE(messages.texts().front().contains(window->windowTitle()));
        ASSERT_FALSE(window.isNull());
        EXPECT_TRUE(window->isVisible());
        EXPECT_EQ(box->text(), QStringLiteral("21"));

        // Yes: it closes, and nothing was written.
        messages.answerNext(true);
        press(window, Qt::Key_Escape);
        EXPECT_TRUE(window.isNull() || !window->isVisible());
        // Twenty zeros are the default record that SetUp wrote, so none of the typed values
        // reached the team's file.
        EXPECT_EQ(readLines(QStringLiteral("Bears.dat")), QStringList(20, QStringLiteral("0")));
        WindowRegistry::closeAll();
    }
}

// Tab leaves a table for the next control; it no longer walks cell by cell.
TEST_F(KeyboardTest, TabLeavesEveryTable)
{
    // Only the windows that show tables are listed. They have no case names, so the loop uses each
    // window's title for its trace, which is why the null check has to come before it.
    const std::function<QWidget*()> openers[] = {
        [this] {
            views::openSeasonHistory(session());
            return WindowRegistry::find<SeasonHistory>();
        },
        [this] {
            predict::openPredictionRecord(session());
            return WindowRegistry::find<PredictionRecordWindow>();
        },
        [this] {
            views::openOverallStatistics(session());
            return WindowRegistry::find<Overall>();
        },
    };
    for (const auto& open : openers) {
        QWidget* window = open();
        ASSERT_NE(window, nullptr);
        SCOPED_TRACE(window->windowTitle().toStdString());
        // findChildren() also searches nested widgets, so a table added to one of these windows
        // later is checked too. With tabKeyNavigation on, Tab would go from cell to cell and the
        // keyboard user would have to pass through the whole table.
        for (auto* table : window->findChildren<QAbstractItemView*>())
            EXPECT_FALSE(table->tabKeyNavigation()) << table->objectName().toStdString();
        WindowRegistry::closeAll();
    }

    // The loop reads only a property; this part presses a real Tab in one table to see that the
    // focus does leave it.
    views::openSeasonHistory(session());
    auto* history = WindowRegistry::find<SeasonHistory>();
    auto* table = history->findChild<QAbstractItemView*>(QStringLiteral("historyTable"));
    table->setFocus();
    QApplication::processEvents();
    QTest::keyClick(table, Qt::Key_Tab);
    // Checks that the table lost the focus, not which control received it, so the order of the
    // other controls may change.
    EXPECT_NE(QApplication::focusWidget(), table);
}

} // namespace
} // namespace tolvane::testing
