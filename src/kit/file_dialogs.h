#pragma once

#include "league/result.h"

#include <QString>

#include <filesystem>
#include <functional>
#include <string>

class QWidget;

namespace tolvane {

// Every file dialog of the program goes through here, so that tests can
// answer with a path instead of a person.
namespace FileDialogs {

enum class Kind { Save, Open };

struct Request {
    Kind kind = Kind::Save;
    QString caption;
    QString proposedPath; // a file to save as (Save), or the folder to start in (Open)
    QString filter;       // e.g. "PDF documents (*.pdf)"
};

// Answers file requests. The program's own responder shows the desktop's
// standard file dialog; tests install one that records the request and
// returns a scripted path.
class Responder {
public:
    virtual ~Responder() = default;
    // The chosen file's path; empty when the user cancelled.
    virtual QString answer(const Request& request) = 0;
};

// Asks where to save a file, proposing `proposedPath`. Empty when cancelled.
QString saveFileName(const QString& caption, const QString& proposedPath, const QString& filter);

// Asks which file to open, starting in `folder`. Empty when cancelled.
QString openFileName(const QString& caption, const QString& folder, const QString& filter);

// Replaces the responder; nullptr restores the real dialogs. Returns the
// responder that was installed before.
Responder* setResponder(Responder* responder);

} // namespace FileDialogs

// "Save as CSV" of every table: asks where, proposing "<name>.csv" in
// `folder`; a name chosen without a suffix gets ".csv". Then writes `text()`
// there whole, replacing whatever stands under the name (replaceOutputFile:
// a link there is replaced, never written through). A failure is told,
// followed by `notSaved` when given. The path written, or empty when the
// user cancelled or the file could not be written.
QString saveCsvAs(const QString& caption, const std::filesystem::path& folder, const QString& name,
                  const std::function<Result<std::string>()>& text,
                  const QString& notSaved = QString());

} // namespace tolvane
