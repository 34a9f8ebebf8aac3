// The week's games file: any text reads as 30 slots without line ends, and a
// week written reads back as the same week.
#include "fuzz_support.h"

#include "league/weekly_games.h"

#include <string_view>

using namespace tolvane;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(bytes), size);
    const WeeklyGames week = parseWeeklyGames(text);
    for (const std::string& slot : week.slotTexts)
        fuzz::check(slot.find('\n') == std::string::npos, "a slot holds no line end");
    const WeeklyGames reread = parseWeeklyGames(formatWeeklyGames(week));
    fuzz::check(reread == week, "a written week reads back to the same week");
    const auto games = week.games();
    fuzz::check(games.size() <= static_cast<std::size_t>(kWeeklyGames), "at most 15 games");
    for (const Game& game : games)
        fuzz::check(!game.home.empty() && !game.visitor.empty(), "a game has both teams");
    return 0;
}
