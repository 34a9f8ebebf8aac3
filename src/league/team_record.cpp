#include "league/team_record.h"

#include "league/number_text.h"
#include "league/roster.h"
#include "league/text_file.h"

#include <array>
#include <cmath>
#include <limits>

namespace tolvane {
namespace {

constexpr int kFieldCount = 20;

// The record's fields in file order, each either an Integer or a Single.
struct Field {
    int16_t TeamRecord::*integer = nullptr;
    float TeamRecord::*single = nullptr;
};

constexpr std::array<Field, kFieldCount> kFields = {{
    {&TeamRecord::champion, nullptr},      {&TeamRecord::reservedA, nullptr},
    {&TeamRecord::wins, nullptr},          {&TeamRecord::losses, nullptr},
    {&TeamRecord::ties, nullptr},          {&TeamRecord::runnerUp, nullptr},
    {&TeamRecord::reservedB, nullptr},     {nullptr, &TeamRecord::defRushAvg},
    {&TeamRecord::kickReturns, nullptr},   {&TeamRecord::offRushes, nullptr},
    {&TeamRecord::defRushes, nullptr},     {&TeamRecord::pointsFor, nullptr},
    {&TeamRecord::pointsAgainst, nullptr}, {&TeamRecord::touchdownsAllowed, nullptr},
    {nullptr, &TeamRecord::penaltyYards},  {nullptr, &TeamRecord::sacks},
    {&TeamRecord::passAttempts, nullptr},  {nullptr, &TeamRecord::offRushAvg},
    {nullptr, &TeamRecord::passingYards},  {nullptr, &TeamRecord::completionPct},
}};

bool isBlank(char c)
{
    return c == ' ' || c == '\t';
}

std::string_view trimmedBlanks(std::string_view text)
{
    while (!text.empty() && isBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && isBlank(text.back()))
        text.remove_suffix(1);
    return text;
}

Error unknownTeam(std::string_view teamName)
{
    return Error{quotedItem(teamName) + " is not a team of the league."};
}

} // namespace

float winPercentage(const TeamRecord& record)
{
    return winPercentage(record.wins, record.losses);
}

float winPercentage(int wins, int losses)
{
    const int decided = wins + losses;
    if (decided == 0)
        return 0.0f;
    return static_cast<float>(static_cast<double>(wins) / static_cast<double>(decided));
}

std::string teamFileName(std::string_view rosterName)
{
    return std::string(rosterName) + ".dat";
}

Result<std::filesystem::path> teamFilePath(const std::filesystem::path& folder,
                                           std::string_view teamName)
{
    const auto name = rosterName(teamName);
    if (!name)
        return unknownTeam(teamName);
    return savePath(folder, teamFileName(*name));
}

bool anyTeamFileExists(const std::filesystem::path& folder)
{
    for (std::string_view name : teamNames()) {
        if (findFileIgnoringCase(folder, teamFileName(name)))
            return true;
    }
    return false;
}

std::string formatTeamRecord(const TeamRecord& record)
{
    std::string text;
    text.reserve(200);
    for (const Field& field : kFields) {
        text +=
            field.integer ? integerText(record.*field.integer) : singleText(record.*field.single);
        text += "\r\n";
    }
    return text;
}

Result<TeamRecord> parseTeamRecord(std::string_view text, std::string_view fileName)
{
    const std::string file(fileName);
    const auto lineError = [&](int line, const std::string& what) {
        return Error{file + ", line " + std::to_string(line) + ": " + what};
    };

    TeamRecord record;
    int line = 1;
    std::size_t at = 0;
    for (int index = 0; index < kFieldCount; ++index) {
        if (at >= text.size()) {
            return lineError(line,
                             "the file ends after " + std::to_string(index) + " of its 20 values.");
        }
        // An item ends at a comma or at the end of the line (CR LF, LF or CR).
        const std::size_t end = text.find_first_of(",\r\n", at);
        const std::size_t stop = end == std::string_view::npos ? text.size() : end;
        const std::string_view item = trimmedBlanks(text.substr(at, stop - at));
        const int itemLine = line;
        at = stop;
        if (at < text.size()) {
            if (text[at] == ',') {
                ++at;
            } else {
                if (text[at] == '\r' && at + 1 < text.size() && text[at + 1] == '\n')
                    ++at;
                ++at;
                ++line;
            }
        }

        if (item.empty())
            return lineError(itemLine, "a number is missing.");
        const auto number = parseNumber(item);
        if (!number)
            return lineError(itemLine, quotedItem(item) + " is not a number.");
        const Field& field = kFields[static_cast<std::size_t>(index)];
        if (field.integer) {
            const double rounded = roundHalfEven(*number);
            if (!(rounded >= std::numeric_limits<int16_t>::min()
                  && rounded <= std::numeric_limits<int16_t>::max())) {
                return lineError(itemLine,
                                 quotedItem(item) + " is outside the range -32768 to 32767.");
            }
            record.*field.integer = static_cast<int16_t>(rounded);
        } else {
            const auto single = static_cast<float>(*number);
            if (!std::isfinite(single)) {
                return lineError(itemLine, quotedItem(item) + " is too large for this value.");
            }
            record.*field.single = single;
        }
    }
    return record;
}

Result<TeamRecord> readTeamRecord(const std::filesystem::path& folder, std::string_view teamName)
{
    const auto path = teamFilePath(folder, teamName);
    if (!path)
        return path.error();
    const auto text = readWholeFile(*path);
    if (!text)
        return text.error();
    return parseTeamRecord(*text, path->filename().string());
}

Status writeTeamRecord(const std::filesystem::path& folder, std::string_view teamName,
                       const TeamRecord& record)
{
    const auto path = teamFilePath(folder, teamName);
    if (!path)
        return path.error();
    return replaceFile(*path, formatTeamRecord(record));
}

} // namespace tolvane
