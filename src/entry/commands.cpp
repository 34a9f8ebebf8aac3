#include "entry/commands.h"

#include "entry/change_words.h"

#include "entry/new_season.h"
#include "entry/pickblock.h"
#include "entry/pickedit.h"
#include "entry/recorded_save.h"
#include "entry/stat_rows.h"
#include "entry/superpick.h"
#include "league/history.h"
#include "shell/history_problems.h"
#include "shell/league_session.h"
#include "shell/messages.h"
#include "shell/to_qstring.h"
#include "shell/windowregistry.h"

#include <filesystem>

namespace tolvane::entry {

void openGameEntry()
{
    WindowRegistry::open<pickedit>();
}

void openCorrection()
{
    WindowRegistry::open<pickblock>();
}

void resetSeason()
{
    if (!Messages::askYesNo(
            QStringLiteral("Are you sure you want to reset all data for a new season?"),
            QStringLiteral("ALERT!!!"), true))
        return;
    // A champion picker still open from an earlier reset shows finalists whose
    // flags are about to be cleared, and may take no more picks: the new
    // season's finalists are picked in a fresh one.
    WindowRegistry::close(superpick::kWindowName);
    const SeasonWriteReport reset = LeagueSession::instance().resetLeague();
    if (!reset.history)
        Messages::show(toQString(historyFailureMessage(
            reset.ok() ? "The league was reset" : "The team files that were reset were saved",
            reset.history)));
    if (!reset.ok()) {
        // The finalists are not asked for in a league that is only partly reset.
        Messages::show(toQString(reset.status.error().message)
                       + QStringLiteral("\n\nMake sure the team files can be written, then "
                                        "choose \"Reset \" again."));
        return;
    }
    WindowRegistry::open<superpick>();
}

namespace {

QString changeWhen(const Change& change)
{
    QString when = toQString(change.stamp.when);
    when.replace(QLatin1Char('T'), QLatin1Char(' '));
    return when;
}

QString filesText(std::size_t count)
{
    return count == 1 ? QStringLiteral("1 file") : QStringLiteral("%1 files").arg(count);
}

} // namespace

void undoLastChange()
{
    LeagueSession& league = LeagueSession::instance();
    const Result<History> history = league.history();
    if (!history) {
        Messages::show(
            toQString(history.error().message)
            + QStringLiteral("\n\nNothing can be undone until the season history can be read."));
        return;
    }
    reportHistoryProblems(league.folder(), *history);
    const Change* target = changeToUndo(*history);
    if (!target) {
        Messages::show(
            history->changes.empty()
                ? QStringLiteral("There is no change to undo: no change has been recorded "
                                 "in this league's season history yet.")
                : QStringLiteral("There is no change to undo: every change in the season "
                                 "history has been undone."));
        return;
    }
    const QString what = toQString(describeChange(*target));
    if (!Messages::askYesNo(
            QStringLiteral("Undo the %1 saved on %2?\n\n"
                           "%3 will be put back as before it. Open windows show the "
                           "league as it is after the undo.")
                .arg(what, changeWhen(*target), filesText(target->files.size())),
            QStringLiteral("Undo")))
        return;
    const Result<ChangeReport> undone = league.undoLastChange(*history);
    if (!undone) {
        Messages::show(toQString(undone.error().message));
        return;
    }
    const ChangeReport& report = undone.value();
    if (!report.files) {
        Messages::show(toQString(report.files.error().message));
        return;
    }
    Messages::show(QStringLiteral("The %1 was undone: %2 put back as before it.")
                       .arg(what,
                            report.filesWritten == 1
                                ? QStringLiteral("its file is")
                                : QStringLiteral("its %1 files are").arg(report.filesWritten)));
    if (!report.history)
        Messages::show(toQString(historyFailureMessage("The undo was saved", report.history)));
}

UndoMenuItem undoMenuItem()
{
    const Result<History> history = LeagueSession::instance().history();
    const UndoItem item = undoItem(history ? &*history : nullptr);
    return {toQString(item.caption), item.enabled};
}

void recoverUnfinishedChange()
{
    LeagueSession& league = LeagueSession::instance();
    const auto found = readUnfinishedChange(league.folder());
    if (!found) {
        Messages::show(
            QStringLiteral("The program was stopped in the middle of a change of several "
                           "files, but its record cannot be read: %1\n\n"
                           "The team files were left as they are.")
                .arg(toQString(found.error().message)));
        return;
    }
    if (!*found)
        return;
    const UnfinishedChange& unfinished = **found;
    if (unfinished.recorded) {
        // Every file was written and the history holds the change: only the
        // record of it was left behind.
        league.finishUnfinishedChange(unfinished);
        return;
    }

    const int total = static_cast<int>(unfinished.change.files.size());
    const QString doing =
        toQString(unfinishedChangeText(unfinished.change.kind, unfinished.filesDone, total));
    QString finish;
    switch (unfinished.change.kind) {
    case ChangeKind::Reset:
        finish = QStringLiteral("finish the reset");
        break;
    case ChangeKind::Finalists:
        finish = QStringLiteral("finish saving them");
        break;
    case ChangeKind::Undo:
        finish = QStringLiteral("finish the undo");
        break;
    default:
        finish = QStringLiteral("finish the change");
        break;
    }
    const bool finishIt = Messages::askYesNo(
        QStringLiteral("The program was stopped while it was %1\n\n"
                       "Yes: %2.\nNo: put every file back as it was before.\n\n"
                       "Either way nothing is lost: a finished change is in the season history, "
                       "and Undo can still put it back.")
            .arg(doing, finish),
        QStringLiteral("Unfinished Change"));
    const ChangeReport report = finishIt ? league.finishUnfinishedChange(unfinished)
                                         : league.putBackUnfinishedChange(unfinished);
    if (!report.files) {
        Messages::show(toQString(report.files.error().message)
                       + QStringLiteral("\n\nThe change is still unfinished; the program offers "
                                        "to finish it or put it back when it starts next."));
        return;
    }
    if (!report.history)
        Messages::show(toQString(historyFailureMessage("The files were saved", report.history)));
    if (finishIt && unfinished.change.kind == ChangeKind::Reset)
        WindowRegistry::open<superpick>();
}

} // namespace tolvane::entry
