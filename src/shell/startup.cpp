#include "shell/startup.h"

#include "league/text_file.h"
#include "shell/intro.h"
#include "shell/journal_start.h"
#include "shell/league_folder.h"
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
    if (lock.state() == FolderLock::State::HeldElsewhere) {
        Messages::show(toQString(lock.message()));
        return lock;
    }
    // Only with the folder held: another copy's save in progress would
    // otherwise lose its temporary file.
    if (lock.held())
        removeLeftoverTemporaryFiles(folder);
    return lock;
}

int runProgram(int argc, char* argv[])
{
    QApplication app(argc, argv);
    initResources();
    QApplication::setApplicationName(QStringLiteral("Football Tolvane"));
    QApplication::setQuitOnLastWindowClosed(false);

    // Held until the program ends; the system releases it however it ends.
    const FolderLock folderLock = claimLeagueFolder(leagueFolder());
    if (folderLock.state() == FolderLock::State::HeldElsewhere)
        return 1;
    // Opened once, with the folder held, and kept open until the program ends.
    Journal journal = openLeagueJournal(leagueFolder());
    const LeagueJournalScope journalScope(journal);

    auto* splash = new intro;
    splash->setAttribute(Qt::WA_DeleteOnClose);
    QObject::connect(splash, &intro::finished, [] {
        auto* main = new Main;
        main->setAttribute(Qt::WA_DeleteOnClose);
        main->show();
    });
    splash->show();
    return QApplication::exec();
}

} // namespace tolvane
