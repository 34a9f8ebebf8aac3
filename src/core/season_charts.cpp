/*
 * Rebuilds a season from the journal's changes for charting: a team's games, running prediction
 * totals, and each division's race week by week. For the races, weekEnds replays the changes of
 * all teams into records per week. The caller computes an outlook for each week RaceOutlooks does
 * not hold yet and hands it to keep, and divisionRace then reads them back. The kept outlooks are
 * the one state that outlasts a call.
 */
#include "core/season_charts.h"

#include "league/number_text.h"

#include <algorithm>
#include <utility>

namespace tolvane {
namespace {

int wholePoints(double value)
{
    return static_cast<int>(roundHalfEven(value));
}

// Missing text and text that does not parse give the same empty answer; callers do not learn which
// it was.
std::optional<TeamRecord> recordOf(const std::optional<std::string>& text, const std::string& team)
{
    if (!text)
        return std::nullopt;
    auto record = parseTeamRecord(*text, teamFileName(team));
    if (!record)
        return std::nullopt;
    return *record;
}

void setAverages(ChartedGame& game, const std::optional<TeamRecord>& after)
{
    if (!after) {
        // Cleared rather than left alone, so that a correction whose text does not read cannot
        // leave the averages from before it on the game.
        game.rushingGained = game.rushingAllowed = game.completionPercent = std::nullopt;
        return;
    }
    game.rushingGained = static_cast<double>(after->offRushAvg);
    game.rushingAllowed = static_cast<double>(after->defRushAvg);
    game.completionPercent = static_cast<double>(after->completionPct) * 100.0;
}

// The result a record counts beyond an earlier one: one more win, loss or tie.
std::optional<GameResult> resultBetween(const TeamRecord& before, const TeamRecord& after)
{
    const int wins = after.wins - before.wins;
    const int losses = after.losses - before.losses;
    const int ties = after.ties - before.ties;
    // Exactly one count must have risen by one. A correction that changes no count, or several at
    // once, gives no result, and the caller keeps the one it had.
    if (wins == 1 && losses == 0 && ties == 0)
        return GameResult::Win;
    if (wins == 0 && losses == 1 && ties == 0)
        return GameResult::Loss;
    if (wins == 0 && losses == 0 && ties == 1)
        return GameResult::Tie;
    return std::nullopt;
}

// Adds field by field, so a field added to RecordTally must be added here too or the season's
// running totals will miss it.
RecordTally& operator+=(RecordTally& sum, const RecordTally& week)
{
    sum.games += week.games;
    sum.winnersRight += week.winnersRight;
    sum.homeRuleRight += week.homeRuleRight;
    sum.recordRuleRight += week.recordRuleRight;
    sum.marginErrorSum += week.marginErrorSum;
    sum.disputed += week.disputed;
    sum.open += week.open;
    return sum;
}

} // namespace

std::vector<ChartedGame> teamSeasonGames(const std::vector<SeasonChange>& changes)
{
    std::vector<ChartedGame> games;
    // Per game: the record before it, for a correction's result, and its
    // points as typed, corrections added.
    std::vector<std::optional<TeamRecord>> before;
    // Kept unrounded until all changes are in. An entry of 20.5 and a correction of 0.5 make 21,
    // while rounding each half to even first would give 20 + 0.
    std::vector<std::pair<double, double>> points;
    for (const SeasonChange& change : changes) {
        const double pointsFor = change.values[static_cast<std::size_t>(StatBox::PointsFor)];
        const double pointsAgainst =
            change.values[static_cast<std::size_t>(StatBox::PointsAgainst)];
        const std::optional<TeamRecord> after = recordOf(change.textAfter, change.team);
        if (change.kind == ChangeKind::GameEntry) {
            ChartedGame game;
            game.game = static_cast<int>(games.size()) + 1;
            game.week = change.stamp.week;
            game.change = change.number;
            game.result = change.result;
            setAverages(game, after);
            games.push_back(game);
            // Pushed together with the game and its points; the three lists share one index
            // throughout.
            before.push_back(recordOf(change.textBefore, change.team));
            points.emplace_back(pointsFor, pointsAgainst);
        } else if (change.kind == ChangeKind::GameCorrection) {
            // A past game corrected from the season history: that game takes
            // the corrected result and points; the record after it is the
            // team's whole record rebuilt, so only the latest game's
            // averages follow it.
            for (std::size_t i = 0; i < games.size(); ++i) {
                if (games[i].change != change.corrects)
                    continue;
                games[i].result = change.result;
                games[i].corrected = true;
                // Replaced, not added: this kind of change carries the game's full corrected
                // points, unlike the difference carried by a Correction below.
                points[i] = {pointsFor, pointsAgainst};
                if (i + 1 == games.size())
                    setAverages(games[i], after);
            }
        } else if (change.kind == ChangeKind::Correction && !games.empty()) {
            ChartedGame& game = games.back();
            points.back().first += pointsFor;
            points.back().second += pointsAgainst;
            game.corrected = true;
            // Compared with the record before the game, not before the correction, so a second
            // correction still measures the whole game. A loss of 3-2 after 3-1 that is corrected
            // to 4-1 becomes a win.
            if (before.back() && after) {
                if (const auto result = resultBetween(*before.back(), *after))
                    game.result = *result;
            }
            setAverages(game, after);
        }
    }
    for (std::size_t i = 0; i < games.size(); ++i) {
        games[i].pointsFor = wholePoints(points[i].first);
        games[i].pointsAgainst = wholePoints(points[i].second);
    }
    return games;
}

std::string_view resultLetter(GameResult result)
{
    switch (result) {
    case GameResult::Win:
        return "W";
    case GameResult::Loss:
        return "L";
    case GameResult::Tie:
        return "T";
    case GameResult::None:
        break;
    }
    // Reached for GameResult::None and for a value outside the enumeration.
    return "-";
}

std::string resultStrip(const std::vector<ChartedGame>& games)
{
    std::string strip;
    for (const ChartedGame& game : games) {
        if (!strip.empty())
            strip += ' ';
        strip += resultLetter(game.result);
    }
    return strip;
}

std::vector<PredictionWeek> predictionWeeks(const PredictionRecord& record)
{
    std::vector<PredictionWeek> weeks;
    RecordTally upToNow;
    for (const WeekTally& week : record.weeks) {
        upToNow += week.tally;
        // The running total is copied after the week is added, so each entry includes its own
        // week.
        weeks.push_back({week.week, week.tally, upToNow});
    }
    return weeks;
}

SeasonWeeks weekEnds(const std::array<std::vector<SeasonChange>, kTeamCount>& changes,
                     const std::array<TeamRecord, kTeamCount>& today)
{
    SeasonWeeks result;
    // Every change of every team in the order made, with its team.
    struct Made {
        // Points into the caller's `changes`, which outlives this list.
        const SeasonChange* change;
        int team;
        int week = 0;
        TeamRecord after;
    };
    std::vector<Made> made;
    for (int team = 0; team < kTeamCount; ++team) {
        for (const SeasonChange& change : changes[static_cast<std::size_t>(team)])
            made.push_back({&change, team, 0, TeamRecord{}});
    }
    // Change numbers run across all teams, so sorting by them puts the league's changes in one
    // sequence; the carried week below depends on it.
    std::sort(made.begin(), made.end(),
              [](const Made& a, const Made& b) { return a.change->number < b.change->number; });

    std::array<TeamRecord, kTeamCount> records = today;
    std::array<bool, kTeamCount> started{};
    int week = 0;
    std::vector<Made> read;
    for (Made& one : made) {
        // Taken before the text is checked, so a change that does not read still passes its week
        // on to a later one that has none.
        week = one.change->stamp.week.value_or(week);
        one.week = week;
        const std::optional<TeamRecord> after = recordOf(one.change->textAfter, one.change->team);
        if (!after) {
            result.problems.push_back("The record of the " + one.change->team + " after change "
                                      + std::to_string(one.change->number)
                                      + " does not read; that change is left out.");
            continue;
        }
        one.after = *after;
        const auto team = static_cast<std::size_t>(one.team);
        // The first readable change shows what the team had before the season's changes; until
        // that change is replayed, earlier week ends show this record instead of today's.
        if (!started[team]) {
            started[team] = true;
            records[team] =
                recordOf(one.change->textBefore, one.change->team).value_or(TeamRecord{});
        }
        read.push_back(one);
    }
    // Weeks may go back (a calendar changed); each week's end is its last change.
    std::stable_sort(read.begin(), read.end(),
                     [](const Made& a, const Made& b) { return a.week < b.week; });
    for (std::size_t i = 0; i < read.size(); ++i) {
        records[static_cast<std::size_t>(read[i].team)] = read[i].after;
        // A snapshot is taken at the last change of each week: changes in weeks 5, 5 and 6 give
        // two, after the second and the third. A week without changes gets no entry.
        if (i + 1 == read.size() || read[i + 1].week != read[i].week)
            result.weeks.push_back({read[i].week, records});
    }
    return result;
}

const SeasonOutlook* RaceOutlooks::find(const WeekEnd& end, const Schedule& schedule) const
{
    const auto kept = kept_.find(end.week);
    // The week number alone is not enough: a later correction can change an old week's records,
    // and a new schedule changes its games left. Either difference counts as not kept.
    if (kept == kept_.end() || kept->second.records != end.records
        || kept->second.schedule != schedule)
        return nullptr;
    // Points into the map; calling keep for the same week overwrites what it points to.
    return &kept->second.outlook;
}

std::optional<SeasonOutlook> RaceOutlooks::compute(const WeekEnd& end, const Schedule& schedule,
                                                   const OutlookOptions& options)
{
    // Touches no kept outlook, so the work can run apart from the object and its result be handed
    // to keep afterwards.
    return computeOutlook(seasonSituation(schedule, end.records), options);
}

void RaceOutlooks::keep(const WeekEnd& end, const Schedule& schedule, SeasonOutlook outlook)
{
    // A week has one slot, so a new outlook takes the place of the one for its earlier records or
    // schedule.
    kept_[end.week] = Kept{end.records, schedule, std::move(outlook)};
}

DivisionRace divisionRace(int division, const std::vector<WeekEnd>& weeks,
                          const RaceOutlooks& outlooks, const Schedule& schedule)
{
    DivisionRace race;
    race.division = division;
    // Divisions are numbered from 1 here; a number outside the list throws.
    const Division& members = divisions().at(static_cast<std::size_t>(division - 1));
    for (const WeekEnd& end : weeks) {
        const SeasonOutlook* outlook = outlooks.find(end, schedule);
        if (!outlook)
            continue;
        RaceWeek week;
        week.week = end.week;
        week.exact = outlook->exact;
        for (std::size_t place = 0; place < members.members.size(); ++place) {
            const auto team = static_cast<std::size_t>(*teamIndex(members.members[place]) - 1);
            const TeamOutlook& teamOutlook = outlook->teams[team];
            week.chance[place] = teamOutlook.divisionChance;
            week.mark[place] = teamOutlook.mark;
            // Set once and not moved by later weeks, so it is the first week only because `weeks`
            // comes lowest first. It stays set even if a later week no longer shows the mark.
            if (teamOutlook.mark == OutlookMark::Clinched && !race.clinched[place])
                race.clinched[place] = end.week;
            if (teamOutlook.mark == OutlookMark::Eliminated && !race.eliminated[place])
                race.eliminated[place] = end.week;
        }
        race.weeks.push_back(week);
    }
    return race;
}

} // namespace tolvane
