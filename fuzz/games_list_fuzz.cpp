// A list of the week's games read from a user's file: any text gives either a
// valid week (one to 15 games, roster names, no team twice) or a short
// message naming the problems by line, never more than ten of them and never
// longer than the bound for a list of problems.
#include "fuzz_support.h"

#include "league/games_list.h"
#include "league/roster.h"
#include "league/text_file.h"

#include <algorithm>
#include <set>
#include <string>
#include <string_view>

using namespace tolvane;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(bytes), size);
    const auto games = parseGamesList(text, "g.csv");
    if (games) {
        fuzz::check(!games->empty() && games->size() <= static_cast<std::size_t>(kWeeklyGames),
                    "a week taken has one to 15 games");
        std::set<std::string> teams;
        std::string written;
        for (const Game& game : *games) {
            for (const std::string& team : {game.home, game.visitor}) {
                const auto spelt = rosterName(team);
                fuzz::check(spelt && *spelt == team, "every team is in its roster spelling");
                fuzz::check(teams.insert(team).second, "no team plays twice");
            }
            written += game.home + "," + game.visitor + "\r\n";
        }
        const auto reread = parseGamesList(written, "g.csv");
        fuzz::check(reread && *reread == *games, "the games written as a list read back the same");
        return 0;
    }

    const std::string& message = games.error().message;
    fuzz::check(message.size() <= kLongestProblemText, "the message is bounded");
    if (message == "g.csv holds no games.")
        return 0;
    const auto lines = static_cast<std::size_t>(std::count(message.begin(), message.end(), '\n'));
    fuzz::check(lines <= kListedProblems, "at most ten problems and a count");
    std::size_t start = 0;
    for (std::size_t line = 0; line <= lines; ++line) {
        const std::size_t end = std::min(message.find('\n', start), message.size());
        const std::string_view problem = std::string_view(message).substr(start, end - start);
        const bool last = line == lines;
        fuzz::check(problem.substr(0, 12) == "g.csv, line "
                        || (last && line > 0 && problem.substr(0, 8) == "... and "),
                    "each problem names its line; the rest are counted");
        start = end + 1;
    }
    return 0;
}
