/*
 * Replays past seasons from two CSV texts and measures how well the game model would have
 * predicted their results. Parsing groups the games by season, and the replay then enters them
 * week by week into the teams' records, keeping the records as they stood before each week, so a
 * game is predicted only from what was known before it. The fit searches for the model constants
 * that make the replayed results most likely, and the report sets that model beside simpler
 * predictors in text tables. Failures travel up as a Result that carries the first problem met.
 * Teams are numbered 0 to 29 here, while teamName and teamIndex count from 1, hence the + 1 and -
 * 1 at those calls.
 */
#include "core/season_replay.h"

#include "core/game_entry.h"
#include "core/matchup_scoring.h"
#include "core/season_outlook.h"
#include "core/standings.h"
#include "league/csv.h"
#include "league/number_text.h"
#include "league/text_file.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <set>

namespace tolvane {
namespace {

// The columns of games.csv, by name.
class Columns {
public:
    // Keeps a reference to the heading row, so the parsed document must outlive this object. The
    // file name is held by value and serves only the error message.
    Columns(const CsvRow& heading, std::string fileName)
        : heading_(heading)
        , fileName_(std::move(fileName))
    {
    }
    // Finds the position of a column by an exact match of its name, so the columns may stand in
    // any order in the file. With a name given twice the first one is used.
    Result<std::size_t> at(std::string_view name) const
    {
        const auto found = std::find(heading_.fields.begin(), heading_.fields.end(), name);
        if (found == heading_.fields.end())
            return Error{fileName_ + ": the column \"" + std::string(name) + "\" is missing."};
        return static_cast<std::size_t>(found - heading_.fields.begin());
    }

private:
    const CsvRow& heading_;
    std::string fileName_;
};

// Reads the fields of one row by column name, naming the file and line of the
// first problem.
class RowReader {
public:
    // Row and columns are held by reference and the file name as a view, so all three must outlive
    // the reader. One reader serves one row.
    RowReader(const CsvRow& row, const Columns& columns, std::string_view fileName)
        : row_(row)
        , columns_(columns)
        , fileName_(fileName)
    {
    }
    // The getters return an ordinary value after a failure (empty text, 0 or none), and 0 is also
    // a valid team and a valid score. A caller may therefore read several fields in a row, but
    // must ask here before it uses them.
    const std::optional<Error>& error() const { return error_; }

    std::string text(std::string_view column)
    {
        // Once a problem is recorded nothing more is read, so the error reported is the first in
        // reading order and not one that follows from it.
        if (error_)
            return {};
        const auto at = columns_.at(column);
        if (!at) {
            error_ = at.error();
            return {};
        }
        // A row may hold fewer fields than the heading, so the position found there has to be
        // checked against this row before it is used as an index.
        if (*at >= row_.fields.size()) {
            fail("the row ends before its column " + std::string(column) + ".");
            return {};
        }
        return row_.fields[*at];
    }
    // With `optional` set, a field that is empty or holds only spaces gives none without an error.
    // The column itself must still exist in the heading. None thus has two meanings, and error()
    // tells them apart.
    std::optional<double> number(std::string_view column, bool optional = false)
    {
        const std::string field = text(column);
        if (error_)
            return std::nullopt;
        if (optional && field.find_first_not_of(' ') == std::string::npos)
            return std::nullopt;
        const auto value = parseNumber(field);
        // Infinity and NaN are refused here because they would spread through each sum made from
        // the value.
        if (!value || !std::isfinite(*value)) {
            fail(quotedItem(field) + " in " + std::string(column) + " is not a number.");
            return std::nullopt;
        }
        return value;
    }
    // Reads the number first, then requires that it has no fraction and lies from `lowest` to
    // `highest`, both included. With 1 to 17, "17" passes while "17.5" and "18" fail.
    int whole(std::string_view column, int lowest, int highest)
    {
        const std::string field = text(column);
        const auto value = number(column);
        if (!value)
            return 0;
        // The range is tested on the double, before the cast below, since casting a double that
        // does not fit an int is undefined.
        if (*value != std::floor(*value) || *value < lowest || *value > highest) {
            fail(quotedItem(field) + " in " + std::string(column) + " is not a whole number from "
                 + std::to_string(lowest) + " to " + std::to_string(highest) + ".");
            return 0;
        }
        return static_cast<int>(*value);
    }
    // Turns a team name into the index 0 to 29 that the record arrays use. Returns 0 on failure,
    // which is also the first team's index, so error() decides whether the result counts.
    int team(std::string_view column)
    {
        const std::string field = text(column);
        if (error_)
            return 0;
        const auto index = teamIndex(field);
        if (!index) {
            fail(quotedItem(field) + " is not a team of the league.");
            return 0;
        }
        return *index - 1;
    }
    // Records a problem with the file and line of the row, unless one is recorded already. Callers
    // may also use it for rules that span several fields, such as a team playing itself.
    void fail(const std::string& what)
    {
        if (!error_)
            error_ =
                Error{std::string(fileName_) + ", line " + std::to_string(row_.line) + ": " + what};
    }

private:
    const CsvRow& row_;
    const Columns& columns_;
    std::string_view fileName_;
    std::optional<Error> error_;
};

constexpr int kHighestScore = 999;
constexpr int kFirstWeek = 1;
constexpr int kLastWeek = 17; // regular season weeks in the data

// One side's entry. `own` and `other` are the column suffixes "home" and "away".
Result<StatBoxTexts> sideBoxes(RowReader& reader, bool hasBox, std::string_view own,
                               std::string_view other, int pointsFor, int pointsAgainst)
{
    // Builds the boxes as text because applyGameEntry takes them in that form. A side's defensive
    // rushing boxes come from the other side's columns: for the home team, the rushes faced are
    // rush_att_away and its own rushes are rush_att_home.
    StatBoxTexts boxes;
    boxes.fill("0"); // kick-off returns and touchdowns allowed are not in the data
    const auto stat = [&](std::string_view name, std::string_view side) {
        const std::string column = std::string(name) + "_" + std::string(side);
        // A game without a box score gets "0" in each statistic and its columns are not read, so
        // they may be blank. The points boxes are filled below in either case, because the score
        // is known.
        if (!hasBox)
            return std::string("0");
        const auto value = reader.number(column);
        return value ? shortestText(*value) : std::string("0");
    };
    const auto box = [&](StatBox b) -> std::string& { return boxes[static_cast<std::size_t>(b)]; };
    box(StatBox::DefensiveRushes) = stat("rush_att", other);
    box(StatBox::RushingYardsAllowed) = stat("rush_yds", other);
    box(StatBox::OffensiveRushes) = stat("rush_att", own);
    box(StatBox::RushingYardsGained) = stat("rush_yds", own);
    box(StatBox::PassingYards) = stat("pass_yds", own);
    box(StatBox::Completions) = stat("cmp", own);
    box(StatBox::PassAttempts) = stat("att", own);
    box(StatBox::Sacks) = stat("sacked", own);
    box(StatBox::NetPenaltyYards) = stat("pen_yds", own);
    box(StatBox::PointsFor) = std::to_string(pointsFor);
    box(StatBox::PointsAgainst) = std::to_string(pointsAgainst);
    // The lambda puts "0" where a read failed, so the boxes hold good values only once this check
    // has passed.
    if (reader.error())
        return *reader.error();
    return boxes;
}

// The two teams of a season's final, as indexes 0 to 29.
struct Finalists {
    int champion = 0;
    int runnerUp = 0;
};

// Maps each season to its finalists. The first bad row ends the parse with its error, and a season
// listed twice keeps its last row.
Result<std::map<int, Finalists>> parseFinals(std::string_view text)
{
    constexpr std::string_view kName = "finals.csv";
    const CsvDocument document = parseCsv(text, kName);
    if (!document.problems.empty())
        return Error{document.problems.front().message};
    if (document.rows.empty())
        return Error{"finals.csv holds no heading."};
    const Columns columns(document.rows.front(), std::string(kName));
    std::map<int, Finalists> finals;
    for (std::size_t r = 1; r < document.rows.size(); ++r) {
        RowReader reader(document.rows[r], columns, kName);
        const int year = reader.whole("season", 1900, 2999);
        const Finalists pair{reader.team("champion"), reader.team("runner_up")};
        if (reader.error())
            return *reader.error();
        finals[year] = pair;
    }
    return finals;
}

double squared(double x)
{
    return x * x;
}

// 1 for a home win, 0 for a loss, 1/2 for a tie.
double homeResult(const ReplayedGame& game)
{
    if (game.homeScore == game.visitorScore)
        return 0.5;
    return game.homeScore > game.visitorScore ? 1.0 : 0.0;
}

constexpr double kSmallestChance = 1e-15; // keeps a log finite

// The logarithm of the chance the prediction gave to what happened, so 0 is perfect and lower is
// worse. A tie counts as half a win and half a loss. With a chance of 0.7, a home win scores ln
// 0.7 = -0.357, a home loss ln 0.3 = -1.204 and a tie their average, -0.780.
double logScore(double chance, double result)
{
    const double p = std::clamp(chance, kSmallestChance, 1.0 - kSmallestChance);
    return result * std::log(p) + (1.0 - result) * std::log(1.0 - p);
}

} // namespace

// Builds the seasons in order of year, whatever the order of the rows, because they are gathered
// in a map. Within a season the games keep their file order. The first problem in either text
// fails the whole parse, and the finals are parsed first.
Result<std::vector<ReplaySeason>> parseReplaySeasons(std::string_view gamesText,
                                                     std::string_view finalsText)
{
    const auto finals = parseFinals(finalsText);
    if (!finals)
        return finals.error();
    constexpr std::string_view kName = "games.csv";
    const CsvDocument document = parseCsv(gamesText, kName);
    if (!document.problems.empty())
        return Error{document.problems.front().message};
    // The first row is the heading, so a file with games has at least two rows.
    if (document.rows.size() < 2)
        return Error{"games.csv holds no game."};
    const Columns columns(document.rows.front(), std::string(kName));
    std::map<int, ReplaySeason> seasons;
    for (std::size_t r = 1; r < document.rows.size(); ++r) {
        RowReader reader(document.rows[r], columns, kName);
        ReplayGame game;
        const int year = reader.whole("season", 1900, 2999);
        game.week = reader.whole("week", kFirstWeek, kLastWeek);
        game.home = reader.team("home");
        game.visitor = reader.team("away");
        game.homeScore = reader.whole("score_home", 0, kHighestScore);
        game.visitorScore = reader.whole("score_away", 0, kHighestScore);
        // The betting line and total may be blank. They stay unset then, and the report leaves
        // such games out of the mean errors for them.
        game.line = reader.number("line_home", true);
        game.totalLine = reader.number("total_line", true);
        const bool hasBox = reader.whole("has_box", 0, 1) == 1;
        if (!reader.error() && game.home == game.visitor)
            reader.fail("a team cannot play itself.");
        // This check comes before the boxes are built, since up to here a failed read has left a
        // plausible 0 in the game.
        if (reader.error())
            return *reader.error();
        const auto home =
            sideBoxes(reader, hasBox, "home", "away", game.homeScore, game.visitorScore);
        if (!home)
            return home.error();
        // The same row seen from the visitor's side: the column suffixes and the two scores are
        // both swapped.
        const auto visitor =
            sideBoxes(reader, hasBox, "away", "home", game.visitorScore, game.homeScore);
        if (!visitor)
            return visitor.error();
        game.homeBoxes = *home;
        game.visitorBoxes = *visitor;
        ReplaySeason& season = seasons[year];
        season.year = year;
        season.games.push_back(std::move(game));
    }
    std::vector<ReplaySeason> result;
    for (auto& [year, season] : seasons) {
        // A season starts from the final of the year before: 1995 looks up the finalists of 1994.
        // When that year is not in finals.csv, both stay unset and no team gets a special starting
        // record.
        const auto before = finals->find(year - 1);
        if (before != finals->end()) {
            season.champion = before->second.champion;
            season.runnerUp = before->second.runnerUp;
        }
        result.push_back(std::move(season));
    }
    return result;
}

// Both files are required. games.csv is read first, so its error is the one returned when neither
// can be read.
Result<std::vector<ReplaySeason>> readReplaySeasons(const std::filesystem::path& folder)
{
    const auto games = readWholeFile(folder / "games.csv");
    if (!games)
        return games.error();
    const auto finals = readWholeFile(folder / "finals.csv");
    if (!finals)
        return finals.error();
    return parseReplaySeasons(*games, *finals);
}

// Plays one season forward and keeps three things: the records before each week, the games from
// week 2 on with both teams' records as they then stood, and the final records. The first entry
// that is refused fails the season.
Result<ReplayedSeason> replaySeason(const ReplaySeason& season)
{
    ReplayedSeason played;
    played.year = season.year;
    std::array<TeamRecord, kTeamCount> records{};
    if (season.champion)
        records[static_cast<std::size_t>(*season.champion)] = championRecord();
    if (season.runnerUp)
        records[static_cast<std::size_t>(*season.runnerUp)] = runnerUpRecord();

    // Pointers are sorted instead of the games, which leaves the caller's season untouched and
    // avoids copying the boxes. They stay valid because `season` is not changed here.
    std::vector<const ReplayGame*> games;
    for (const ReplayGame& game : season.games)
        games.push_back(&game);
    // The week loop below needs each week's games to stand together. A stable sort also keeps the
    // file order within a week, so the entries are made in the same order on each run.
    std::stable_sort(games.begin(), games.end(),
                     [](const ReplayGame* a, const ReplayGame* b) { return a->week < b->week; });
    for (const ReplayGame* game : games) {
        played.schedule.games.push_back({game->week, std::string(teamName(game->home + 1)),
                                         std::string(teamName(game->visitor + 1))});
    }

    // Enters one side of a game into that team's running record. Each game needs two calls, one
    // per side. An error from the entry is given the season, week and team, so that the row can be
    // found.
    const auto enter = [&](int team, GameResult result, const StatBoxTexts& boxes,
                           int week) -> Status {
        auto& record = records[static_cast<std::size_t>(team)];
        const auto entered = applyGameEntry(record, result, boxes);
        if (!entered)
            return Error{"Season " + std::to_string(season.year) + ", week " + std::to_string(week)
                         + ", the " + std::string(teamName(team + 1)) + ": "
                         + entered.error().message};
        record = *entered;
        return {};
    };
    // The games of the current week are those from `next` up to, but not including, `end`. With
    // games in weeks 1, 1 and 2, week 1 takes indexes 0 and 1, and week 2 starts at 2. A week
    // without games leaves end equal to next, and both loops below do nothing.
    std::size_t next = 0;
    for (int week = kFirstWeek; week <= kLastScheduleWeek; ++week) {
        // The copy is taken before any game of the week is entered, and weeks without games get
        // one too, so a division title forecast can start from them.
        played.before[week] = records;
        std::size_t end = next;
        while (end < games.size() && games[end]->week == week)
            ++end;
        // This pass must finish before the next loop enters results, or a stored record could
        // already hold a result of the same week. Week 1 is left out because no game of the season
        // has been entered by then.
        for (std::size_t g = next; g < end && week >= 2; ++g) {
            const ReplayGame& game = *games[g];
            played.games.push_back({season.year, week, game.home, game.visitor, game.homeScore,
                                    game.visitorScore, game.line, game.totalLine,
                                    records[static_cast<std::size_t>(game.home)],
                                    records[static_cast<std::size_t>(game.visitor)]});
        }
        for (std::size_t g = next; g < end; ++g) {
            const ReplayGame& game = *games[g];
            const GameResult home = game.homeScore > game.visitorScore ? GameResult::Win
                : game.homeScore < game.visitorScore                   ? GameResult::Loss
                                                                       : GameResult::Tie;
            // The visitor's result mirrors the home team's, and a tie is a tie for both.
            const GameResult visitor = home == GameResult::Win ? GameResult::Loss
                : home == GameResult::Loss                     ? GameResult::Win
                                                               : GameResult::Tie;
            if (const Status s = enter(game.home, home, game.homeBoxes, week); !s)
                return s.error();
            if (const Status s = enter(game.visitor, visitor, game.visitorBoxes, week); !s)
                return s.error();
        }
        next = end;
    }
    played.final = records;
    return played;
}

// Marks the teams ranked first in their division, by roster index, using the same rankDivision
// rule as the standings. Given final records it yields the true outcome that title chances are
// scored against.
std::array<bool, kTeamCount> divisionWinners(const std::array<TeamRecord, kTeamCount>& records)
{
    std::array<bool, kTeamCount> winners{};
    for (const Division& division : divisions()) {
        std::array<float, kDivisionSize> percentages{};
        std::array<int, kDivisionSize> pointsFor{};
        std::array<int, kDivisionSize> members{};
        for (std::size_t p = 0; p < kDivisionSize; ++p) {
            // `members` keeps the link from a place within the division to the roster index,
            // because the ranks come back in the order the percentages were passed in.
            members[p] = *teamIndex(division.members[p]) - 1;
            const TeamRecord& record = records[static_cast<std::size_t>(members[p])];
            percentages[p] = winPercentage(record);
            pointsFor[p] = record.pointsFor;
        }
        const DivisionRanking ranking = rankDivision(percentages, pointsFor);
        for (std::size_t p = 0; p < kDivisionSize; ++p)
            winners[static_cast<std::size_t>(members[p])] = ranking.ranks[p] == 1;
    }
    return winners;
}

// Sums logScore over the games, so results that the model thought likelier give a value closer to
// 0. It is the measure that fitChanceModel maximizes. No games give 0.
double logLikelihood(const std::vector<const ReplayedGame*>& games, const ChanceModel& model)
{
    double sum = 0;
    for (const ReplayedGame* game : games)
        sum += logScore(gameWinChance(game->homeRecord, game->visitorRecord, model),
                        homeResult(*game));
    return sum;
}

// Returns the constants with the highest likelihood found, starting from the shipped ones. With no
// games each candidate costs 0, the search stops at once and the shipped constants come back
// unchanged, so callers check for an empty list themselves.
ChanceModel fitChanceModel(const std::vector<const ReplayedGame*>& games)
{
    // Nelder-Mead over (home edge, spread, shrinkage); a spread below one
    // point or a negative shrinkage is outside the model.
    using Point = std::array<double, 3>;
    const auto model = [](const Point& p) { return ChanceModel{p[0], p[1], p[2]}; };
    // The search minimizes, so the likelihood is negated. A point outside the model costs
    // infinity, which makes it lose each comparison with a valid point and keeps the search inside
    // the bounds without special steps.
    const auto cost = [&](const Point& p) {
        if (p[1] < 1.0 || p[2] < 0.0)
            return std::numeric_limits<double>::infinity();
        return -logLikelihood(games, model(p));
    };
    const Point start{kChanceModel.homeEdgePoints, kChanceModel.marginSpreadPoints,
                      kChanceModel.shrinkGames};
    // Three unknowns need four corners. Each of the other three moves one constant away from the
    // start; without a step on every axis the simplex would be flat and could not search in that
    // direction. The steps go upwards, away from the lower bounds on spread and shrinkage.
    std::array<Point, 4> simplex{start, start, start, start};
    simplex[1][0] += 1.0;
    simplex[2][1] += 3.0;
    simplex[3][2] += 1.0;
    std::array<double, 4> costs{};
    for (std::size_t i = 0; i < simplex.size(); ++i)
        costs[i] = cost(simplex[i]);
    // The point at `t` on the line from `from` to `to`: 0 is `from`, 1 is `to`, and a negative t
    // lies beyond `from` on the far side. With centre 4 and worst 10, t = -1 gives -2, t = -2
    // gives -8 and t = 0.5 gives 7.
    const auto along = [](const Point& from, const Point& to, double t) {
        Point p{};
        for (std::size_t k = 0; k < p.size(); ++k)
            p[k] = from[k] + t * (to[k] - from[k]);
        return p;
    };
    // Each round replaces the worst corner or shrinks the simplex towards the best one. The best
    // corner is only ever displaced by a better one, so stopping at the iteration limit still
    // leaves the best point found.
    for (int iteration = 0; iteration < 2000; ++iteration) {
        std::array<std::size_t, 4> order{0, 1, 2, 3};
        std::sort(order.begin(), order.end(),
                  [&](std::size_t a, std::size_t b) { return costs[a] < costs[b]; });
        const std::size_t best = order[0];
        const std::size_t worst = order[3];
        // The second worst corner, not the second best: order runs from lowest to highest cost
        // over indexes 0 to 3.
        const std::size_t second = order[2];
        // Ends the search when all four corners cost practically the same. A corner with infinite
        // cost beside a finite one keeps the difference infinite, so the search goes on.
        if (costs[worst] - costs[best] < 1e-10)
            break;
        // The average of the three better corners. The worst is left out, since the moves below go
        // through this point, away from it or towards it.
        Point centre{};
        for (std::size_t i : {order[0], order[1], order[2]})
            for (std::size_t k = 0; k < centre.size(); ++k)
                centre[k] += simplex[i][k] / 3.0;
        const Point reflected = along(centre, simplex[worst], -1.0);
        const double reflectedCost = cost(reflected);
        // The mirrored point beats every corner, so the direction is good and a step twice as long
        // is tried. The better of the two points is kept.
        if (reflectedCost < costs[best]) {
            const Point expanded = along(centre, simplex[worst], -2.0);
            const double expandedCost = cost(expanded);
            if (expandedCost < reflectedCost) {
                simplex[worst] = expanded;
                costs[worst] = expandedCost;
            } else {
                simplex[worst] = reflected;
                costs[worst] = reflectedCost;
            }
            continue;
        }
        // The mirrored point is not the best but beats the second worst, so it would not be the
        // worst corner of the new simplex. Accepting a poorer one would only have it mirrored back
        // in the next round.
        if (reflectedCost < costs[second]) {
            simplex[worst] = reflected;
            costs[worst] = reflectedCost;
            continue;
        }
        // Mirroring did not help, so the point halfway between the centre and the worst corner is
        // tried. It is taken only when it improves on the worst.
        const Point contracted = along(centre, simplex[worst], 0.5);
        const double contractedCost = cost(contracted);
        if (contractedCost < costs[worst]) {
            simplex[worst] = contracted;
            costs[worst] = contractedCost;
            continue;
        }
        // No move helped, so the other three corners go halfway towards the best, which itself
        // stays. Their costs must be computed again because the points have changed.
        for (std::size_t i = 0; i < simplex.size(); ++i) {
            if (i == best)
                continue;
            simplex[i] = along(simplex[best], simplex[i], 0.5);
            costs[i] = cost(simplex[i]);
        }
    }
    // The order used in the loop is gone, and the last round may have changed the costs, so the
    // cheapest corner is looked up afresh.
    const auto best =
        static_cast<std::size_t>(std::min_element(costs.begin(), costs.end()) - costs.begin());
    return model(simplex[best]);
}

namespace {

using GameChance = std::function<double(const ReplayedGame&)>;
using GamePick = std::function<bool(const ReplayedGame&)>; // true: the home team

// One row of the comparison: a predictor with its name in the report, the home team's chance and
// its pick. `pick` must be set, while an empty `chance` makes the Brier score and log loss print
// as "-".
struct Scored {
    std::string name;
    GameChance chance; // none: the rule picks but gives no chance
    GamePick pick;
};

std::string fixed(double value, int decimals)
{
    return csvNumber(value, decimals);
}

std::string percent(double share)
{
    return csvNumber(share * 100.0, 1) + "%";
}

// Joins runs of consecutive years: 1994, 1995, 1996 and 1999 become "1994-1996, 1999". The years
// must be ascending and without duplicates, as the sets they come from provide.
std::string yearsText(const std::vector<int>& years)
{
    if (years.empty())
        return "none";
    std::string text;
    std::size_t i = 0;
    while (i < years.size()) {
        std::size_t j = i;
        while (j + 1 < years.size() && years[j + 1] == years[j] + 1)
            ++j;
        if (!text.empty())
            text += ", ";
        text += std::to_string(years[i]);
        if (j > i) {
            text += '-';
            text += std::to_string(years[j]);
        }
        i = j + 1;
    }
    return text;
}

// `brier` and `logLoss` are sums while the games are being counted and means once score() returns.
// `picked` stays a count.
struct GameScores {
    int games = 0;
    int picked = 0;
    double brier = 0;
    double logLoss = 0;
};

// Scores one predictor over the games; lower is better for both means. With a chance of 0.7, a
// home win adds 0.3 squared = 0.09 to the Brier sum, a home loss 0.49 and a tie 0.04.
GameScores score(const std::vector<const ReplayedGame*>& games, const Scored& model)
{
    GameScores s;
    for (const ReplayedGame* game : games) {
        ++s.games;
        const double result = homeResult(*game);
        const bool home = model.pick(*game);
        // A tie has no winner to pick, so it is never counted as picked. It still counts as a
        // game, which lowers the share of winners picked equally for every predictor.
        if (result != 0.5 && (result == 1.0) == home)
            ++s.picked;
        if (model.chance) {
            const double p = model.chance(*game);
            s.brier += squared(p - result);
            s.logLoss -= logScore(p, result);
        }
    }
    if (s.games > 0) {
        s.brier /= s.games;
        s.logLoss /= s.games;
    }
    return s;
}

// The divisor is at least 1, so an empty list of games prints 0% instead of dividing by zero.
std::string gameRow(const Scored& model, const GameScores& s)
{
    return "| " + model.name + " | " + std::to_string(s.games) + " | "
        + percent(static_cast<double>(s.picked) / std::max(1, s.games)) + " | "
        + (model.chance ? fixed(s.brier, 4) : "-") + " | "
        + (model.chance ? fixed(s.logLoss, 4) : "-") + " |\n";
}

} // namespace

// Runs in a fixed order: settle the years, replay the seasons, fit the constants, then write the
// tables. An unknown year, a season that cannot be replayed or a choice without games gives an
// error and no partial report.
Result<std::string> replayReport(const std::vector<ReplaySeason>& seasons,
                                 const ReplayOptions& options)
{
    std::set<int> known;
    for (const ReplaySeason& season : seasons)
        known.insert(season.year);
    for (const std::vector<int>* years : {&options.fitYears, &options.reportYears}) {
        for (int year : *years) {
            if (!known.contains(year))
                return Error{"The data holds no season " + std::to_string(year) + "."};
        }
    }
    // No fitting years named means fitting on every season of the data.
    const std::set<int> fitYears = options.fitYears.empty()
        ? known
        : std::set<int>(options.fitYears.begin(), options.fitYears.end());
    // With no reported years named, the seasons not used for fitting are reported: data for 1990
    // to 1999 fitted on 1990 to 1995 reports 1996 to 1999. When the fit uses every season, all are
    // reported.
    std::set<int> reportYears(options.reportYears.begin(), options.reportYears.end());
    if (reportYears.empty()) {
        for (int year : known) {
            if (!fitYears.contains(year))
                reportYears.insert(year);
        }
        if (reportYears.empty())
            reportYears = known;
    }

    // Every season is replayed, whether chosen or not, so a bad entry in any of them fails the
    // report.
    std::vector<ReplayedSeason> played;
    for (const ReplaySeason& season : seasons) {
        auto replayed = replaySeason(season);
        if (!replayed)
            return replayed.error();
        played.push_back(*replayed);
    }
    // These pointers lead into the games held by `played`, which is why they are gathered in a
    // second loop: adding a season to `played` could move its elements and leave them dangling.
    // Nothing may be added to it from here on.
    std::vector<const ReplayedGame*> fitGames;
    std::vector<const ReplayedGame*> reportGames;
    for (const ReplayedSeason& season : played) {
        for (const ReplayedGame& game : season.games) {
            if (fitYears.contains(season.year))
                fitGames.push_back(&game);
            if (reportYears.contains(season.year))
                reportGames.push_back(&game);
        }
    }
    // Must come before the fit and the averages below, which need at least one game.
    if (fitGames.empty() || reportGames.empty())
        return Error{"The seasons chosen hold no game from week 2 on."};

    // The constants each reported season is predicted with: fitted on the
    // fitting seasons, less the season itself when leaving one out.
    const ChanceModel fitted = fitChanceModel(fitGames);
    std::map<int, ChanceModel> fittedFor;
    std::map<int, double> homeShareFor;
    for (int year : reportYears) {
        // The games this year's constants may be fitted on. When leaving one out, the year's own
        // games are dropped, so its results do not influence its own predictions. A reported year
        // outside the fitting years loses nothing by this.
        std::vector<const ReplayedGame*> games;
        for (const ReplayedGame* game : fitGames) {
            if (!options.leaveOneOut || game->year != year)
                games.push_back(game);
        }
        // Happens when the year left out is the only fitting season.
        if (games.empty())
            return Error{"Leaving out " + std::to_string(year) + " leaves no season to fit on."};
        // Only leaving one out needs a separate search for each year; otherwise all years share
        // the one fit made above.
        fittedFor[year] = options.leaveOneOut ? fitChanceModel(games) : fitted;
        // The home team's share of the wins, a tie counting one half, taken from the same games as
        // the constants so that this benchmark has no more knowledge than the model.
        double share = 0;
        for (const ReplayedGame* game : games)
            share += homeResult(*game);
        homeShareFor[year] = share / static_cast<double>(games.size());
    }

    const auto predictorMargin = [](const ReplayedGame& g) {
        const MatchupResult r = scoreMatchup(g.homeRecord, g.visitorRecord);
        return r.homeScore - r.visitorScore;
    };
    // The model is copied into the returned function, so it does not depend on the lifetime of the
    // argument.
    const auto modelChance = [](const ChanceModel& model) {
        return [model](const ReplayedGame& g) {
            return gameWinChance(g.homeRecord, g.visitorRecord, model);
        };
    };
    // Turns a chance into a pick. An even chance goes to the home team.
    const auto byChance = [](const GameChance& chance) {
        return [chance](const ReplayedGame& g) { return chance(g) >= 0.5; };
    };
    const GameChance fittedChance = [&fittedFor](const ReplayedGame& g) {
        return gameWinChance(g.homeRecord, g.visitorRecord, fittedFor.at(g.year));
    };
    const GameChance shippedChance = modelChance(kChanceModel);
    const GameChance earlierChance = [predictorMargin](const ReplayedGame& g) {
        return predictorMarginChance(predictorMargin(g));
    };
    const GameChance homeChance = [&homeShareFor](const ReplayedGame& g) {
        return homeShareFor.at(g.year);
    };
    // A positive line is read as the points by which the home team is favoured. A game without a
    // line gets an even chance, so this predictor is scored over the same games as the others.
    const GameChance lineChance = [](const ReplayedGame& g) {
        return g.line ? standardNormalCdf(*g.line / kResultSpreadPoints) : 0.5;
    };
    const GameChance coinChance = [](const ReplayedGame&) { return 0.5; };
    // Later code takes some of these by position (0, 2, 3 and 5), so a new predictor belongs at
    // the end, or those indexes must change with it.
    const std::vector<Scored> models = {
        {"New model, fitted", fittedChance, byChance(fittedChance)},
        {"New model, shipped constants", shippedChance, byChance(shippedChance)},
        {"Earlier model, Phi(m / 13.86)", earlierChance, byChance(earlierChance)},
        {"Home team always, at the fitted home share", homeChance, byChance(homeChance)},
        {"Better win percentage", nullptr,
         [](const ReplayedGame& g) {
             // Level percentages go to the home team, as with an even chance.
             return winPercentage(g.homeRecord) >= winPercentage(g.visitorRecord);
         }},
        {"Closing line, Phi(line / 13.86)", lineChance, byChance(lineChance)},
        {"Coin toss", coinChance, [](const ReplayedGame&) { return true; }},
    };

    std::string report;
    if (options.leaveOneOut) {
        report += "Each season of " + yearsText({reportYears.begin(), reportYears.end()}) + " ("
            + std::to_string(reportGames.size())
            + " games of weeks 2-17) reported with constants fitted on the other seasons of "
            + yearsText({fitYears.begin(), fitYears.end()}) + ".\n\n";
    } else {
        report += "Fitted on " + yearsText({fitYears.begin(), fitYears.end()}) + " ("
            + std::to_string(fitGames.size()) + " games of weeks 2-17), reported on "
            + yearsText({reportYears.begin(), reportYears.end()}) + " ("
            + std::to_string(reportGames.size()) + " games).\n\n";
    }
    report += "Constants fitted on all of " + yearsText({fitYears.begin(), fitYears.end()})
        + ": home edge " + fixed(fitted.homeEdgePoints, 2) + " points, spread "
        + fixed(fitted.marginSpreadPoints, 2) + " points, shrinkage " + fixed(fitted.shrinkGames, 2)
        + " games (shipped: " + fixed(kChanceModel.homeEdgePoints, 2) + ", "
        + fixed(kChanceModel.marginSpreadPoints, 2) + ", " + fixed(kChanceModel.shrinkGames, 2)
        + ").\n\n";
    report += "| Model | Games | Winners picked | Brier | Log loss |\n";
    report += "| --- | ---: | ---: | ---: | ---: |\n";
    for (const Scored& model : models)
        report += gameRow(model, score(reportGames, model));

    // The mean error of the predicted margin and total.
    double predictorMarginError = 0;
    double predictorTotalError = 0;
    double modelMarginError = 0;
    double lineMarginError = 0;
    double lineTotalError = 0;
    // Lines and totals are counted separately, because a game may have one without the other. Each
    // mean is then taken over the games that have the figure.
    int lines = 0;
    int totals = 0;
    // Errors are absolute, so misses in opposite directions do not cancel: a margin predicted as 7
    // is off by 4 when the home team wins by 3 and by 10 when it loses by 3.
    for (const ReplayedGame* game : reportGames) {
        const MatchupResult r = scoreMatchup(game->homeRecord, game->visitorRecord);
        const int margin = game->homeScore - game->visitorScore;
        const int total = game->homeScore + game->visitorScore;
        predictorMarginError += std::abs(r.homeScore - r.visitorScore - margin);
        predictorTotalError += std::abs(r.homeScore + r.visitorScore - total);
        modelMarginError +=
            std::abs(expectedMargin(game->homeRecord, game->visitorRecord, fittedFor.at(game->year))
                     - margin);
        if (game->line) {
            lineMarginError += std::abs(*game->line - margin);
            ++lines;
        }
        if (game->totalLine) {
            lineTotalError += std::abs(*game->totalLine - total);
            ++totals;
        }
    }
    // An average over nothing prints as "-", as for the line when no reported game has one.
    const auto mean = [](double sum, std::size_t count) {
        return count == 0 ? std::string("-") : fixed(sum / static_cast<double>(count), 2);
    };
    report += "\nMean error in points | margin | total\n--- | ---: | ---:\n";
    report += "Predicted score | " + mean(predictorMarginError, reportGames.size()) + " | "
        + mean(predictorTotalError, reportGames.size()) + "\n";
    report +=
        "New model's expected margin | " + mean(modelMarginError, reportGames.size()) + " | -\n";
    report += "Closing line | " + mean(lineMarginError, static_cast<std::size_t>(lines)) + " | "
        + mean(lineTotalError, static_cast<std::size_t>(totals)) + "\n";

    // Every season alone.
    report += "\n| Season | Games | New model: picked | Brier | Earlier model: Brier | Home "
              "share: Brier | Closing line: Brier |\n";
    report += "| --- | ---: | ---: | ---: | ---: | ---: | ---: |\n";
    for (const ReplayedSeason& season : played) {
        std::vector<const ReplayedGame*> games;
        for (const ReplayedGame& game : season.games)
            games.push_back(&game);
        const GameScores fittedScores = score(games, models[0]);
        std::string name = std::to_string(season.year);
        if (!reportYears.contains(season.year))
            name += " (fitted on, not reported)";
        else if (fitYears.contains(season.year) && !options.leaveOneOut)
            name += " (also fitted on)";
        report += "| " + name + " | " + std::to_string(fittedScores.games) + " | "
            + percent(static_cast<double>(fittedScores.picked) / std::max(1, fittedScores.games))
            + " | " + fixed(fittedScores.brier, 4) + " | " + fixed(score(games, models[2]).brier, 4)
            + " | " + fixed(score(games, models[3]).brier, 4) + " | "
            + fixed(score(games, models[5]).brier, 4) + " |\n";
    }

    // Calibration: games by the chance given, and how often the home team won.
    report += "\n| Chance given | New model: games | chance | won | Earlier model: games | "
              "chance | won |\n";
    report += "| --- | ---: | ---: | ---: | ---: | ---: | ---: |\n";
    constexpr int kBins = 10;
    struct Bin {
        int games = 0;
        double chance = 0;
        double won = 0;
    };
    // The first index is the model (0 the fitted one, 1 the earlier one), the second the tenth
    // that the chance falls in. `chance` and `won` are sums until they are printed.
    std::array<std::array<Bin, kBins>, 2> bins{};
    for (const ReplayedGame* game : reportGames) {
        const std::array<double, 2> chances{fittedChance(*game), earlierChance(*game)};
        for (std::size_t m = 0; m < chances.size(); ++m) {
            // A chance of 0.73 gives 7, the row "70-80%". A chance of exactly 1 would give 10, one
            // past the end, so the clamp puts it in the last bin.
            const auto b = static_cast<std::size_t>(
                std::clamp(static_cast<int>(std::floor(chances[m] * kBins)), 0, kBins - 1));
            ++bins[m][b].games;
            bins[m][b].chance += chances[m];
            bins[m][b].won += homeResult(*game);
        }
    }
    for (std::size_t b = 0; b < kBins; ++b) {
        report += "| " + std::to_string(b * 10) + "-" + std::to_string(b * 10 + 10) + "%";
        for (std::size_t m = 0; m < bins.size(); ++m) {
            const Bin& bin = bins[m][b];
            report += " | " + std::to_string(bin.games);
            // An empty bin prints "-" twice to fill its columns and to avoid dividing by zero.
            if (bin.games == 0) {
                report += " | - | -";
                continue;
            }
            report +=
                " | " + percent(bin.chance / bin.games) + " | " + percent(bin.won / bin.games);
        }
        report += " |\n";
    }

    // Division titles at the chosen weeks: the outlook with each game model
    // against the winners by the standings' rule.
    if (!options.titleWeeks.empty()) {
        report += "\n| Division titles | Teams | New model: Brier | Earlier model: Brier | Coin "
                  "tosses: Brier |\n";
        report += "| --- | ---: | ---: | ---: | ---: |\n";
        // The first function below refers to this variable and does not copy it, so assigning it
        // for each season changes the constants that function uses. It has to outlive `chances`.
        ChanceModel seasonModel = fitted; // the constants of the season played out
        const std::array<std::function<double(const TeamRecord&, const TeamRecord&)>, 3> chances = {
            [&seasonModel](const TeamRecord& h, const TeamRecord& v) {
                return gameWinChance(h, v, seasonModel);
            },
            [](const TeamRecord& h, const TeamRecord& v) {
                const MatchupResult r = scoreMatchup(h, v);
                return predictorMarginChance(r.homeScore - r.visitorScore);
            },
            [](const TeamRecord&, const TeamRecord&) { return 0.5; },
        };
        for (int week : options.titleWeeks) {
            // One sum of squared errors per game model, in the order of `chances`, over all teams
            // of the reported seasons.
            std::array<double, 3> brier{};
            int teams = 0;
            for (const ReplayedSeason& season : played) {
                if (!reportYears.contains(season.year))
                    continue;
                // A week for which the replay kept no records is passed over. If that holds for
                // every season, the week gets no row at all.
                const auto before = season.before.find(week);
                if (before == season.before.end())
                    continue;
                const std::array<bool, kTeamCount> winners = divisionWinners(season.final);
                // Must be set before the loop over the models, since the outlook for this season
                // needs the constants chosen for its year.
                seasonModel = fittedFor.at(season.year);
                for (std::size_t m = 0; m < chances.size(); ++m) {
                    // Built anew for each model from the records before the week. The loop below
                    // then replaces each game's chance with that of the model being tested, while
                    // the games left stay the same.
                    SeasonSituation situation = seasonSituation(season.schedule, before->second);
                    for (GameLeft& game : situation.games)
                        game.homeWinChance =
                            chances[m](situation.records[static_cast<std::size_t>(game.home)],
                                       situation.records[static_cast<std::size_t>(game.visitor)]);
                    OutlookOptions outlookOptions;
                    outlookOptions.seasons = options.outlookSeasons;
                    // All models get the same seed and number of seasons, so where seasons are
                    // sampled their scores differ through the chances given and not through the
                    // draws.
                    outlookOptions.seed = options.seed;
                    outlookOptions.threads = options.threads;
                    const auto outlook = computeOutlook(situation, outlookOptions);
                    if (!outlook)
                        return Error{"The outlook was cancelled."};
                    // Each team's title chance is compared with 1 if it won its division and 0 if
                    // not. As a yardstick, giving each of five teams a chance of 0.2 scores (0.64
                    // + 4 x 0.04) / 5 = 0.16 per team.
                    for (std::size_t t = 0; t < kTeamCount; ++t)
                        brier[m] +=
                            squared(outlook->teams[t].divisionChance - (winners[t] ? 1.0 : 0.0));
                }
                teams += kTeamCount;
            }
            // Without a season for this week there is nothing to average, and the division below
            // would be by zero.
            if (teams == 0)
                continue;
            report += "| Before week " + std::to_string(week) + " | " + std::to_string(teams);
            for (double sum : brier)
                report += " | " + fixed(sum / teams, 4);
            report += " |\n";
        }
    }
    return report;
}

} // namespace tolvane
