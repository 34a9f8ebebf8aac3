// Weekly Match filled from a file of games.
#include "kit/windowregistry.h"
#include "league/roster.h"
#include "predict/commands.h"
#include "predict/matchall.h"
#include "predict/matchteamall.h"
#include "support/file_dialog_answerer.h"
#include "support/league_fixture.h"

#include <QAction>
#include <QDir>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QPushButton>
#include <QTest>

namespace tolvane::testing {
namespace {

// The tests work with two windows at once: the week's boxes and the picker that fills them by
// clicks. A load has to keep both in step, so the tests check the box texts together with the
// picker's next box and its remaining teams. File dialogs are answered by `dialogs`, and what the
// program tells the user is read from `messages`.
class GamesFileTest : public LeagueFixture {
protected:
    void SetUp() override
    {
        LeagueFixture::SetUp();
        // One command opens both the week's window and its picker, so both are looked up
        // afterwards. The base set-up has to run first because it provides the session.
        predict::openWeeklyMatch(session());
        window = WindowRegistry::find<matchteamall>();
        picker = WindowRegistry::find<matchall>();
        ASSERT_NE(window, nullptr);
        ASSERT_NE(picker, nullptr);
    }

    QStringList boxTexts() const
    {
        QStringList texts;
        // Boxes are numbered from 1 in their object names, so the text of box 7 is at index 6 of
        // the result.
        for (int box = 1; box <= matchteamall::kBoxes; ++box)
            texts << window->findChild<QLineEdit*>(QStringLiteral("Text1(%1)").arg(box))->text();
        return texts;
    }

    // Loads `lines` as a file through the menu item, the file dialog
    // answered with its path.
    void load(const QStringList& lines, const QString& fileName = QStringLiteral("week.csv"))
    {
        writeLines(fileName, lines);
        // The answer must be waiting before the item is triggered, since the dialog is asked for
        // during the trigger. Messages quote the bare file name, which is why some expected texts
        // contain "week.csv".
        dialogs.answerNext(path(fileName));
        window->findChild<QAction*>("loadgames")->trigger();
    }

    matchteamall* window = nullptr;
    matchall* picker = nullptr;
    FileDialogAnswerer dialogs;
};

TEST_F(GamesFileTest, ACleanFileFillsTheBoxesHomeTeamFirstInRosterSpelling)
{
    // Each line tests one tolerance: letter case, an empty line, blanks around names, and quoted
    // names. The boxes must still show the roster's spelling.
    load({"bears,LIONS", "", " Jets , Giants ", "\"Niners\",\"Rams\""}, "week.txt");
    ASSERT_EQ(dialogs.requests().size(), 1);
    EXPECT_EQ(dialogs.requests()[0].kind, FileDialogs::Kind::Open);
    EXPECT_EQ(QDir::cleanPath(dialogs.requests()[0].proposedPath), QDir::currentPath());
    EXPECT_TRUE(messages.texts().isEmpty()) << messages.texts().join('\n').toStdString();

    QStringList expected = {"Bears", "Lions", "Jets", "Giants", "Niners", "Rams"};
    // The remaining boxes must be empty, up to 30 in all: two for each of the 15 games a week can
    // have.
    while (expected.size() < 30)
        expected << QString();
    EXPECT_EQ(boxTexts(), expected);

    // The picker goes on after the loaded games, without their teams.
    EXPECT_EQ(picker->nextBox(), 7);
    // Six of the 30 teams are used by the three loaded games, which leaves 24 to pick.
    EXPECT_EQ(picker->teams().size(), 24);
    EXPECT_FALSE(picker->teams().contains("Bears"));
    clickListItem(picker->list(), "Vikings");
    EXPECT_EQ(boxTexts()[6], "Vikings");

    // Done writes the loaded week as if it had been picked.
    window->done();
    EXPECT_EQ(readLines("Team.dat").mid(0, 7),
              (QStringList{"Bears", "Lions", "Jets", "Giants", "Niners", "Rams", "Vikings"}));
}

TEST_F(GamesFileTest, AFileWithProblemsNamesEachLineAndFillsNothing)
{
    // A week already half picked stays as it was.
    clickListItem(picker->list(), "Packers");
    clickListItem(picker->list(), "Saints");
    const QStringList before = boxTexts();

    QStringList lines;
    // Games 0 to 14 use teams 1 to 30 once each, in pairs: game 0 has teams 1 and 2, game 14 has
    // teams 29 and 30. Without the two changes below, this would be a full and valid week.
    for (int game = 0; game < 15; ++game)
        lines << QStringLiteral("%1,%2").arg(QString::fromLatin1(teamName(2 * game + 1).data()),
                                             QString::fromLatin1(teamName(2 * game + 2).data()));
    lines[2] = "Lyons,Browns";
    lines << "Bears,Vikings";
    load(lines);

    ASSERT_EQ(messages.texts().size(), 1);
    EXPECT_EQ(messages.texts()[0],
              "The games were not loaded:\n"
              "week.csv, line 3: \"Lyons\" is not a team of the league.\n"
              "week.csv, line 16: a week has at most 15 games; this is game 16.\n"
              "week.csv, line 16: the Bears already play on line 1.\n"
              "week.csv, line 16: the Vikings already play on line 15.\n\n"
              "Nothing was filled in. Correct the file and load it again.");
    EXPECT_EQ(boxTexts(), before);
    EXPECT_EQ(picker->nextBox(), 3);
}

// A list of 80,000 bad lines (near the largest file the program reads): one
// short message with the first problems and a count, and nothing filled in.
TEST_F(GamesFileTest, AHugeDamagedFileGivesOneShortMessage)
{
    const QStringList before = boxTexts();
    load(QStringList(80000, QStringLiteral("Lyons,Jets")));
    ASSERT_EQ(messages.texts().size(), 1);
    const QString text = messages.texts()[0];
    EXPECT_LT(text.size(), 1000);
    EXPECT_TRUE(text.startsWith("The games were not loaded:\n"
                                "week.csv, line 1: \"Lyons\" is not a team of the league.\n"
                                "week.csv, line 2: \"Lyons\" is not a team of the league.\n"))
        << text.toStdString();
    // Nine problems are listed and 79991 counted, which makes 80000, one for each line. The
    // repeated Jets and the games beyond the fifteenth add nothing to the count.
    EXPECT_TRUE(text.endsWith("\n... and 79991 more.\n\n"
                              "Nothing was filled in. Correct the file and load it again."))
        << text.toStdString();
    EXPECT_EQ(boxTexts(), before);
}

TEST_F(GamesFileTest, AFileThatCannotBeReadIsNamed)
{
    // The path is answered without a file being written there, so the load fails on reading and
    // not on the content.
    dialogs.answerNext(path("gone.csv"));
    window->findChild<QAction*>("loadgames")->trigger();
    ASSERT_EQ(messages.texts().size(), 1);
    EXPECT_TRUE(messages.texts()[0].contains("gone.csv does not exist."))
        << messages.texts()[0].toStdString();

    // Cancelling the dialog does nothing at all.
    messages.clear();
    // No answer is queued this time, and the dialog then counts as cancelled.
    window->findChild<QAction*>("loadgames")->trigger();
    EXPECT_TRUE(messages.texts().isEmpty());
}

TEST_F(GamesFileTest, TheKeyboardReachesTheLoadItem)
{
    writeLines("week.csv", {"Bears,Lions"});
    dialogs.answerNext(path("week.csv"));
    // Shortcuts work only in the active window, so the test waits for activation before sending
    // the keys.
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    auto* box = window->findChild<QLineEdit*>("Text1(1)");
    box->setFocus();
    // The key goes to a text box on purpose: the shortcut has to work while the user is typing a
    // name.
    QTest::keyClick(box, Qt::Key_O, Qt::ControlModifier);
    EXPECT_EQ(dialogs.requests().size(), 1);
    EXPECT_EQ(boxTexts().mid(0, 2), (QStringList{"Bears", "Lions"}));

    // And the menu is reached by its access key.
    auto* games = window->menuBar()->findChild<QAction*>("g");
    ASSERT_NE(games, nullptr);
    // The ampersand makes G the access key. It is read from the text here and not pressed.
    EXPECT_EQ(games->text(), "&Games");
}

} // namespace
} // namespace tolvane::testing
