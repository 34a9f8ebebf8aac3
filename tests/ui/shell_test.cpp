/*
 * Drives the main window through its menus, toolbars, status bar and help launcher, and checks the
 * arithmetic that places windows. Actions, toolbars and panels are looked up by object name, so
 * renaming one breaks these tests even if its caption stays. Command routing is checked by giving
 * setCommand a recorder that appends to a list, then triggering actions or clicking buttons and
 * comparing the list in order. What the user is told is read from the fixture's message log, which
 * is cleared where an earlier message would spoil a later count. Work queued by showing a window
 * needs the event loop to run before its outcome can be checked.
 */
#include "app/about.h"
#include "app/help_command.h"
#include "app/main_window.h"
#include "kit/placement.h"
#include "kit/windowregistry.h"
#include "support/league_fixture.h"
#include "support/wait_for.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>
#include <QToolBar>
#include <QToolButton>

namespace tolvane::testing {
namespace {

// Adds nothing to the fixture. The tests lean on its message log, on writeLines() and path() for
// files in the league folder, and on that folder being the current directory.
class ShellTest : public LeagueFixture {};

TEST(Placement, PutsTheMainWindowNearTheTopOfTheScreen)
{
    // The expected top is the free height divided by 150: (11520 - 612) / 150 = 72.72 twips.
    EXPECT_DOUBLE_EQ(mainWindowTopTwips(11520, 612), 72.72);
    // The left edge centres the window: (15360 - 9432) / 2 = 2964 twips.
    EXPECT_DOUBLE_EQ(mainWindowLeftTwips(15360, 9432), 2964);
    // At 15 twips to the pixel, 1300 / 15 = 86.67 and 1344 / 15 = 89.6. Both must round to the
    // nearest pixel, as cutting off the fraction would give 86 and 89.
    EXPECT_EQ(twipsToPixels(1300), 87);
    EXPECT_EQ(twipsToPixels(1344), 90);
}

TEST_F(ShellTest, MenusCarryTheirCaptionsAndItemNames)
{
    Main main;
    // The titles are collected in menu bar order, so the comparison below fails on a moved menu as
    // well as on a renamed, missing or extra one.
    const QStringList menus = [&] {
        QStringList titles;
        for (QAction* action : main.menuBar()->actions())
            titles << action->text();
        return titles;
    }();
    EXPECT_EQ(menus, (QStringList{"&File", "&Menu", "&Help"}));

    // Captions are compared exactly, so the blank at the end of "Reset " is part of what is
    // expected.
    const QList<std::pair<QString, QString>> items = {
        {"p", "Print"},
        {"overall2", "Overall Statistics"},
        {"week", "This weeks Predictions"},
        {"rate", "Tolvane Rating"},
        {"r", "Reset "},
        {"ex", "Exit"},
        {"oall", "Overall Stats"},
        {"single", "Single team Stats"},
        {"tr", "Team Records"},
        {"es", "Enter Stats"},
        {"atc", "Match"},
        {"ag", "All Games"},
        {"sing", "Single Game"},
        {"ets", "Edit Team Stats"},
        {"hm", "Help me"},
        {"a", "About"},
    };
    for (const auto& [name, caption] : items) {
        // A submenu is found the same way as a plain item, through the action that opens it, which
        // must therefore carry the object name.
        auto* action = main.findChild<QAction*>(name);
        ASSERT_NE(action, nullptr) << name.toStdString();
        EXPECT_EQ(action->text(), caption) << name.toStdString();
    }
}

TEST_F(ShellTest, PreviewPdfAndCsvItemsSitBesideTheReportsAndRunTheirCommands)
{
    Main main;
    const QList<std::pair<QString, QString>> items = {
        {"pp", "Print Preview..."},
        {"preview_overall2", "Overall Statistics"},
        {"preview_week", "This weeks Predictions"},
        {"preview_rate", "Tolvane Rating"},
        {"pdf", "Save as PDF..."},
        {"pdf_overall2", "Overall Statistics"},
        {"pdf_week", "This weeks Predictions"},
        {"pdf_rate", "Tolvane Rating"},
        {"preview_recordPrint", "Prediction Record"},
        {"pdf_recordPrint", "Prediction Record"},
        {"preview_outlookPrint", "Season Outlook"},
        {"pdf_outlookPrint", "Season Outlook"},
        {"csv", "Export as CSV"},
        {"csv_overall", "Overall Statistics..."},
        {"csv_standings", "Team Records..."},
        {"csv_rating", "Tolvane Rating..."},
    };
    QStringList ran;
    for (const auto& [name, caption] : items) {
        auto* action = main.findChild<QAction*>(name);
        ASSERT_NE(action, nullptr) << name.toStdString();
        // These items are the program's own, so each has an access letter.
        EXPECT_EQ(QString(action->text()).remove(QLatin1Char('&')), caption) << name.toStdString();
        // The check above strips the ampersand before comparing, so a caption that had lost its
        // access letter would still pass there. This one catches it.
        EXPECT_TRUE(action->text().contains(QLatin1Char('&'))) << name.toStdString();
        // Entries that open a submenu have no command of their own and get no recorder. The copy
        // made by name = name gives each recorder its own string, and is needed before C++20
        // because a structured binding cannot be captured directly.
        if (!action->menu())
            main.setCommand(main.findChild<QAction*>(name), [&ran, name = name] { ran << name; });
    }
    // The print menu keeps its reports first; preview and PDF follow them.
    QMenu* print = main.findChild<QAction*>("p")->menu();
    // Separators are written as "-", so the comparison fixes the position of the dividing line
    // along with the order of the items.
    QStringList printItems;
    for (QAction* action : print->actions())
        printItems << (action->isSeparator() ? QStringLiteral("-") : action->objectName());
    EXPECT_EQ(printItems,
              (QStringList{"overall2", "week", "rate", "recordPrint", "outlookPrint", "chartsPrint",
                           "-", "pp", "pdf"}));

    // The expected list grows in the order of triggering. Equality therefore shows that each item
    // ran its own recorder once, and that none ran a neighbour's or ran twice.
    QStringList expected;
    for (const auto& [name, caption] : items) {
        QAction* action = main.findChild<QAction*>(name);
        if (action->menu())
            continue;
        action->trigger();
        expected << name;
    }
    EXPECT_EQ(ran, expected);
}

TEST_F(ShellTest, MenuItemsAndToolbarButtonsRunTheirCommands)
{
    Main main;
    QStringList ran;
    // The recorder takes the name by value because the loop variable is gone by the time the
    // action is triggered. Only the list of runs is shared by reference.
    for (const QString name :
         {"oall", "single", "tr", "es", "ag", "sing", "ets", "r", "overall2", "week", "rate"})
        main.setCommand(main.findChild<QAction*>(name), [&ran, name] { ran << name; });

    for (const QString name :
         {"oall", "single", "tr", "es", "ag", "sing", "ets", "r", "overall2", "week", "rate"})
        main.findChild<QAction*>(name)->trigger();
    EXPECT_EQ(ran,
              (QStringList{"oall", "single", "tr", "es", "ag", "sing", "ets", "r", "overall2",
                           "week", "rate"}));

    // The recorders set on the menu actions stay in place. No command is set for the toolbar
    // buttons, so a name that turns up in the list from here on shows that a button reached the
    // same command as its menu item.
    ran.clear();
    const QList<std::tuple<QString, QString, QString>> buttons = {
        {"Toolbar1", "Over-All Statistics", "oall"},
        {"Toolbar1", "Single Team Statistics", "single"},
        {"Toolbar1", "Team Records", "tr"},
        {"Toolbar1", "Enter Last games Statistics", "es"},
        {"Toolbar2", "Match upcoming games", "ag"},
        {"Toolbar2", "Match a single games", "sing"},
    };
    QStringList expected;
    for (const auto& [toolbarName, tip, command] : buttons) {
        auto* toolbar = main.findChild<QToolBar*>(toolbarName);
        ASSERT_NE(toolbar, nullptr);
        // Buttons are told apart by their tooltip. If two on one toolbar shared a tip, the last
        // would be taken, so the tips have to stay distinct.
        QAction* button = nullptr;
        for (QAction* action : toolbar->actions())
            if (action->toolTip() == tip)
                button = action;
        ASSERT_NE(button, nullptr) << tip.toStdString();
        EXPECT_FALSE(button->icon().isNull());
        // The click goes to the tool button widget rather than to QAction::trigger(), so the path
        // from the mouse to the command is covered too.
        auto* widget = qobject_cast<QToolButton*>(toolbar->widgetForAction(button));
        ASSERT_NE(widget, nullptr);
        QTest::mouseClick(widget, Qt::LeftButton);
        expected << command;
    }
    EXPECT_EQ(ran, expected);
}

TEST_F(ShellTest, StatusBarShowsTheCalendarInItsFivePanels)
{
    Main main;
    EXPECT_EQ(main.windowTitle(), "Football Tolvane");
    ASSERT_NE(main.findChild<QStatusBar*>("StatusBar1"), nullptr);
    // The date is passed in, which keeps the test independent of the day it runs. This one lies in
    // the season: panel 3 has a week number, panel 4 stays blank and panel 5 names the Monday
    // game, with two blanks at its end.
    main.showCalendar(QDate(2023, 10, 9)); // a Monday
    EXPECT_FALSE(main.findChild<QLabel*>("Panel1")->text().isEmpty());
    EXPECT_EQ(main.findChild<QLabel*>("Panel2")->text(), "Monday");
    EXPECT_EQ(main.findChild<QLabel*>("Panel3")->text(), "WEEK 6");
    EXPECT_EQ(main.findChild<QLabel*>("Panel4")->text(), "");
    EXPECT_EQ(main.findChild<QLabel*>("Panel5")->text(), "Monday Night Football  ");
    // Out of season the panels swap roles: the week falls to 0, panel 4 says so and panel 5 has to
    // be emptied. Using the same window shows that the text of the earlier date does not linger.
    main.showCalendar(QDate(2023, 7, 15));
    EXPECT_EQ(main.findChild<QLabel*>("Panel3")->text(), "WEEK 0");
    EXPECT_EQ(main.findChild<QLabel*>("Panel4")->text(), "OFF SEASON");
    EXPECT_EQ(main.findChild<QLabel*>("Panel5")->text(), "");
}

TEST_F(ShellTest, HelpFailureShowsTheSystemsErrorText)
{
    // With a copy in the league folder the launcher is sure to be called, and with that path.
    // Without any copy the command would stop before launching.
    writeLines("Help.doc", {"{\\rtf1 help}"});
    Main main;
    QString opened;
    // The launcher reports failure in two parts, a false return and the words in *error. The
    // message shown must be exactly those words.
    main.setHelpLauncher([&opened](const QString& document, QString* error) {
        opened = document;
        *error = QStringLiteral("The system cannot find the file specified.");
        return false;
    });
    main.findChild<QAction*>("hm")->trigger();
    EXPECT_EQ(opened, path("Help.doc"));
    ASSERT_EQ(messages.requests().size(), 1);
    EXPECT_EQ(messages.requests()[0].text, "The system cannot find the file specified.");
    EXPECT_EQ(messages.requests()[0].title, "Football Tolvane");

    // Clearing the log first makes the empty check below speak for the successful launch alone.
    messages.clear();
    main.setHelpLauncher([](const QString&, QString*) { return true; });
    main.findChild<QAction*>("hm")->trigger();
    EXPECT_TRUE(messages.requests().isEmpty());
}

TEST_F(ShellTest, WithoutAHelpDocInTheLeagueFolderTheInstalledOneOpens)
{
    // A second temporary folder stands for the installation, so the installed copy and the
    // league's copy have different paths and the one chosen can be told from the path.
    QTemporaryDir installation;
    ASSERT_TRUE(installation.isValid());
    const QString installed = installation.filePath("Help.doc");
    {
        // The inner block closes the file, and so writes it out, before the help command looks for
        // it.
        QFile file(installed);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("{\\rtf1 help}");
    }
    Main main;
    main.setInstalledHelpDocument(installed);
    QStringList opened;
    bool opens = true;
    // One launcher serves every stage. It reads opens by reference, so flipping that flag changes
    // the outcome without setting a new launcher.
    main.setHelpLauncher([&](const QString& document, QString* error) {
        opened << document;
        if (!opens)
            *error = QStringLiteral("No such file or directory");
        return opens;
    });

    // The league folder has no Help.doc yet, so the search falls through to the installed copy.
    main.findChild<QAction*>("hm")->trigger();
    EXPECT_EQ(opened, QStringList{installed});
    EXPECT_TRUE(messages.texts().isEmpty());

    // Nothing can open it: one message, with the document's path.
    opens = false;
    main.findChild<QAction*>("hm")->trigger();
    ASSERT_EQ(messages.texts().size(), 1);
    EXPECT_EQ(messages.texts()[0], helpNotOpenedMessage(installed, "No such file or directory"));
    EXPECT_TRUE(messages.texts()[0].contains(QDir::toNativeSeparators(installed)));

    // The league's own copy wins once there is one.
    writeLines("Help.doc", {"mine"});
    opens = true;
    main.findChild<QAction*>("hm")->trigger();
    // The list holds the paths of the earlier stages as well, so the last entry is the one that
    // counts.
    EXPECT_EQ(opened.last(), path("Help.doc"));

    // With no copy anywhere the user is told, and nothing is started.
    ASSERT_TRUE(QFile::remove(path("Help.doc")));
    // The file missing.doc is never written, so after the removal above both places to search are
    // empty.
    main.setInstalledHelpDocument(installation.filePath("missing.doc"));
    messages.clear();
    opened.clear();
    main.findChild<QAction*>("hm")->trigger();
    EXPECT_TRUE(opened.isEmpty());
    ASSERT_EQ(messages.texts().size(), 1);
    EXPECT_TRUE(
        messages.texts()[0].startsWith("The help document Help.doc is not in the league folder"));
}

TEST_F(ShellTest, AnOpenerThatFailsIsReportedWithTheDocumentsPath)
{
    writeLines("Help.doc", {"help"});
    // An opener that starts and then fails, as when no application takes the
    // document: the user hears of it once it has ended.
    QString error;
    // The Unix command "false" starts normally and exits with a failure status. The launch itself
    // thus returns true, and the failure can be reported only after the process has ended, which
    // is why the next line waits.
    ASSERT_TRUE(launchHelpDocument(path("Help.doc"), &error, QStringLiteral("false")));
    WAIT_FOR_EQ_WITH_TIMEOUT(messages.texts().size(), 1, 10000);
    EXPECT_TRUE(messages.texts()[0].startsWith(helpNotOpenedMessage(path("Help.doc"))))
        << messages.texts()[0].toStdString();

    // An opener that cannot start at all gives the system's words at once.
    messages.clear();
    // Nothing was written under this path, so the process cannot start. The failure comes back
    // through the return value and error, and no message is shown here, since the caller has the
    // words and would otherwise show them a second time.
    EXPECT_FALSE(launchHelpDocument(path("Help.doc"), &error, path("no-such-opener")));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_TRUE(messages.texts().isEmpty());
}

TEST_F(ShellTest, AboutBoxOpensOnceWithItsTitleLine)
{
    Main main;
    main.findChild<QAction*>("a")->trigger();
    QWidget* about = WindowRegistry::find<About>();
    ASSERT_NE(about, nullptr);
    EXPECT_EQ(about->windowTitle(), "ABOUT");
    EXPECT_NE(about->findChild<QLabel*>("Title"), nullptr);
    EXPECT_EQ(about->findChild<QLabel*>("Title")->text(), "Football Tolvane Version .95 Beta");
    main.findChild<QAction*>("a")->trigger();
    // The same pointer after a second trigger shows that the open box was reused, not replaced by
    // a new one.
    EXPECT_EQ(WindowRegistry::find<About>(), about);
}

TEST_F(ShellTest, TellsOnceWhenTheFolderHoldsNoLeague)
{
    {
        Main main;
        main.show();
        // The check runs from the event loop after the first showing, so the message has to be
        // waited for.
        WAIT_FOR_EQ(messages.requests().size(), 1);
        EXPECT_TRUE(messages.requests()[0].text.startsWith("No league was found in this folder"));
        EXPECT_TRUE(messages.requests()[0].text.contains("\"Reset \" in the File menu"));
        main.hide();
        main.show();
        QCoreApplication::processEvents();        // runs what a showing has queued
        // The count is still 1 after hiding and showing. Without the event processing above, a
        // second message could still be queued and go unseen.
        EXPECT_EQ(messages.requests().size(), 1); // once, not at every showing
        // Nothing created but the season journal, which the session opened.
        EXPECT_EQ(QDir().entryList(QDir::Files), QStringList{kJournalFile});
    }
    // The window of the first part is already destroyed. A new one is needed because the check
    // belongs to a window's first showing.
    messages.clear();
    // One team file of 20 zero lines is enough for the folder to count as a league.
    writeLines("vikings.dat", QStringList(20, "0"));
    Main main;
    main.show();
    QCoreApplication::processEvents(); // runs the check queued by the first showing
    EXPECT_TRUE(messages.requests().isEmpty());
}

// A window that counts how often it loaded and places itself by the rule.
class CountingWindow : public QWidget {
    Q_OBJECT

public:
    static constexpr auto kWindowName = "counting";

    // The counter belongs to the test and is reached by pointer, so it keeps its value after a
    // window is closed and destroyed. Size and place are set in the constructor, so they are
    // worked out once per window and not at each opening.
    explicit CountingWindow(int* loads, double leftOffset)
    {
        ++*loads;
        // Small enough to stand whole on the screen where the rule puts it.
        resize(120, 80);
        placeBelowMain(this, leftOffset);
    }
};

TEST_F(ShellTest, WindowsPlaceThemselvesFromTheMainWindowsCurrentPosition)
{
    Main main;
    main.show();
    // The main window is moved before the first opening, so a position worked out from its
    // starting place would be wrong here.
    main.move(300, 150);
    int loads = 0;
    auto make = [&loads] { return new CountingWindow(&loads, kFormLeftOffsetTwips); };
    QWidget* window = WindowRegistry::open<CountingWindow>(make);
    // The offsets come to 90 and 87 pixels, so with the main window's frame at (300, 150) the new
    // one stands at (390, 237).
    EXPECT_EQ(window->frameGeometry().topLeft(),
              main.frameGeometry().topLeft() + QPoint(twipsToPixels(1344), twipsToPixels(1300)));

    // Opening it again raises the same window without loading or placing it.
    window->move(10, 10);
    // A second opening must return the existing window without calling make. The load count stays
    // at 1 and the hand-set position (10, 10) survives.
    EXPECT_EQ(WindowRegistry::open<CountingWindow>(make), window);
    EXPECT_EQ(loads, 1);
    EXPECT_EQ(window->pos(), QPoint(10, 10));

    // After a move of the main window, a new window follows the new position.
    window->close();
    main.move(100, 40);
    QWidget* again = WindowRegistry::open<CountingWindow>(make);
    EXPECT_EQ(loads, 2);
    // The main window now stands at (100, 40), so the expected corner is (190, 127). A remembered
    // first position would give (390, 237).
    EXPECT_EQ(again->frameGeometry().topLeft(), QPoint(100 + 90, 40 + 87));
}

TEST_F(ShellTest, AWindowGivenTooSmallASizeIsNotResizedAsItIsShown)
{
    // Showing a window smaller than its layout needs would resize it before
    // the window manager has framed it, and it would then stand with its
    // client area where its frame belongs. So it gets the room it needs at once.
    QWidget window;
    // The label's minimum width of 300 pixels is far above the 1500 twips asked for, which are 100
    // pixels. The layout's need therefore has to win over the requested size.
    auto* layout = new QHBoxLayout(&window);
    auto* wide = new QLabel(QStringLiteral("A caption wider than the design width"));
    wide->setMinimumWidth(300);
    layout->addWidget(wide);
    setOuterSizeTwips(&window, 1500, 1500);
    const QSize placed = window.size();
    EXPECT_GE(placed.width(), 300);
    window.show();
    // An unchanged size shows that the room was granted before the showing and not during it.
    EXPECT_EQ(window.size(), placed);
}

} // namespace
} // namespace tolvane::testing

#include "shell_test.moc"
