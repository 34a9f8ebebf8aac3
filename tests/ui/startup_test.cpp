// Start-up takes the league folder: a second copy of the program is turned
// away with one message and touches nothing; the first cleans up what a
// crashed save left behind.
#include "league/folder_lock.h"
#include "shell/startup.h"
#include "support/league_fixture.h"

#include "common/child_process.h"

#include <QDir>
#include <filesystem>

namespace tolvane {
namespace {

using testing::ChildProcess;

class StartupTest : public testing::LeagueFixture {
protected:
    QStringList entries() const
    {
        return QDir::current().entryList(
            QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
    }
};

TEST_F(StartupTest, ASecondCopyOnAnOpenLeagueSaysSoOnceAndTouchesNothing)
{
    writeRecord("Bears", TeamRecord{});
    writeLines(".Bears.dat.tmp.a9X2kQ", {"the other copy is saving this"});
    ChildProcess other({"hold", std::filesystem::current_path().string()});
    ASSERT_EQ(other.readLine(), "held");
    const QStringList before = entries();
    const QByteArray bears = readBytes("Bears.dat");

    const FolderLock lock = claimLeagueFolder(std::filesystem::current_path());
    EXPECT_EQ(lock.state(), FolderLock::State::HeldElsewhere);
    EXPECT_EQ(messages.texts(),
              QStringList{"This league is already open in another window of "
                          "Football Tolvane. Use that window, or close it and "
                          "start the program again."});
    EXPECT_EQ(entries(), before);
    EXPECT_EQ(readBytes("Bears.dat"), bears);
}

TEST_F(StartupTest, TheFirstCopyHoldsTheFolderAndRemovesLeftoverTemporaryFiles)
{
    writeRecord("Bears", TeamRecord{});
    writeLines(".Bears.dat.tmp.a9X2kQ", {"a save that was cut off"});
    writeLines("Bills.dat.tmp", {"an older version's leftover"});
    writeLines("notes.txt", {"the user's own"});

    const FolderLock lock = claimLeagueFolder(std::filesystem::current_path());
    EXPECT_TRUE(lock.held());
    EXPECT_TRUE(messages.texts().isEmpty());
    EXPECT_EQ(entries(), (QStringList{".tolvane.lock", "Bears.dat", "notes.txt"}));

    // While it is held, a second copy is refused.
    ChildProcess other({"hold", std::filesystem::current_path().string()});
    EXPECT_EQ(other.readLine(), "refused");
}

TEST_F(StartupTest, ALockLeftByACrashedCopyDoesNotBlock)
{
    {
        ChildProcess crashed({"hold", std::filesystem::current_path().string()});
        ASSERT_EQ(crashed.readLine(), "held");
        crashed.kill();
        crashed.wait();
    }
    const FolderLock lock = claimLeagueFolder(std::filesystem::current_path());
    EXPECT_TRUE(lock.held());
    EXPECT_TRUE(messages.texts().isEmpty());
}

} // namespace
} // namespace tolvane
