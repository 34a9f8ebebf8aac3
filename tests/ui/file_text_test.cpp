// The league's files are 8-bit text: a name with a letter beyond ASCII in
// Team.dat shows as that letter in a window, in a message and in a printout,
// and goes back into the file as the same byte.
#include "kit/windowregistry.h"
#include "league/roster.h"
#include "league/team_record.h"
#include "predict/Tada.h"
#include "predict/commands.h"
#include "predict/matchteamall.h"
#include "session/to_qstring.h"
#include "support/league_fixture.h"
#include "support/report_capture.h"
#include "support/wait_for.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace tolvane::testing {
namespace {

// "Cafés" as Team.dat holds it: one byte 0xE9 for the accented letter.
const QByteArray kStoredName("Caf\xe9s");
const QString kShownName = QStringLiteral("Caf\u00e9s");

class FileTextTest : public LeagueFixture {
protected:
    void SetUp() override
    {
        LeagueFixture::SetUp();
        for (const std::string_view team : teamNames())
            writeRecord(team, TeamRecord{});
    }

    // Team.dat with the Bears at Lions first, then the accented name at the Rams.
    void writeWeek()
    {
        QFile file(path("Team.dat"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("Bears\r\nLions\r\n" + kStoredName + "\r\nRams\r\n");
    }

    ReportCapture printer;
};

TEST(FileTextBoundary, EveryByteIsOneCharacterBothWays)
{
    std::string bytes;
    for (int byte = 1; byte < 256; ++byte)
        bytes.push_back(static_cast<char>(byte));
    const QString text = toQString(bytes);
    ASSERT_EQ(text.size(), 255);
    EXPECT_EQ(text.at(0xE9 - 1), QChar(0xE9));
    EXPECT_EQ(toFileText(text), bytes);
    // A letter that 8-bit text cannot hold matches no name.
    EXPECT_EQ(toFileText(QStringLiteral("\u0141odz")), "?odz");
}

TEST_F(FileTextTest, TheWeeksWindowShowsTheNameAndQuotesItInItsMessage)
{
    writeWeek();
    Tada::showWeek();
    auto* window = WindowRegistry::find<Tada>();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->findChild<QLineEdit*>("Text1(2)")->text(), kShownName);
    WAIT_FOR_EQ(messages.texts().size(), 1); // told once the window is shown
    ASSERT_EQ(messages.texts().size(), 1);
    EXPECT_TRUE(messages.texts()[0].contains("\"" + kShownName + "\""))
        << messages.texts()[0].toStdString();
}

TEST_F(FileTextTest, ThePrintoutNamesTheTeamInItsMessageAfterTheGamesBeforeIt)
{
    writeWeek();
    predict::printWeeklyPredictions();
    ASSERT_EQ(messages.texts().size(), 1);
    EXPECT_TRUE(messages.texts()[0].contains(kShownName)) << messages.texts()[0].toStdString();
    ASSERT_EQ(printer.documents().size(), 1);
    const QStringList lines = printer.onlyDocumentTexts();
    ASSERT_EQ(lines.size(), 4); // the heading, two empty lines, the first game
    EXPECT_TRUE(lines[3].startsWith("Bears"));
}

TEST_F(FileTextTest, ANameTypedIntoTheWeekIsStoredAsTheSameByte)
{
    predict::openWeeklyMatch();
    auto* window = WindowRegistry::find<matchteamall>();
    ASSERT_NE(window, nullptr);
    window->setName(1, QStringLiteral("Bears"));
    window->setName(2, kShownName);
    QTest::mouseClick(window->findChild<QPushButton*>("Command1"), Qt::LeftButton);
    EXPECT_TRUE(messages.texts().isEmpty());
    EXPECT_TRUE(readBytes("Team.dat").startsWith("Bears\r\n" + kStoredName + "\r\n"))
        << readBytes("Team.dat").left(20).toHex().toStdString();
}

} // namespace
} // namespace tolvane::testing
