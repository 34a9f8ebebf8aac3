#include "app/startup.h"

#include "app/intro.h"
#include "app/main_window.h"
#include "kit/league_folder.h"
#include "kit/messages.h"
#include "league/text_file.h"
#include "session/league_session.h"
#include "session/to_qstring.h"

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
    if (!lock.opensLeague()) {
        Messages::show(toQString(lock.message()));
        return lock;
    }
    // Only with the folder held: another copy's save in progress would
    // otherwise lose its temporary file. A read-only folder is left as it is.
    if (!lock.readOnly())
        removeLeftoverTemporaryFiles(folder);
    return lock;
}

bool startProgram(const std::filesystem::path& folder, FolderLock& lock)
{
    lock = claimLeagueFolder(folder);
    if (!lock.opensLeague())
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
