/*
 * Opens a league's season journal and, at start-up, moves the older CSV files into it. A journal
 * that fails to open is replaced by one that is off and carries the reason, which
 * startLeagueJournal shows before it stops. Otherwise it imports the history and then the
 * predictions, each behind a progress dialog, with importMessage wording what the user is told. It
 * works on the session's journal, so a session must be open first.
 */
#include "shell/journal_start.h"

#include "league/text_file.h"
#include "predict/prediction_record.h"
#include "shell/league_session.h"
#include "shell/messages.h"
#include "shell/to_qstring.h"

#include <QApplication>
#include <QProgressDialog>

#include <memory>

namespace tolvane {

Journal openLeagueJournal(const std::filesystem::path& folder)
{
    auto journal = Journal::open(folder);
    if (journal)
        return std::move(journal.value());
    return Journal::off(
        folder,
        journal.error().message
            + "\n\nThe season history, Undo and the prediction record are off until the program "
              "starts again; the team files are not affected and the league works as usual. "
              "To start a new season history, close the program and move "
            + kJournalFile + " out of the league folder (keep it: sqlite3 can still read it).");
}

// Damaged rows and a failed rename give two paragraphs, either one alone gives one; with neither
// the text stays empty, and importWithProgress then shows nothing.
QString importMessage(const ImportReport& report)
{
    QString text;
    if (!report.problems.empty()) {
        text = QStringLiteral("%1 has damaged rows, which were left out of the season journal:\n%2")
                   .arg(toQString(report.fileName), toQString(problemList(report.problems)));
    }
    if (!report.renamed) {
        if (!text.isEmpty())
            text += QStringLiteral("\n\n");
        text += QStringLiteral("%1 was moved into the season journal, but: %2 Remove the file "
                               "from the league folder; the program does not read it again.")
                    .arg(toQString(report.fileName), toQString(report.renamed.error().message));
    }
    return text;
}

namespace {

// Runs one import with a progress bar; says what went wrong.
template <class Import>
void importWithProgress(const QString& label, Import import)
{
    // The null QString as button text leaves the dialog without a Cancel button.
    auto progress = std::make_unique<QProgressDialog>(label, QString(), 0, 100);
    progress->setObjectName(QStringLiteral("importProgress"));
    progress->setWindowTitle(QStringLiteral("Season History"));
    progress->setWindowModality(Qt::ApplicationModal);
    progress->setMinimumDuration(0);
    // Reaching 100 percent must not hide the dialog while the import is still at work.
    progress->setAutoClose(false);
    progress->setValue(0);
    const auto report = import([&progress](int percent) {
        progress->setValue(percent);
        // The import holds this thread, so waiting events are handled here to keep the dialog
        // painted; this call leaves clicks and keys in the queue.
        QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    });
    // The dialog goes before any message opens, so the two are not on screen together.
    progress.reset();
    if (!report) {
        Messages::show(toQString(report.error().message)
                       + QStringLiteral("\n\nThe file was left where it is; the program tries "
                                        "again when it starts next."));
        return;
    }
    // A successful result can still be empty, when there was nothing to import; only a report
    // inside it is put into words.
    if (*report) {
        const QString told = importMessage(**report);
        if (!told.isEmpty())
            Messages::show(told);
    }
}

} // namespace

void startLeagueJournal()
{
    Journal& journal = LeagueSession::instance().journal();
    if (!journal.isOpen()) {
        if (!journal.offReason().empty())
            Messages::show(toQString(journal.offReason()));
        return;
    }
    const std::filesystem::path& folder = journal.folder();
    // Either file alone is enough: an unfinished change without a History.csv still starts the
    // history import.
    if (hasFileToImport(folder, kHistoryFile) || hasFileToImport(folder, kUnfinishedChangeFile)) {
        importWithProgress(QStringLiteral("Moving History.csv into %1...").arg(kJournalFile),
                           [&journal](const ImportProgress& progress) {
                               return importHistory(journal, progress);
                           });
    }
    // Reached even when the history import failed, since importWithProgress shows the error and
    // simply returns.
    if (hasFileToImport(folder, kPredictionsFile)) {
        importWithProgress(QStringLiteral("Moving Predictions.csv into %1...").arg(kJournalFile),
                           [&journal](const ImportProgress& progress) {
                               return importPredictions(journal, progress);
                           });
    }
}

} // namespace tolvane
