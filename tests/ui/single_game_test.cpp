/*
 * Exercises the single game prediction from the first pick to the scores on show, using the
 * prediction window and the separate picker of teams. Picks in the picker, or names typed by hand,
 * fill the home box Text1(0) and the visitor box Text1(1). Once there is a visitor, Timer1 runs,
 * and when it fires the window shows scores and chances or a note saying why it cannot. The two
 * windows have separate lifetimes, which several tests rely on: the picker keeps its list and pick
 * count when the prediction window is closed. The teams are written as fixed records, so Bears at
 * home to Lions gives 46 to 0.
 */
#include "core/chance_model.h"
#include "core/matchup_scoring.h"
#include "kit/placement.h"
#include "kit/windowregistry.h"
#include "league/team_record.h"
#include "predict/commands.h"
#include "predict/singlelist.h"
#include "predict/singlematch.h"
#include "support/league_fixture.h"
#include "support/wait_for.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QTest>
#include <QTimer>
#include <cmath>
#include <filesystem>

namespace tolvane::testing {
namespace {

constexpr int kTimeout = 6000;
// The wait before a prediction, shortened from the window's two seconds.
constexpr int kShortWait = 20;

// A team that beats `weakTeam()` in every category of the prediction.
TeamRecord strongTeam()
{
    // In wins, offRushes, offRushAvg, passingYards and completionPct this team has the larger
    // number. In all the other fields set here the smaller number is on its side, kickReturns,
    // sacks and passAttempts included. No field equals that of weakTeam(), so no category is tied;
    // keep it so when changing a value, as the fixed scores below depend on both records.
    TeamRecord r;
    r.wins = 5;
    r.losses = 1;
    r.defRushAvg = 3.0f;
    r.kickReturns = 10;
    r.offRushes = 300;
    r.defRushes = 200;
    r.pointsAgainst = 100;
    r.touchdownsAllowed = 10;
    r.penaltyYards = 300;
    r.sacks = 10;
    r.passAttempts = 200;
    r.offRushAvg = 5.0f;
    r.passingYards = 2000;
    r.completionPct = 0.6f;
    return r;
}

TeamRecord weakTeam()
{
    TeamRecord r;
    r.wins = 1;
    r.losses = 5;
    r.defRushAvg = 5.0f;
    r.kickReturns = 20;
    r.offRushes = 200;
    r.defRushes = 300;
    r.pointsAgainst = 200;
    r.touchdownsAllowed = 20;
    r.penaltyYards = 400;
    r.sacks = 20;
    r.passAttempts = 300;
    r.offRushAvg = 3.0f;
    r.passingYards = 1000;
    r.completionPct = 0.4f;
    return r;
}

class SingleGameTest : public LeagueFixture {
protected:
    void SetUp() override
    {
        // The base set-up has to come first, as it prepares the folder the records are written to.
        // Lions and Vikings get the same record, so a score cannot tell them apart. The other
        // teams of the picker have no file from here.
        LeagueFixture::SetUp();
        writeRecord("Bears", strongTeam());
        writeRecord("Lions", weakTeam());
        writeRecord("Vikings", weakTeam());
    }

    // Opens the prediction window and its picker.
    void open()
    {
        // May be called again within a test. It looks both windows up afresh, which matters after
        // a close, when the old window pointer is stale.
        predict::openSingleGame(session());
        window = WindowRegistry::find<singlematch>();
        picker = WindowRegistry::find<singlelist>();
        ASSERT_NE(window, nullptr);
        ASSERT_NE(picker, nullptr);
        // The window has to be on screen before its visibility and geometry mean anything.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
        // The original interval is saved before it is shortened, so that one test can still check
        // the two seconds the window opens with.
        designWait = timer()->interval();
        window->setWaitInterval(kShortWait);
    }

    void click(const QString& team) { clickListItem(picker->list(), team); }

    QLineEdit* box(const char* name) const { return window->findChild<QLineEdit*>(name); }
    QString text(const char* name) const { return box(name)->text(); }
    QTimer* timer() const { return window->findChild<QTimer*>("Timer1"); }
    QLabel* note() const { return window->findChild<QLabel*>("Note"); }

    // Turns a score into text with the same scoreText() the prediction uses, so expected values
    // match what the boxes show.
    static QString scoreOf(int score) { return QString::fromStdString(scoreText(score)); }

    bool unrolled() const
    {
        // Heights are set in twips but kept in whole pixels. A difference below 15 twips is less
        // than one pixel and counts as equal.
        return std::abs(outerHeightTwips(window) - singlematch::kUnrolledHeightTwips) < 15;
    }

    singlematch* window = nullptr;
    singlelist* picker = nullptr;
    int designWait = 0; // the wait the window opened with
};

TEST_F(SingleGameTest, OpensOneRowHighWithEmptyBoxesAndTheTimerOff)
{
    open();
    EXPECT_EQ(window->windowTitle(), "Single Team Prediction");
    EXPECT_TRUE(window->windowFlags().testFlag(Qt::WindowCloseButtonHint));
    EXPECT_TRUE(picker->windowFlags().testFlag(Qt::WindowCloseButtonHint));
    EXPECT_EQ(picker->windowTitle(), "");
    for (const char* name : {"Text1(0)", "Text1(1)", "Text2", "Text3"})
        EXPECT_EQ(text(name), "") << name;
    EXPECT_EQ(window->findChild<QLabel*>("Label1")->text(), "VS");
    // The interval is in milliseconds, and this is the window's own value, not the shortened one
    // that is now set.
    EXPECT_EQ(designWait, 2000);
    EXPECT_FALSE(timer()->isActive());
    EXPECT_EQ(picker->teams().size(), 30);
    // The score row lies below the visible client area until the window grows.
    EXPECT_GE(box("Text2")->y(), window->height());

    // Opening it again only brings it to the front.
    predict::openSingleGame(session());
    // Unchanged pointers show that neither window was built a second time.
    EXPECT_EQ(WindowRegistry::find<singlematch>(), window);
    EXPECT_EQ(WindowRegistry::find<singlelist>(), picker);
}

struct Pairing {
    const char* home;
    const char* visitor;
};

// GoogleTest finds this function by its name and argument type and uses it to describe the
// parameter in its output. Without it the two pointers would be printed as raw bytes.
void PrintTo(const Pairing& pairing, std::ostream* out)
{
    *out << pairing.home << " at home to " << pairing.visitor;
}

class SingleGamePairingTest : public SingleGameTest,
                              public ::testing::WithParamInterface<Pairing> {};

TEST_P(SingleGamePairingTest, PredictsTwoSecondsAfterTheSecondPickWithTheFirstAtHome)
{
    const auto [home, visitor] = GetParam();
    const auto folder = std::filesystem::current_path();
    // The expected scores come from the same files and the same scoring function as the
    // prediction. This test therefore checks that home and visitor are passed and shown the right
    // way round, not the scoring rules themselves.
    const MatchupResult expected =
        scoreMatchup(readTeamRecord(folder, home).value(), readTeamRecord(folder, visitor).value());
    open();

    click(home);
    EXPECT_EQ(text("Text1(0)"), home);
    EXPECT_EQ(text("Text1(1)"), "");
    // Each pick leaves the list, from 30 teams to 29 and then 28, so a team cannot be picked to
    // play itself.
    EXPECT_EQ(picker->teams().size(), 29);
    EXPECT_FALSE(picker->teams().contains(home));
    EXPECT_FALSE(timer()->isActive());

    click(visitor);
    EXPECT_EQ(text("Text1(1)"), visitor);
    EXPECT_EQ(picker->teams().size(), 28);
    EXPECT_FALSE(picker->teams().contains(visitor));
    EXPECT_TRUE(timer()->isActive());
    // The picker waits for the prediction, not for the second pick.
    EXPECT_EQ(WindowRegistry::find<singlelist>(), picker);
    // The score box is still empty here, so the wait that follows cannot be satisfied by an old
    // value.
    EXPECT_EQ(text("Text2"), "");

    WAIT_FOR_EQ_WITH_TIMEOUT(text("Text2"), scoreOf(expected.homeScore), kTimeout);
    EXPECT_EQ(text("Text3"), scoreOf(expected.visitorScore));
    EXPECT_FALSE(timer()->isActive());
    EXPECT_EQ(WindowRegistry::find<singlelist>(), nullptr);
    // The scores can be there before the window has reached its full height, so the height gets a
    // wait of its own.
    WAIT_FOR_WITH_TIMEOUT(unrolled(), kTimeout);
    EXPECT_TRUE(box("Text2")->isVisible());
    EXPECT_LE(box("Text3")->geometry().bottom(), window->height());
    EXPECT_FALSE(note()->isVisible());
    EXPECT_TRUE(messages.requests().isEmpty());

    // Each side's chance to win, on a line of its own between names and scores.
    const double chance = gameWinChance(readTeamRecord(folder, home).value(),
                                        readTeamRecord(folder, visitor).value());
    // The home side's chance stands on the left and the visitor's, its complement, on the right. A
    // chance of 0.7 thus gives the texts for 0.7 and 0.3.
    EXPECT_EQ(window->chance(),
              QString::fromStdString(winChanceText(chance))
                  + "   \u2190 chance "
                    "to win \u2192   "
                  + QString::fromStdString(winChanceText(1 - chance)));
    auto* line = window->findChild<QLabel*>("Chance");
    EXPECT_TRUE(line->isVisible());
    // The visible line points to the teams with arrows, which say little when read aloud, so the
    // accessible name spells out each team with its chance.
    EXPECT_EQ(line->accessibleName(),
              QStringLiteral("Chance to win: %1 %2, %3 %4")
                  .arg(home, QString::fromStdString(winChanceText(chance)), visitor,
                       QString::fromStdString(winChanceText(1 - chance))));
    EXPECT_LT(line->geometry().bottom(), box("Text2")->y());
    EXPECT_GT(line->y(), box("Text1(0)")->geometry().bottom());
}

INSTANTIATE_TEST_SUITE_P(BothOrders, SingleGamePairingTest,
                         ::testing::Values(Pairing{"Bears", "Lions"}, Pairing{"Lions", "Bears"}),
                         [](const auto& row) {
                             // The suffix must be unique and made of letters, digits or
                             // underscores. The home team comes first, so "BearsAtLions" means
                             // that the Bears are at home, not that they travel.
                             return std::string(row.param.home) + "At" + row.param.visitor;
                         });

TEST_F(SingleGameTest, AVisitorWithoutPointsShowsZeroAndTheOrderMatters)
{
    open();
    click("Bears");
    click("Lions");
    // The box starts empty, so waiting for "0" tells a predicted zero from no prediction. With the
    // same teams in the other order the 46 would belong to the visitor.
    WAIT_FOR_EQ_WITH_TIMEOUT(text("Text3"), QString("0"), kTimeout);
    EXPECT_EQ(text("Text2"), "46");
}

TEST_F(SingleGameTest, ScoresOnShowFollowASavedChangeOfEitherTeam)
{
    open();
    click("Bears");
    click("Lions");
    WAIT_FOR_EQ_WITH_TIMEOUT(text("Text2"), QString("46"), kTimeout);
    WAIT_FOR_WITH_TIMEOUT(unrolled(), kTimeout);
    // The height is taken after the window has finished growing, so that comparing it later shows
    // whether the update rolled the window again.
    const int height = window->height();

    // A change of another team changes nothing shown, even where a file
    // changed behind the session's back.
    StatBoxTexts boxes;
    // The texts are filler. The record that counts for the scores is the one passed as the last
    // argument of saveTeamChange().
    boxes.fill("1");
    // Written straight to the file, so the session announces nothing. If the window read its teams
    // again after the Vikings are saved, it would pick up the stronger Lions and the 46 to 0 would
    // change.
    writeRecord("Lions", strongTeam());
    ASSERT_TRUE(session()
                    .saveTeamChange("Vikings", ChangeKind::Correction, GameResult::None, boxes,
                                    strongTeam())
                    .ok());
    EXPECT_EQ(text("Text2"), "46");
    EXPECT_EQ(text("Text3"), "0");

    // A saved change of the visitor: both scores and the chances worked out
    // again from the records as saved, in place.
    ASSERT_TRUE(
        session()
            .saveTeamChange("Lions", ChangeKind::Correction, GameResult::None, boxes, strongTeam())
            .ok());
    const MatchupResult even = scoreMatchup(strongTeam(), strongTeam());
    // Checked without a wait, so the new scores must be in place by the time saveTeamChange()
    // returns.
    EXPECT_EQ(text("Text2"), scoreOf(even.homeScore));
    EXPECT_EQ(text("Text3"), scoreOf(even.visitorScore));
    EXPECT_TRUE(window->chance().startsWith(
        QString::fromStdString(winChanceText(gameWinChance(strongTeam(), strongTeam())))));
    EXPECT_EQ(window->height(), height);
    EXPECT_FALSE(timer()->isActive());
    EXPECT_TRUE(messages.requests().isEmpty());
}

TEST_F(SingleGameTest, NothingIsPredictedWhileTheVisitorBoxIsEmpty)
{
    open();
    click("Bears");
    picker->close();
    EXPECT_EQ(WindowRegistry::find<singlematch>(), window);
    // The home box changes while the visitor box is empty, which must not start the timer.
    QTest::keyClicks(box("Text1(0)"), "x");
    EXPECT_FALSE(timer()->isActive());

    // A visitor typed by hand (in any letter case) starts the wait.
    box("Text1(0)")->clear();
    // The home box is cleared first, because the typed "x" would otherwise stay in the name.
    QTest::keyClicks(box("Text1(0)"), "Bears");
    QTest::keyClicks(box("Text1(1)"), "lions");
    EXPECT_TRUE(timer()->isActive());
    WAIT_FOR_EQ_WITH_TIMEOUT(text("Text2"), QString("46"), kTimeout);
    EXPECT_EQ(text("Text3"), "0");
}

TEST_F(SingleGameTest, ThePickerOutlivesAClosedWindowWithItsListAndCount)
{
    open();
    click("Bears");
    window->close();
    // Carries out any deletion that close() has queued. Such a deletion otherwise waits for the
    // event loop, and the old window could still exist when open() is called.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_EQ(WindowRegistry::find<singlelist>(), picker);
    EXPECT_EQ(picker->teams().size(), 29);

    open();
    EXPECT_EQ(text("Text1(0)"), "");
    EXPECT_EQ(picker->teams().size(), 29);
    // The new window's boxes are empty, but the picker still counts one pick. The next pick is
    // therefore the second and goes to the visitor box.
    EXPECT_EQ(picker->pickCount(), 1);

    // The count goes on, so this pick is the visitor, and the home box is empty.
    click("Lions");
    EXPECT_EQ(text("Text1(0)"), "");
    EXPECT_EQ(text("Text1(1)"), "Lions");
    // The wait ends in a note instead of scores, since one side is missing. No message box may
    // appear for this.
    WAIT_FOR_WITH_TIMEOUT(note()->isVisible(), kTimeout);
    EXPECT_EQ(note()->text(), "The home box is empty: pick a team or type its name.");
    EXPECT_EQ(text("Text2"), "");
    EXPECT_EQ(text("Text3"), "");
    EXPECT_TRUE(messages.requests().isEmpty());
}

TEST_F(SingleGameTest, APickWhileTheWindowIsClosedOpensItAgain)
{
    open();
    click("Bears");
    window->close();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    click("Lions");
    // The pick itself opened this window, so the fixture's pointer has to be renewed before the
    // boxes are read. As open() was not used, no shortened wait was set on it, and the test does
    // not wait for a prediction.
    window = WindowRegistry::find<singlematch>();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(text("Text1(0)"), "");
    EXPECT_EQ(text("Text1(1)"), "Lions");
    EXPECT_EQ(picker->teams().size(), 28);
}

TEST_F(SingleGameTest, AThirdClickDuringTheWaitIsIgnored)
{
    open();
    click("Bears");
    click("Lions");
    click("Vikings");
    EXPECT_EQ(text("Text1(0)"), "Bears");
    // Vikings and Lions have equal records, so a wrongly accepted third pick would not show in the
    // score. The box texts and the unchanged count of 28 are what reveal it.
    EXPECT_EQ(text("Text1(1)"), "Lions");
    EXPECT_TRUE(picker->teams().contains("Vikings"));
    EXPECT_EQ(picker->teams().size(), 28);
    WAIT_FOR_EQ_WITH_TIMEOUT(text("Text2"), QString("46"), kTimeout);
}

TEST_F(SingleGameTest, ATypedNameThatIsNoTeamIsNamedInTheWindowNotReadAsAFile)
{
    // A file of that name must not be taken for a team.
    writeLines("Xyz.dat", QStringList(20, "0"));
    open();
    click("Bears");
    click("Lions");
    WAIT_FOR_EQ_WITH_TIMEOUT(text("Text2"), QString("46"), kTimeout);
    WAIT_FOR_WITH_TIMEOUT(unrolled(), kTimeout);

    // Selecting the whole text makes the typed name replace "Lions" instead of being added to it.
    box("Text1(1)")->selectAll();
    QTest::keyClicks(box("Text1(1)"), "Xyz");
    EXPECT_TRUE(timer()->isActive());
    WAIT_FOR_WITH_TIMEOUT(note()->isVisible(), kTimeout);
    EXPECT_EQ(note()->text(), "\"Xyz\" in the visitor box is not a team of the league.");
    // The scores of the earlier prediction have to go, or they would seem to belong to the unknown
    // name. The window stays at its full height.
    EXPECT_EQ(text("Text2"), "");
    EXPECT_EQ(text("Text3"), "");
    WAIT_FOR_WITH_TIMEOUT(unrolled(), kTimeout);
    EXPECT_TRUE(messages.requests().isEmpty());

    // Typing a team again predicts again and the note goes.
    box("Text1(1)")->selectAll();
    // The blanks around the name and the small letters must not keep it from being recognised. As
    // the score box was emptied above, "46" can only come from a new prediction.
    QTest::keyClicks(box("Text1(1)"), " vikings ");
    WAIT_FOR_EQ_WITH_TIMEOUT(text("Text2"), QString("46"), kTimeout);
    EXPECT_FALSE(note()->isVisible());
    EXPECT_EQ(WindowRegistry::find<singlematch>(), window);
}

TEST_F(SingleGameTest, AMissingTeamFileIsNamedAndLeavesTheScoresEmpty)
{
    open();
    click("Bears");
    // Giants is in the picker's list, but SetUp() wrote no record for it. The name is thus
    // accepted and the failure comes later, when the file is read.
    click("Giants");
    WAIT_FOR_WITH_TIMEOUT(note()->isVisible(), kTimeout);
    EXPECT_TRUE(note()->text().contains("Giants.dat")) << note()->text().toStdString();
    EXPECT_EQ(text("Text2"), "");
    EXPECT_EQ(text("Text3"), "");
    EXPECT_TRUE(messages.requests().isEmpty());
}

} // namespace
} // namespace tolvane::testing
