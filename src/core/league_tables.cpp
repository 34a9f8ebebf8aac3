/*
 * Turns a folder of team files into comma-separated tables. readLeague does the file reading and
 * fills one slot per team; the table builders work from those slots alone. Slots follow the
 * roster, whose numbers start at 1, so team n sits at n - 1. Decimal numbers first take the
 * window's own pattern and then pass through spreadsheetNumber, so the rounding is settled before
 * the text is tidied. A missing record still gives a row with as many cells as the heading.
 */
#include "core/league_tables.h"

#include "core/standings.h"
#include "core/team_points.h"
#include "core/team_rating.h"
#include "league/csv.h"
#include "league/number_text.h"

namespace tolvane {
namespace {

// Both callers test hasGames first. The blank that ends the pattern is dropped again by
// spreadsheetNumber.
std::string teamPointsShown(const TeamRecord& record)
{
    return spreadsheetNumber(patternText(teamPoints(record), "### "));
}

const std::optional<TeamRecord>& recordOf(const LeagueRecords& records, std::string_view team)
{
    // Static because the function returns a reference: a local empty value would be gone before
    // the caller could look at it. A found record is returned as a reference into `records`, so it
    // is valid only as long as they are.
    static const std::optional<TeamRecord> none;
    const std::optional<int> index = teamIndex(team);
    return index ? records[static_cast<std::size_t>(*index - 1)] : none;
}

} // namespace

LeagueRead readLeague(const std::filesystem::path& folder)
{
    LeagueRead read;
    for (int index = 1; index <= kTeamCount; ++index) {
        Result<TeamRecord> record = readTeamRecord(folder, teamName(index));
        if (record)
            read.records[static_cast<std::size_t>(index - 1)] = *record;
        else
            read.errors.push_back(record.error().message);
    }
    return read;
}

std::string spreadsheetNumber(std::string_view shown)
{
    std::string text;
    for (char c : shown) {
        if (c != ' ' && c != '%')
            text += c;
    }
    // The sign is set aside so that the tests for a point see the digits first. "-12." becomes
    // "12.", then "12", and ends as "-12".
    const bool negative = !text.empty() && text.front() == '-';
    std::string digits = negative ? text.substr(1) : text;
    // This must come before the test for empty text: "." and "-." lose their point here and then
    // give "0", without a sign.
    if (!digits.empty() && digits.back() == '.')
        digits.pop_back();
    if (digits.empty())
        return "0";
    if (digits.front() == '.')
        digits.insert(digits.begin(), '0');
    return negative ? "-" + digits : digits;
}

std::string overallCsv(const LeagueRecords& records)
{
    std::string csv =
        csvRecord({"TEAM", "WINS", "LOSSES", "TIES", "DEF. Rush AVE.", "OFF. Rush AVE.",
                   "Completion %", "Points For", "Points Allowed", "Tolvane Points"});
    for (int index = 1; index <= kTeamCount; ++index) {
        const std::optional<TeamRecord>& record = records[static_cast<std::size_t>(index - 1)];
        std::vector<std::string> fields{std::string(teamName(index))};
        if (record) {
            fields.push_back(integerText(record->wins));
            fields.push_back(integerText(record->losses));
            fields.push_back(integerText(record->ties));
            fields.push_back(spreadsheetNumber(patternText(record->defRushAvg, "#.#")));
            fields.push_back(spreadsheetNumber(patternText(record->offRushAvg, "#.#")));
            fields.push_back(spreadsheetNumber(percentPattern(record->completionPct)));
            fields.push_back(integerText(record->pointsFor));
            fields.push_back(integerText(record->pointsAgainst));
            fields.push_back(hasGames(*record) ? teamPointsShown(*record) : std::string());
        } else {
            // Fills up to the ten headings with empty cells; the number must change along with the
            // heading record.
            fields.resize(10);
        }
        csv += csvRecord(fields);
    }
    return csv;
}

std::string standingsCsv(const LeagueRecords& records)
{
    std::string csv = csvRecord({"Division", "Rank", "Team", "Wins", "Losses", "Ties", "Percentage",
                                 "Points For", "Points Against"});
    for (const Division& division : divisions()) {
        std::array<std::optional<TeamRecord>, kDivisionSize> members;
        for (std::size_t p = 0; p < kDivisionSize; ++p)
            members[p] = recordOf(records, division.members[p]);
        const auto rows = computeStandings(division, members);
        // Rows are picked by rank instead of taken as they come. Should two rows carry the same
        // rank, both are written, in the order computeStandings gave them.
        for (int rank = 1; rank <= kDivisionSize; ++rank) {
            for (const StandingsRow& row : rows) {
                if (row.rank != rank)
                    continue;
                std::vector<std::string> fields{std::string(division.caption), std::to_string(rank),
                                                row.team};
                if (row.record) {
                    fields.push_back(integerText(row.record->wins));
                    fields.push_back(integerText(row.record->losses));
                    fields.push_back(integerText(row.record->ties));
                    fields.push_back(spreadsheetNumber(percentText(row.sortKey)));
                    fields.push_back(integerText(row.record->pointsFor));
                    fields.push_back(integerText(row.record->pointsAgainst));
                } else {
                    // Three cells are set already, so six empty ones complete the nine headings.
                    fields.resize(9);
                }
                csv += csvRecord(fields);
            }
        }
    }
    return csv;
}

std::string ratingCsv(const LeagueRecords& records)
{
    std::string csv = csvRecord({"Rank", "Team", "Tolvane Points"});
    for (const RatingEntry& entry : rateTeams(records)) {
        const std::optional<TeamRecord>& record = recordOf(records, entry.team);
        // The record is tested before hasGames looks into it, since recordOf gives an empty one
        // for an unknown or unread team.
        csv += csvRecord({std::to_string(entry.rank), entry.team,
                          record && hasGames(*record) ? teamPointsShown(*record) : std::string()});
    }
    return csv;
}

} // namespace tolvane
