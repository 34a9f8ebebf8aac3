#pragma once

#include "core/game_correction.h"
#include "core/league_tables.h"
#include "core/new_season.h"
#include "core/prediction_record.h"
#include "core/recorded_save.h"
#include "core/season_calendar.h"
#include "core/season_outlook.h"
#include "core/week_forecast.h"
#include "league/folder_lock.h"
#include "league/history.h"
#include "league/history_lines.h"
#include "league/journal.h"
#include "league/journal_changes.h"
#include "league/journal_import.h"
#include "league/result.h"
#include "league/schedule.h"
#include "league/season_changes.h"
#include "league/team_record.h"
#include "league/weekly_games.h"

#include <QDate>
#include <QObject>
#include <QStringList>

#include <filesystem>
#include <optional>
#include <string_view>
#include <vector>

namespace tolvane {
namespace testing {
class LeagueFixture;
}

// The open league while the program runs: its folder, the lock that keeps a
// second copy out, its season journal, and the one way to its files. Windows read the league
// through it and every change is saved through it; after each save it says
// what changed, so that every open window can show the league as it is now.
// A window is given the session when it is made and keeps it (`league_`):
//
//     connect(&league_, &LeagueSession::teamsChanged, this,
//             [this](const QStringList& teams) { if (teams.contains(team_)) refresh(); });
//
// The save methods only call the core's save functions and then announce
// what was written; the rules of saving live in the core. The files are the
// truth: every read goes to them afresh, so a file mended by hand is seen at
// once. The journal records every change (see journal_changes.h).
class LeagueSession : public QObject {
    Q_OBJECT

public:
    // Opens the league in `folder`, holding `lock` until the session ends,
    // and its season journal (see openLeagueJournal: when it cannot be
    // opened, a journal that is off for this run says why). The session made
    // last is the program's session (see instance()).
    explicit LeagueSession(std::filesystem::path folder, FolderLock lock = {},
                           QObject* parent = nullptr);
    ~LeagueSession() override;
    LeagueSession(const LeagueSession&) = delete;
    LeagueSession& operator=(const LeagueSession&) = delete;

    // The program's session: made at start-up (tests make their own). Only
    // the program's start (src/app/) asks for it; the windows are given it.
    static LeagueSession& instance();
    // The same, or nullptr when none is open.
    static LeagueSession* current();

    const std::filesystem::path& folder() const { return folder_; }
    const FolderLock& lock() const { return lock_; }
    // True when nothing can be written in the league folder (see
    // FolderLock::readOnly): the league is open for viewing only.
    bool readOnly() const { return lock_.readOnly(); }
    // Whether a change can be saved now: an error with the one message that
    // refuses every save in a read-only league. Every save method below
    // refuses in the same way, changing nothing; a command that asks a
    // question before saving asks this first.
    Status canSave() const;

    // ---- the season journal (the history and the prediction record)
    // Whether it could be opened at start-up; when not, why, in words for the
    // user (the league works as usual without it).
    bool journalOpen() const { return journal_.isOpen(); }
    const std::string& journalOffReason() const { return journal_.offReason(); }
    // The change an undo would put back, none when every change is undone.
    Result<std::optional<Change>> changeToUndo() { return journal_.changeToUndo(); }
    // Whether no change has been recorded at all.
    Result<bool> historyIsEmpty() { return journal_.isEmpty(); }
    // The season history's table, for all teams (empty) or one: its length,
    // a page of lines newest first below change `before`, and the whole
    // table as CSV.
    Result<int> historyLineCount(std::string_view team);
    Result<std::vector<HistoryLine>> historyLines(std::string_view team, std::optional<int> before,
                                                  int limit);
    Result<std::string> historyCsv(std::string_view team);
    // Every kept prediction, in the order kept, and the game entries not
    // undone of these teams (all teams when none are given), oldest first.
    Result<std::vector<Prediction>> keptPredictions();
    Result<std::vector<EnteredGame>> enteredGames(const std::vector<std::string>& teams);

    // ---- reading
    Result<TeamRecord> teamRecord(std::string_view team) const;
    Result<WeeklyGames> weeklyGames() const;
    // The kept predictions matched to the history's game entries.
    Result<LoadedRecord> predictionRecord();
    // The loaded season schedule, none when no schedule was loaded.
    Result<std::optional<Schedule>> schedule() const;
    // Every team's record with its games played and left, for the outlook.
    Result<SeasonSituation> seasonSituation() const;
    // All 30 team records (a file that cannot be read is named and left out).
    LeagueRead allTeamRecords() const;
    // Whether the folder holds any team file at all (a league, or none yet).
    bool anyTeamFile() const;
    // The games predicted from the records as they are now.
    std::vector<GameForecast> forecast(const std::vector<Game>& games) const;
    // The team's game entries and corrections of this season, from the
    // journal (see seasonChanges), for the Season Charts.
    Result<std::vector<SeasonChange>> teamSeasonChanges(std::string_view team);
    // The same for every team, in roster order.
    Result<std::array<std::vector<SeasonChange>, kTeamCount>> leagueSeasonChanges();

    // ---- the calendar
    // The day the program takes as today: the one the main window's status
    // bar was last shown for (the system's date until then). Its season week
    // is both the week the status bar shows and the week Fill from Schedule
    // fills in.
    void setCalendarDay(const QDate& day) { calendarDay_ = day; }
    SeasonDay seasonDay() const;

    // ---- saving (each says what it wrote through the signals below)

    // A game entry or a correction of one team's record.
    SaveOutcome saveTeamChange(std::string_view team, ChangeKind kind, GameResult result,
                               const StatBoxTexts& boxes, const TeamRecord& record);
    // The week's games (Team.dat).
    SaveOutcome saveWeeklyGames(const WeeklyGames& week);
    // The season's schedule (Schedule.csv).
    SaveOutcome saveSchedule(const Schedule& schedule);
    // "Reset ": all 30 team files for a new season.
    SaveOutcome resetLeague();
    // Last season's champion and runner-up.
    SaveOutcome saveFinalists(std::string_view champion, std::string_view runnerUp);
    // Puts back the change the journal names for an undo (changeToUndo). An
    // error, with nothing changed, when the undo cannot be planned.
    Result<SaveOutcome> undoLastChange();
    // The game entry numbered `number` as a correction opens it (see
    // planGameCorrection); the error says why it cannot be corrected.
    Result<GameCorrectionPlan> gameToCorrect(int number);
    // Corrects that game: the team's record rebuilt and saved as one
    // recorded, undoable change (see correctGame).
    GameCorrectionSave correctGame(int number, const GameValues& corrected);
    // The file of that change edited since it was saved (see fileChangedSince).
    Result<std::optional<std::string>> fileChangedSince(const Change& target);
    // Leaves that change out of Undo for good: Undo then offers the one before.
    Status skipForUndo(const Change& target);
    // What opening the journal did that the user should hear of once.
    std::vector<std::string> journalNotes() const { return journal_.notes(); }
    // At start-up: settles every change left pending at the last run whose
    // files all hold their text after it or all before it; returns the ones
    // that need the user's answer (see settlePlainChanges).
    Result<std::vector<PendingChange>> settlePendingChanges();
    // Settles a change left pending as the user answered.
    SaveOutcome finishPendingChange(const PendingChange& pending);
    SaveOutcome putBackPendingChange(const PendingChange& pending);
    // Moves an older league's History.csv (and a change it had under way) and
    // Predictions.csv into the journal, renaming them aside; none when there
    // is no such file. An error leaves the file where it is.
    Result<std::optional<ImportReport>> importOlderHistory(const ImportProgress& progress = {});
    Result<std::optional<ImportReport>> importOlderPredictions(const ImportProgress& progress = {});
    // Whether the folder has a History.csv (or its unfinished change) or a
    // Predictions.csv still to move into the journal.
    bool hasOlderHistory() const;
    bool hasOlderPredictions() const;

    // Keeps the predictions just made (the week's, printed or shown) in the
    // prediction record (in a read-only league: nothing, without an error).
    Status keepPredictions(const std::vector<Prediction>& made);

signals:
    // Team files were written; `teams` are their roster names.
    void teamsChanged(const QStringList& teams);
    // The week's games file was written.
    void weeklyGamesChanged();
    // The season's schedule was written (loaded, or put back by an undo).
    void scheduleChanged();
    // The season history gained a change (an entry, an undo, ...).
    void historyChanged();
    // The kept predictions changed.
    void predictionsChanged();
    // The league was reset for a new season (after teamsChanged for all teams).
    void leagueReset();

private:
    // The window tests' fixture sets up a journal's states (a change left
    // pending, kept predictions) directly; nothing else reaches the database.
    friend class testing::LeagueFixture;
    Journal& journal() { return journal_; }

    // Announces the first `written` files of a change, then the history.
    void announceFiles(const std::vector<FileChange>& files, int written);
    void announceHistory(const Status& history);

    std::filesystem::path folder_;
    FolderLock lock_;
    Journal journal_;
    QDate calendarDay_;
    LeagueSession* previous_ = nullptr;
};

} // namespace tolvane
