#include "league/games_list.h"

#include "league/csv.h"
#include "league/roster.h"
#include "league/text_file.h"

#include <map>
#include <string>
#include <utility>

namespace tolvane {

Result<std::vector<Game>> parseGamesList(std::string_view text, std::string_view fileName)
{
    constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
    if (text.substr(0, kByteOrderMark.size()) == kByteOrderMark)
        text.remove_prefix(kByteOrderMark.size());

    const CsvDocument document = parseCsv(text, fileName);
    const std::string name(fileName);
    const auto at = [&](int line) { return name + ", line " + std::to_string(line) + ": "; };

    // The problems of the rows, in line order. Only the first few are spelt
    // out, since only those are shown; the rest are counted.
    std::vector<std::pair<int, std::string>> rowProblems;
    std::size_t rowProblemCount = 0;
    const auto report = [&](int line, const auto& describe) {
        if (rowProblems.size() < kListedProblems)
            rowProblems.emplace_back(line, at(line) + describe());
        ++rowProblemCount;
    };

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
        if (gameCount == kWeeklyGames + 1) {
            report(row.line, [&] {
                return "a week has at most " + std::to_string(kWeeklyGames)
                    + " games; this is game " + std::to_string(gameCount) + ".";
            });
        }
        if (row.fields.size() != 2) {
            report(row.line, [] {
                return std::string("a game is two teams separated by a comma, home team first "
                                   "(Bears,Lions).");
            });
            continue;
        }
        std::string_view teams[2];
        bool named = true;
        for (std::size_t side = 0; side < 2; ++side) {
            const std::optional<std::string_view> team = rosterName(row.fields[side]);
            if (!team) {
                report(row.line, [&] {
                    return quotedForeignItem(row.fields[side]) + " is not a team of the league.";
                });
                named = false;
                continue;
            }
            teams[side] = *team;
        }
        if (!named)
            continue;
        if (teams[0] == teams[1]) {
            report(row.line,
                   [&] { return "the " + std::string(teams[0]) + " cannot play themselves."; });
            continue;
        }
        for (std::string_view team : teams) {
            const auto [first, isNew] = playsOnLine.emplace(team, row.line);
            if (!isNew) {
                report(row.line, [&, line = first->second] {
                    return "the " + std::string(team) + " already play on line "
                        + std::to_string(line) + ".";
                });
            }
        }
        // Beyond a week's worth nothing is taken, so a huge list costs no memory.
        if (gameCount <= kWeeklyGames)
            games.push_back({std::string(teams[0]), std::string(teams[1])});
    }

    const std::size_t problemCount = document.problems.size() + rowProblemCount;
    if (problemCount == 0 && games.empty())
        return Error{name + " holds no games."};
    if (problemCount > 0) {
        // The first problems of the file, top to bottom: the reader's and the
        // rows' merged by line, the reader's first on a line.
        std::vector<std::string> first;
        auto fromReader = document.problems.begin();
        auto fromRows = rowProblems.begin();
        while (first.size() < kListedProblems
               && (fromReader != document.problems.end() || fromRows != rowProblems.end())) {
            if (fromRows == rowProblems.end()
                || (fromReader != document.problems.end() && fromReader->line <= fromRows->first))
                first.push_back((fromReader++)->message);
            else
                first.push_back((fromRows++)->second);
        }
        return Error{problemList(first, problemCount)};
    }
    return games;
}

Result<std::vector<Game>> readGamesList(const std::filesystem::path& path)
{
    const Result<std::string> text = readChosenFile(path);
    if (!text)
        return text.error();
    return parseGamesList(*text, path.filename().string());
}

} // namespace tolvane
