// Starts the way the program starts and ends as soon as the splash has been
// painted. Timing this whole process against bare_window (e.g. with
// hyperfine) and comparing their peak memory shows what the program's start
// costs beyond Qt itself.
#include "app/intro.h"
#include "app/startup.h"
#include "first_paint.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    tolvane::initResources();
    tolvane::intro splash;
    QuitAfterFirstPaint watcher;
    splash.installEventFilter(&watcher);
    splash.show();
    return QApplication::exec();
}
