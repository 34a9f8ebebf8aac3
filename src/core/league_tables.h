#pragma once

#include "league/roster.h"
#include "league/team_record.h"

#include <array>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tolvane {

// Every team's record in roster order; none where the file could not be read.
using LeagueRecords = std::array<std::optional<TeamRecord>, kTeamCount>;

struct LeagueRead {
    LeagueRecords records;
    std::vector<std::string> errors; // the readers' messages, one per unreadable file
};

// Reads all 30 team files of `folder`. A file that cannot be read leaves its
// team without a record and adds the reader's message.
LeagueRead readLeague(const std::filesystem::path& folder);

// A number as a window shows it, made into one a spreadsheet computes with:
// blanks and a trailing "%" dropped, a point never first or last.
// "61.40%" -> "61.40", "4." -> "4", ".563" -> "0.563", "-.5" -> "-0.5",
// "." and " " (a value that rounds to nothing) -> "0".
std::string spreadsheetNumber(std::string_view shown);

// The tables as comma-separated text (see csv.h), a heading record first.
// Numbers are rounded exactly as the windows round them, then written as
// spreadsheetNumber writes them. A team without a record has its name and
// empty cells.

// The Overall Statistics table: one record per team in roster order, with the
// window's headings. A team that has not played has no Tolvane Points (the
// window cannot compute them either).
std::string overallCsv(const LeagueRecords& records);

// The standings of all six divisions, division by division in button order,
// each division's teams in rank order: Division, Rank, Team, Wins, Losses,
// Ties, Percentage, Points For, Points Against.
std::string standingsCsv(const LeagueRecords& records);

// The Tolvane Rating in rank order: Rank, Team, Tolvane Points (as the
// Overall Statistics table shows them; empty for a team that has not played).
std::string ratingCsv(const LeagueRecords& records);

} // namespace tolvane
