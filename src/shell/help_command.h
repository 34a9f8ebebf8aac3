#pragma once

#include <QString>

namespace tolvane {

// The help document, in the working directory.
inline const QString kHelpDocument = QStringLiteral("Help.doc");

// Starts the word processor on the help document without waiting for it.
// On failure returns false and sets `error` to the system's error text.
bool launchHelpDocument(QString* error);

} // namespace tolvane
