#pragma once

#include "league/folder_lock.h"

#include <QObject>

#include <filesystem>
#include <functional>
#include <memory>

namespace tolvane {

class LeagueSession;

// Takes the league folder for this run before any of its files is read or
// written: locks it against a second copy of the program, then removes the
// temporary files a crashed save left behind. When the folder cannot be
// locked (another copy already has it, or the lock file cannot be made or
// locked: see lockLeagueFolder), says why in one message and returns a lock
// that does not open the league; the caller then ends without touching any
// file. A folder nothing can be written in opens for viewing (readOnly()).
FolderLock claimLeagueFolder(const std::filesystem::path& folder);

// Makes and shows the main window when the splash ends: the program's own
// start loads it from the windows' library (showMainWindowFromLibrary); a
// test linked with the windows makes it directly (showMainWindow).
using MainWindowOpener = void (*)();

// Claims the league folder into `lock` (see claimLeagueFolder) and shows the
// splash, then the main window (`openMainWindow`). `splashPainted`, when
// given, is called once: right after the splash has first been painted, or at
// the latest just before the main window is made. Returns false when the
// folder could not be claimed: the user has been told why and no window
// opened.
bool startProgram(const std::filesystem::path& folder, FolderLock& lock,
                  MainWindowOpener openMainWindow, std::function<void()> splashPainted = {});

// Registers the pictures compiled into the start's library. The library is
// static, so its resources must be registered by hand before the first window
// shows.
void initResources();

// The program from its start to its end, in the league folder
// (leagueFolder()): the splash, the open league and the main window.
class Program : public QObject {
    Q_OBJECT

public:
    // `openMainWindow` shows the main window when the splash ends.
    explicit Program(MainWindowOpener openMainWindow);
    ~Program() override;
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    // Registers the pictures, claims the league folder and shows the splash
    // (see startProgram). The league session, with its season journal, is
    // opened once the splash has been painted: opening and checking the
    // journal reads its whole database, and the first window does not wait
    // for it nor carry its memory. The session is open before the main
    // window is made. Returns false when the folder could not be claimed
    // (the user has been told why).
    bool start();

    // The open league: null until the splash has been painted.
    LeagueSession* league() const { return league_.get(); }

signals:
    // The league session has been opened (see start()).
    void leagueOpened();

private:
    void openLeague();

    MainWindowOpener openMainWindow_;
    std::filesystem::path folder_;
    // Held from the claim until the session takes it at its opening.
    FolderLock lock_;
    std::unique_ptr<LeagueSession> league_;
};

// Shows the splash, then the main window from the windows' library; returns
// the program's exit code.
int runProgram(int argc, char* argv[]);

} // namespace tolvane
