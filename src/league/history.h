#pragma once

#include "league/result.h"
#include "league/statistics.h"

#include <array>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tolvane {

// The changes of the season history as plain records, and the older form
// of the history: "History.csv" in the league folder, which the program wrote
// before it kept the season journal (see journal.h) and now only imports.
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
// after). "History-unfinished.csv" held, in the same form, a change of several
// files that was under way.

inline constexpr const char* kHistoryFile = "History.csv";
inline constexpr const char* kUnfinishedChangeFile = "History-unfinished.csv";

// GameCorrection is a past game entry corrected from the season history
// (the team's record rebuilt from the corrected game and those after it);
// the older file never held one.
enum class ChangeKind {
    GameEntry,
    Correction,
    Reset,
    Finalists,
    WeeklyGames,
    Undo,
    Schedule,
    GameCorrection
};

// As the history file writes it: "Game entry", "Correction", "Reset",
// "Finalists", "Weekly games saved", "Undo", "Season schedule loaded"; and
// "Game correction".
std::string_view changeKindText(ChangeKind kind);

// The result as the history file writes it: "Win", "Loss", "Tie", or empty.
std::string_view gameResultText(GameResult result);

// The kind or the result that these texts name; none for any other text.
std::optional<ChangeKind> changeKindOf(std::string_view text);
std::optional<GameResult> gameResultOf(std::string_view text);

// When a change was made: the local date and time in ISO 8601 and the season
// week the status bar shows (none when no week applies).
struct ChangeStamp {
    std::string when;
    std::optional<int> week;

    bool operator==(const ChangeStamp&) const = default;
};

// The stamp for a local date and time (month 1-12) in the given season week.
ChangeStamp makeStamp(int year, int month, int day, int hour, int minute, int second,
                      std::optional<int> week);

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
    int corrects = 0;                // for a game correction: the game entry's number
    std::optional<int> gameWeek;     // ... and that game's season week
    std::vector<FileChange> files;

    bool operator==(const Change&) const = default;
};

struct History {
    std::vector<Change> changes;       // oldest first
    std::vector<std::string> problems; // one per damaged stretch, naming its line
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

// "Game Entry of Bears", "Correction of Bears", "Reset", "Finalists
// (Cowboys, Steelers)" (the champion first), "Weekly Games", "Season
// Schedule", "Undo", "Correction of Bears' game of week 3" ("Correction of
// Bears' game" when the game had no week).
std::string describeChange(const Change& change);

// The teams whose files a change wrote, in the team column's words: the
// change's own team, else "All teams" for all 30, else "Cowboys, Steelers".
std::string teamsText(const Change& change);

// Every roster name whose file the change wrote, and its own team.
std::vector<std::string> touchedTeams(const Change& change);

// True for the names a change may write: a team's file or Team.dat, so that
// a record edited by hand can never make an undo write outside the folder.
bool isLeagueFileName(std::string_view fileName);

// The current text of a file in the folder, or none when it does not exist.
Result<std::optional<std::string>> currentText(const std::filesystem::path& folder,
                                               const std::string& fileName);

// A FileChange for writing `after` to the file, with its current text as before.
Result<FileChange> plannedFileChange(const std::filesystem::path& folder,
                                     const std::string& fileName, std::string after);

} // namespace tolvane
