#pragma once

#include "entry/game_entry.h"
#include "league/result.h"

#include <array>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tolvane {

// The season's history: every change the program saves to the league's files,
// kept in "History.csv" in the league folder, oldest first. Each change holds
// the whole text of every file it wrote, before and after, so that it can be
// put back byte for byte. The history is never needed to read the league: a
// folder without one is a league with nothing recorded yet.
//
// The file is comma-separated text (see csv.h) with a header row and one row
// per file a change wrote; the rows of one change are consecutive and share
// its number. Columns, in order:
//   Number, When, Week, Change, Team, Result,
//   Defensive Rushes, Defensive Rushing Yards, Offensive Rushes,
//   Offensive Rushing Yards, Passing Yards, Kick Off Returns, Completions,
//   Pass Attempts, Sacks, Net Penalty Yards, Points For, Points Against,
//   Touch Downs Allowed, Undoes, Files, File, Text Before, Text After, File Change
// "When" is the local date and time ("2026-10-04T14:05:09"), "Week" the
// season week the status bar showed (empty when none applied), "Change" one of
// the kind texts below, "Result" "Win", "Loss", "Tie" or empty, the thirteen
// values the numbers typed into the boxes (empty for changes that are not a
// game entry or correction), "Undoes" the number of the change an undo put
// back, "Files" how many files the change wrote, "File Change" "Changed",
// "Created" (the file did not exist before) or "Removed" (it does not exist
// after). "File Change" comes last so that a row cut short never reads whole.
//
// A change of several files (a reset, the finalists, an undo of either) is
// first written whole to "History-unfinished.csv", in the same form, then the
// files, then the history; the unfinished-change file is removed last. One
// left behind at start-up means the program stopped in the middle of such a
// change, which can then be finished or put back from what it holds.

inline constexpr const char* kHistoryFile = "History.csv";
inline constexpr const char* kUnfinishedChangeFile = "History-unfinished.csv";

enum class ChangeKind { GameEntry, Correction, Reset, Finalists, WeeklyGames, Undo, Schedule };

// As the history file writes it: "Game entry", "Correction", "Reset",
// "Finalists", "Weekly games saved", "Undo", "Season schedule loaded".
std::string_view changeKindText(ChangeKind kind);

// The result as the history file writes it: "Win", "Loss", "Tie", or empty.
std::string_view gameResultText(GameResult result);

// When a change was made: the local date and time in ISO 8601 and the season
// week the status bar shows (none when no week applies).
struct ChangeStamp {
    std::string when;
    std::optional<int> week;

    bool operator==(const ChangeStamp&) const = default;
};

// The stamp for now, from the local clock.
ChangeStamp stampNow();

// The stamp for a local date and time (month 1-12, weekday Sunday = 1).
ChangeStamp makeStamp(int year, int month, int day, int hour, int minute, int second, int weekday);

// One file a change wrote: its name in the league folder and its whole text
// before and after; none when the file did not exist before, or was removed.
struct FileChange {
    std::string fileName;
    std::optional<std::string> before;
    std::optional<std::string> after;

    bool operator==(const FileChange&) const = default;
};

using BoxValues = std::array<double, kStatBoxCount>; // indexed by StatBox

struct Change {
    int number = 0; // 1, 2, ... in the order made; 0 until recorded
    ChangeStamp stamp;
    ChangeKind kind = ChangeKind::GameEntry;
    std::string team; // roster name for one team's change, else empty
    GameResult result = GameResult::None;
    std::optional<BoxValues> values; // the thirteen box values of an entry or correction
    int undoes = 0;                  // for an undo: the number of the change put back
    std::vector<FileChange> files;

    bool operator==(const Change&) const = default;
};

struct History {
    std::vector<Change> changes;       // oldest first
    std::vector<std::string> problems; // one per damaged stretch, naming its line

    // True when an undo in the history put back the change with this number.
    bool isUndone(int number) const;
};

// The header row, then the change's rows, each ended by CR LF.
std::string historyHeader();
std::string formatChange(const Change& change);

// Reads history text; `fileName` names the file in problems. A damaged row
// (cut short, a wrong number of fields, a value that does not read) is
// reported once with the line it starts on and skipped with the rest of its
// change, and reading goes on:
//   `History.csv, line 7: a quoted field is not closed.`
//   `History.csv, line 7: text follows a closing quote.`  (a cut row closed by appendChange)
//   `History.csv, line 9: the row has 12 of its 25 fields.`
//   `History.csv, line 9: "Sometimes" is not a kind of change.`
History parseHistory(std::string_view text, std::string_view fileName);

// Reads the folder's history; a folder without one gives an empty history.
// An error only when the file exists but cannot be read.
Result<History> readHistory(const std::filesystem::path& folder);

// Adds a change at the end of the history, numbered after the last change
// read; sets change.number. The whole history is rewritten through
// replaceFile, so the row is there, whole and durable, or not at all.
Status appendChange(const std::filesystem::path& folder, Change& change);

// The change an undo would put back: the latest change that is not an undo
// and has not been undone. Null when there is none.
const Change* changeToUndo(const History& history);

// "Game Entry of Bears", "Correction of Bears", "Reset", "Finalists
// (Cowboys, Steelers)" (the champion first), "Weekly Games", "Season
// Schedule", "Undo".
std::string describeChange(const Change& change);

// The undo of changeToUndo(history): every file back to its text before
// that change. First checks that each file still holds exactly the text the
// change left; when one does not, nothing is planned and the error names it:
//   `Bears.dat was changed after the Game Entry of Bears was saved, so that
//    change cannot be undone. Nothing was changed.`
// `There is no change to undo.` when the history has none left.
Result<Change> planUndo(const History& history, const std::filesystem::path& folder,
                        const ChangeStamp& stamp);

// The current text of a file in the folder, or none when it does not exist.
Result<std::optional<std::string>> currentText(const std::filesystem::path& folder,
                                               const std::string& fileName);

// A FileChange for writing `after` to the file, with its current text as before.
Result<FileChange> plannedFileChange(const std::filesystem::path& folder,
                                     const std::string& fileName, std::string after);

struct ChangeReport {
    int filesWritten = 0;
    Status files;   // the first file that could not be written
    Status history; // the history row that could not be written

    bool ok() const { return files.ok() && history.ok(); }
};

// Makes a change: writes each file's after text (a removed file is deleted),
// in order, then adds the change to the history. A change of more than one
// file is first written to the unfinished-change file, which is removed after
// the history. `afterEachFile` is called with the count written after each
// file. When a file cannot be written the rest are not; the history then
// records the files that were written, except for an undo, whose written files
// are put back so that an undo is whole or not at all. A change of several
// files is refused while an earlier one is unfinished.
ChangeReport makeChange(const std::filesystem::path& folder, Change& change,
                        const std::function<void(int filesWritten)>& afterEachFile = {});

// A change of several files that was interrupted: the change, and how many
// of its files already hold their text after it.
struct UnfinishedChange {
    Change change;
    int filesDone = 0;
    bool recorded = false; // the history already holds it: only the marker was left
};

// The folder's unfinished change, none when there is none.
Result<std::optional<UnfinishedChange>> readUnfinishedChange(const std::filesystem::path& folder);

// Finishes an unfinished change: every file gets its text after the change,
// the history records it, the unfinished-change file is removed.
ChangeReport finishUnfinishedChange(const std::filesystem::path& folder,
                                    const UnfinishedChange& unfinished);

// Puts every file of an unfinished change back as it was before it, then
// removes the unfinished-change file; the history records nothing.
ChangeReport putBackUnfinishedChange(const std::filesystem::path& folder,
                                     const UnfinishedChange& unfinished);

// One line of the Season History table, texts as shown.
struct HistoryLine {
    int number = 0;
    std::string when;      // "2026-10-04 14:05"
    std::string week;      // "5", or empty
    std::string team;      // "Bears", "All teams", "Cowboys, Steelers", or empty
    std::string change;    // "Game entry", "Game entry (undone)", "Undo of change 12"
    std::string result;    // "Win", "Loss", "Tie" or empty
    std::string pointsFor; // "24", or empty
    std::string pointsAgainst;

    bool operator==(const HistoryLine&) const = default;
};

// The table, newest first; with a team, only the changes that wrote its file.
std::vector<HistoryLine> historyLines(const History& history, std::string_view team = {});

// The table as comma-separated text with a header row.
std::string historyLinesCsv(const std::vector<HistoryLine>& lines);

// A game entry as recorded, for the record of predictions.
struct RecordedGame {
    int number = 0;
    ChangeStamp stamp;
    std::string team;
    GameResult result = GameResult::None;
    double pointsFor = 0;
    double pointsAgainst = 0;
    bool undone = false;

    bool operator==(const RecordedGame&) const = default;
};

// The game entries of the history, oldest first.
std::vector<RecordedGame> recordedGames(const History& history);

} // namespace tolvane
