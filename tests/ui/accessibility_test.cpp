// Every window, opened through the main window's commands and driven from
// the keyboard, offers no input control that a screen reader cannot name or
// that the keyboard cannot reach.
#include "app/main_window.h"
#include "core/matchup_scoring.h"
#include "kit/teampicker.h"
#include "kit/windowregistry.h"
#include "league/roster.h"
#include "predict/Tada.h"
#include "predict/matchteamall.h"
#include "predict/matchup_why.h"
#include "support/league_fixture.h"
#include "views/statistics.h"
#include "views/statsingle.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QSet>
#include <QTest>
#include <QTextEdit>
#include <QToolBar>

namespace tolvane::testing {
namespace {

// Goes by base class, so a QListWidget counts as an item view and a QPushButton as a button. An
// input derived from none of these classes is passed over by the walk.
bool isInput(const QWidget* widget)
{
    return qobject_cast<const QAbstractButton*>(widget) || qobject_cast<const QLineEdit*>(widget)
        || qobject_cast<const QAbstractItemView*>(widget) || qobject_cast<const QComboBox*>(widget)
        || qobject_cast<const QAbstractSpinBox*>(widget) || qobject_cast<const QTextEdit*>(widget)
        || qobject_cast<const QPlainTextEdit*>(widget);
}

// True for the inner parts of a compound control (a table's corner button,
// a menu bar's overflow button), which the control itself speaks for.
bool insideAnotherControl(const QWidget* widget, const QWidget* window)
{
    // The climb starts at the parent and stops at the window, so the widget itself and the window
    // are not tested. The line edit inside a spin box, for example, is skipped because its parent
    // is an input.
    for (const QWidget* up = widget->parentWidget(); up && up != window; up = up->parentWidget()) {
        if (isInput(up) || qobject_cast<const QMenuBar*>(up))
            return true;
    }
    return false;
}

// Gathers findings over as many walks as a test makes. The sets hold a control's path once however
// often it is met, so a window left open between walks does not repeat its entries.
class AccessibilityTest : public LeagueFixture {
protected:
    void SetUp() override
    {
        // Must come first: it makes the temporary folder the working directory, where the records
        // below are written.
        LeagueFixture::SetUp();
        TeamRecord played;
        played.wins = 2;
        played.losses = 1;
        played.pointsFor = 40;
        played.completionPct = 0.5f;
        for (std::string_view team : teamNames())
            writeRecord(team, played);
        // One team to a line in roster order, so each weekly slot that has a line starts out
        // filled.
        QStringList week;
        for (std::string_view team : teamNames())
            week << QString::fromLatin1(team.data(), qsizetype(team.size()));
        writeLines("Team.dat", week);
    }

    // Looks at every control of every window now open.
    void walk()
    {
        for (QWidget* window : QApplication::topLevelWidgets()) {
            if (!window->isVisible())
                continue;
            seen << window->objectName();
            for (QWidget* control : window->findChildren<QWidget*>()) {
                // isVisibleTo leaves out controls hidden within the window, such as those on a
                // page not in front; they are looked at only if a later walk finds them showing.
                if (!isInput(control) || !control->isVisibleTo(window)
                    || insideAnotherControl(control, window))
                    continue;
                ++checked;
                const QString where = window->objectName() + QLatin1Char('/')
                    + control->objectName() + QLatin1Char(' ')
                    + QString::fromLatin1(control->metaObject()->className());
                QAccessibleInterface* spoken = QAccessible::queryAccessibleInterface(control);
                // A name made only of blanks counts as no name.
                if (!spoken || spoken->text(QAccessible::Name).trimmed().isEmpty())
                    unnamed << where;
                // Toolbar buttons repeat menu items, which the keyboard reaches.
                const bool onToolbar = qobject_cast<QToolBar*>(control->parentWidget());
                // A disabled control cannot take the focus, so only its name is required. The test
                // is for the Tab bit: StrongFocus contains it, while ClickFocus and NoFocus do
                // not.
                if (!onToolbar && control->isEnabled() && !(control->focusPolicy() & Qt::TabFocus))
                    unreachable << where;
            }
        }
    }

    // Picks a team in a picker the way a keyboard user does.
    static void pickByKeyboard(const QString& pickerName, const QString& team)
    {
        TeamPicker* picker = nullptr;
        for (QWidget* window : QApplication::topLevelWidgets()) {
            // Pickers are told apart by object name, and a hidden one of the same name is ignored.
            if (window->objectName() == pickerName && window->isVisible())
                picker = qobject_cast<TeamPicker*>(window);
        }
        ASSERT_NE(picker, nullptr) << pickerName.toStdString();
        const auto items = picker->list()->findItems(team, Qt::MatchExactly);
        ASSERT_EQ(items.size(), 1);
        picker->list()->setFocus();
        // This only makes the row current; the Return key below makes the choice.
        picker->list()->setCurrentItem(items[0]);
        QTest::keyClick(picker->list(), Qt::Key_Return);
    }

    // Counts visits, not distinct controls: one that is showing during three walks adds three.
    int checked = 0;
    QSet<QString> seen;
    QSet<QString> unnamed;
    QSet<QString> unreachable;
};

// Shows that the walk can fail at all, without which the empty sets expected in the next test
// would prove little.
TEST_F(AccessibilityTest, TheWalkFindsAnUnnamedBoxAndOneTheKeyboardMisses)
{
    QWidget window;
    window.setObjectName("Sample");
    auto* named = new QLineEdit(&window);
    named->setObjectName("Named");
    named->setAccessibleName("Home team");
    auto* bare = new QLineEdit(&window);
    bare->setObjectName("Bare");
    auto* mouseOnly = new QListWidget(&window);
    mouseOnly->setObjectName("MouseOnly");
    mouseOnly->setAccessibleName("Teams");
    mouseOnly->setFocusPolicy(Qt::NoFocus);
    window.show();
    walk();
    // Bare has no name, but a line edit takes Tab by default, so it lands in this set alone.
    // MouseOnly is the reverse case, and Named belongs in neither.
    EXPECT_EQ(unnamed, QSet<QString>{"Sample/Bare QLineEdit"});
    EXPECT_EQ(unreachable, QSet<QString>{"Sample/MouseOnly QListWidget"});
}

// Opens windows a few at a time, walks after each step, and closes them before the next group. The
// findings are judged only at the end, so one run reports every control at fault.
TEST_F(AccessibilityTest, EveryWindowsInputsHaveNamesAndTakeTheKeyboard)
{
    Main main;
    main.show();
    walk();

    main.findChild<QAction*>("oall")->trigger();
    walk();
    main.findChild<QAction*>("tr")->trigger();
    walk();

    main.findChild<QAction*>("single")->trigger();
    pickByKeyboard("singlepick", "Bears");
    walk();
    auto* compared = WindowRegistry::find<statsingle>();
    ASSERT_NE(compared, nullptr);
    auto* compareList = compared->findChild<QListWidget*>("List1");
    compareList->setFocus();
    // The row is made current first because Return acts on the current row.
    compareList->setCurrentRow(0);
    QTest::keyClick(compareList, Qt::Key_Return);
    walk();
    WindowRegistry::closeAll();

    main.findChild<QAction*>("es")->trigger();
    walk();
    pickByKeyboard("pickedit", "Lions");
    walk();
    WindowRegistry::closeAll();

    main.findChild<QAction*>("ets")->trigger();
    walk();
    pickByKeyboard("pickblock", "Lions");
    walk();
    WindowRegistry::closeAll();

    main.findChild<QAction*>("ag")->trigger();
    walk();
    WindowRegistry::closeAll();

    main.findChild<QAction*>("sing")->trigger();
    walk();
    WindowRegistry::closeAll();

    // Opened by a direct call with the fixture's session, not through a command of the main
    // window.
    Tada::showWeek(session());
    walk();
    WindowRegistry::closeAll();

    // Queued before the command, since a question asked during trigger is answered before trigger
    // returns.
    messages.answerNext(true);
    main.findChild<QAction*>("r")->trigger();
    walk();
    pickByKeyboard("superpick", "Bears");
    walk();
    WindowRegistry::closeAll();

    main.findChild<QAction*>("a")->trigger();
    walk();

    main.findChild<QAction*>("seasonHistory")->trigger();
    walk();
    main.findChild<QAction*>("predictionRecord")->trigger();
    walk();
    main.findChild<QAction*>("seasonCharts")->trigger();
    walk();
    // Two default records are enough here, as the walk looks at the controls and not at the
    // figures.
    MatchupWhy::showGame("Bears", "Lions", explainMatchup(TeamRecord{}, TeamRecord{}));
    walk();
    WindowRegistry::closeAll();

    // A window that never opened would leave nothing in either set and pass unnoticed, so each
    // must have been seen under its object name.
    for (const QString window :
         {"Main",     "Overall",       "Statistics",       "statsingle",   "comparet",
          "pickedit", "editteam",      "pickblock",        "Blockstat",    "matchteamall",
          "matchall", "singlematch",   "singlelist",       "Tada",         "superpick",
          "About",    "seasonHistory", "PredictionRecord", "seasonCharts", "MatchupWhy"})
        EXPECT_TRUE(seen.contains(window)) << window.toStdString() << " was not opened";
    EXPECT_GT(checked, 150); // the weekly boxes alone are 30, Team Predictions' 60
    EXPECT_TRUE(unnamed.isEmpty()) << QStringList(unnamed.values()).join('\n').toStdString();
    EXPECT_TRUE(unreachable.isEmpty())
        << QStringList(unreachable.values()).join('\n').toStdString();
}

TEST_F(AccessibilityTest, TabWalksTheWeeklyBoxesGameByGameThenDone)
{
    Main main;
    main.findChild<QAction*>("ag")->trigger();
    QWidget* weekly = WindowRegistry::find<matchteamall>();
    ASSERT_NE(weekly, nullptr);
    weekly->activateWindow();
    // QApplication::focusWidget gives null while no window of the program is active, and the loop
    // below uses its result directly.
    ASSERT_TRUE(QTest::qWaitForWindowActive(weekly));
    weekly->findChild<QLineEdit*>("Text1(1)")->setFocus();
    for (int box = 1; box <= 30; ++box) {
        // Checked before each Tab, so a break in the order stops at the first wrong box.
        ASSERT_EQ(QApplication::focusWidget()->objectName(), QStringLiteral("Text1(%1)").arg(box));
        // Only the first box is typed into; the empty text sends no keys to the others. The check
        // after the loop shows that tabbing on kept what was typed.
        QTest::keyClicks(QApplication::focusWidget(), box == 1 ? "Bears" : "");
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    }
    // The thirtieth Tab leaves the last box, and the focus must land on this button.
    EXPECT_EQ(QApplication::focusWidget()->objectName(), "Command1");
    EXPECT_EQ(weekly->findChild<QLineEdit*>("Text1(1)")->text(), "Bears");
}

TEST_F(AccessibilityTest, TheKeyboardSwitchesTheStandingsDivision)
{
    Main main;
    main.findChild<QAction*>("tr")->trigger();
    QWidget* standings = WindowRegistry::find<Statistics>();
    ASSERT_NE(standings, nullptr);
    standings->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(standings));
    auto* first = standings->findChild<QAbstractButton*>("SSCommand1");
    first->setFocus();
    QTest::keyClick(first, Qt::Key_Tab);
    QWidget* second = QApplication::focusWidget();
    ASSERT_EQ(second->objectName(), "SSCommand2");
    // Space clicks the focused button; the Tab before it only moved the focus.
    QTest::keyClick(second, Qt::Key_Space);
    // NFC CENTRAL's teams now fill the rows.
    QStringList shown;
    // The first label of each row is seven numbers after the one above: sspanel1, 8, 15, 22 and
    // 29.
    for (int rank = 0; rank < 5; ++rank)
        shown
            << standings->findChild<QLabel*>(QStringLiteral("sspanel%1").arg(rank * 7 + 1))->text();
    // SetUp gave all teams the same record, so the test is about which teams are shown and not
    // their rank.
    shown.sort();
    EXPECT_EQ(shown, (QStringList{"Bears", "Buccaneers", "Lions", "Packers", "Vikings"}));
}

} // namespace
} // namespace tolvane::testing
