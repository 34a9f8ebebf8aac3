#include "league/games_list.h"

#include "league/csv.h"
#include "league/roster.h"
#include "league/text_file.h"

#include <map>
#include <string>

namespace tolvane {

Result<std::vector<Game>> parseGamesList(std::string_view text, std::string_view fileName)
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

    std::vector<Game> games;
    std::map<std::string_view, int> playsOnLine; // roster name -> the line it first appears on
    int gameCount = 0;
    for (CsvRow row : document.rows) {
        // Spreadsheets end rows with empty cells; a row of only blanks is an
        // empty line.
        while (!row.fields.empty()
               && row.fields.back().find_first_not_of(" \t") == std::string::npos)
            row.fields.pop_back();
        if (row.fields.empty())
            continue;
        ++gameCount;
        if (gameCount == kWeeklyGames + 1)
            problems.emplace(row.line,
                             at(row.line) + "a week has at most " + std::to_string(kWeeklyGames)
                                 + " games; this is game " + std::to_string(gameCount) + ".");
        if (row.fields.size() != 2) {
            problems.emplace(row.line,
                             at(row.line)
                                 + "a game is two teams separated by a comma, home "
                                   "team first (Bears,Lions).");
            continue;
        }
        std::string_view teams[2];
        bool named = true;
        for (std::size_t side = 0; side < 2; ++side) {
            const std::optional<std::string_view> team = rosterName(row.fields[side]);
            if (!team) {
                problems.emplace(row.line,
                                 at(row.line) + "\"" + row.fields[side]
                                     + "\" is not a team of the league.");
                named = false;
                continue;
            }
            teams[side] = *team;
        }
        if (!named)
            continue;
        if (teams[0] == teams[1]) {
            problems.emplace(row.line,
                             at(row.line) + "the " + std::string(teams[0])
                                 + " cannot play themselves.");
            continue;
        }
        for (std::string_view team : teams) {
            const auto [first, isNew] = playsOnLine.emplace(team, row.line);
            if (!isNew)
                problems.emplace(row.line,
                                 at(row.line) + "the " + std::string(team)
                                     + " already play on line " + std::to_string(first->second)
                                     + ".");
        }
        games.push_back({std::string(teams[0]), std::string(teams[1])});
    }

    if (problems.empty() && games.empty())
        return Error{name + " holds no games."};
    if (!problems.empty()) {
        std::string message;
        for (const auto& [line, problem] : problems)
            message += (message.empty() ? "" : "\n") + problem;
        return Error{message};
    }
    return games;
}

Result<std::vector<Game>> readGamesList(const std::filesystem::path& path)
{
    const Result<std::string> text = readWholeFile(path);
    if (!text)
        return text.error();
    return parseGamesList(*text, path.filename().string());
}

} // namespace tolvane
