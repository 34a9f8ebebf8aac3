/*
 * Chooses which copy of the help document to show and hands it to an outside program. A league
 * folder's own copy wins over the path found by installedHelpDocument, and an empty path stands
 * for "no document" throughout. Failure to open it shows up at two different times: at once, as a
 * false result with an error text, or after launchHelpDocument has already returned true, through
 * the process's finished signal.
 */
#include "app/help_command.h"

#include "kit/messages.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

namespace tolvane {
namespace {

const QString kInstalledName = QStringLiteral("football-tolvane/Help.doc");

QString platformOpener()
{
#ifdef Q_OS_WIN
    return QStringLiteral("c:\\windows\\write");
#elif defined(Q_OS_MACOS)
    return QStringLiteral("open");
#else
    return QStringLiteral("xdg-open");
#endif
}

} // namespace

QString installedHelpDocument()
{
    // The program is installed as <prefix>/libexec/football-tolvane/tolvane,
    // its help as <prefix>/share/football-tolvane/Help.doc.
    const QString besideProgram =
        QDir(QCoreApplication::applicationDirPath())
            .absoluteFilePath(QStringLiteral("../../share/") + kInstalledName);
    // For a program in /usr/libexec/football-tolvane this tests
    // /usr/libexec/football-tolvane/../../share/football-tolvane/Help.doc and returns it as
    // /usr/share/football-tolvane/Help.doc.
    if (QFileInfo(besideProgram).isFile())
        return QDir::cleanPath(besideProgram);
    return QStandardPaths::locate(QStandardPaths::GenericDataLocation, kInstalledName);
}

QString helpDocumentToOpen(const QString& leagueFolder, const QString& installed)
{
    QString own = QDir(leagueFolder).absoluteFilePath(kHelpDocument);
    if (QFileInfo(own).isFile())
        return own;
    if (!installed.isEmpty() && QFileInfo(installed).isFile())
        return QFileInfo(installed).absoluteFilePath();
    return QString();
}

QString helpNotOpenedMessage(const QString& document, const QString& reason)
{
    QString text = QStringLiteral("No application could open the help document. It is the "
                                  "file:\n%1\n\nOpen it with a word processor to read it.")
                       .arg(QDir::toNativeSeparators(document));
    // The reason is formatted on its own and then appended, so a "%1" within the document's path
    // is not mistaken for its placeholder.
    if (!reason.isEmpty())
        text += QStringLiteral("\n\n(%1)").arg(reason);
    return text;
}

bool launchHelpDocument(const QString& document, QString* error, const QString& opener,
                        const HelpFailure& failedLater)
{
    // The opener is watched rather than detached, so that its failure is seen.
    // It has no parent: should the program end first, the opener (and the
    // application it started) keeps running.
    auto* viewer = new QProcess;
    viewer->setProgram(opener.isEmpty() ? platformOpener() : opener);
    // The document is handed over as one argument; no shell sees it.
    viewer->setArguments({document});
    viewer->setStandardOutputFile(QProcess::nullDevice());
    viewer->setStandardErrorFile(QProcess::nullDevice());
    // Connected before start(), so even an opener that ends at once is noticed. The document and
    // callback are captured by value because this runs after the function has returned.
    QObject::connect(viewer, &QProcess::finished, viewer,
                     [viewer, document, failedLater](int exitCode, QProcess::ExitStatus status) {
                         // Deletion waits for the event loop: the process is still emitting this
                         // signal, and its program name is read below.
                         viewer->deleteLater();
                         if (status != QProcess::NormalExit || exitCode == 0)
                             return;
                         const QString message =
                             helpNotOpenedMessage(document,
                                                  QStringLiteral("%1 ended with code %2.")
                                                      .arg(QFileInfo(viewer->program()).fileName())
                                                      .arg(exitCode));
                         if (failedLater)
                             failedLater(message);
                         else
                             Messages::show(message);
                     });
    viewer->start();
    // This waits only until the opener is running, not until it ends.
    if (viewer->waitForStarted())
        return true;
    if (error)
        *error = viewer->errorString();
    // A process that never started emits no finished signal, so the handler above will not free
    // it.
    delete viewer;
    return false;
}

} // namespace tolvane
