#include "core/standings.h"

#include "league/number_text.h"

namespace tolvane {

DivisionRanking rankDivision(const std::array<float, kDivisionSize>& winPercentages,
                             const std::array<int, kDivisionSize>& pointsFor)
{
    DivisionRanking ranking;
    std::array<double, kDivisionSize>& keys = ranking.keys;
    for (std::size_t p = 0; p < keys.size(); ++p)
        keys[p] = static_cast<double>(winPercentages[p]);

    // Tie-break: every pair of equal keys (as they stand, earlier raises
    // included) raises one of the two, the one with more points for, or the
    // later one when points for are equal; each raise is 0.0001 more than
    // the one before.
    double raise = 0.0001;
    for (std::size_t i = 0; i < keys.size(); ++i) {
        for (std::size_t j = 0; j < keys.size(); ++j) {
            if (j == i || keys[i] != keys[j])
                continue;
            if (pointsFor[i] > pointsFor[j])
                keys[i] += raise;
            else
                keys[j] += raise;
            raise += 0.0001;
        }
    }

    // The largest key ranks 1. Should keys still be equal (only possible with
    // records no season produces), the later team ranks higher, as in the
    // tie-break, so that every rank 1 to 5 is used once.
    for (std::size_t k = 0; k < keys.size(); ++k) {
        int above = 0;
        for (std::size_t j = 0; j < keys.size(); ++j) {
            if (j == k)
                continue;
            if (keys[j] > keys[k] || (keys[j] == keys[k] && j > k))
                ++above;
        }
        ranking.ranks[k] = above + 1;
    }
    return ranking;
}

std::array<StandingsRow, kDivisionSize>
computeStandings(const Division& division,
                 const std::array<std::optional<TeamRecord>, kDivisionSize>& records)
{
    std::array<StandingsRow, kDivisionSize> rows;
    std::array<float, kDivisionSize> percentages{};
    std::array<int, kDivisionSize> pointsFor{};
    for (std::size_t p = 0; p < rows.size(); ++p) {
        rows[p].team = std::string(division.members[p]);
        rows[p].record = records[p];
        percentages[p] = records[p] ? winPercentage(*records[p]) : 0.0f;
        pointsFor[p] = records[p] ? records[p]->pointsFor : 0;
    }
    const DivisionRanking ranking = rankDivision(percentages, pointsFor);
    for (std::size_t p = 0; p < rows.size(); ++p) {
        rows[p].sortKey = ranking.keys[p];
        rows[p].rank = ranking.ranks[p];
    }
    return rows;
}

std::string percentText(double key)
{
    if (key < 0.04)
        return ".000";
    if (key > 0.95)
        return "1.000";
    // Thousandths, halves away from zero, always three digits: ".063", ".563".
    std::string digits = roundedDigits(key, 3);
    digits = digits.substr(digits.size() - 3);
    return "." + digits;
}

} // namespace tolvane
