// Starts the way the program starts (tolvane::Program: the pictures, the
// league folder claimed, the splash shown, the league session opened with its
// season journal) and ends once the splash has been painted and the league
// is open. Its first paint and peak memory against bare_window's show what
// the program's start costs beyond Qt itself. Like the program, it opens the
// league in the current folder.
#include "app/startup.h"
#include "app/windows_library.h"
#include "first_paint.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    FirstPaintProbe probe(FirstPaintProbe::End::AfterStartDone);
    app.installEventFilter(&probe);
    tolvane::Program program([] { tolvane::showMainWindowFromLibrary(); });
    QObject::connect(&program, &tolvane::Program::leagueOpened, &probe,
                     &FirstPaintProbe::startDone);
    if (!program.start())
        return 1;
    return QApplication::exec();
}
