#include "kit/file_dialogs.h"

#include <QApplication>
#include <QFileDialog>

#include <utility>

namespace tolvane::FileDialogs {
namespace {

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
    return std::exchange(installed, responder);
}

} // namespace tolvane::FileDialogs
