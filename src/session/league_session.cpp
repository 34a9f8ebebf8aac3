/*
 * Gives the program one object for the open league folder and tells listeners what changed in it.
 * The work is done by free functions that get the folder or the season journal; this layer adds
 * the refusal of saves in a read-only league and the signals. A save asks canSave(), writes,
 * announces the files written and then, if the history was recorded too, the history. Constructing
 * a session makes it the current one, which instance() and current() return.
 */
#include "session/league_session.h"

#include "league/ascii.h"
#include "league/roster.h"
#include "session/to_qstring.h"

#include <QtGlobal>

#include <algorithm>
#include <cctype>

namespace tolvane {
namespace {

// The session constructed last; earlier ones are reached through its previous_.
LeagueSession* openSession = nullptr;

// The roster name of the team whose file this is; empty for another file.
QString teamOfFile(std::string_view fileName)
{
    for (std::string_view team : teamNames()) {
        // Case is ignored, so a file name that differs from the team's own only in upper and lower
        // case still finds it.
        if (equalIgnoringCase(teamFileName(team), fileName))
            return toQString(team);
    }
    return {};
}

// The league's season journal, opened at start-up with the folder locked.
// When it cannot be opened or fails its check, a journal that is off for this
// run, whose reason tells the user what is wrong, that the team files are
// not affected, and what to do about it.
Journal openLeagueJournal(const std::filesystem::path& folder)
{
    // The starting value decides the advice if open() fails without setting a kind of trouble.
    JournalTrouble trouble = JournalTrouble::Unusable;
    auto journal = Journal::open(folder, &trouble);
    if (journal)
        return std::move(journal.value());
    // The sentence has no end yet: each case below completes it, beginning with a comma or a full
    // stop.
    std::string reason = journal.error().message
        + "\n\nThe season history, Undo and the prediction record are off until the program "
          "starts again; the team files are not affected and the league works as usual";
    switch (trouble) {
    case JournalTrouble::Busy:
        reason += ", but the changes of this run are not recorded. Close the other program that "
                  "has "
            + std::string(kJournalFile)
            + " open (sqlite3, a backup, a second copy of this program over a network), then "
              "start this program again.";
        break;
    case JournalTrouble::ReadOnly:
        reason += ", but the changes of this run are not recorded. To put it right, close the "
                  "program, make "
            + std::string(kJournalFile)
            + " and the league folder writable again (chmod u+w; chattr -i for a file made "
              "immutable), then start the program again.";
        break;
    case JournalTrouble::LongPath:
        reason += ", but the changes of this run are not recorded. To keep a season history, "
                  "move the league to a folder with a shorter path.";
        break;
    case JournalTrouble::Unusable:
        reason += ". To start a new season history, close the program and move "
            + std::string(kJournalFile)
            + " out of the league folder (keep it: sqlite3 can still read it).";
        break;
    }
    // The caller gets a journal object in either case, so the session needs no separate state for
    // a missing one; isOpen() and offReason() tell the difference.
    return Journal::off(folder, std::move(reason));
}

} // namespace

// The journal is opened from the member folder_, as the parameter has been moved from by then.
// Members are initialised in the order the class declares them, so folder_ and lock_ have to be
// declared before journal_. previous_ takes the old session before the body replaces it.
LeagueSession::LeagueSession(std::filesystem::path folder, FolderLock lock, QObject* parent)
    : QObject(parent)
    , folder_(std::move(folder))
    , lock_(std::move(lock))
    , journal_(openLeagueJournal(folder_))
    , previous_(openSession)
{
    openSession = this;
}

// Expects sessions to end in the reverse order of their opening: with A opened and then B, the end
// of B makes A current again.
LeagueSession::~LeagueSession()
{
    if (openSession == this)
        openSession = previous_;
}

LeagueSession& LeagueSession::instance()
{
    // The assertion is active only in debug builds, so callers must know that a league is open;
    // current() gives null instead when there is none.
    Q_ASSERT_X(openSession, "LeagueSession::instance", "no league is open");
    return *openSession;
}

LeagueSession* LeagueSession::current()
{
    return openSession;
}

Result<TeamRecord> LeagueSession::teamRecord(std::string_view team) const
{
    return readTeamRecord(folder_, team);
}

Result<WeeklyGames> LeagueSession::weeklyGames() const
{
    return readWeeklyGames(folder_);
}

Result<LoadedRecord> LeagueSession::predictionRecord()
{
    return loadPredictionRecord(journal_);
}

Result<std::vector<SeasonChange>> LeagueSession::teamSeasonChanges(std::string_view team)
{
    return seasonChanges(journal_, team);
}

Result<std::array<std::vector<SeasonChange>, kTeamCount>> LeagueSession::leagueSeasonChanges()
{
    // Filled in the order of teamNames(), counted from 0. The first team whose changes cannot be
    // read ends the call with its error, so a caller gets the lists of all teams or none.
    std::array<std::vector<SeasonChange>, kTeamCount> all;
    for (std::size_t team = 0; team < all.size(); ++team) {
        auto changes = seasonChanges(journal_, teamNames()[team]);
        if (!changes)
            return changes.error();
        all[team] = std::move(changes.value());
    }
    return all;
}

Result<std::optional<Schedule>> LeagueSession::schedule() const
{
    return readLeagueSchedule(folder_);
}

Result<SeasonSituation> LeagueSession::seasonSituation() const
{
    return readSeasonSituation(folder_);
}

// A Status is true on success. The saving methods therefore name the result refused and test
// !refused for the case where nothing may be written.
Status LeagueSession::canSave() const
{
    if (!readOnly())
        return {};
    const std::string& why = lock_.message();
    // The lock's own message is added in brackets only when it has one, so the sentence reads well
    // without it.
    return Error{"The league folder \"" + folder_.string() + "\" cannot be written"
                 + (why.empty() ? std::string() : " (" + why + ")")
                 + ", so the league is open for viewing only. Nothing was saved and nothing "
                   "was changed."};
}

SaveOutcome LeagueSession::saveTeamChange(std::string_view team, ChangeKind kind, GameResult result,
                                          const StatBoxTexts& boxes, const TeamRecord& record)
{
    if (Status refused = canSave(); !refused)
        return SaveOutcome::refusedBy(refused);
    // The namespace is needed: the plain name would find this member function, not the free one
    // that does the saving.
    SaveOutcome saved = tolvane::saveTeamChange(journal_, team, kind, result, boxes, record);
    // The files and the history succeed or fail separately. If the record was saved but the
    // history was not, listeners hear of the team but not of a new history line.
    if (saved.filesSaved()) {
        // Listeners compare with roster names, so the roster's spelling is sent; the name as given
        // serves only when the lookup finds nothing.
        const auto name = rosterName(team);
        emit teamsChanged({toQString(name ? *name : team)});
        announceHistory(saved.history);
    }
    return saved;
}

SaveOutcome LeagueSession::saveWeeklyGames(const WeeklyGames& week)
{
    if (Status refused = canSave(); !refused)
        return SaveOutcome::refusedBy(refused);
    SaveOutcome saved = tolvane::saveWeeklyGames(journal_, week);
    if (saved.filesSaved()) {
        emit weeklyGamesChanged();
        announceHistory(saved.history);
    }
    return saved;
}

SaveOutcome LeagueSession::saveSchedule(const Schedule& schedule)
{
    if (Status refused = canSave(); !refused)
        return SaveOutcome::refusedBy(refused);
    SaveOutcome saved = tolvane::saveSchedule(journal_, schedule);
    if (saved.filesSaved()) {
        emit scheduleChanged();
        announceHistory(saved.history);
    }
    return saved;
}

SaveOutcome LeagueSession::resetLeague()
{
    if (Status refused = canSave(); !refused)
        return SaveOutcome::refusedBy(refused);
    SaveOutcome report = tolvane::resetLeague(journal_);
    // The files are written in roster order.
    QStringList teams;
    // teamName() counts from 1, unlike the index into teamNames(). A reset that stopped after
    // three files names teams 1 to 3, and one that wrote none announces nothing.
    for (int index = 1; index <= report.filesWritten; ++index)
        teams << toQString(teamName(index));
    if (!teams.isEmpty()) {
        emit teamsChanged(teams);
        announceHistory(report.history);
        emit leagueReset();
    }
    return report;
}

SaveOutcome LeagueSession::saveFinalists(std::string_view champion, std::string_view runnerUp)
{
    if (Status refused = canSave(); !refused)
        return SaveOutcome::refusedBy(refused);
    SaveOutcome report = writeFinalists(journal_, champion, runnerUp);
    // The champion's file first, then the runner-up's.
    QStringList teams;
    for (std::string_view team : {champion, runnerUp}) {
        // Takes as many names as files were written: with one written, the champion is added at
        // size 0 and the runner-up is passed over at size 1.
        if (teams.size() < report.filesWritten) {
            const auto name = rosterName(team);
            teams << toQString(name ? *name : team);
        }
    }
    if (!teams.isEmpty()) {
        emit teamsChanged(teams);
        announceHistory(report.history);
    }
    return report;
}

Result<SaveOutcome> LeagueSession::undoLastChange()
{
    if (Status refused = canSave(); !refused)
        return refused.error();
    // A plan that cannot be made is returned as an error. Once it is carried out, a failure is
    // told by the SaveOutcome instead, so callers must look at both.
    auto undo = planUndo(journal_, stampNow());
    if (!undo)
        return undo.error();
    const SaveOutcome report = makeChange(journal_, undo.value());
    // Only the files written so far are announced, so an undo that stopped partway still refreshes
    // what it touched.
    announceFiles(undo->files, report.filesWritten);
    if (report.filesWritten > 0)
        announceHistory(report.history);
    return report;
}

Result<GameCorrectionPlan> LeagueSession::gameToCorrect(int number)
{
    return planGameCorrection(journal_, number);
}

GameCorrectionSave LeagueSession::correctGame(int number, const GameValues& corrected)
{
    if (Status refused = canSave(); !refused)
        return {SaveOutcome::refusedBy(refused), {}};
    // The caller gives just the number of the game, so the team to announce comes from the change
    // that was saved.
    GameCorrectionSave saved = tolvane::correctGame(journal_, number, corrected, stampNow());
    if (!saved.outcome.filesSaved())
        return saved;
    emit teamsChanged({toQString(saved.change.team)});
    announceHistory(saved.outcome.history);
    return saved;
}

Result<std::optional<std::string>> LeagueSession::fileChangedSince(const Change& target)
{
    return tolvane::fileChangedSince(journal_, target);
}

Status LeagueSession::skipForUndo(const Change& target)
{
    Status skipped = journal_.skipForUndo(target.number);
    // No league file is announced here, only the history, and that only on success.
    announceHistory(skipped);
    return skipped;
}

// Returns the changes that settlePlainChanges() leaves over; finishPendingChange() and
// putBackPendingChange() each take one of them.
Result<std::vector<PendingChange>> LeagueSession::settlePendingChanges()
{
    // A read-only league keeps its pending changes for a run that can settle them.
    if (readOnly())
        return std::vector<PendingChange>{};
    auto left = settlePlainChanges(journal_);
    // Marking a change done or dropping it writes no file, but the history
    // shows the changes done.
    emit historyChanged();
    return left;
}

SaveOutcome LeagueSession::finishPendingChange(const PendingChange& pending)
{
    if (Status refused = canSave(); !refused)
        return SaveOutcome::refusedBy(refused);
    SaveOutcome report = tolvane::finishPendingChange(journal_, pending);
    // Announces all files of the change, however many this call wrote, unlike undoLastChange(),
    // which goes by the count written.
    announceFiles(pending.change.files, static_cast<int>(pending.change.files.size()));
    announceHistory(report.history);
    // The reset signal waits for the files to have succeeded, while the files and the history are
    // announced before it.
    if (report.files && pending.change.kind == ChangeKind::Reset)
        emit leagueReset();
    return report;
}

SaveOutcome LeagueSession::putBackPendingChange(const PendingChange& pending)
{
    if (Status refused = canSave(); !refused)
        return SaveOutcome::refusedBy(refused);
    SaveOutcome report = tolvane::putBackPendingChange(journal_, pending);
    announceFiles(pending.change.files, static_cast<int>(pending.change.files.size()));
    announceHistory(report.history);
    return report;
}

Status LeagueSession::keepPredictions(const std::vector<Prediction>& made)
{
    // Having nothing to keep, or a read-only league, counts as success, so a caller who only
    // predicts sees no error. The saving methods refuse in the same league.
    if (made.empty() || readOnly())
        return {};
    Status kept = tolvane::keepPredictions(journal_, made);
    if (kept)
        emit predictionsChanged();
    return kept;
}

// Sorts the first written files of the list into teams, week and schedule, then sends at most one
// signal for each kind. It relies on the files having been written in the order of the list.
void LeagueSession::announceFiles(const std::vector<FileChange>& files, int written)
{
    QStringList teams;
    bool week = false;
    bool schedule = false;
    // A negative count is raised to 0 before the cast, which would otherwise turn it into a huge
    // number. For three files, a count of 2 takes two, -1 takes none and 5 takes three.
    const auto count = std::min(files.size(), static_cast<std::size_t>(std::max(written, 0)));
    for (std::size_t i = 0; i < count; ++i) {
        const std::string& name = files[i].fileName;
        if (equalIgnoringCase(name, kWeeklyGamesFile))
            week = true;
        else if (equalIgnoringCase(name, kScheduleFile))
            schedule = true;
        else if (const QString team = teamOfFile(name); !team.isEmpty() && !teams.contains(team))
            teams << team;
    }
    if (!teams.isEmpty())
        emit teamsChanged(teams);
    if (week)
        emit weeklyGamesChanged();
    if (schedule)
        emit scheduleChanged();
}

void LeagueSession::announceHistory(const Status& history)
{
    // A history that failed to record has nothing new to show, so no signal goes out.
    if (history)
        emit historyChanged();
}

Result<int> LeagueSession::historyLineCount(std::string_view team)
{
    return tolvane::historyLineCount(journal_, team);
}

Result<std::vector<HistoryLine>> LeagueSession::historyLines(std::string_view team,
                                                             std::optional<int> before, int limit)
{
    return tolvane::historyLines(journal_, team, before, limit);
}

Result<std::string> LeagueSession::historyCsv(std::string_view team)
{
    return tolvane::historyCsv(journal_, team);
}

Result<std::vector<Prediction>> LeagueSession::keptPredictions()
{
    // A journal that is off answers with its reason, so the user reads why there are no
    // predictions rather than seeing an empty list.
    if (!journal_.isOpen())
        return Error{journal_.offReason()};
    return readPredictions(journal_);
}

Result<std::vector<EnteredGame>> LeagueSession::enteredGames(const std::vector<std::string>& teams)
{
    // As in keptPredictions(), the reason the journal is off becomes the error.
    if (!journal_.isOpen())
        return Error{journal_.offReason()};
    return readEnteredGames(journal_, teams);
}

LeagueRead LeagueSession::allTeamRecords() const
{
    return readLeague(folder_);
}

bool LeagueSession::anyTeamFile() const
{
    return anyTeamFileExists(folder_);
}

std::vector<GameForecast> LeagueSession::forecast(const std::vector<Game>& games) const
{
    return forecastGames(folder_, games);
}

SeasonDay LeagueSession::seasonDay() const
{
    // A valid calendarDay_ takes the place of today's date. The weekday is converted by the
    // remainder of 7 plus 1: Sunday goes from 7 to 1, Monday from 1 to 2 and Saturday from 6 to 7.
    const QDate day = calendarDay_.isValid() ? calendarDay_ : QDate::currentDate();
    // Qt numbers the weekdays Monday = 1 ... Sunday = 7; the calendar Sunday = 1.
    return computeSeasonDay(day.month(), day.day(), day.dayOfWeek() % 7 + 1);
}

bool LeagueSession::hasOlderHistory() const
{
    // Moving them over renames them, which a read-only folder cannot.
    return !readOnly()
        && (hasFileToImport(folder_, kHistoryFile)
            || hasFileToImport(folder_, kUnfinishedChangeFile));
}

bool LeagueSession::hasOlderPredictions() const
{
    // The read-only test comes first, since importOlderPredictions() would refuse in such a
    // league.
    return !readOnly() && hasFileToImport(folder_, kPredictionsFile);
}

Result<std::optional<ImportReport>>
LeagueSession::importOlderHistory(const ImportProgress& progress)
{
    if (Status refused = canSave(); !refused)
        return refused.error();
    auto report = importHistory(journal_, progress);
    // The first test asks whether the import succeeded, the second whether it returned a report.
    // Success without a report sends no signal.
    if (report && *report)
        emit historyChanged();
    return report;
}

Result<std::optional<ImportReport>>
LeagueSession::importOlderPredictions(const ImportProgress& progress)
{
    if (Status refused = canSave(); !refused)
        return refused.error();
    auto report = importPredictions(journal_, progress);
    // Tested as in importOlderHistory(), but it is the predictions that are announced.
    if (report && *report)
        emit predictionsChanged();
    return report;
}

} // namespace tolvane
