#include "predict/matchup_scoring.h"

#include "league/number_text.h"

namespace tolvane {
namespace {

enum class Side { Home, Visitor };

struct Tally {
    int home = 0;
    int visitor = 0;

    void give(Side side, int weight)
    {
        (side == Side::Home ? home : visitor) += weight;
    }

    // Gives `weight` to `ifGreater` when the home value is greater, to the
    // other side when it is smaller, and to nobody when they are equal.
    template <class T>
    void compare(T homeValue, T visitorValue, int weight, Side ifGreater)
    {
        const Side other = ifGreater == Side::Home ? Side::Visitor : Side::Home;
        if (homeValue > visitorValue)
            give(ifGreater, weight);
        else if (homeValue < visitorValue)
            give(other, weight);
    }
};

int16_t halved(int total)
{
    return static_cast<int16_t>(roundHalfEven(static_cast<double>(total) / 2.0));
}

} // namespace

MatchupResult scoreMatchup(const TeamRecord& home, const TeamRecord& visitor)
{
    // The home team starts with a head start of 2.
    Tally tally{2, 0};

    // Last season's finalists: a flag counts when it is nonzero.
    if (home.champion != 0)
        tally.home += 5;
    if (visitor.champion != 0)
        tally.visitor += 5;
    if (home.runnerUp != 0)
        tally.home += 3;
    if (visitor.runnerUp != 0)
        tally.visitor += 3;

    // Thirteen categories: the higher value earns the weight where more is
    // better, the lower value where less is better. Singles compare in single
    // precision, Integers as integers.
    tally.compare(winPercentage(home), winPercentage(visitor), 6, Side::Home);
    tally.compare(home.defRushAvg, visitor.defRushAvg, 8, Side::Visitor);
    tally.compare(home.kickReturns, visitor.kickReturns, 8, Side::Visitor);
    tally.compare(home.offRushes, visitor.offRushes, 8, Side::Home);
    tally.compare(home.defRushes, visitor.defRushes, 8, Side::Visitor);
    tally.compare(home.pointsAgainst, visitor.pointsAgainst, 7, Side::Visitor);
    tally.compare(home.touchdownsAllowed, visitor.touchdownsAllowed, 7, Side::Visitor);
    tally.compare(home.penaltyYards, visitor.penaltyYards, 7, Side::Visitor);
    tally.compare(home.sacks, visitor.sacks, 6, Side::Visitor);
    tally.compare(home.passAttempts, visitor.passAttempts, 5, Side::Visitor);
    tally.compare(home.offRushAvg, visitor.offRushAvg, 3, Side::Home);
    tally.compare(home.passingYards, visitor.passingYards, 6, Side::Home);
    tally.compare(home.completionPct, visitor.completionPct, 10, Side::Home);

    // Both totals halved, halves to the even neighbour; a prediction never
    // shows a tie: the home team breaks it.
    MatchupResult result{halved(tally.home), halved(tally.visitor)};
    if (result.homeScore == result.visitorScore)
        result.homeScore = static_cast<int16_t>(result.homeScore + 3);
    return result;
}

Result<MatchupResult> predictGame(const std::filesystem::path& folder, const Game& game)
{
    const auto home = readTeamRecord(folder, game.home);
    if (!home)
        return home.error();
    const auto visitor = readTeamRecord(folder, game.visitor);
    if (!visitor)
        return visitor.error();
    return scoreMatchup(*home, *visitor);
}

std::string scoreText(int score)
{
    return integerText(score);
}

} // namespace tolvane
