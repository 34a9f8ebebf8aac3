#include "shell/startup.h"

#include "shell/intro.h"
#include "shell/main_window.h"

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

int runProgram(int argc, char* argv[])
{
    QApplication app(argc, argv);
    initResources();
    QApplication::setApplicationName(QStringLiteral("Football Tolvane"));
    QApplication::setQuitOnLastWindowClosed(false);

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
