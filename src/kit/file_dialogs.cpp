/*
 * Sends each request for a file name through ask, which prefers an installed responder to the
 * desktop's dialog. saveCsvAs builds on this: it gets a path first, then makes the text, then
 * writes it, and an empty result means that no file was saved.
 */
#include "kit/file_dialogs.h"

#include "kit/messages.h"
#include "league/text_file.h"
#include "session/to_qstring.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>

#include <utility>

namespace tolvane::FileDialogs {
namespace {

// Not owned: whoever installs a responder keeps it alive until another replaces it.
Responder* installed = nullptr; // nullptr: the desktop's file dialogs

QString ask(const Request& request)
{
    if (installed)
        return installed->answer(request);
    QWidget* parent = QApplication::activeWindow();
    if (request.kind == Kind::Save)
        return QFileDialog::getSaveFileName(parent, request.caption, request.proposedPath,
                                            request.filter);
    return QFileDialog::getOpenFileName(parent, request.caption, request.proposedPath,
                                        request.filter);
}

} // namespace

QString saveFileName(const QString& caption, const QString& proposedPath, const QString& filter)
{
    return ask({Kind::Save, caption, proposedPath, filter});
}

QString openFileName(const QString& caption, const QString& folder, const QString& filter)
{
    return ask({Kind::Open, caption, folder, filter});
}

Responder* setResponder(Responder* responder)
{
    // The previous responder goes back to the caller, who can pass it in again to restore it.
    return std::exchange(installed, responder);
}

} // namespace tolvane::FileDialogs

namespace tolvane {

QString saveCsvAs(const QString& caption, const std::filesystem::path& folder, const QString& name,
                  const std::function<Result<std::string>()>& text, const QString& notSaved)
{
    const QString proposed = QDir(pathText(folder)).absoluteFilePath(name + QStringLiteral(".csv"));
    QString chosen = FileDialogs::saveFileName(caption, proposed,
                                               QStringLiteral("Comma-separated values (*.csv)"));
    if (chosen.isEmpty())
        return {};
    // Only a name without any suffix is completed: "week" becomes "week.csv", while "week.txt"
    // stays as typed.
    if (QFileInfo(chosen).suffix().isEmpty())
        chosen += QStringLiteral(".csv");
    // Made only once a path is chosen, so cancelling costs no work. If making it fails,
    // replaceOutputFile is not called and a file already there stays as it was.
    const Result<std::string> made = text();
    const Status written =
        made ? replaceOutputFile(systemPath(chosen), *made) : Status(made.error());
    if (!written) {
        QString told = toQString(written.error().message);
        if (!notSaved.isEmpty())
            told += QLatin1Char('\n') + notSaved;
        Messages::show(told);
        return {};
    }
    return chosen;
}

} // namespace tolvane
