// The new-season reset and the champion picker, checked against all 30 files.
#include "common/file_faults.h"
#include "entry/commands.h"
#include "entry/superpick.h"
#include "kit/windowregistry.h"
#include "league/roster.h"
#include "support/league_fixture.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QTest>

namespace tolvane::testing {
namespace {

// The roster as Qt strings in roster order, which the picker's list is compared with. The length
// is passed along because a string view need not end in a zero byte.
QStringList rosterNames()
{
    QStringList names;
    for (std::string_view name : teamNames())
        names << QString::fromLatin1(name.data(), static_cast<int>(name.size()));
    return names;
}

// Tests of the reset and the picker that follows it. The answer to the Yes/No question has to be
// queued with `answerNext` before `resetSeason` runs, because the question is asked during that
// call. Afterwards the tests judge the team files, the recorded requests and the open picker.
class ResetTest : public LeagueFixture {
protected:
    // Every team with a played season: wins on line 3, a flag on line 1.
    void writeSeason()
    {
        for (const QString& team : rosterNames()) {
            // No line is "0", so any value that a reset misses stands out. The files are the same
            // for each team.
            QStringList lines(20, QStringLiteral("7"));
            lines[0] = QStringLiteral("-1");
            writeLines(team + ".dat", lines);
        }
    }

    static void clickTeam(superpick* picker, const QString& team)
    {
        clickListItem(picker->list(), team);
    }
};

TEST_F(ResetTest, NoLeavesEveryFileAsItWas)
{
    writeSeason();
    // Raw bytes, so that even a rewrite with other line endings would show. One file can stand for
    // the thirty because `writeSeason` gives them equal contents.
    const QByteArray bears = readBytes("Bears.dat");
    messages.answerNext(false);
    entry::resetSeason(session());
    ASSERT_EQ(messages.requests().size(), 1);
    EXPECT_EQ(messages.requests()[0].text,
              "Are you sure you want to reset all data for a new season?");
    EXPECT_EQ(messages.requests()[0].title, "ALERT!!!");
    EXPECT_EQ(messages.requests()[0].buttons, Messages::Buttons::YesNo);
    EXPECT_TRUE(messages.requests()[0].yesIsDefault);
    // A refused reset must not open the picker either.
    EXPECT_EQ(WindowRegistry::find<superpick>(), nullptr);
    for (const QString& team : rosterNames())
        EXPECT_EQ(readBytes(team + ".dat"), bears) << team.toStdString();
}

TEST_F(ResetTest, YesResetsAllTeamsAndTwoPicksMarkTheFinalists)
{
    writeSeason();
    messages.answerNext(true);
    entry::resetSeason(session());
    auto* picker = WindowRegistry::find<superpick>();
    ASSERT_NE(picker, nullptr);
    EXPECT_EQ(messages.requests().size(), 1) << "no message besides the question";
    for (const QString& team : rosterNames())
        EXPECT_EQ(readLines(team + ".dat"), QStringList(20, "0")) << team.toStdString();
    auto* label = picker->findChild<QLabel*>("Label1");
    auto* champion = picker->findChild<QLineEdit*>("Text1(0)");
    auto* runnerUp = picker->findChild<QLineEdit*>("Text1(1)");
    // `findChild` returns null for a name it does not find, so this stops the test before the
    // pointers are used.
    ASSERT_TRUE(label && champion && runnerUp);
    EXPECT_EQ(label->text(), "Click Last Years Superbowl Winner");
    EXPECT_EQ(picker->teams(), rosterNames());

    // The first click is kept in the window alone: the label and the champion's box change, but
    // the files do not.
    clickTeam(picker, "Cowboys");
    EXPECT_EQ(label->text(), "Now pick the runner up!");
    EXPECT_EQ(champion->text(), "Cowboys");
    EXPECT_TRUE(runnerUp->text().isEmpty());
    EXPECT_EQ(readLines("Cowboys.dat"), QStringList(20, "0")) << "written after the second pick";

    clickTeam(picker, "Steelers");
    EXPECT_EQ(runnerUp->text(), "Steelers");
    // Each pick leaves the list, so 30 teams become 28.
    EXPECT_EQ(picker->teams().size(), 28);
    EXPECT_FALSE(picker->teams().contains("Cowboys"));

    // A further click names nobody and writes nothing.
    clickTeam(picker, "Bears");
    EXPECT_EQ(champion->text(), "Cowboys");
    EXPECT_EQ(runnerUp->text(), "Steelers");
    EXPECT_EQ(picker->teams().size(), 28);
    EXPECT_EQ(WindowRegistry::find<superpick>(), picker);

    for (const QString& team : rosterNames()) {
        QStringList expected(20, "0");
        if (team == "Cowboys")
            expected[0] = "-1";
        if (team == "Steelers")
            expected[5] = "-1";
        EXPECT_EQ(readLines(team + ".dat"), expected) << team.toStdString();
    }
    EXPECT_EQ(messages.requests().size(), 1) << "no message after the picks";
}

TEST_F(ResetTest, ASecondResetPicksTheFinalistsInAFreshPicker)
{
    messages.answerNext(true);
    entry::resetSeason(session());
    auto* first = WindowRegistry::find<superpick>();
    ASSERT_NE(first, nullptr);
    // Marks two teams so that the second reset has something to undo.
    clickTeam(first, "Cowboys");
    clickTeam(first, "Steelers");

    // The picker of the first reset is still open when the next season starts.
    messages.answerNext(true);
    entry::resetSeason(session());
    auto* picker = WindowRegistry::find<superpick>();
    ASSERT_NE(picker, nullptr);
    // An empty form with the first prompt and the full roster shows that this is not the used
    // picker. `first` is not touched again, as its window may be gone by now.
    EXPECT_EQ(picker->findChild<QLabel*>("Label1")->text(), "Click Last Years Superbowl Winner");
    EXPECT_TRUE(picker->findChild<QLineEdit*>("Text1(0)")->text().isEmpty());
    EXPECT_TRUE(picker->findChild<QLineEdit*>("Text1(1)")->text().isEmpty());
    EXPECT_EQ(picker->teams(), rosterNames());

    clickTeam(picker, "Bears");
    clickTeam(picker, "Colts");
    // Cowboys and Steelers are expected at zero again, so marks left over from the first reset
    // would fail here.
    for (const QString& team : rosterNames()) {
        QStringList expected(20, "0");
        if (team == "Bears")
            expected[0] = "-1";
        if (team == "Colts")
            expected[5] = "-1";
        EXPECT_EQ(readLines(team + ".dat"), expected) << team.toStdString();
    }
}

TEST_F(ResetTest, AFileThatCannotBeWrittenStopsTheResetAndSaysHowFarItGot)
{
    writeSeason();
    // The Bills' file (third in the roster) is a folder, which no write can replace.
    ASSERT_TRUE(QFile::remove(path("Bills.dat")));
    ASSERT_TRUE(QDir(path(".")).mkdir("Bills.dat"));
    messages.answerNext(true);
    entry::resetSeason(session());
    // Request 0 is the question, request 1 the report of the failure.
    ASSERT_EQ(messages.requests().size(), 2);
    const QString text = messages.requests()[1].text;
    EXPECT_TRUE(text.contains("Bills")) << text.toStdString();
    // Teams are reset in roster order, so Bears and Bengals are done when the Bills fail.
    EXPECT_TRUE(text.contains("2 of the 30 team files were reset")) << text.toStdString();
    EXPECT_EQ(WindowRegistry::find<superpick>(), nullptr) << "no finalists for a half-reset league";
    EXPECT_EQ(readLines("Bengals.dat"), QStringList(20, "0"));
    EXPECT_EQ(readLines("Broncos.dat")[2], "7") << "stopped at the failing file";
}

// A reset stopped by a full disk says so, whether the disk filled at a team
// file or at the season journal (which then refuses the whole reset first).
TEST_F(ResetTest, AFullDiskIsNamedAsTheCauseOfAFailedReset)
{
    struct Case {
        const char* name;
        std::string needle;
        QString starts;
    };
    const Case cases[] = {
        {"at the third team file", "Bills", "Bills.dat"},
        {"at the season journal", kJournalFile, "Journal.sqlite could not be read or written"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Written again for each case, because the first one leaves two teams already reset.
        writeSeason();
        messages.clear();
        messages.answerNext(true);
        {
            // The fault lives in its own block and ends with it, so it covers the reset and
            // nothing that follows.
            FileFaults full(FileFaults::Step::Write, c.needle, ENOSPC);
            entry::resetSeason(session());
        }
        ASSERT_EQ(messages.requests().size(), 2);
        const QString text = messages.requests()[1].text;
        EXPECT_TRUE(text.contains(c.starts)) << text.toStdString();
        EXPECT_TRUE(text.endsWith("The disk is full: make room on it (delete or move files you do "
                                  "not need), then choose \"Reset \" again."))
            << text.toStdString();
        // The general advice about writable files would mislead on a full disk, so the disk advice
        // has to replace it, not join it.
        EXPECT_FALSE(text.contains("Make sure the team files can be written"));
        EXPECT_EQ(WindowRegistry::find<superpick>(), nullptr);
    }
}

TEST_F(ResetTest, AFinalistFileThatCannotBeWrittenIsReported)
{
    messages.answerNext(true);
    entry::resetSeason(session());
    auto* picker = WindowRegistry::find<superpick>();
    ASSERT_NE(picker, nullptr);
    clickTeam(picker, "Cowboys");
    // The swap comes after the reset, which needs a writable file, and before the second click,
    // which is when both finalists are written.
    ASSERT_TRUE(QFile::remove(path("Steelers.dat")));
    ASSERT_TRUE(QDir(path(".")).mkdir("Steelers.dat"));
    clickTeam(picker, "Steelers");
    ASSERT_EQ(messages.requests().size(), 2);
    const QString text = messages.requests()[1].text;
    EXPECT_TRUE(text.contains("Steelers")) << text.toStdString();
    // The champion is written first and keeps the mark, as the next check shows, although the
    // runner-up's file fails.
    EXPECT_TRUE(text.contains("1 of 2")) << text.toStdString();
    EXPECT_EQ(readLines("Cowboys.dat")[0], "-1");
}

} // namespace
} // namespace tolvane::testing
