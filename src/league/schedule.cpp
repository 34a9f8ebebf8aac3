#include "league/schedule.h"

#include "league/ascii.h"
#include "league/csv.h"
#include "league/roster.h"
#include "league/text_file.h"

#include <algorithm>
#include <charconv>
#include <map>
#include <utility>

namespace tolvane {
namespace {

std::string_view trimmed(std::string_view text)
{
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos)
        return {};
    const auto last = text.find_last_not_of(" \t");
    return text.substr(first, last - first + 1);
}

bool isHeading(const std::vector<std::string>& fields)
{
    return fields.size() == 3 && equalIgnoringCase(trimmed(fields[0]), "Week")
        && equalIgnoringCase(trimmed(fields[1]), "Home")
        && equalIgnoringCase(trimmed(fields[2]), "Visitor");
}

// A week of the season, 1 to 18, written in plain digits; none otherwise.
std::optional<int> seasonWeek(std::string_view text)
{
    text = trimmed(text);
    if (text.empty() || text.size() > 3)
        return std::nullopt;
    int week = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), week);
    if (error != std::errc() || end != text.data() + text.size() || week < kFirstScheduleWeek
        || week > kLastScheduleWeek)
        return std::nullopt;
    return week;
}

} // namespace

std::vector<ScheduledGame> Schedule::gamesOfWeek(int week) const
{
    std::vector<ScheduledGame> result;
    for (const ScheduledGame& game : games) {
        if (game.week == week)
            result.push_back(game);
    }
    return result;
}

Result<Schedule> parseSchedule(std::string_view text, std::string_view fileName)
{
    constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
    if (text.substr(0, kByteOrderMark.size()) == kByteOrderMark)
        text.remove_prefix(kByteOrderMark.size());

    const CsvDocument document = parseCsv(text, fileName);
    // Problems keyed by line, so that they read top to bottom.
    std::multimap<int, std::string> problems;
    for (const CsvProblem& problem : document.problems)
        problems.emplace(problem.line, problem.message);

    const std::string name(fileName);
    const auto at = [&](int line) { return name + ", line " + std::to_string(line) + ": "; };

    Schedule schedule;
    // (week, roster name) -> the line the team first plays that week on
    std::map<std::pair<int, std::string_view>, int> playsOnLine;
    bool first = true;
    for (CsvRow row : document.rows) {
        // Spreadsheets end rows with empty cells; a row of only blanks is an
        // empty line.
        while (!row.fields.empty() && trimmed(row.fields.back()).empty())
            row.fields.pop_back();
        if (row.fields.empty())
            continue;
        const bool heading = first && isHeading(row.fields);
        first = false;
        if (heading)
            continue;
        if (row.fields.size() != 3) {
            problems.emplace(row.line,
                             at(row.line)
                                 + "a game is a week and two teams separated by "
                                   "commas, home team first (3,Bears,Lions).");
            continue;
        }
        bool clean = true;
        const std::optional<int> week = seasonWeek(row.fields[0]);
        if (!week) {
            problems.emplace(row.line,
                             at(row.line) + quotedForeignItem(row.fields[0])
                                 + " is not a week of the season ("
                                 + std::to_string(kFirstScheduleWeek) + " to "
                                 + std::to_string(kLastScheduleWeek) + ").");
            clean = false;
        }
        std::string_view teams[2];
        for (std::size_t side = 0; side < 2; ++side) {
            const std::optional<std::string_view> team = rosterName(row.fields[side + 1]);
            if (!team) {
                problems.emplace(row.line,
                                 at(row.line) + quotedForeignItem(row.fields[side + 1])
                                     + " is not a team of the league.");
                clean = false;
                continue;
            }
            teams[side] = *team;
        }
        if (!clean)
            continue;
        if (teams[0] == teams[1]) {
            problems.emplace(row.line,
                             at(row.line) + "the " + std::string(teams[0])
                                 + " cannot play themselves.");
            continue;
        }
        for (std::string_view team : teams) {
            const auto [where, isNew] = playsOnLine.emplace(std::pair(*week, team), row.line);
            if (!isNew) {
                problems.emplace(row.line,
                                 at(row.line) + "the " + std::string(team)
                                     + " already play in week " + std::to_string(*week) + " (line "
                                     + std::to_string(where->second) + ").");
                clean = false;
            }
        }
        if (clean)
            schedule.games.push_back({*week, std::string(teams[0]), std::string(teams[1])});
    }

    if (!problems.empty()) {
        std::vector<std::string> list;
        list.reserve(problems.size());
        for (auto& [line, problem] : problems)
            list.push_back(std::move(problem));
        return Error{problemList(list)};
    }
    if (schedule.games.empty())
        return Error{name + " holds no games."};
    std::stable_sort(
        schedule.games.begin(), schedule.games.end(),
        [](const ScheduledGame& a, const ScheduledGame& b) { return a.week < b.week; });
    return schedule;
}

std::string scheduleText(const Schedule& schedule)
{
    std::string text = csvRecord({"Week", "Home", "Visitor"});
    for (const ScheduledGame& game : schedule.games)
        text += csvRecord({std::to_string(game.week), game.home, game.visitor});
    return text;
}

Result<Schedule> readScheduleFile(const std::filesystem::path& path)
{
    // A file the user chose, anywhere: a problem with it is not one of the
    // league folder's.
    const Result<std::string> text = readChosenFile(path);
    if (!text)
        return text.error();
    return parseSchedule(*text, path.filename().string());
}

Result<std::optional<Schedule>> readLeagueSchedule(const std::filesystem::path& folder)
{
    const auto found = readFileIfPresent(folder, kScheduleFile);
    if (!found)
        return found.error();
    if (!*found)
        return std::optional<Schedule>{};
    Result<Schedule> schedule = parseSchedule((*found)->text, (*found)->path.filename().string());
    if (!schedule)
        return schedule.error();
    return std::optional<Schedule>{std::move(schedule.value())};
}

} // namespace tolvane
