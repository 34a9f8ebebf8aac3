#pragma once

#include "kit/file_dialogs.h"

#include <QList>
#include <QQueue>
#include <QString>

namespace tolvane::testing {

// Stands in for the file dialogs while it lives: records every request and
// answers with the paths given to answerNext, in turn (cancelled when none is
// left).
class FileDialogAnswerer final : public FileDialogs::Responder {
public:
    FileDialogAnswerer()
        : previous_(FileDialogs::setResponder(this))
    {
    }
    ~FileDialogAnswerer() override { FileDialogs::setResponder(previous_); }
    FileDialogAnswerer(const FileDialogAnswerer&) = delete;
    FileDialogAnswerer& operator=(const FileDialogAnswerer&) = delete;

    QString answer(const FileDialogs::Request& request) override
    {
        requests_.append(request);
        return script_.isEmpty() ? QString() : script_.dequeue();
    }

    // The next request is answered with `path`; an empty path cancels.
    void answerNext(const QString& path) { script_.enqueue(path); }

    const QList<FileDialogs::Request>& requests() const { return requests_; }

private:
    FileDialogs::Responder* previous_;
    QList<FileDialogs::Request> requests_;
    QQueue<QString> script_;
};

} // namespace tolvane::testing
