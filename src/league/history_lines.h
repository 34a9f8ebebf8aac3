#pragma once

#include "league/history.h"
#include "league/journal.h"
#include "league/result.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tolvane {

// What the windows show of the journal: the Season History table, read a
// page at a time, its spreadsheet view, and the game entries the prediction
// record is judged by. Each is an indexed query; none reads the journal whole.

// One line of the Season History table, texts as shown.
struct HistoryLine {
    int number = 0;
    std::string when;      // "2026-10-04 14:05"
    std::string week;      // "5", or empty
    std::string team;      // "Bears", "All teams", "Cowboys, Steelers", or empty
    std::string change;    // "Game entry", "Game entry (undone)", "Undo of game entry",
                           // "Game entry (corrected)", "Game correction"
    std::string result;    // "Win", "Loss", "Tie" or empty
    std::string pointsFor; // "24", or empty
    std::string pointsAgainst;

    bool operator==(const HistoryLine&) const = default;
};

// How many lines the table has, for all teams (`team` empty) or one.
Result<int> historyLineCount(Journal& journal, std::string_view team = {});

// Up to `limit` lines, newest first, of the changes numbered below `before`
// (none: from the newest); with a team, only the changes that wrote its file.
Result<std::vector<HistoryLine>> historyLines(Journal& journal, std::string_view team,
                                              std::optional<int> before, int limit);

// The table as comma-separated text with a header row.
std::string historyLinesCsv(const std::vector<HistoryLine>& lines);

// The whole table (all teams or one) as comma-separated text, read a page at a time.
Result<std::string> historyCsv(Journal& journal, std::string_view team = {});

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

// The game entries of the journal that were not undone, oldest first; with
// teams, only theirs.
Result<std::vector<RecordedGame>> recordedGames(Journal& journal,
                                                const std::vector<std::string>& teams = {});

// A team and the first day ("2026-10-04") from which its entries are wanted.
struct TeamSince {
    std::string team;
    std::string day;
};

// The game entries not undone of each team saved on or after its day
// (compared as the time text, which begins with the date), oldest first:
// one indexed range of the team's entries by time each, so that a long
// history is not read for predictions kept only lately.
Result<std::vector<RecordedGame>> recordedGamesSince(Journal& journal,
                                                     const std::vector<TeamSince>& teams);

} // namespace tolvane
