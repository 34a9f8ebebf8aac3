#pragma once

#include "league/result.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace tolvane {

// One team's season: 20 numbers in file order. A new record is all zeros.
struct TeamRecord {
    int16_t champion = 0;          // 1  last season's champion flag (set when nonzero)
    int16_t reservedA = 0;         // 2  no meaning; kept as read
    int16_t wins = 0;              // 3
    int16_t losses = 0;            // 4
    int16_t ties = 0;              // 5
    int16_t runnerUp = 0;          // 6  last season's runner-up flag
    int16_t reservedB = 0;         // 7  no meaning; kept as read
    float defRushAvg = 0;          // 8  running average, rushing yards per carry allowed
    int16_t kickReturns = 0;       // 9
    int16_t offRushes = 0;         // 10
    int16_t defRushes = 0;         // 11
    int16_t pointsFor = 0;         // 12
    int16_t pointsAgainst = 0;     // 13
    int16_t touchdownsAllowed = 0; // 14
    float penaltyYards = 0;        // 15
    float sacks = 0;               // 16
    int16_t passAttempts = 0;      // 17
    float offRushAvg = 0;          // 18 running average, rushing yards per carry gained
    float passingYards = 0;        // 19
    float completionPct = 0;       // 20 running average, completions per attempt (0.6 = 60%)

    bool operator==(const TeamRecord&) const = default;
};

inline constexpr int16_t kFlagSet = -1; // how a set flag is stored

// wins / (wins + losses) in double, held as a float; 0 with no decided game.
float winPercentage(const TeamRecord& record);
// The same for a season's wins and losses.
float winPercentage(int wins, int losses);

// The file of a team in `folder`: found among the folder's files without
// regard to letter case (the roster spelling wins if several spellings
// exist); when there is none yet, the roster spelling ("Bears.dat"). The team
// is named by any spelling rosterName accepts ("cowboys", " Jets "). A text
// that is not a roster name never becomes a path: it fails with
// `"Xyz" is not a team of the league.`
Result<std::filesystem::path> teamFilePath(const std::filesystem::path& folder,
                                           std::string_view teamName);

// True when `folder` holds the file of at least one team of the roster.
bool anyTeamFileExists(const std::filesystem::path& folder);

// "Bears.dat" for "Bears": the roster spelling followed by ".dat".
std::string teamFileName(std::string_view rosterName);

// Reads a team's whole file (see parseTeamRecord). A missing file is the
// error `Bears.dat does not exist.`; an unreadable one names the file and the
// system's reason. Reading never creates a file.
Result<TeamRecord> readTeamRecord(const std::filesystem::path& folder, std::string_view teamName);

// Rewrites a team's whole file, under the existing file's spelling when one
// exists in any letter case, else the roster spelling, so a team never gets a
// second file. The file is replaced safely (see replaceFile): on any failure
// the old file is left byte for byte, and the error reads
// `Bears.dat could not be saved: <reason>. The file was left as it was.`
// (`... No file was created.` when the team had no file).
Status writeTeamRecord(const std::filesystem::path& folder, std::string_view teamName,
                       const TeamRecord& record);

// The file's text for a record: 20 lines ended by CR LF. Integers in plain
// decimal ("-1"); Singles as singleText writes them: the exact value rounded
// once to 7 significant digits, no trailing zeros, no point when whole, a
// zero before the point below 1 ("0.5").
std::string formatTeamRecord(const TeamRecord& record);

// Parses a file's text; `fileName` names the file in error messages. Items
// end at a line end (CR LF, LF or CR) or a comma and are trimmed of blanks;
// the first 20 are read and anything after them is ignored. A number may be
// written ".5", "0.5", "-1", "1e3". An Integer item is rounded half to even
// ("2.5" -> 2). Errors name the file and line:
//   `Bears.dat, line 12: the file ends after 11 of its 20 values.`
//   `Bears.dat, line 5: a number is missing.`           (an empty item)
//   `Bears.dat, line 7: "abc" is not a number.`
//   `Bears.dat, line 3: "40000" is outside the range -32768 to 32767.`
//   `Bears.dat, line 19: "1e39" is too large for this value.`  (a Single)
Result<TeamRecord> parseTeamRecord(std::string_view text, std::string_view fileName);

} // namespace tolvane
