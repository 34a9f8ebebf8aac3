/*
 * Follows a user from the team picker to the single statistics window and on to the comparison
 * window, using the application's command and real clicks on list items. SetUp gives the teams
 * distinguishable records, so a win count on screen tells which file was read. The helpers chain
 * in that order: pick() yields the window whose list compare() needs. Windows are found again by
 * type in WindowRegistry, which is how the tests tell whether one was reused, replaced or closed.
 * Further cases cover number formats, unreadable files and placement.
 */
#include "kit/placement.h"
#include "kit/windowregistry.h"
#include "league/roster.h"
#include "league/team_record.h"
#include "support/league_fixture.h"
#include "views/commands.h"
#include "views/comparet.h"
#include "views/singlepick.h"
#include "views/statsingle.h"

#include <QApplication>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <filesystem>

// Readable QString values in failure messages.
static void PrintTo(const QString& text, std::ostream* out)
{
    *out << '"' << text.toStdString() << '"';
}

namespace tolvane::testing {
namespace {

// Object names of the ten boxes. The expected lists in the tests follow this order, so a change
// here has to be made in them too.
const QStringList kBoxes = {"wins",         "losses",           "ties",          "offRushAvg",
                            "defRushAvg",   "passingYards",     "completionPct", "sacks",
                            "penaltyYards", "touchdownsAllowed"};

class TeamStatisticsTest : public LeagueFixture {
protected:
    void SetUp() override
    {
        // An override replaces the base version, so the fixture's own preparation has to be called
        // explicitly, and before any record is written.
        LeagueFixture::SetUp();
        // Every team with a record of its own: wins = its roster index.
        for (int index = 1; index <= kTeamCount; ++index) {
            TeamRecord r;
            // The numbers the tests rely on follow from this: Bears 1, Colts 10, Jets 17, Lions
            // 18.
            r.wins = static_cast<int16_t>(index);
            writeRecord(teamName(index), r);
        }
    }

    // Opens the picker from the main window's command and picks a team.
    statsingle* pick(const QString& team)
    {
        views::openTeamStatistics(session());
        auto* picker = WindowRegistry::find<singlepick>();
        // ASSERT_NE cannot be used in a function that returns a value, so the failure is recorded
        // here and the null is handled by hand.
        EXPECT_NE(picker, nullptr);
        if (!picker)
            return nullptr;
        clickListItem(picker->list(), team);
        EXPECT_EQ(WindowRegistry::find<singlepick>(), nullptr) << "a pick closes the picker";
        return WindowRegistry::find<statsingle>();
    }

    // Needs an open single statistics window. The result is whichever comparison window is
    // registered after the click, be it new or already there.
    static comparet* compare(statsingle* window, const QString& team)
    {
        clickListItem(window->compareList(), team);
        return WindowRegistry::find<comparet>();
    }

    static QStringList names(const QListWidget* list)
    {
        QStringList texts;
        for (int row = 0; row < list->count(); ++row)
            texts << list->item(row)->text();
        return texts;
    }

    // Takes the common base type, so the same reading serves the picked team's window and the
    // comparison.
    static QStringList boxes(const TeamStatisticsWindow* window)
    {
        QStringList texts;
        for (const QString& box : kBoxes)
            texts << window->boxText(box);
        return texts;
    }

    static QString shownName(const QWidget* window)
    {
        return window->findChild<QLabel*>("TeamName")->text();
    }
};

// The three teams cover both ends and the middle of the alphabet. Leaving out the Bears moves the
// start to the Bengals, leaving out the Vikings moves the end to the Steelers, and leaving out the
// Jets changes neither.
TEST_F(TeamStatisticsTest, CompareListHoldsTheOtherTwentyNineTeams)
{
    struct Case {
        const char* team;
        const char* first;
        const char* last;
    };
    for (const Case& c : {Case{"Bears", "Bengals", "Vikings"}, Case{"Vikings", "Bears", "Steelers"},
                          Case{"Jets", "Bears", "Vikings"}}) {
        SCOPED_TRACE(c.team);
        statsingle* window = pick(c.team);
        ASSERT_NE(window, nullptr);
        EXPECT_EQ(window->windowTitle(), "Single Statistics");
        EXPECT_EQ(shownName(window), c.team);
        const QStringList list = names(window->compareList());
        EXPECT_EQ(list.size(), 29);
        EXPECT_FALSE(list.contains(c.team));
        EXPECT_EQ(list.first(), c.first);
        EXPECT_EQ(list.last(), c.last);
        // Sorting a copy and comparing it with the original checks the order without spelling out
        // 29 names.
        QStringList sorted = list;
        sorted.sort();
        EXPECT_EQ(list, sorted);
        window->close();
    }
}

TEST_F(TeamStatisticsTest, BoxesShowTheRecordAsStored)
{
    TeamRecord r;
    r.wins = 9;
    r.losses = 7;
    r.ties = 1;
    r.offRushAvg = 4.567f;
    r.defRushAvg = 4;
    r.passingYards = 812.5f;
    r.completionPct = 0.625f;
    r.sacks = 812;
    r.penaltyYards = -35.25f;
    r.touchdownsAllowed = 23;
    writeRecord("Bears", r);
    // The same record is reused, so the Lions differ from the Bears only in the two fields set
    // here.
    r.completionPct = 0.6f;
    r.offRushAvg = 0.456f;
    writeRecord("Lions", r);
    writeRecord("Jets", TeamRecord{});

    statsingle* window = pick("Bears");
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(boxes(window),
              (QStringList{"9", "7", "1", "4.57", "4.", "812.5", "62.5", "812", "-35.25", "23"}));

    comparet* other = compare(window, "Lions");
    ASSERT_NE(other, nullptr);
    EXPECT_EQ(other->windowTitle(), "Compare");
    EXPECT_EQ(shownName(other), "Lions");
    EXPECT_EQ(boxes(other),
              (QStringList{"9", "7", "1", ".46", "4.", "812.5", "60.", "812", "-35.25", "23"}));

    // A team without any game.
    compare(window, "Jets");
    // A zero leaves just the point in the two averages and the percentage, while the yards show a
    // plain "0". Reading through the earlier pointer also relies on the comparison window being
    // refilled, not replaced.
    EXPECT_EQ(boxes(other), (QStringList{"0", "0", "0", ".", ".", "0", ".", "0", "0", "0"}));
    EXPECT_TRUE(messages.requests().isEmpty());
}

TEST_F(TeamStatisticsTest, EachCompareClickFillsTheSameComparisonWindow)
{
    statsingle* window = pick("Bears");
    ASSERT_NE(window, nullptr);
    comparet* first = compare(window, "Jets");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(shownName(first), "Jets");
    EXPECT_EQ(first->boxText("wins"), "17");

    // Moved away first, so that the position checked below can only come from being placed again.
    first->move(500, 500);
    comparet* second = compare(window, "Lions");
    EXPECT_EQ(second, first);
    EXPECT_EQ(shownName(second), "Lions");
    EXPECT_EQ(second->team(), "Lions");
    EXPECT_EQ(second->boxText("wins"), "18");
    // Filled again means placed again, to the right of Single Statistics.
    EXPECT_EQ(second->frameGeometry().topLeft(),
              QPoint(twipsToPixels(kCompareLeftOffsetTwips), twipsToPixels(1300)));
    EXPECT_EQ(window->frameGeometry().topLeft(), QPoint(0, twipsToPixels(1300)));
    // The frames may not overlap, which ties the left offset of the comparison to the width of
    // Single Statistics.
    EXPECT_LE(window->frameGeometry().right(), second->frameGeometry().left());

    // Single Statistics stays as it was.
    EXPECT_EQ(WindowRegistry::find<statsingle>(), window);
    EXPECT_EQ(shownName(window), "Bears");
    EXPECT_EQ(window->compareList()->count(), 29);
}

TEST_F(TeamStatisticsTest, APickReplacesAnOpenSingleStatisticsWindow)
{
    statsingle* bears = pick("Bears");
    ASSERT_NE(bears, nullptr);
    comparet* other = compare(bears, "Jets");
    ASSERT_NE(other, nullptr);

    // The first window's pointer is not used after this pick, because that window is replaced.
    statsingle* colts = pick("Colts");
    ASSERT_NE(colts, nullptr);
    int open = 0;
    // topLevelWidgets() also lists hidden windows, so a replaced one could still appear there;
    // only visible windows are counted.
    for (QWidget* w : QApplication::topLevelWidgets())
        open += w->objectName() == "statsingle" && w->isVisible() ? 1 : 0;
    EXPECT_EQ(open, 1);
    EXPECT_EQ(shownName(colts), "Colts");
    EXPECT_EQ(colts->boxText("wins"), "10");
    const QStringList list = names(colts->compareList());
    EXPECT_EQ(list.size(), 29);
    EXPECT_FALSE(list.contains("Colts"));
    EXPECT_TRUE(list.contains("Bears"));
    EXPECT_EQ(WindowRegistry::find<comparet>(), other) << "the comparison stays open";
}

TEST_F(TeamStatisticsTest, DoneClosesTheComparisonAndSingleStatistics)
{
    // A lambda without a return value may use ASSERT_NE, but a failure leaves only the lambda and
    // the test goes on.
    auto clickDone = [](comparet* window) {
        auto* done = window->findChild<QPushButton*>("SSCommand1");
        ASSERT_NE(done, nullptr);
        // The ampersand marks the shortcut letter and is part of what text() returns, though it is
        // not drawn as such.
        EXPECT_EQ(done->text(), "&DONE");
        QTest::mouseClick(done, Qt::LeftButton);
    };

    statsingle* window = pick("Bears");
    ASSERT_NE(window, nullptr);
    comparet* other = compare(window, "Lions");
    ASSERT_NE(other, nullptr);
    // One click has to close both windows, and neither pointer is used again until it has been
    // assigned anew.
    clickDone(other);
    EXPECT_EQ(WindowRegistry::find<comparet>(), nullptr);
    EXPECT_EQ(WindowRegistry::find<statsingle>(), nullptr);

    // Single Statistics closed with its close box: only the comparison closes.
    window = pick("Bears");
    ASSERT_NE(window, nullptr);
    other = compare(window, "Lions");
    ASSERT_NE(other, nullptr);
    window->close();
    EXPECT_EQ(WindowRegistry::find<comparet>(), other) << "closing statsingle leaves comparet";
    views::openTeamStatistics(session()); // an unrelated window stays open
    clickDone(other);
    EXPECT_EQ(WindowRegistry::find<comparet>(), nullptr);
    // The picker was opened before the click, so finding it still registered shows that DONE
    // closes only its own pair.
    EXPECT_NE(WindowRegistry::find<singlepick>(), nullptr);
}

TEST_F(TeamStatisticsTest, AnUnreadableFileShowsTheNameAndEmptyBoxes)
{
    std::filesystem::remove(std::filesystem::current_path() / "Lions.dat");
    // The two kinds of unreadable file are a missing one, the Lions', and this one, which has a
    // word where a number belongs.
    writeLines("Colts.dat", {"0", "0", "x"});

    statsingle* window = pick("Bears");
    ASSERT_NE(window, nullptr);
    comparet* other = compare(window, "Jets");
    ASSERT_NE(other, nullptr);
    // Shows that the boxes were filled before the failing read, so their emptiness afterwards
    // means they were cleared.
    EXPECT_EQ(other->boxText("wins"), "17");
    ASSERT_TRUE(messages.requests().isEmpty());

    // The Jets' numbers do not stay behind under the Lions' name.
    compare(window, "Lions");
    ASSERT_EQ(messages.requests().size(), 1);
    EXPECT_TRUE(messages.texts()[0].contains("Lions.dat")) << messages.texts()[0].toStdString();
    EXPECT_EQ(shownName(other), "Lions");
    // Ten empty texts, one for each name in kBoxes.
    EXPECT_EQ(boxes(other), QStringList(10, QString()));

    // A picked team whose file is damaged: the window opens, says why and
    // still offers the comparison.
    messages.clear();
    // The comparison window stays open across this pick, which is why its pointer can still be
    // read at the end of the test.
    statsingle* colts = pick("Colts");
    ASSERT_NE(colts, nullptr);
    ASSERT_EQ(messages.requests().size(), 1);
    EXPECT_TRUE(messages.texts()[0].contains("Colts.dat")) << messages.texts()[0].toStdString();
    EXPECT_EQ(shownName(colts), "Colts");
    EXPECT_EQ(boxes(colts), QStringList(10, QString()));
    EXPECT_EQ(colts->compareList()->count(), 29);
    compare(colts, "Bears");
    // The Bears are first in the roster, so "1" shows that the comparison recovers from the failed
    // read once a good file is chosen.
    EXPECT_EQ(other->boxText("wins"), "1");
}

TEST_F(TeamStatisticsTest, WindowsHaveTheirFramesAndLabelledBoxes)
{
    // Plays the main window, placed away from the screen's corner so that positions relative to it
    // differ from absolute ones.
    QWidget main;
    main.setGeometry(40, 30, 600, 40);
    main.show();
    setMainWindow(&main);
    const QPoint below = main.frameGeometry().topLeft() + QPoint(0, twipsToPixels(1300));

    views::openTeamStatistics(session());
    auto* picker = WindowRegistry::find<singlepick>();
    ASSERT_NE(picker, nullptr);
    // Qt::Tool is made of several bits, and testFlag() is true only when they are all set.
    EXPECT_TRUE(picker->windowFlags().testFlag(Qt::Tool));
    EXPECT_FALSE(picker->windowFlags().testFlag(Qt::WindowMinimizeButtonHint));
    EXPECT_FALSE(picker->windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
    EXPECT_EQ(picker->teams().size(), 30);
    EXPECT_EQ(picker->frameGeometry().topLeft(), below);

    // pick() issues the open command again while the picker is already up, and its check that no
    // picker remains afterwards covers this repeated opening too.
    statsingle* window = pick("Bears");
    ASSERT_NE(window, nullptr);
    comparet* other = compare(window, "Jets");
    ASSERT_NE(other, nullptr);
    EXPECT_EQ(window->frameGeometry().topLeft(), below);
    EXPECT_EQ(other->frameGeometry().topLeft(),
              below + QPoint(twipsToPixels(kCompareLeftOffsetTwips), 0));
    // The casts give both entries one type, without which the braced list could not be deduced.
    for (QWidget* w : {static_cast<QWidget*>(window), static_cast<QWidget*>(other)}) {
        SCOPED_TRACE(w->objectName().toStdString());
        EXPECT_FALSE(w->windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
        // Equal minimum and maximum sizes mean that the user cannot resize the window.
        EXPECT_EQ(w->minimumSize(), w->maximumSize());
        EXPECT_EQ(w->frameGeometry().width(), twipsToPixels(4656));
        for (const QString& box : kBoxes) {
            auto* edit = w->findChild<QWidget*>(box);
            ASSERT_NE(edit, nullptr) << box.toStdString();
            EXPECT_FALSE(edit->accessibleName().isEmpty());
            // geometry() is relative to the parent widget, so comparing it with the window's
            // rect() assumes that the boxes sit directly in the window.
            EXPECT_TRUE(w->rect().contains(edit->geometry())) << box.toStdString();
        }
        // Every caption is shown whole inside the window.
        for (QLabel* label : w->findChildren<QLabel*>()) {
            EXPECT_TRUE(w->rect().contains(label->geometry())) << label->text().toStdString();
            // A wrapped caption needs more height the narrower it is; a label lower than
            // heightForWidth() for its own width would cut off text.
            EXPECT_GE(label->height(), label->heightForWidth(label->width()))
                << label->text().toStdString();
        }
    }
    EXPECT_EQ(window->findChild<QListWidget*>("List1"), window->compareList());
    EXPECT_EQ(window->findChild<QLabel*>("CompareTo")->text(), "Compare To:");
}

} // namespace
} // namespace tolvane::testing
