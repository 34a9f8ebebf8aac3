// Starts the way the program starts, linked as the program is (its start and
// the layers below, exporting what the loaded libraries take from it) and
// beside it in the build folder, in an empty league folder: when the splash
// ends, the windows' library must load from beside it and show the main
// window, and its Menu's "Season Charts" must load Season Charts' library,
// which takes the report printer from the windows' library. Ends with 0 when
// both windows are shown; with 1, saying why, when a message was asked for
// or a window did not come.
#include "app/intro.h"
#include "app/startup.h"
#include "app/windows_library.h"
#include "kit/messages.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QPointer>
#include <QTemporaryDir>
#include <QTimer>
#include <QWidget>

#include <cstdio>

namespace {

using namespace tolvane;

// Any message is a failure here: it is printed and the check ends.
class FailOnMessage : public Messages::Responder {
public:
    Messages::Answer answer(const Messages::Request& request) override
    {
        std::fprintf(stderr, "program_start_check: a message: %s\n", qPrintable(request.text));
        QCoreApplication::exit(1);
        return Messages::Answer::Ok;
    }
};

QWidget* shownWindowOfClass(const char* className)
{
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (window->isVisible() && qstrcmp(window->metaObject()->className(), className) == 0)
            return window;
    }
    return nullptr;
}

void fail(const char* why)
{
    std::fprintf(stderr, "program_start_check: %s\n", why);
    QCoreApplication::exit(1);
}

void check()
{
    intro* splash = nullptr;
    for (QWidget* window : QApplication::topLevelWidgets())
        splash = splash ? splash : qobject_cast<intro*>(window);
    if (!splash) {
        fail("no splash");
        return;
    }
    emit splash->finished(); // as its timer does
    QWidget* main = shownWindowOfClass("tolvane::Main");
    if (!main) {
        fail("no main window after the splash");
        return;
    }
    auto* charts = main->findChild<QAction*>(QStringLiteral("seasonCharts"));
    if (!charts) {
        fail("no Season Charts in the main window's Menu");
        return;
    }
    charts->trigger();
    if (!shownWindowOfClass("tolvane::SeasonCharts")) {
        fail("no Season Charts window");
        return;
    }
    std::printf("program_start_check: the main window and Season Charts came from %s\n",
                qPrintable(QCoreApplication::applicationDirPath()));
    QCoreApplication::exit(0);
}

} // namespace

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QTemporaryDir league;
    if (!league.isValid() || !QDir::setCurrent(league.path())) {
        std::fprintf(stderr, "program_start_check: no temporary league folder\n");
        return 1;
    }
    FailOnMessage messages;
    Messages::setResponder(&messages);
    Program program([] { showMainWindowFromLibrary(); });
    if (!program.start())
        return 1;
    QObject::connect(
        &program, &Program::leagueOpened, &program, [] { QTimer::singleShot(0, check); },
        Qt::QueuedConnection);
    const int code = QApplication::exec();
    // The windows go before the league they show (the sanitizers' build
    // checks that nothing is left).
    QList<QPointer<QWidget>> windows;
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (!window->parent())
            windows << window;
    }
    for (const QPointer<QWidget>& window : windows)
        delete window.data();
    return code;
}
