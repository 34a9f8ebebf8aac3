#include "shell/help_command.h"

#include <QDir>
#include <QProcess>

namespace tolvane {

bool launchHelpDocument(QString* error)
{
    QProcess viewer;
#ifdef Q_OS_WIN
    viewer.setProgram(QStringLiteral("c:\\windows\\write"));
#elif defined(Q_OS_MACOS)
    viewer.setProgram(QStringLiteral("open"));
#else
    viewer.setProgram(QStringLiteral("xdg-open"));
#endif
    // The document is handed over as one argument; no shell sees it.
    viewer.setArguments({QDir::current().absoluteFilePath(kHelpDocument)});
    if (viewer.startDetached())
        return true;
    if (error)
        *error = viewer.errorString();
    return false;
}

} // namespace tolvane
