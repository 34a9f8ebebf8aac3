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

// The file of a team in `folder`: found among the folder's files without
// regard to letter case; when there is none yet, the roster spelling
// ("Bears.dat"). Fails with "unknown team" for a text that is not a roster name.
Result<std::filesystem::path> teamFilePath(const std::filesystem::path& folder,
                                           std::string_view teamName);

// "Bears.dat" for "Bears": the roster spelling followed by ".dat".
std::string teamFileName(std::string_view rosterName);

// Reads a team's whole file. A missing file, fewer than 20 values, a value
// that is not a number or lies outside its field's range is an error that
// names the file and the line.
Result<TeamRecord> readTeamRecord(const std::filesystem::path& folder, std::string_view teamName);

// Rewrites a team's whole file: written to a temporary file in the same folder,
// flushed and renamed over the old one, so a failure leaves the old file intact.
Status writeTeamRecord(const std::filesystem::path& folder, std::string_view teamName,
                       const TeamRecord& record);

// The file's text for a record: 20 lines ended by CR LF.
std::string formatTeamRecord(const TeamRecord& record);

// Parses a file's text; `fileName` names the file in error messages.
Result<TeamRecord> parseTeamRecord(std::string_view text, std::string_view fileName);

} // namespace tolvane
