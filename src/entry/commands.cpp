/*
 * Carries out the menu commands that open the entry windows, reset the season and undo changes,
 * and settles changes that were interrupted. The commands that write test first whether the league
 * can be saved, then ask the user, then act through LeagueSession and report on the team files and
 * the history separately, because one can fail without the other. A reset leads on to the champion
 * picker, whether it ran in one go or was finished later by the recovery.
 */
#include "entry/commands.h"

#include "core/change_words.h"

#include "core/new_season.h"
#include "core/recorded_save.h"
#include "core/season_calendar.h"
#include "entry/editteam.h"
#include "entry/pickblock.h"
#include "entry/pickedit.h"
#include "entry/stat_rows.h"
#include "entry/superpick.h"
#include "kit/messages.h"
#include "kit/windowregistry.h"
#include "league/history.h"
#include "league/journal_changes.h"
#include "league/text_file.h"
#include "session/league_session.h"
#include "session/to_qstring.h"

#include <QAction>
#include <QMenu>

#include <filesystem>

namespace tolvane::entry {

void openGameEntry(LeagueSession& league)
{
    WindowRegistry::open<pickedit>([&league] { return new pickedit(league); });
}

void openCorrection(LeagueSession& league)
{
    WindowRegistry::open<pickblock>([&league] { return new pickblock(league); });
}

void correctGame(LeagueSession& league, int number)
{
    // Only a window open for a different number stops here, so what was typed for that game is
    // kept. One open for the same number goes on to the open call below.
    if (editteam* open = WindowRegistry::find<editteam>(); open && open->correcting() != number) {
        open->raise();
        open->activateWindow();
        Messages::show(QStringLiteral("Enter Team Stats is open for another game. Save it with "
                                      "DONE or close it, then choose Correct this game again."));
        return;
    }
    WindowRegistry::open<editteam>(
        [&league, number] { return editteam::makeCorrection(league, number); });
}

void resetSeason(LeagueSession& league)
{
    // A read-only league says so before asking anything.
    if (const Status saving = league.canSave(); !saving) {
        Messages::show(toQString(saving.error().message));
        return;
    }
    if (!Messages::askYesNo(
            QStringLiteral("Are you sure you want to reset all data for a new season?"),
            QStringLiteral("ALERT!!!"), true))
        return;
    // A champion picker still open from an earlier reset shows finalists whose
    // flags are about to be cleared, and may take no more picks: the new
    // season's finalists are picked in a fresh one.
    WindowRegistry::close(superpick::kWindowName);
    // The outcome has two parts, checked one after the other: a history failure is reported but
    // does not end the command, while a file failure does. Both messages can appear for one reset,
    // and the first is worded by whether all the files were saved.
    const SaveOutcome reset = league.resetLeague();
    if (!reset.history)
        Messages::show(toQString(
            historyFailureMessage(reset.filesSaved() ? "The league was reset"
                                                     : "The team files that were reset were saved",
                                  reset.history)));
    if (!reset.filesSaved()) {
        // The finalists are not asked for in a league that is only partly reset.
        Messages::show(toQString(reset.files.error().message) + QStringLiteral("\n\n")
                       + toQString(resetAdvice(reset.files.error())));
        return;
    }
    // Reached only when all the files were reset, even if the history could not be written.
    WindowRegistry::open<superpick>([&league] { return new superpick(league); });
}

namespace {

QString changeWhen(const Change& change)
{
    // Replaces each capital T in the stamp's text with a space, so a time written with a T between
    // date and clock reads as two words.
    QString when = toQString(change.stamp.when);
    when.replace(QLatin1Char('T'), QLatin1Char(' '));
    return when;
}

QString filesText(std::size_t count)
{
    return count == 1 ? QStringLiteral("1 file") : QStringLiteral("%1 files").arg(count);
}

} // namespace

// Undoes or skips one change per call. Each stage returns as soon as it has told the user why it
// cannot go on: saving not possible, history not open, history not readable, nothing to undo. Only
// then is the target checked for files edited since, which leads to the offer to skip; otherwise
// the user confirms the undo itself.
void undoLastChange(LeagueSession& league)
{
    if (const Status saving = league.canSave(); !saving) {
        Messages::show(toQString(saving.error().message));
        return;
    }
    if (!league.journalOpen()) {
        Messages::show(toQString(league.journalOffReason())
                       + QStringLiteral("\n\nNothing can be undone until the season history "
                                        "can be read."));
        return;
    }
    const auto found = league.changeToUndo();
    // The outer Result says whether the history could be read, the inner optional whether there is
    // a change to undo. Emptiness is looked up only when the read worked and found no change; in
    // the other cases false fills the place, so the test below fails only on a real error.
    const auto empty = found && !*found ? league.historyIsEmpty() : Result<bool>(false);
    if (!found || !empty) {
        Messages::show(toQString(!found ? found.error().message : empty.error().message)
                       + QStringLiteral("\n\nNothing can be undone until the season history "
                                        "can be read."));
        return;
    }
    // Here both reads have worked, so *empty was really looked up and picks between the two
    // explanations.
    if (!*found) {
        Messages::show(*empty ? QStringLiteral("There is no change to undo: no change has been "
                                               "recorded in this league's season history yet.")
                              : QStringLiteral("There is no change to undo: every change in the "
                                               "season history has been undone."));
        return;
    }
    // A reference into `found`, which lives until the function ends, so the target can still be
    // named in the messages after the undo has run.
    const Change& target = **found;
    const QString what = toQString(describeChange(target));
    // A file edited by hand since the change can never be put back: rather
    // than refuse for good, Undo offers to skip the change.
    if (const auto edited = league.fileChangedSince(target); edited && *edited) {
        const QString file = toQString(quotedItem(**edited));
        // All three texts go into one arg call, which replaces them in a single pass: a percent
        // sign inside a file name is not taken for a place marker. %3 appears twice and is filled
        // both times.
        if (!Messages::askYesNo(
                QStringLiteral("The %1 saved on %2 cannot be undone: %3 was changed after it was "
                               "saved (by hand or by another program), and Undo never writes over "
                               "such a change.\n\nSkip this change, so that Undo offers the "
                               "change before it? %3 is left as it is, and the change stays in "
                               "the season history.")
                    .arg(what, changeWhen(target), file),
                QStringLiteral("Undo")))
            return;
        // Skipping ends the command. The change before it is not undone here; the user has to
        // choose Undo again for that.
        const Status skipped = league.skipForUndo(target);
        Messages::show(skipped ? QStringLiteral("The %1 was skipped: Undo now offers the change "
                                                "before it.")
                                     .arg(what)
                               : toQString(skipped.error().message));
        return;
    }
    if (!Messages::askYesNo(
            QStringLiteral("Undo the %1 saved on %2?\n\n"
                           "%3 will be put back as before it. Open windows show the "
                           "league as it is after the undo.")
                .arg(what, changeWhen(target), filesText(target.files.size())),
            QStringLiteral("Undo")))
        return;
    // Failure can show at two levels: the Result itself, or the files part of the outcome inside
    // it. Either one ends the command before any success is reported.
    const Result<SaveOutcome> undone = league.undoLastChange();
    if (!undone) {
        Messages::show(toQString(undone.error().message));
        return;
    }
    const SaveOutcome& report = undone.value();
    if (!report.files) {
        Messages::show(toQString(report.files.error().message));
        return;
    }
    // "The Finalists (Cowboys, Steelers) were undone", "The Reset was undone".
    const bool plural = target.kind == ChangeKind::Finalists;
    // The count is the number of files the undo reports as written, not the number listed in the
    // change. With 30 written for a reset it ends "its 30 files are put back as before it."
    Messages::show(QStringLiteral("The %1 %2 undone: %3 put back as before it.")
                       .arg(what, plural ? QStringLiteral("were") : QStringLiteral("was"),
                            report.filesWritten == 1
                                ? QStringLiteral("its file is")
                                : QStringLiteral("its %1 files are").arg(report.filesWritten)));
    // Shown after the success message, since the files are back in place even when the history
    // could not record it.
    if (!report.history)
        Messages::show(toQString(historyFailureMessage("The undo was saved", report.history)));
}

// Works out the caption from the league's present state. A read-only league is answered first,
// without asking the history at all.
UndoMenuItem undoMenuItem(LeagueSession& league)
{
    if (league.readOnly())
        return {QStringLiteral("&Undo (the league is open for viewing only)"), false};
    // A history that is not open is turned into an error Result, so undoItem handles it the same
    // way as a failed read.
    Result<std::optional<Change>> target = league.journalOpen()
        ? league.changeToUndo()
        : Result<std::optional<Change>>(Error{league.journalOffReason()});
    // Only with nothing to undo does the caption ask whether anything was recorded.
    bool anyChange = true;
    // If this second lookup fails, its error replaces the target, and the caption then reports a
    // failure rather than claiming there is nothing to undo.
    if (target && !*target) {
        const Result<bool> empty = league.historyIsEmpty();
        if (empty)
            anyChange = !*empty;
        else
            target = empty.error();
    }
    const UndoItem item = undoItem(target, anyChange);
    return {toQString(item.caption), item.enabled};
}

void keepUndoItemCurrent(LeagueSession& league, QAction* item, QMenu* menu)
{
    // The lambda keeps a reference to the league and the bare item pointer. Passing the item as
    // context object to both connections ends them when the item is destroyed; the league must
    // outlive the menu's use.
    const auto show = [&league, item] {
        const UndoMenuItem current = undoMenuItem(league);
        item->setText(current.text);
        item->setEnabled(current.enabled);
    };
    QObject::connect(&league, &LeagueSession::historyChanged, item, show);
    // Refreshing as the menu opens also catches a state that changed without a historyChanged
    // signal. The direct call below sets the caption for the first time.
    QObject::connect(menu, &QMenu::aboutToShow, item, show);
    show();
}

namespace {

// Asks how to settle one change left pending, and settles it.
void settleWithUser(LeagueSession& league, const PendingChange& pending)
{
    const int total = static_cast<int>(pending.change.files.size());
    // Files whose text matches neither side of the change. Their number goes into the progress
    // text, and their names are listed in the question further down.
    const std::vector<std::string> foreign = pending.foreignFiles();
    const QString doing = toQString(unfinishedChangeText(pending.change.kind, pending.filesDone(),
                                                         total, static_cast<int>(foreign.size())));
    QString finish;
    // Words the Yes choice to suit the kind of change; No is the same for every kind.
    switch (pending.change.kind) {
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
    QString question =
        QStringLiteral("The program was stopped while it was %1\n\n"
                       "Yes: %2.\nNo: put every file back as it was before.\n\n"
                       "Either way nothing is lost: a finished change is in the season history, "
                       "and Undo can still put it back.")
            .arg(doing, finish);
    if (!foreign.empty()) {
        std::vector<std::string> quoted;
        quoted.reserve(foreign.size());
        for (const std::string& name : foreign)
            quoted.push_back(quotedItem(name));
        question += QStringLiteral("\n\nThese files hold neither their text before nor after the "
                                   "change, so they were changed since; they are left as they "
                                   "are whichever you choose:\n%1")
                        .arg(toQString(problemList(quoted)));
    }
    // Yes carries the change through, No puts the files back. Both give the same kind of outcome,
    // so the reporting below serves either choice.
    const bool finishIt = Messages::askYesNo(question, QStringLiteral("Unfinished Change"));
    const SaveOutcome report =
        finishIt ? league.finishPendingChange(pending) : league.putBackPendingChange(pending);
    if (!report.files) {
        Messages::show(toQString(report.files.error().message)
                       + QStringLiteral("\n\nThe change is still unfinished; the program offers "
                                        "to finish it or put it back when it starts next."));
        return;
    }
    if (!report.history)
        Messages::show(toQString(historyFailureMessage("The files were saved", report.history)));
    // A reset finished here goes on to the champion picker just as resetSeason does. Putting the
    // reset back does not, and a file failure has already returned above.
    if (finishIt && pending.change.kind == ChangeKind::Reset)
        WindowRegistry::open<superpick>([&league] { return new superpick(league); });
}

} // namespace

// Settles what an earlier run left half done. settlePendingChanges hands back the changes that
// still need a decision; with an empty list nothing is asked.
void recoverUnfinishedChange(LeagueSession& league)
{
    const auto left = league.settlePendingChanges();
    if (!left) {
        Messages::show(
            QStringLiteral("The program was stopped in the middle of a change, but its record "
                           "cannot be read: %1\n\n"
                           "The team files were left as they are.")
                .arg(toQString(left.error().message)));
        return;
    }
    // One question per change, in the order of the list. settleWithUser reports its own failures
    // and returns nothing, so a change that cannot be settled does not keep the next from being
    // offered.
    for (const PendingChange& pending : *left)
        settleWithUser(league, pending);
}

} // namespace tolvane::entry
