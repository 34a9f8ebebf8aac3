#pragma once

#include "league/roster.h"
#include "league/schedule.h"

#include <array>
#include <map>
#include <string>

namespace tolvane::testing {

// A 17-week season for the 30 teams: every team plays every week (15 games a
// week, 255 in all), meets each division rival twice (once at home) and nine
// teams of other divisions once, 8 or 9 of its 17 games at home.
//
// How it fits: a five-team division cannot play among itself in one week, so
// in ten "division weeks" each division plays two games and its fifth team
// (each team twice) meets the fifth team of another division; the six
// divisions are paired by the five pairings of a round robin of six. In the
// seven other weeks every game is between divisions: paired divisions meet
// team by team with a shift of 1 or 2 places, so no two teams meet twice.
inline Schedule sampleSchedule()
{
    const auto divisionOf = [](const std::string& name) {
        for (const Division& division : divisions()) {
            for (std::string_view member : division.members) {
                if (member == name)
                    return division.number;
            }
        }
        return 0;
    };
    const auto team = [](int division, int position) {
        return std::string(divisions()[static_cast<std::size_t>(division)]
                               .members[static_cast<std::size_t>((position % 5 + 5) % 5)]);
    };
    // The five pairings of six divisions (a round robin of six).
    const auto pairing = [](int round) {
        std::array<std::array<int, 2>, 3> pairs{};
        pairs[0] = {round, 5};
        pairs[1] = {(round + 1) % 5, (round + 4) % 5};
        pairs[2] = {(round + 2) % 5, (round + 3) % 5};
        for (auto& pair : pairs) {
            if (pair[0] > pair[1])
                std::swap(pair[0], pair[1]);
        }
        return pairs;
    };
    // Division weeks D0..D9 and other weeks I0..I6, in this order.
    const std::string order = "DDIDIDIDIDIDIDIDD";
    Schedule schedule;
    int divisionWeek = 0;
    int otherWeek = 0;
    for (int week = 1; week <= 17; ++week) {
        if (order[static_cast<std::size_t>(week - 1)] == 'D') {
            const int j = divisionWeek++;
            const int bye = j % 5;
            const bool secondMeeting = j >= 5;
            for (int d = 0; d < 6; ++d) {
                for (const auto& [a, b] :
                     {std::array<int, 2>{bye + 1, bye + 4}, std::array<int, 2>{bye + 2, bye + 3}}) {
                    if (secondMeeting)
                        schedule.games.push_back({week, team(d, b), team(d, a)});
                    else
                        schedule.games.push_back({week, team(d, a), team(d, b)});
                }
            }
            for (const auto& [a, b] : pairing(secondMeeting ? (bye + 2) % 5 : bye)) {
                if (secondMeeting)
                    schedule.games.push_back({week, team(b, bye), team(a, bye)});
                else
                    schedule.games.push_back({week, team(a, bye), team(b, bye)});
            }
        } else {
            const int i = otherWeek++;
            const int shift = 1 + i / 5;
            for (const auto& [a, b] : pairing(i % 5)) {
                for (int p = 0; p < 5; ++p) {
                    if (i % 2 == 0)
                        schedule.games.push_back({week, team(a, p), team(b, p + shift)});
                    else
                        schedule.games.push_back({week, team(b, p + shift), team(a, p)});
                }
            }
        }
    }
    // Between divisions, a game moves to the other team's ground while that
    // evens out the teams' home games (each move lowers the sum of squares,
    // so this ends).
    std::map<std::string, int> homeGames;
    for (const ScheduledGame& game : schedule.games)
        ++homeGames[game.home];
    for (bool moved = true; moved;) {
        moved = false;
        for (ScheduledGame& game : schedule.games) {
            if (divisionOf(game.home) != divisionOf(game.visitor)
                && homeGames[game.home] > homeGames[game.visitor] + 1) {
                --homeGames[game.home];
                ++homeGames[game.visitor];
                std::swap(game.home, game.visitor);
                moved = true;
            }
        }
    }
    return schedule;
}

} // namespace tolvane::testing
