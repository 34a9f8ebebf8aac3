// Start-up takes the league folder: a second copy of the program is turned
// away with one message and touches nothing; the first cleans up what a
// crashed save left behind. The league opens once the splash is painted.
#include "app/intro.h"
#include "app/main_window.h"
#include "app/startup.h"
#include "league/folder_lock.h"
#include "support/league_fixture.h"

#include "common/child_process.h"

#include <QApplication>
#include <QDir>
#include <QEvent>
#include <QSignalSpy>
#include <QWidget>
#include <algorithm>
#include <filesystem>
#include <sys/stat.h>

namespace tolvane {
namespace {

using testing::ChildProcess;

class StartupTest : public testing::LeagueFixture {
protected:
    // Counts the splash's paints, seen from the application.
    class SplashPaints : public QObject {
    public:
        int count = 0;
        bool eventFilter(QObject* watched, QEvent* event) override
        {
            if (event->type() == QEvent::Paint && qobject_cast<intro*>(watched))
                ++count;
            return QObject::eventFilter(watched, event);
        }
    };

    static bool mainWindowExists()
    {
        const QWidgetList windows = QApplication::topLevelWidgets();
        return std::any_of(windows.begin(), windows.end(),
                           [](QWidget* window) { return qobject_cast<Main*>(window); });
    }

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
    EXPECT_EQ(entries(),
              (QStringList{".tolvane.lock", "Bears.dat", "Journal.sqlite", "notes.txt"}));

    // While it is held, a second copy is refused.
    ChildProcess other({"hold", std::filesystem::current_path().string()});
    EXPECT_EQ(other.readLine(), "refused");
}

// A lock file that cannot be locked (here a folder, a link and a pipe at its
// name) would let two copies lose each other's entries: the league is not
// opened, the user is told why and what to do, and no file is touched.
TEST_F(StartupTest, ALockFileThatCannotBeLockedIsExplainedAndNoWindowOpens)
{
    struct Row {
        const char* name;
        void (*plant)(const std::filesystem::path& lockFile);
        const char* says;
    };
    const Row rows[] = {
        {"a folder", [](const std::filesystem::path& at) { std::filesystem::create_directory(at); },
         "is a folder. Remove or rename that folder, then start the program again."},
        {"a link to nothing",
         [](const std::filesystem::path& at) {
             std::filesystem::create_symlink(at.parent_path() / "gone", at);
         },
         "is a link, and the program keeps its lock only in a plain file of the league folder. "
         "Remove the link, then start the program again."},
        {"a pipe", [](const std::filesystem::path& at) { ::mkfifo(at.c_str(), 0600); },
         "is not a regular file. Remove it, then start the program again."},
    };
    writeRecord("Bears", TeamRecord{});
    writeLines(".Bears.dat.tmp.a9X2kQ", {"a save that was cut off"});
    const std::filesystem::path folder = std::filesystem::current_path();
    const std::filesystem::path lockFile = folder / kFolderLockFile;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        std::filesystem::remove(lockFile);
        row.plant(lockFile);
        const QStringList before = entries();
        messages.clear();

        FolderLock lock;
        EXPECT_FALSE(startProgram(folder, lock, showMainWindow));
        EXPECT_FALSE(lock.held());
        EXPECT_EQ(messages.texts(),
                  QStringList{QStringLiteral("The league in \"%1\" was not opened: its lock file "
                                             "\"%2\" %3")
                                  .arg(QString::fromStdString(folder.string()),
                                       QString::fromStdString(lockFile.string()),
                                       QString::fromLatin1(row.says))});
        EXPECT_TRUE(QApplication::topLevelWidgets().isEmpty());
        EXPECT_EQ(entries(), before);
    }

    // With the lock file put right, the same start opens the splash.
    std::filesystem::remove(lockFile);
    messages.clear();
    FolderLock lock;
    ASSERT_TRUE(startProgram(folder, lock, showMainWindow));
    EXPECT_TRUE(lock.held());
    EXPECT_TRUE(messages.texts().isEmpty());
    const QWidgetList windows = QApplication::topLevelWidgets();
    ASSERT_EQ(windows.size(), 1);
    EXPECT_TRUE(windows.front()->isVisible());
    delete windows.front();
}

// The first window waits for neither the season journal's opening nor its
// check: the league session opens right after the splash's first paint,
// holding the folder's lock, and the main window still comes only when the
// splash ends.
TEST_F(StartupTest, TheLeagueOpensOnceTheSplashHasBeenPainted)
{
    writeRecord("Bears", TeamRecord{});
    SplashPaints paints;
    QApplication::instance()->installEventFilter(&paints);
    Program program(showMainWindow);
    int paintsWhenOpened = -1;
    QObject::connect(&program, &Program::leagueOpened, [&] { paintsWhenOpened = paints.count; });
    QSignalSpy opened(&program, &Program::leagueOpened);

    ASSERT_TRUE(program.start());
    EXPECT_EQ(program.league(), nullptr);
    ASSERT_TRUE(opened.wait());
    QApplication::instance()->removeEventFilter(&paints);
    EXPECT_GT(paintsWhenOpened, 0);
    ASSERT_NE(program.league(), nullptr);
    EXPECT_EQ(LeagueSession::current(), program.league());
    EXPECT_TRUE(program.league()->lock().held());
    EXPECT_FALSE(mainWindowExists());
    EXPECT_TRUE(messages.texts().isEmpty());
}

// Should the splash end before its paint has been handled, the league opens
// then, once, before the main window is made.
TEST_F(StartupTest, TheLeagueIsOpenBeforeTheMainWindowIsMade)
{
    writeRecord("Bears", TeamRecord{});
    Program program(showMainWindow);
    bool mainWindowWhenOpened = true;
    QObject::connect(&program, &Program::leagueOpened,
                     [&] { mainWindowWhenOpened = mainWindowExists(); });
    QSignalSpy opened(&program, &Program::leagueOpened);
    ASSERT_TRUE(program.start());
    const QWidgetList windows = QApplication::topLevelWidgets();
    ASSERT_EQ(windows.size(), 1);
    auto* splash = qobject_cast<intro*>(windows.front());
    ASSERT_NE(splash, nullptr);

    emit splash->finished(); // as its timer does
    EXPECT_EQ(opened.count(), 1);
    EXPECT_FALSE(mainWindowWhenOpened);
    EXPECT_TRUE(mainWindowExists());
    ASSERT_NE(program.league(), nullptr);
    EXPECT_EQ(LeagueSession::current(), program.league());
    QApplication::processEvents();
    EXPECT_EQ(opened.count(), 1);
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
