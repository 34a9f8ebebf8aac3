#pragma once

#include <QString>

#include <functional>

namespace tolvane {

// The help document, in the working directory.
inline const QString kHelpDocument = QStringLiteral("Help.doc");

// The help document installed with the program (share/football-tolvane/Help.doc
// under the program's installation prefix, else in the desktop's data
// folders); empty when none is installed.
QString installedHelpDocument();

// The document "Help me" opens: the league folder's own Help.doc when it has
// one, else `installed` when that file exists; empty when there is neither.
QString helpDocumentToOpen(const QString& leagueFolder, const QString& installed);

// What the user is told when no application opens the help document: that
// nothing could open it, the document's full path so that they can open it
// themselves, and `reason` when there is one.
QString helpNotOpenedMessage(const QString& document, const QString& reason = QString());

// Starts the desktop's opener (`opener`, or the platform's own when empty) on
// the document without waiting for it. Returns false and sets `error` to the
// system's error text when the opener cannot be started. When it starts but
// then ends in failure (no application can open the document), `failedLater`
// is called with helpNotOpenedMessage's text; without one, the user is told
// so in one message with the document's path.
using HelpFailure = std::function<void(const QString& message)>;
bool launchHelpDocument(const QString& document, QString* error, const QString& opener = QString(),
                        const HelpFailure& failedLater = {});

} // namespace tolvane
