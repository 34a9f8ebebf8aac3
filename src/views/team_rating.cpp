#include "views/team_rating.h"

#include "league/number_text.h"
#include "views/team_points.h"

#include <algorithm>
#include <limits>

namespace tolvane {

std::array<RatingEntry, kTeamCount> rateTeams(
    const std::array<std::optional<TeamRecord>, kTeamCount>& records)
{
    std::array<RatingEntry, kTeamCount> rows;
    double lowest = 0;
    bool anyRead = false;
    for (std::size_t k = 0; k < rows.size(); ++k) {
        rows[k].team = std::string(teamNames()[k]);
        if (!records[k])
            continue;
        const TeamRecord& record = *records[k];
        // Team points rounded half away from zero, as the printed "### "
        // shows them. With no win the win term is 0, so a team with games
        // ranks by the rest of its points; a team without any game has 0.
        const bool rated = record.wins != 0 || hasGames(record);
        rows[k].value = rated ? roundHalfAway(static_cast<double>(teamPoints(record))) : 0.0;
        lowest = anyRead ? std::min(lowest, rows[k].value) : rows[k].value;
        anyRead = true;
    }
    // A team whose file could not be read ranks below every team that was.
    for (std::size_t k = 0; k < rows.size(); ++k) {
        if (!records[k])
            rows[k].value = lowest - 1;
    }

    // Tie-break: for each row i, every other row v with the same value is
    // raised by the increment, which grows by 0.0001 after each raise; among
    // equal values the later team ends higher.
    double increment = 0.0001;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        for (std::size_t v = 0; v < rows.size(); ++v) {
            if (v != i && rows[v].value == rows[i].value) {
                rows[v].value += increment;
                increment += 0.0001;
            }
        }
    }

    // The highest value ranks 1; any equality left ranks the later team
    // higher, so every rank 1 to 30 is used once.
    for (std::size_t k = 0; k < rows.size(); ++k) {
        int above = 0;
        for (std::size_t j = 0; j < rows.size(); ++j) {
            if (j != k && (rows[j].value > rows[k].value || (rows[j].value == rows[k].value && j > k)))
                ++above;
        }
        rows[k].rank = above + 1;
    }
    std::sort(rows.begin(), rows.end(),
              [](const RatingEntry& a, const RatingEntry& b) { return a.rank < b.rank; });
    return rows;
}

} // namespace tolvane
