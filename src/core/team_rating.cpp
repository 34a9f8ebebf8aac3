#include "core/team_rating.h"

#include "core/team_points.h"
#include "league/number_text.h"

#include <algorithm>
#include <limits>

namespace tolvane {

std::array<RatingEntry, kTeamCount>
rateTeams(const std::array<std::optional<TeamRecord>, kTeamCount>& records)
{
    std::array<RatingEntry, kTeamCount> rows;
    std::array<double, kTeamCount> rounded{}; // each read team's value before any raise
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
        rounded[k] = rows[k].value;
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

    // The order compares keys, never the raised values: a read team before
    // a missing one, then the higher rounded value, then the later roster
    // place. This is the order the raises above give whenever they are
    // visible at the values' magnitude, and stays right when they are not
    // (a raise of 0.0001 vanishes on 1e17). Every rank 1 to 30 is used once.
    std::array<std::size_t, kTeamCount> order{};
    for (std::size_t k = 0; k < order.size(); ++k)
        order[k] = k;
    std::sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        if (records[a].has_value() != records[b].has_value())
            return records[a].has_value();
        if (rounded[a] != rounded[b])
            return rounded[a] > rounded[b];
        return a > b;
    });
    for (std::size_t place = 0; place < order.size(); ++place)
        rows[order[place]].rank = static_cast<int>(place) + 1;
    std::sort(rows.begin(), rows.end(),
              [](const RatingEntry& a, const RatingEntry& b) { return a.rank < b.rank; });
    return rows;
}

} // namespace tolvane
