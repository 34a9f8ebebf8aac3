#include "shell/startup.h"

#include "league/text_file.h"
#include "shell/intro.h"
#include "shell/league_folder.h"
#include "shell/league_session.h"
#include "shell/main_window.h"
#include "shell/messages.h"
#include "shell/to_qstring.h"

#include <QApplication>

// Q_INIT_RESOURCE must be used outside any namespace.
static void initTolvaneResources()
{
    Q_INIT_RESOURCE(tolvane);
}

namespace tolvane {

void initResources()
{
    initTolvaneResources();
}

FolderLock claimLeagueFolder(const std::filesystem::path& folder)
{
    FolderLock lock = lockLeagueFolder(folder);
    if (!lock.held()) {
        Messages::show(toQString(lock.message()));
        return lock;
    }
    // Only with the folder held: another copy's save in progress would
    // otherwise lose its temporary file.
    removeLeftoverTemporaryFiles(folder);
    return lock;
}

bool startProgram(const std::filesystem::path& folder, FolderLock& lock)
{
    lock = claimLeagueFolder(folder);
    if (!lock.held())
        return false;
    auto* splash = new intro;
    splash->setAttribute(Qt::WA_DeleteOnClose);
    QObject::connect(splash, &intro::finished, [] {
        auto* main = new Main;
        main->setAttribute(Qt::WA_DeleteOnClose);
        main->show();
    });
    splash->show();
    return true;
}

int runProgram(int argc, char* argv[])
{
    QApplication app(argc, argv);
    initResources();
    QApplication::setApplicationName(QStringLiteral("Football Tolvane"));
    QApplication::setQuitOnLastWindowClosed(false);

    // Held until the program ends; the system releases it however it ends.
    FolderLock folderLock;
    if (!startProgram(leagueFolder(), folderLock))
        return 1;
    // The open league, with its lock and its season journal (opened with the
    // folder held), until the program ends.
    const LeagueSession league(leagueFolder(), std::move(folderLock));
    return QApplication::exec();
}

} // namespace tolvane
