#pragma once

#include "league/journal_import.h"

#include <QString>

#include <filesystem>

namespace tolvane {

// Once the main window is on the screen: says when the journal is off, and
// moves an older league's History.csv and Predictions.csv into the journal
// with a progress bar, renaming them aside.
void startLeagueJournal();

// The message about an import with damaged rows or a file that could not be
// renamed aside; empty when there is nothing to say.
QString importMessage(const ImportReport& report);

} // namespace tolvane
