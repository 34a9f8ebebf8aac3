#include "app/startup.h"

#include "app/intro.h"
#include "app/windows_library.h"
#include "kit/league_folder.h"
#include "kit/messages.h"
#include "league/text_file.h"
#include "session/league_session.h"
#include "session/to_qstring.h"

#include <QApplication>
#include <QEvent>
#include <QTimer>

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

namespace {

// Calls its function once: right after the watched window's first paint (on
// the next turn of the event loop, so the painted window is on the screen
// first), or earlier when now() is called.
class AfterFirstPaint : public QObject {
public:
    AfterFirstPaint(QWidget* window, std::function<void()> call)
        : QObject(window)
        , call_(std::move(call))
    {
        window->installEventFilter(this);
    }

    void now()
    {
        if (call_)
            std::exchange(call_, nullptr)();
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint && call_ && !queued_) {
            queued_ = true;
            QTimer::singleShot(0, this, &AfterFirstPaint::now);
        }
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> call_;
    bool queued_ = false;
};

} // namespace

bool startProgram(const std::filesystem::path& folder, FolderLock& lock,
                  MainWindowOpener openMainWindow, std::function<void()> splashPainted)
{
    lock = claimLeagueFolder(folder);
    if (!lock.opensLeague())
        return false;
    auto* splash = new intro;
    splash->setAttribute(Qt::WA_DeleteOnClose);
    if (splashPainted) {
        auto* painted = new AfterFirstPaint(splash, std::move(splashPainted));
        QObject::connect(splash, &intro::finished, painted, &AfterFirstPaint::now);
    }
    QObject::connect(splash, &intro::finished, openMainWindow);
    splash->show();
    return true;
}

Program::Program(MainWindowOpener openMainWindow)
    : openMainWindow_(openMainWindow)
{
}

Program::~Program() = default;

bool Program::start()
{
    initResources();
    QApplication::setApplicationName(QStringLiteral("Football Tolvane"));
    QApplication::setQuitOnLastWindowClosed(false);
    folder_ = leagueFolder();
    return startProgram(folder_, lock_, openMainWindow_, [this] { openLeague(); });
}

void Program::openLeague()
{
    // The open league, with the folder's lock and its season journal (opened
    // with the folder held), until the program ends.
    league_ = std::make_unique<LeagueSession>(folder_, std::move(lock_));
    emit leagueOpened();
}

int runProgram(int argc, char* argv[])
{
    QApplication app(argc, argv);
    Program program([] { showMainWindowFromLibrary(); });
    if (!program.start())
        return 1;
    return QApplication::exec();
}

} // namespace tolvane
