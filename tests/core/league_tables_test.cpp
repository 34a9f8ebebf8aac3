/*
 * Checks the CSV text that overallCsv, standingsCsv and ratingCsv build from a league's records.
 * Each table is parsed back into plain cells, so the assertions see what a reader of the file
 * would get and not its quoting. The overall table is compared with literal cells, the standings
 * with computeStandings and the rating with rateTeams plus the points column of the overall table.
 * Team indexes start at 1 and the records array at 0, hence the repeated subtraction of one.
 */
#include "core/league_tables.h"

#include "core/standings.h"
#include "core/team_rating.h"
#include "league/csv.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tolvane {
namespace {

TEST(LeagueTables, SpreadsheetNumbersDropWhatOnlyTheEyeNeeds)
{
    // Besides losing a percent sign or trailing space, a number gains the zero before a bare
    // point, and text with no digit becomes 0. Trailing zeros stay, as 1.000 shows.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"61.40%", "61.40"}, {"0.00%", "0.00"}, {"4.", "4"},     {"3.8", "3.8"},
        {".4", "0.4"},       {".0", "0.0"},     {".", "0"},      {" ", "0"},
        {"7375 ", "7375"},   {"-812 ", "-812"}, {"-.5", "-0.5"}, {".563", "0.563"},
        {"1.000", "1.000"},  {"12", "12"},
    };
    for (const auto& [shown, number] : cases) {
        SCOPED_TRACE(shown);
        EXPECT_EQ(spreadsheetNumber(shown), number);
    }
}

std::vector<std::vector<std::string>> cells(const std::string& csv)
{
    const CsvDocument document = parseCsv(csv, "table.csv");
    // This must be an EXPECT, because the ASSERT macros return without a value and would not
    // compile in a function that returns rows.
    EXPECT_TRUE(document.problems.empty());
    std::vector<std::vector<std::string>> rows;
    for (const CsvRow& row : document.rows)
        rows.push_back(row.fields);
    return rows;
}

TeamRecord played(int wins, int losses, int ties, int pointsFor)
{
    TeamRecord r;
    r.wins = static_cast<int16_t>(wins);
    r.losses = static_cast<int16_t>(losses);
    r.ties = static_cast<int16_t>(ties);
    r.pointsFor = static_cast<int16_t>(pointsFor);
    // The fixed values suit the expected text: 4.0 shows as 4, 3.75 as 3.8 and 0.614 as 61.40.
    r.pointsAgainst = 99;
    r.defRushAvg = 4.0f;
    r.offRushAvg = 3.75f;
    r.completionPct = 0.614f;
    return r;
}

TEST(LeagueTables, OverallTableHasTheWindowsHeadingsAndRoundedNumbers)
{
    LeagueRecords records;
    records[0] = played(9, 7, 0, 392); // Bears
    // Bengals (index 2) could not be read; Bills (3) have not played.
    records[2] = TeamRecord{};
    const auto rows = cells(overallCsv(records));
    // One heading row plus thirty teams, so a team's row number equals its team index.
    ASSERT_EQ(rows.size(), 31u);
    EXPECT_EQ(rows[0],
              (std::vector<std::string>{"TEAM", "WINS", "LOSSES", "TIES", "DEF. Rush AVE.",
                                        "OFF. Rush AVE.", "Completion %", "Points For",
                                        "Points Allowed", "Tolvane Points"}));
    // 9/16 x 10000 - 400 + 375 + 614 = 6214.0 (the float's 0.614 is a hair below).
    EXPECT_EQ(rows[1],
              (std::vector<std::string>{"Bears", "9", "7", "0", "4", "3.8", "61.40", "392", "99",
                                        "6214"}));
    EXPECT_EQ(rows[2], (std::vector<std::string>{"Bengals", "", "", "", "", "", "", "", "", ""}));
    // A record of zeros prints zeros, unlike an absent record, but its points cell stays blank.
    EXPECT_EQ(rows[3],
              (std::vector<std::string>{"Bills", "0", "0", "0", "0", "0", "0.00", "0", "0", ""}));
    EXPECT_EQ(rows[30][0], "Vikings");
}

TEST(LeagueTables, StandingsListEveryDivisionInRankOrder)
{
    LeagueRecords records;
    // Everyone plays five games, and wins repeat every five teams, so equal percentages occur.
    // Points for equals the team index and so identifies the team.
    for (int index = 1; index <= kTeamCount; ++index)
        records[static_cast<std::size_t>(index - 1)] = played(index % 5, 5 - index % 5, 0, index);
    records[static_cast<std::size_t>(*teamIndex("Eagles") - 1)].reset();
    const auto rows = cells(standingsCsv(records));
    ASSERT_EQ(rows.size(), 31u);
    EXPECT_EQ(rows[0],
              (std::vector<std::string>{"Division", "Rank", "Team", "Wins", "Losses", "Ties",
                                        "Percentage", "Points For", "Points Against"}));
    for (std::size_t d = 0; d < divisions().size(); ++d) {
        const Division& division = divisions()[d];
        std::array<std::optional<TeamRecord>, kDivisionSize> members;
        for (std::size_t p = 0; p < kDivisionSize; ++p)
            members[p] = records[static_cast<std::size_t>(*teamIndex(division.members[p]) - 1)];
        for (const StandingsRow& row : computeStandings(division, members)) {
            // Each division fills kDivisionSize rows below the heading: rank 1 of the first
            // division is row 1, and rank 1 of the second is row 1 + kDivisionSize.
            const auto& line = rows[1 + d * kDivisionSize + static_cast<std::size_t>(row.rank - 1)];
            SCOPED_TRACE(row.team);
            EXPECT_EQ(line[0], division.caption);
            EXPECT_EQ(line[1], std::to_string(row.rank));
            EXPECT_EQ(line[2], row.team);
            if (!row.record) {
                EXPECT_EQ(line,
                          (std::vector<std::string>{std::string(division.caption),
                                                    std::to_string(row.rank), "Eagles", "", "", "",
                                                    "", "", ""}));
                // The checks below read through row.record, which is empty here.
                continue;
            }
            EXPECT_EQ(line[3], std::to_string(row.record->wins));
            EXPECT_EQ(line[6], spreadsheetNumber(percentText(row.sortKey)));
            EXPECT_EQ(line[7], std::to_string(row.record->pointsFor));
        }
    }
}

TEST(LeagueTables, RatingFollowsTheRankingWithTheOverallTablesPoints)
{
    LeagueRecords records;
    for (int index = 1; index <= kTeamCount; ++index)
        records[static_cast<std::size_t>(index - 1)] = played(index % 7, 3, 0, index);
    const auto rows = cells(ratingCsv(records));
    const auto ranking = rateTeams(records);
    ASSERT_EQ(rows.size(), 31u);
    EXPECT_EQ(rows[0], (std::vector<std::string>{"Rank", "Team", "Tolvane Points"}));
    const auto overall = cells(overallCsv(records));
    for (std::size_t k = 0; k < ranking.size(); ++k) {
        SCOPED_TRACE(ranking[k].team);
        EXPECT_EQ(rows[k + 1][0], std::to_string(k + 1));
        EXPECT_EQ(rows[k + 1][1], ranking[k].team);
        const int index = *teamIndex(ranking[k].team);
        // Row 0 is the heading, so the one-based index needs no adjustment; column 9 holds the
        // points.
        EXPECT_EQ(rows[k + 1][2], overall[static_cast<std::size_t>(index)][9]);
    }
}

} // namespace
} // namespace tolvane
