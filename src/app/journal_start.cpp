/*
 * Moves an older league's two CSV files into the season journal at start and tells the user what
 * went wrong. The history is imported before the predictions, and a failure of the first does not
 * stop the second. Both go through importWithProgress, which keeps the bar moving and reports the
 * outcome.
 */
#include "app/journal_start.h"

#include "core/prediction_record.h"
#include "kit/messages.h"
#include "league/text_file.h"
#include "session/league_session.h"
#include "session/to_qstring.h"

#include <QApplication>
#include <QProgressDialog>

#include <memory>

namespace tolvane {

QString importMessage(const ImportReport& report)
{
    QString text;
    if (!report.problems.empty()) {
        text = QStringLiteral("%1 has damaged rows, which were left out of the season journal:\n%2")
                   .arg(toQString(report.fileName), toQString(problemList(report.problems)));
    }
    // Both troubles can occur in one import, so a blank line parts them when the damaged rows are
    // already described.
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
    // The empty button text leaves the dialog without a Cancel button.
    auto progress = std::make_unique<QProgressDialog>(label, QString(), 0, 100);
    progress->setObjectName(QStringLiteral("importProgress"));
    progress->setWindowTitle(QStringLiteral("Season History"));
    progress->setWindowModality(Qt::ApplicationModal);
    progress->setMinimumDuration(0);
    progress->setAutoClose(false);
    progress->setValue(0);
    const auto report = import([&progress](int percent) {
        progress->setValue(percent);
        // The import holds up the event loop, so the bar is repainted from here. User input is
        // left waiting meanwhile.
        QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    });
    // The modal progress dialog goes away before a message can appear.
    progress.reset();
    if (!report) {
        Messages::show(toQString(report.error().message)
                       + QStringLiteral("\n\nThe file was left where it is; the program tries "
                                        "again when it starts next."));
        return;
    }
    // An import can succeed without giving a report, and then nothing is said.
    if (*report) {
        const QString told = importMessage(**report);
        if (!told.isEmpty())
            Messages::show(told);
    }
}

} // namespace

void startLeagueJournal()
{
    LeagueSession& league = LeagueSession::instance();
    // Without an open journal nothing is imported, and the user is told only if there is a reason
    // to give.
    if (!league.journalOpen()) {
        if (!league.journalOffReason().empty())
            Messages::show(toQString(league.journalOffReason()));
        return;
    }
    if (league.hasOlderHistory()) {
        importWithProgress(QStringLiteral("Moving History.csv into %1...").arg(kJournalFile),
                           [&league](const ImportProgress& progress) {
                               return league.importOlderHistory(progress);
                           });
    }
    if (league.hasOlderPredictions()) {
        importWithProgress(QStringLiteral("Moving Predictions.csv into %1...").arg(kJournalFile),
                           [&league](const ImportProgress& progress) {
                               return league.importOlderPredictions(progress);
                           });
    }
}

} // namespace tolvane
