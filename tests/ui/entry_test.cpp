// The Enter Team Stats and Edit Team Stats windows, driven through their
// pickers with real clicks and key strokes, checked against the files written.
#include "entry/blockstat.h"
#include "entry/commands.h"
#include "entry/editteam.h"
#include "entry/pickblock.h"
#include "entry/pickedit.h"
#include "kit/teampicker.h"
#include "kit/windowregistry.h"
#include "support/league_fixture.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

namespace tolvane::testing {
namespace {

// Compared as a whole with the recorded messages of both windows, so a change of one character in
// the program's wording fails the empty-box tests here.
const char* const kEmptyBox =
    "You have not entered a value in every box please enter zero if you do not know the value.";

// The thirteen statistic boxes in the order the user fills them.
const QStringList kStatBoxes = {"Drush1", "text1",  "ra",  "text3",  "yatt",   "netkick", "compper",
                                "text4",  "sacks1", "npy", "point4", "pointa", "rushta"};

// Each test writes a team's 20-line file, opens a window through its command and picker, types
// into the boxes, clicks DONE, and then reads the file back by line number. The helpers keep that
// order. A test that expects a refusal compares the file's bytes from before and after instead,
// and checks that the window is still open.
class EntryTest : public LeagueFixture {
protected:
    // A team file from 20 values; unset lines are "0".
    void writeRecord(const QString& team, const QMap<int, QString>& lines = {})
    {
        // The keys of `lines` are line numbers from 1, so {9, "10"} fills index 8. A key must lie
        // between 1 and 20, since the list already has its full size and is not extended.
        QStringList values(20, QStringLiteral("0"));
        for (auto line = lines.begin(); line != lines.end(); ++line)
            values[line.key() - 1] = line.value();
        writeLines(team + ".dat", values);
    }

    // Line `number` (1 to 20) of a team's file.
    QString line(const QString& team, int number) const
    {
        // A file that is too short gives "<missing>", so the comparison in the test fails with a
        // readable value instead of reading past the end of the list. Numbering starts at 1.
        const QStringList lines = readLines(team + ".dat");
        return number <= lines.size() ? lines[number - 1] : QStringLiteral("<missing>");
    }

    // Opens a picker with its command and clicks the team in its list.
    template <class Picker, class Window>
    QWidget* pickThrough(void (*command)(LeagueSession&), const QString& team)
    {
        // The command only brings up the picker; the team's window comes from the click in its
        // list. The picker is therefore looked up in between, and the window last.
        command(session());
        TeamPicker* picker = WindowRegistry::find<Picker>();
        // ASSERT_NE returns without a value and so cannot stand in a function that returns a
        // pointer. The failure is recorded here and the null is handled separately.
        EXPECT_NE(picker, nullptr);
        if (!picker)
            return nullptr;
        clickTeam(picker, team);
        // Qt carries out deleteLater() only when control returns to an event loop, which does not
        // happen inside a test body. Sending these events by hand removes widgets waiting for
        // deletion before the next lookup. The result is null when the pick opened no window, and
        // the tests of missing and damaged files rely on that.
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return WindowRegistry::find<Window>();
    }

    static void clickTeam(TeamPicker* picker, const QString& team)
    {
        clickListItem(picker->list(), team);
    }

    QWidget* openEntry(const QString& team)
    {
        // The class names cross over: pickedit leads to editteam, which enters a game, while
        // pickblock leads to Blockstat, which corrects a team.
        return pickThrough<pickedit, editteam>(entry::openGameEntry, team);
    }
    QWidget* openCorrection(const QString& team)
    {
        return pickThrough<pickblock, Blockstat>(entry::openCorrection, team);
    }

    static QLineEdit* box(QWidget* window, const QString& name)
    {
        // A name that matches no box is reported with that name, because a bare null would not say
        // which of the many boxes was meant.
        auto* found = window->findChild<QLineEdit*>(name);
        EXPECT_NE(found, nullptr) << name.toStdString();
        return found;
    }

    // Types the values into the statistic boxes, in order.
    static void typeStats(QWidget* window, const QStringList& values)
    {
        // Key clicks insert into what a box already holds, so this expects empty boxes. An empty
        // value types nothing and leaves its box empty, and a list shorter than the boxes does the
        // same for the rest.
        for (int i = 0; i < kStatBoxes.size(); ++i)
            QTest::keyClicks(box(window, kStatBoxes[i]), values.value(i));
    }

    static void clickDone(QWidget* window)
    {
        // The button has the same object name in both windows, so this serves game entries and
        // corrections alike.
        QTest::mouseClick(window->findChild<QPushButton*>("SSCommand1"), Qt::LeftButton);
    }

    // One zero for each name in kStatBoxes. A box left empty is refused, so a test that cares
    // about one statistic still has to fill the other twelve.
    static QStringList zeros() { return QStringList(13, QStringLiteral("0")); }

    // Stats with some boxes set: {box name, text}.
    static QStringList stats(const QMap<QString, QString>& set)
    {
        // Each name is turned into its position in typing order, so {"netkick", "2.5"} lands at
        // index 5. The name must be one of kStatBoxes: indexOf gives -1 for any other, which is no
        // valid index.
        QStringList values = zeros();
        for (auto it = set.begin(); it != set.end(); ++it)
            values[kStatBoxes.indexOf(it.key())] = it.value();
        return values;
    }

    // Runs one whole game entry for a team.
    void enterGame(const QString& team, const QString& result, const QStringList& values)
    {
        // An empty `result` leaves all the options unchosen. A failed ASSERT here leaves only this
        // helper, and the calling test goes on. The check at the end catches an entry that was
        // refused, since a refusal keeps the window open.
        QWidget* window = openEntry(team);
        ASSERT_NE(window, nullptr);
        if (!result.isEmpty())
            QTest::mouseClick(window->findChild<QRadioButton*>(result), Qt::LeftButton);
        typeStats(window, values);
        clickDone(window);
        EXPECT_EQ(WindowRegistry::find<editteam>(), nullptr) << "entry window still open";
    }
};

TEST_F(EntryTest, PickedTeamOpensItsEntryWindowAndTwoGamesMoveTheAverages)
{
    writeRecord("Bears");
    QWidget* window = openEntry("Bears");
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(WindowRegistry::find<pickedit>(), nullptr) << "the picker closes on a pick";
    EXPECT_EQ(window->windowTitle(), "Enter Team Stats");
    EXPECT_EQ(window->findChild<QLabel*>("sspanel1")->text(), "Bears");
    window->close();

    // The first game's averages are stored as they come out: 90 / 20 = 4.5, not halved against the
    // 0 the file began with. The completion ratio is 12 / 20 = 0.6. The negative value shows that
    // a minus sign and a fraction pass through typing and storing.
    enterGame("Bears", "Option5",
              stats({{"Drush1", "20"},
                     {"text1", "90"},
                     {"compper", "12"},
                     {"text4", "20"},
                     {"point4", "24"},
                     {"npy", "-12.5"}}));
    EXPECT_EQ(line("Bears", 3), "1");   // wins
    EXPECT_EQ(line("Bears", 8), "4.5"); // defRushAvg
    EXPECT_EQ(line("Bears", 11), "20"); // defRushes, from the copy of Drush1
    EXPECT_EQ(line("Bears", 12), "24"); // pointsFor
    EXPECT_EQ(line("Bears", 15), "-12.5");
    EXPECT_EQ(line("Bears", 17), "20");  // passAttempts, from the copy of text4
    EXPECT_EQ(line("Bears", 20), "0.6"); // completionPct

    // The second game takes the other path: the new average 50 / 25 = 2 is paired with the stored
    // 4.5, while the totals add up to 20 + 25 = 45 and 24 + 7 = 31.
    enterGame("Bears", "Option6", stats({{"Drush1", "25"}, {"text1", "50"}, {"point4", "7"}}));
    const QStringList lines = readLines("Bears.dat");
    ASSERT_EQ(lines.size(), 20);
    EXPECT_EQ(lines[2], "1");    // wins unchanged
    EXPECT_EQ(lines[3], "1");    // one loss
    EXPECT_EQ(lines[7], "3.25"); // (4.5 + 2) / 2
    EXPECT_EQ(lines[10], "45");
    EXPECT_EQ(lines[11], "31");
    EXPECT_EQ(lines[19], "0.3"); // no attempts: the ratio 0 halves the average
}

TEST_F(EntryTest, IntegerTotalsRoundHalvesToEven)
{
    // The sums are 12.5 and 13.5. Both cases are needed: rounding halves up would give 13 for the
    // first, and cutting off the fraction would give 13 for the second. The file is written anew
    // in each round so that both start from 10.
    for (const auto& [typed, expected] : {std::pair{"2.5", "12"}, std::pair{"3.5", "14"}}) {
        writeRecord("Jets", {{9, "10"}});
        enterGame("Jets", "", stats({{"netkick", typed}}));
        EXPECT_EQ(line("Jets", 9), expected) << "10 + " << typed;
        EXPECT_EQ(line("Jets", 3), "0") << "no result chosen, no result counted";
    }
}

TEST_F(EntryTest, EmptyBoxIsRefusedAndTheSecondDoneCountsTheGameOnce)
{
    // Two wins to begin with, so a game counted at the refused DONE as well as at the accepted one
    // would show as 4 instead of 3.
    writeRecord("Lions", {{3, "2"}});
    const QByteArray before = readBytes("Lions.dat");
    QWidget* window = openEntry("Lions");
    ASSERT_NE(window, nullptr);
    QTest::mouseClick(window->findChild<QRadioButton*>("Option5"), Qt::LeftButton);
    QStringList values = zeros();
    values.last() = QString(); // rushta left empty
    values[0] = "31";
    typeStats(window, values);
    clickDone(window);

    ASSERT_EQ(messages.texts(), QStringList{kEmptyBox});
    EXPECT_EQ(messages.requests()[0].title, "Football Tolvane");
    EXPECT_EQ(readBytes("Lions.dat"), before);
    EXPECT_EQ(WindowRegistry::find<editteam>(), window) << "the window stays open";
    EXPECT_EQ(box(window, "Drush1")->text(), "31") << "with everything typed";
    EXPECT_TRUE(window->findChild<QRadioButton*>("Option5")->isChecked());

    // Only the missing value is typed. The other boxes and the chosen option must have survived
    // the refusal for this second DONE to succeed.
    QTest::keyClicks(box(window, "rushta"), "3");
    clickDone(window);
    EXPECT_EQ(messages.texts().size(), 1);
    EXPECT_EQ(line("Lions", 3), "3");
    EXPECT_EQ(line("Lions", 14), "3");
    EXPECT_EQ(WindowRegistry::find<editteam>(), nullptr);
}

TEST_F(EntryTest, BadNumbersAreRefusedNamingTheRowAndNothingIsWritten)
{
    struct Case {
        const char* box;
        const char* text;
        // The label expected in the message. The user sees row names and not the boxes' object
        // names, so the two are listed apart.
        const char* row;
    };
    const Case cases[] = {
        {"yatt", "12x", "Passing Yards"},
        {"point4", "40000", "Points For"}, // leaves the 16-bit range
        {"text4", "abc", "Completions-Attempts"},
    };
    // With 30000 points stored, the typed 40000 is too large both alone and as the sum 70000; the
    // highest signed 16-bit value is 32767.
    writeRecord("Rams", {{12, "30000"}});
    const QByteArray before = readBytes("Rams.dat");
    for (const Case& bad : cases) {
        // Cleared for each case, so that the count of one below belongs to this case alone.
        messages.clear();
        QWidget* window = openEntry("Rams");
        ASSERT_NE(window, nullptr);
        typeStats(window, stats({{bad.box, bad.text}}));
        clickDone(window);
        ASSERT_EQ(messages.texts().size(), 1) << bad.box;
        EXPECT_TRUE(messages.texts()[0].contains(bad.row)) << messages.texts()[0].toStdString();
        EXPECT_EQ(readBytes("Rams.dat"), before) << bad.box;
        ASSERT_EQ(WindowRegistry::find<editteam>(), window);
        EXPECT_EQ(box(window, bad.box)->text(), bad.text);
        // A refused entry leaves its window open. It is closed here so that the next case types
        // into empty boxes and not behind this case's bad text.
        window->close();
    }
}

TEST_F(EntryTest, HiddenCopiesFollowTypingSoAccessKeyDoneUsesTheLastValue)
{
    writeRecord("Colts");
    QWidget* window = openEntry("Colts");
    ASSERT_NE(window, nullptr);
    // Qt reports a focus widget only while one of the program's windows is active, so the focus
    // check has to wait for activation.
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    EXPECT_EQ(QApplication::focusWidget(), window->findChild<QRadioButton*>("Option5"));

    // The tab order: the options, the boxes row by row, then DONE. (As in any
    // option group, Tab stops only at the chosen option, or the first when none
    // is chosen; the arrow keys move between the options.)
    const QStringList order =
        QStringList({"Option5", "Option6", "Option7"}) + kStatBoxes + QStringList{"SSCommand1"};
    // The focus chain is a ring that also holds other widgets, so names outside `order` are
    // skipped. The walk stops after 3 + 13 + 1 = 17 matches; if a name were absent, the ring would
    // come round to Option5 again and the comparison would fail.
    QStringList chain;
    for (QWidget* w = window->findChild<QRadioButton*>("Option5"); chain.size() < order.size();
         w = w->nextInFocusChain()) {
        if (order.contains(w->objectName()))
            chain << w->objectName();
    }
    EXPECT_EQ(chain, order);

    // Three boxes have a copy under another name: Drush1 in drush2, ra in orush and text4 in
    // passatt. The file lines checked at the end are filled from these copies.
    typeStats(window, stats({{"Drush1", "18"}, {"ra", "27"}, {"text4", "3"}}));
    EXPECT_EQ(box(window, "drush2")->text(), "18");
    EXPECT_EQ(box(window, "orush")->text(), "27");
    EXPECT_FALSE(box(window, "passatt")->isVisible());
    // Still in text4: one more digit, then DONE by its access key.
    box(window, "text4")->setFocus();
    // Setting the focus from code does not select the text as tabbing into a box does, so the 5 is
    // added to the 3 and makes 35.
    QTest::keyClicks(box(window, "text4"), "5");
    EXPECT_EQ(box(window, "passatt")->text(), "35");
    // The access key presses the button as a click would, after its short animation.
    QTest::keyClick(box(window, "text4"), Qt::Key_D, Qt::AltModifier);
    // The click follows only after the button's animation, so the test has to let events run until
    // the window is gone before it reads the file.
    EXPECT_TRUE(QTest::qWaitFor([] { return WindowRegistry::find<editteam>() == nullptr; }));
    EXPECT_EQ(messages.texts(), QStringList());
    // 35 and not 3: the last key stroke had reached the copy before DONE read it.
    EXPECT_EQ(line("Colts", 17), "35");
    EXPECT_EQ(line("Colts", 10), "27");
    EXPECT_EQ(line("Colts", 11), "18");
}

TEST_F(EntryTest, PickerOpenedTwiceIsTheSamePicker)
{
    entry::openGameEntry(session());
    QWidget* first = WindowRegistry::find<pickedit>();
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->windowTitle().isEmpty());
    // An unlikely position serves as a marker. If the second command placed the picker again, the
    // marker would be lost.
    first->move(33, 44);
    entry::openGameEntry(session());
    EXPECT_EQ(WindowRegistry::find<pickedit>(), first);
    EXPECT_EQ(first->pos(), QPoint(33, 44)) << "not placed again";
    // The registry lookup returns a single window and could hide a second one, so the visible
    // top-level windows are counted by object name as well.
    int pickers = 0;
    for (QWidget* window : QApplication::topLevelWidgets())
        pickers += window->objectName() == "pickedit" && window->isVisible();
    EXPECT_EQ(pickers, 1);
}

TEST_F(EntryTest, MissingOrDamagedFileKeepsEitherWindowShut)
{
    // Two kinds of failure: Giants.dat ends after three lines and the third is not a number, while
    // Bills.dat is not written at all. In both cases the picker itself still opens, and the
    // refusal comes after the click.
    writeLines("Giants.dat", {"0", "0", "three"});
    for (const auto& [team, file] :
         {std::pair{"Bills", "Bills.dat"}, std::pair{"Giants", "Giants.dat"}}) {
        for (bool correction : {false, true}) {
            messages.clear();
            QWidget* window = correction ? openCorrection(team) : openEntry(team);
            EXPECT_EQ(window, nullptr) << team;
            ASSERT_EQ(messages.texts().size(), 1);
            const QString text = messages.texts()[0];
            EXPECT_TRUE(text.contains(file)) << text.toStdString();
            // The message has to name the command that makes the files anew, with the trailing
            // blank inside the quotes.
            EXPECT_TRUE(text.contains("\"Reset \"")) << text.toStdString();
        }
    }
    EXPECT_FALSE(QFile::exists(path("Bills.dat"))) << "no file made by trying to open one";
    EXPECT_EQ(readLines("Giants.dat"), QStringList({"0", "0", "three"}));
}

TEST_F(EntryTest, CorrectionReplacesResultsAndAddsStatistics)
{
    // The lines are chosen to show three different treatments: 3 to 5 are replaced, 8, 18 and 20
    // are averaged, and 9 and 15 are added to.
    writeRecord(
        "Eagles",
        {{3, "5"}, {4, "2"}, {5, "1"}, {8, "4"}, {9, "7"}, {15, "100"}, {18, "3.5"}, {20, "0.5"}});
    writeRecord("Giants", {{3, "9"}});
    const QByteArray giants = readBytes("Giants.dat");

    QWidget* window = openCorrection("Eagles");
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->windowTitle(), "Edit Team Stats");
    EXPECT_EQ(window->findChild<QLabel*>("sspanel1")->text(), "Eagles");
    for (const QString name : {"Text9", "Text10", "Text11"})
        EXPECT_TRUE(box(window, name)->text().isEmpty());

    // Ties left empty: refused, nothing written.
    QTest::keyClicks(box(window, "Text9"), "6");
    QTest::keyClicks(box(window, "Text10"), "1");
    // All the statistic boxes are filled, so the empty Text11 is the only possible reason for the
    // refusal.
    typeStats(window, stats({{"npy", "-15"}}));
    const QByteArray before = readBytes("Eagles.dat");
    clickDone(window);
    EXPECT_EQ(messages.texts(), QStringList{kEmptyBox});
    EXPECT_EQ(readBytes("Eagles.dat"), before);

    QTest::keyClicks(box(window, "Text11"), "1");
    EXPECT_EQ(box(window, "passatt")->text(), "0");
    clickDone(window);
    EXPECT_EQ(WindowRegistry::find<Blockstat>(), nullptr);
    const QStringList lines = readLines("Eagles.dat");
    // The stored 5, 2, 1 become exactly what was typed. Adding would have given 11, 3, 2.
    EXPECT_EQ(lines.mid(2, 3), QStringList({"6", "1", "1"}));
    EXPECT_EQ(lines[7], "2");   // running averages halved by a pair of zeros
    EXPECT_EQ(lines[8], "7");   // totals kept
    EXPECT_EQ(lines[14], "85"); // 100 - 15
    EXPECT_EQ(lines[17], "1.75");
    EXPECT_EQ(lines[19], "0.25");
    EXPECT_EQ(readBytes("Giants.dat"), giants) << "another team's file is never touched";

    // Results typed as halves are rounded to even.
    for (const auto& [typed, stored] : {std::pair{"4.5", "4"}, std::pair{"5.5", "6"}}) {
        QWidget* again = openCorrection("Eagles");
        ASSERT_NE(again, nullptr);
        for (const QString name : {"Text9", "Text10", "Text11"})
            QTest::keyClicks(box(again, name), typed);
        typeStats(again, zeros());
        clickDone(again);
        EXPECT_EQ(readLines("Eagles.dat").mid(2, 3), QStringList(3, stored)) << typed;
    }
    EXPECT_EQ(readBytes("Giants.dat"), giants);
}

} // namespace
} // namespace tolvane::testing
