/*
 * Drives the weekly games from picking teams to reading predictions, through the real windows. A
 * test opens the week's window and its picker, fills boxes by clicks or typed keys and presses
 * Done, which stores the names in Team.dat and starts the wait window; that one gives way to the
 * predictions. Expected scores are worked out afresh from the record files in the working folder
 * and compared with the text on screen. The windows are found through WindowRegistry, so open()
 * has to run first, and its two pointers serve until Done succeeds.
 */
#include "common/sample_records.h"
#include "core/chance_model.h"
#include "core/matchup_scoring.h"
#include "kit/placement.h"
#include "kit/windowregistry.h"
#include "league/history.h"
#include "league/roster.h"
#include "league/team_record.h"
#include "predict/Tada.h"
#include "predict/commands.h"
#include "predict/countwait.h"
#include "predict/matchall.h"
#include "predict/matchteamall.h"
#include "predict/matchup_why.h"
#include "support/league_fixture.h"
#include "support/wait_for.h"

#include <QAction>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <filesystem>

namespace tolvane::testing {
namespace {

// Milliseconds, as an upper limit: the waits end as soon as their condition holds, so a larger
// value slows down failing runs alone.
constexpr int kTimeout = 6000;

// Thirty different records, so that the games of a week get varied scores.
TeamRecord recordOf(int index)
{
    return variedRecord(index, 11);
}

// A string_view need not end in a zero byte, so the length is passed along with the data.
QString nameOf(std::string_view name)
{
    return QString::fromLatin1(name.data(), static_cast<int>(name.size()));
}

class WeeklyTest : public LeagueFixture {
protected:
    // The base fixture is set up first, then every team gets a record file. A test that wants one
    // missing removes it afterwards.
    void SetUp() override
    {
        LeagueFixture::SetUp();
        for (int index = 1; index <= kTeamCount; ++index)
            writeRecord(teamName(index), recordOf(index));
    }

    // Fetches both windows from the registry, since openWeeklyMatch hands none back here. Calling
    // it again in the same test points the members at the new pair of windows.
    void open()
    {
        predict::openWeeklyMatch(session());
        window = WindowRegistry::find<matchteamall>();
        picker = WindowRegistry::find<matchall>();
        ASSERT_NE(window, nullptr);
        ASSERT_NE(picker, nullptr);
    }

    // Each click puts the team into the picker's next box, so the order of the list is the order
    // of the boxes: home, visitor, home, visitor. A picked team leaves the list and cannot be
    // picked twice.
    void pick(const QStringList& teams)
    {
        for (const QString& team : teams)
            clickListItem(picker->list(), team);
    }

    // Boxes count from 1 here, while the prediction elements count from 0: box 5 is the home team
    // of game 3 and comes back as element 4.
    QLineEdit* weeklyBox(int index) const
    {
        return window->findChild<QLineEdit*>(QStringLiteral("Text1(%1)").arg(index));
    }

    // The click is handled before this returns, so tests can check Team.dat, the closed windows
    // and any message about saving straight afterwards. The predictions need predictions() to wait
    // for them.
    void pressDone() const
    {
        QTest::mouseClick(window->findChild<QPushButton*>("Command1"), Qt::LeftButton);
    }

    // Waits for the wait window to hand over to Team Predictions.
    Tada* predictions() const
    {
        // Both conditions are needed. A Tada left open from an earlier week is registered all
        // along, so finding it alone would end the wait before the new week has arrived.
        const bool shown = QTest::qWaitFor(
            [] {
                return WindowRegistry::find<countwait>() == nullptr
                    && WindowRegistry::find<Tada>() != nullptr;
            },
            kTimeout);
        // A timeout gives null, which the callers assert on before they read any box.
        if (!shown)
            return nullptr;
        auto* tada = WindowRegistry::find<Tada>();
        QCoreApplication::processEvents(); // a message box would be shown now
        return tada;
    }

    // Even elements are home teams and odd ones visitors: game 2 has elements 2 and 3. Text1 holds
    // the names and Text2 the scores under the same numbers.
    static QString name(const QWidget* tada, int element)
    {
        return tada->findChild<QLineEdit*>(QStringLiteral("Text1(%1)").arg(element))->text();
    }
    static QString score(const QWidget* tada, int element)
    {
        return tada->findChild<QLineEdit*>(QStringLiteral("Text2(%1)").arg(element))->text();
    }

    // Reads the same files as the program, which relies on the working folder being the one the
    // records were written to. value() throws when a record cannot be read, so ask only for teams
    // whose file is still there.
    static MatchupResult expected(const QString& home, const QString& visitor)
    {
        const auto folder = std::filesystem::current_path();
        return scoreMatchup(readTeamRecord(folder, home.toStdString()).value(),
                            readTeamRecord(folder, visitor.toStdString()).value());
    }

    static QString scoreOf(int value) { return QString::fromStdString(scoreText(value)); }

    // Set by open() and not owned by the test. After a Done that succeeds both windows have left
    // the registry, so neither pointer may be used until open() runs again.
    matchteamall* window = nullptr;
    matchall* picker = nullptr;
};

// Qt adds the usual title bar buttons, close included, unless CustomizeWindowHint is set. A window
// therefore lacks the close box only when that hint is set and WindowCloseButtonHint is not.
bool hasCloseBox(const QWidget* window)
{
    return window->windowFlags().testFlag(Qt::WindowCloseButtonHint)
        || !window->windowFlags().testFlag(Qt::CustomizeWindowHint);
}

TEST_F(WeeklyTest, WeeklyMatchOpensEmptyWithItsPickerAndHelp)
{
    open();
    EXPECT_EQ(window->windowTitle(), "Weekly Match");
    EXPECT_FALSE(hasCloseBox(window));
    EXPECT_FALSE(hasCloseBox(picker));
    for (int box = 1; box <= 30; ++box) {
        ASSERT_NE(weeklyBox(box), nullptr) << box;
        EXPECT_EQ(weeklyBox(box)->text(), "");
    }
    EXPECT_EQ(window->findChildren<QLabel*>().size(), 15);
    // Game 9 starts the right-hand column at the top.
    EXPECT_EQ(weeklyBox(17)->pos(), QPoint(twipsToPixels(3000), 0));
    // Box 16 is the visitor of game 8, the last row of the left column, which is why it has the
    // second x position and the lowest y.
    EXPECT_EQ(weeklyBox(16)->pos(), QPoint(twipsToPixels(1560), twipsToPixels(2520)));
    EXPECT_EQ(window->findChild<QPushButton*>("Command1")->text(), "&Done");
    EXPECT_EQ(picker->teams().size(), 30);
    EXPECT_EQ(picker->nextBox(), 1);

    window->findChild<QAction*>("he")->trigger();
    EXPECT_EQ(messages.texts(),
              QStringList{"Okay...Pick the home team first of every game played that week if "
                          "there are any bye's simply do put them in!!!"});
}

TEST_F(WeeklyTest, AFullWeekIsStoredAndPredictedInBothColumns)
{
    open();
    QStringList week;
    // 7 and 30 share no factor, so the formula gives each team exactly once: index 1 gives team 8,
    // index 2 team 15 and index 30 team 1.
    for (int index = 1; index <= kTeamCount; ++index)
        week << nameOf(teamName((index * 7) % kTeamCount + 1)); // a shuffled order
    // Stopping after three picks, in the middle of game 2, shows that the boxes fill one by one
    // and that the picker shrinks from 30 to 27 teams.
    pick(week.mid(0, 3));
    EXPECT_EQ(weeklyBox(1)->text(), week[0]);
    EXPECT_EQ(weeklyBox(3)->text(), week[2]);
    EXPECT_EQ(weeklyBox(4)->text(), "");
    EXPECT_EQ(picker->teams().size(), 27);
    pick(week.mid(3));
    EXPECT_TRUE(picker->teams().isEmpty());
    for (int box = 1; box <= 30; ++box)
        EXPECT_EQ(weeklyBox(box)->text(), week[box - 1]);

    pressDone();
    // The file holds one name per line in box order, and it is complete before the wait window has
    // run.
    EXPECT_EQ(readLines("Team.dat"), week);
    EXPECT_EQ(WindowRegistry::find<matchteamall>(), nullptr);
    EXPECT_EQ(WindowRegistry::find<matchall>(), nullptr);
    QWidget* wait = WindowRegistry::find<countwait>();
    ASSERT_NE(wait, nullptr);
    EXPECT_FALSE(hasCloseBox(wait));
    EXPECT_EQ(wait->findChild<QLabel*>("Label1")->text(), "Wait one Please.................");
    auto* bar = wait->findChild<QProgressBar*>("ProgressBar1");
    EXPECT_EQ(bar->minimum(), 0);
    EXPECT_EQ(bar->maximum(), 100);
    EXPECT_EQ(bar->value(), 0);
    EXPECT_EQ(wait->findChild<QTimer*>("Timer1")->interval(), 700);
    // The spy has to be attached before predictions() lets the events run, or the first steps are
    // lost. valueChanged comes only with a real change, so going from 0 to 99 in steps of one
    // gives 99 signals, the first with 1. The bar itself is not used again, as its window goes
    // away during the wait.
    QSignalSpy sweep(bar, &QProgressBar::valueChanged);

    Tada* tada = predictions();
    ASSERT_NE(tada, nullptr);
    ASSERT_EQ(sweep.size(), 99);
    EXPECT_EQ(sweep.first().at(0).toInt(), 1);
    EXPECT_EQ(sweep.last().at(0).toInt(), 99);
    EXPECT_EQ(tada->windowTitle(), "Team Predictions");
    EXPECT_FALSE(hasCloseBox(tada));
    for (int game = 0; game < 15; ++game) {
        // The same number indexes the week's list and the prediction elements, as both count from
        // 0: game 8 of this loop, the ninth game, has its home team at 16.
        const int homeBox = 2 * game;
        const QString home = week[homeBox];
        const QString visitor = week[homeBox + 1];
        const MatchupResult result = expected(home, visitor);
        EXPECT_EQ(name(tada, homeBox), home);
        EXPECT_EQ(name(tada, homeBox + 1), visitor);
        EXPECT_EQ(score(tada, homeBox), scoreOf(result.homeScore)) << home.toStdString();
        EXPECT_EQ(score(tada, homeBox + 1), scoreOf(result.visitorScore));
    }
    // Games 1 to 8 on the left of the line, 9 to 15 on the right.
    const int line = tada->findChild<QWidget*>("Line1")->geometry().center().x();
    // Element 15 is the visitor of the eighth game and element 16 the home team of the ninth, so
    // these two lie on either side of the line. The score box is taken on the left because it must
    // not reach the line either.
    auto* lastLeft = tada->findChild<QLineEdit*>("Text2(15)");
    auto* firstRight = tada->findChild<QLineEdit*>("Text1(16)");
    EXPECT_LT(lastLeft->geometry().right(), line);
    EXPECT_GT(firstRight->x(), line);
    EXPECT_EQ(firstRight->y(), tada->findChild<QLineEdit*>("Text1(0)")->y());
    EXPECT_TRUE(messages.requests().isEmpty());

    QTest::mouseClick(tada->findChild<QPushButton*>("Command1"), Qt::LeftButton);
    EXPECT_EQ(WindowRegistry::find<Tada>(), nullptr);
}

TEST_F(WeeklyTest, EachGamesWinChanceIsShownUnderTheGamesAndExplained)
{
    open();
    const QStringList week = {"Jets", "Bears", "Lions", "Vikings"};
    pick(week);
    pressDone();
    Tada* tada = predictions();
    ASSERT_NE(tada, nullptr);
    const auto folder = std::filesystem::current_path();
    // Works out the home team's chance from the record files, apart from the window, so the text
    // on screen is checked against the model.
    const auto chanceOf = [&](const QString& home, const QString& visitor) {
        return gameWinChance(readTeamRecord(folder, home.toStdString()).value(),
                             readTeamRecord(folder, visitor.toStdString()).value());
    };
    const double first = chanceOf("Jets", "Bears");
    const double second = chanceOf("Lions", "Vikings");
    // Just the two games played appear, each under its home team; the empty games add nothing to
    // the line.
    EXPECT_EQ(tada->chances(),
              QStringLiteral("Home teams' chances to win: Jets %1, Lions %2.")
                  .arg(QString::fromStdString(winChanceText(first)),
                       QString::fromStdString(winChanceText(second))));
    // The line sits under the games, inside the window.
    auto* line = tada->findChild<QLabel*>("WinChances");
    EXPECT_TRUE(line->isVisible());
    EXPECT_GE(line->y(), tada->findChild<QPushButton*>("Command1")->geometry().bottom());
    EXPECT_LE(line->geometry().bottom(), tada->height());

    // Why? explains the chance below the scoring's table.
    tada->showWhy(2);
    auto* why = WindowRegistry::find<MatchupWhy>();
    ASSERT_NE(why, nullptr);
    // The visitor's chance is what the home team's leaves of 1, so the two always add up to the
    // whole. Only the start is compared, as the explanation goes on after it.
    EXPECT_TRUE(
        why->chance().startsWith(QStringLiteral("Chance to win: Lions %1, Vikings %2.")
                                     .arg(QString::fromStdString(winChanceText(second)),
                                          QString::fromStdString(winChanceText(1 - second)))))
        << why->chance().toStdString();
    // The margin is written out instead of computed, so a change to the home field's share in the
    // model has to be made here too.
    EXPECT_TRUE(why->chance().contains("Expected margin: 3.6 (home field)"));
}

TEST_F(WeeklyTest, FiveNamesGiveTwoGamesWithoutAMessage)
{
    open();
    const QStringList picks = {"Jets", "Bears", "Lions", "Vikings", "Colts"};
    pick(picks);
    pressDone();
    // The file keeps 30 lines whatever is picked: five names and 25 empty lines. Colts is stored
    // although it has no opponent.
    EXPECT_EQ(readLines("Team.dat"), picks + QStringList(25, QString()));
    // The saved week is a change of the season history, which can be undone.
    const auto saved = journal().changeToUndo();
    // Two levels are checked: that the journal gave an answer, and that the answer holds a change.
    ASSERT_TRUE(saved && *saved);
    EXPECT_EQ((*saved)->kind, ChangeKind::WeeklyGames);
    EXPECT_EQ((*saved)->files[0].after, readBytes("Team.dat").toStdString());
    Tada* tada = predictions();
    ASSERT_NE(tada, nullptr);
    for (int element = 0; element < 4; ++element)
        EXPECT_EQ(name(tada, element), picks[element]);
    EXPECT_EQ(score(tada, 2), scoreOf(expected("Lions", "Vikings").homeScore));
    // Starts at 4, the place of Colts: a home team without a visitor makes no game, so not even
    // its name is shown.
    for (int element = 4; element < 30; ++element) {
        EXPECT_EQ(name(tada, element), "") << element;
        EXPECT_EQ(score(tada, element), "") << element;
    }
    EXPECT_TRUE(messages.requests().isEmpty());
}

TEST_F(WeeklyTest, NoPickGivesTheMessageAndEmptyBoxes)
{
    open();
    pressDone();
    // An empty week is still written as 30 empty lines, each ending in CR LF.
    EXPECT_EQ(readBytes("Team.dat"), QByteArray("\r\n").repeated(30));
    Tada* tada = predictions();
    ASSERT_NE(tada, nullptr);
    // The message may come after the window is found, so the test waits for it.
    WAIT_FOR_EQ(messages.texts(), QStringList{"You must have at least two team to get Data"});
    for (int element = 0; element < 30; ++element)
        EXPECT_EQ(name(tada, element) + score(tada, element), "") << element;
}

TEST_F(WeeklyTest, UnknownNamesAndMissingFilesLeaveOnlyTheirGamesWithoutScores)
{
    open();
    pick({"Bears", "Lions", "Jets", "Colts"});
    // Typing goes past the picker and allows names it does not offer. Boxes 5 to 10 make three
    // games that cannot be scored: Xyz as home team, Saints without a file, and Xyz as visitor.
    QTest::keyClicks(weeklyBox(5), "Xyz");
    QTest::keyClicks(weeklyBox(6), "Rams");
    QTest::keyClicks(weeklyBox(7), "giants");
    QTest::keyClicks(weeklyBox(8), "Saints");
    QTest::keyClicks(weeklyBox(9), "Eagles");
    QTest::keyClicks(weeklyBox(10), "Xyz");
    ASSERT_TRUE(QFile::remove(path("Saints.dat")));
    // With a readable file in place, a refusal of Xyz must come from the list of teams and not
    // from a failed read.
    writeLines("Xyz.dat", QStringList(20, "0")); // a file is no team

    pressDone();
    Tada* tada = predictions();
    ASSERT_NE(tada, nullptr);
    WAIT_FOR_EQ(messages.requests().size(), 1);
    const QString message = messages.texts().first();
    EXPECT_TRUE(message.contains("\"Xyz\" is not a team of the league")) << message.toStdString();
    // Xyz stands in games 3 and 5 but is named once, and the missing file is reported in the same
    // message.
    EXPECT_EQ(message.count("Xyz"), 1) << message.toStdString();
    EXPECT_TRUE(message.contains("Saints.dat")) << message.toStdString();

    EXPECT_EQ(score(tada, 0), scoreOf(expected("Bears", "Lions").homeScore));
    EXPECT_EQ(score(tada, 3), scoreOf(expected("Jets", "Colts").visitorScore));
    const QStringList shown = {"Xyz", "Rams", "giants", "Saints", "Eagles", "Xyz"};
    // Elements 4 to 9 are boxes 5 to 10. The names stay as typed, while both scores of such a game
    // stay empty, even for Rams and Eagles.
    for (int element = 4; element < 10; ++element) {
        EXPECT_EQ(name(tada, element), shown[element - 4]);
        EXPECT_EQ(score(tada, element), "") << element;
    }
    EXPECT_EQ(name(tada, 10), "");
}

TEST_F(WeeklyTest, AnOpenTeamPredictionsWindowShowsTheNewWeek)
{
    open();
    pick({"Bears", "Lions", "Jets", "Colts", "Rams", "Saints"});
    pressDone();
    Tada* first = predictions();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(name(first, 5), "Saints");

    open();
    // A newly opened week starts empty with all teams on offer, even though Team.dat holds the
    // week before.
    EXPECT_EQ(weeklyBox(1)->text(), "");
    EXPECT_EQ(picker->teams().size(), 30);
    pick({"Lions", "Bears"});
    pressDone();
    // Done has already opened the wait window, so this cannot succeed too early. Its going away is
    // the sign that the new week has been handed over.
    WAIT_FOR_WITH_TIMEOUT(WindowRegistry::find<countwait>() == nullptr, kTimeout);
    EXPECT_EQ(WindowRegistry::find<Tada>(), first);
    const MatchupResult result = expected("Lions", "Bears");
    EXPECT_EQ(name(first, 0), "Lions");
    EXPECT_EQ(score(first, 0), scoreOf(result.homeScore));
    EXPECT_EQ(score(first, 1), scoreOf(result.visitorScore));
    // The first week filled elements 0 to 5 and the second fills two, so 2 to 5 must have been
    // cleared.
    for (int element = 2; element < 30; ++element)
        EXPECT_EQ(name(first, element) + score(first, element), "") << element;
}

TEST_F(WeeklyTest, AnOpenTeamPredictionsWindowFollowsAnUndoOfTheWeek)
{
    open();
    pick({"Bears", "Lions"});
    pressDone();
    Tada* shown = predictions();
    ASSERT_NE(shown, nullptr);
    open();
    pick({"Jets", "Colts"});
    pressDone();
    ASSERT_EQ(predictions(), shown);
    EXPECT_EQ(name(shown, 0), "Jets");
    // Drops whatever the two weeks brought up, so that the last check speaks for the undo alone.
    messages.clear();

    // The second week undone: the open window shows the week stored again.
    const auto undone = session().undoLastChange();
    ASSERT_TRUE(undone && undone->ok());
    // The window catches up some time after the undo, so the first name is waited for; the other
    // boxes are read once it has changed.
    WAIT_FOR_EQ(name(shown, 0), QString("Bears"));
    EXPECT_EQ(name(shown, 1), "Lions");
    const MatchupResult result = expected("Bears", "Lions");
    EXPECT_EQ(score(shown, 0), scoreOf(result.homeScore));
    EXPECT_EQ(score(shown, 1), scoreOf(result.visitorScore));
    EXPECT_EQ(name(shown, 2), "");
    // Gives a late message the chance to appear before the test states that there is none.
    QCoreApplication::processEvents();
    EXPECT_TRUE(messages.requests().isEmpty()) << messages.texts().join('|').toStdString();
}

TEST_F(WeeklyTest, AWeekThatCannotBeStoredKeepsEveryName)
{
    // A folder in the way: no program can write a file of that name.
    ASSERT_TRUE(QDir(path("")).mkdir("Team.dat"));
    open();
    pick({"Bears", "Lions", "Jets"});
    QTest::keyClicks(weeklyBox(4), "Colts");
    pressDone();

    // The failure is reported within the click itself, so no wait is needed.
    ASSERT_EQ(messages.requests().size(), 1);
    const QString message = messages.texts().first();
    EXPECT_TRUE(message.contains("Team.dat could not be saved")) << message.toStdString();
    EXPECT_TRUE(message.contains("press Done again")) << message.toStdString();
    EXPECT_EQ(WindowRegistry::find<matchteamall>(), window);
    EXPECT_EQ(WindowRegistry::find<matchall>(), picker);
    EXPECT_EQ(WindowRegistry::find<countwait>(), nullptr);
    const QStringList names = {"Bears", "Lions", "Jets", "Colts"};
    for (int box = 1; box <= 4; ++box)
        EXPECT_EQ(weeklyBox(box)->text(), names[box - 1]);
    // Typing Colts into box 4 neither moves the picker on nor takes the team off its list: three
    // picks leave box 4 next and 30 - 3 = 27 teams.
    EXPECT_EQ(picker->nextBox(), 4);
    EXPECT_EQ(picker->teams().size(), 27);
}

} // namespace
} // namespace tolvane::testing
