#include "league/weekly_games.h"

#include "league/text_file.h"

#include <algorithm>
#include <cctype>

namespace tolvane {

std::vector<Game> WeeklyGames::games() const
{
    std::vector<Game> result;
    for (std::size_t k = 0; k < kWeeklyGames; ++k) {
        const std::string& home = slotTexts[2 * k];
        const std::string& visitor = slotTexts[2 * k + 1];
        if (home.empty() || visitor.empty())
            break;
        result.push_back(Game{home, visitor});
    }
    return result;
}

namespace {

bool sameName(std::string_view a, std::string_view b)
{
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        return std::tolower(static_cast<unsigned char>(x))
            == std::tolower(static_cast<unsigned char>(y));
    });
}

} // namespace

std::vector<Game> gamesLeftOut(const WeeklyGames& saved, const WeeklyGames& typed)
{
    std::vector<Game> left;
    for (std::size_t k = 0; k < kWeeklyGames; ++k) {
        const std::string& home = saved.slotTexts[2 * k];
        const std::string& visitor = saved.slotTexts[2 * k + 1];
        if (home.empty() && visitor.empty())
            continue;
        bool kept = false;
        for (std::size_t j = 0; j < kWeeklyGames && !kept; ++j)
            kept = sameName(home, typed.slotTexts[2 * j])
                && sameName(visitor, typed.slotTexts[2 * j + 1]);
        if (!kept)
            left.push_back(Game{home, visitor});
    }
    return left;
}

std::string formatWeeklyGames(const WeeklyGames& week)
{
    std::string text;
    for (const std::string& slot : week.slotTexts) {
        text += slot;
        text += "\r\n";
    }
    return text;
}

WeeklyGames parseWeeklyGames(std::string_view all)
{
    // One slot per line; a line ends with CR LF or a bare LF. A final line
    // without a line end still counts.
    WeeklyGames week;
    std::size_t at = 0;
    for (std::size_t slot = 0; slot < week.slotTexts.size() && at < all.size(); ++slot) {
        const std::size_t end = all.find('\n', at);
        const std::size_t stop = end == std::string_view::npos ? all.size() : end;
        std::string line(all.substr(at, stop - at));
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        week.slotTexts[slot] = std::move(line);
        at = stop == all.size() ? stop : stop + 1;
    }
    return week;
}

Status writeWeeklyGames(const std::filesystem::path& folder, const WeeklyGames& week)
{
    return replaceFile(savePath(folder, kWeeklyGamesFile), formatWeeklyGames(week));
}

Result<WeeklyGames> readWeeklyGames(const std::filesystem::path& folder)
{
    const auto found = readFileIfPresent(folder, kWeeklyGamesFile);
    if (!found)
        return found.error();
    if (!*found)
        return WeeklyGames{};
    return parseWeeklyGames((*found)->text);
}

} // namespace tolvane
