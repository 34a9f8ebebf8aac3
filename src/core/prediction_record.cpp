/*
 * Judges score predictions against the results that teams enter later, and compares their hit rate
 * with two simple rules. Predictions and entries are read from the journal, matchResults pairs
 * them, tallyRecord counts the pairs by week and season, and the text functions turn those counts
 * into printed lines or CSV. Saving new predictions uses the same matching, so whether a game
 * already has a result is decided in one way for both saving and reporting. The matching and
 * counting work on plain values; the journal is touched only by the functions that take it as a
 * parameter.
 */
#include "core/prediction_record.h"

#include "league/number_text.h"
#include "league/plain_words.h"

#include <algorithm>
#include <map>

namespace tolvane {
namespace {

// The team whose entries a prediction side stands for.
bool plays(const Prediction& p, std::string_view team)
{
    return p.home == team || p.visitor == team;
}

// 1 for a home win, -1 for a visitor win and 0 for a tie, so two outcomes can be compared with ==.
int winnerSign(int home, int visitor)
{
    return home > visitor ? 1 : (home < visitor ? -1 : 0);
}

// Text already wider than the column is kept whole, which pushes the rest of its line to the right
// instead of losing characters.
std::string padRight(std::string text, std::size_t width)
{
    if (text.size() < width)
        text.append(width - text.size(), ' ');
    return text;
}

std::string padLeft(std::string text, std::size_t width)
{
    if (text.size() < width)
        text.insert(0, width - text.size(), ' ');
    return text;
}

// The widths 10, 6, 15, 14, 16, 20, 12 and 6 are repeated in the heading of predictionRecordLines;
// change both together or the columns drift apart.
std::string tallyLine(const std::string& label, const RecordTally& t)
{
    return padRight(label, 10) + padLeft(integerText(t.games), 6)
        + padLeft(integerText(t.winnersRight), 15) + padLeft(meanErrorText(t), 14)
        + padLeft(integerText(t.homeRuleRight), 16) + padLeft(integerText(t.recordRuleRight), 20)
        + padLeft(integerText(t.disputed), 12) + padLeft(integerText(t.open), 6);
}

} // namespace

Prediction predictionOf(const ChangeStamp& stamp, const Game& game,
                        const MatchupBreakdown& breakdown)
{
    // The steps are indexed by the category's enum value, so the breakdown must hold them in enum
    // order. Both percentages are stored with the prediction because the win percentage rule is
    // judged later by what they were at this moment.
    const ScoreStep& percentages =
        breakdown.steps[static_cast<std::size_t>(ScoreCategory::WinPercentage)];
    return {stamp.when,
            stamp.week,
            game.home,
            game.visitor,
            breakdown.result.homeScore,
            breakdown.result.visitorScore,
            percentages.homeValue,
            percentages.visitorValue};
}

std::vector<EnteredGame> enteredGames(const std::vector<RecordedGame>& recorded)
{
    // Halves go to the even number: 20.5 gives 20 and 21.5 gives 22. The clamp comes before the
    // cast because converting a double outside the range of int is undefined.
    const auto points = [](double value) {
        const double rounded = roundHalfEven(value);
        return static_cast<int>(std::clamp(rounded, -1e9, 1e9));
    };
    std::vector<EnteredGame> entries;
    for (const RecordedGame& game : recorded) {
        if (!game.undone)
            entries.push_back(
                {game.stamp.when, game.team, points(game.pointsFor), points(game.pointsAgainst)});
    }
    return entries;
}

Result<std::vector<EnteredGame>> readEnteredGames(Journal& journal,
                                                  const std::vector<std::string>& teams)
{
    const auto games = recordedGames(journal, teams);
    if (!games)
        return games.error();
    return enteredGames(*games);
}

namespace {

// The entries that can match any of these predictions: each team's from the
// day of its earliest prediction on. An entry before every prediction of its
// team goes to none and leaves every later match as it is, so leaving it
// unread changes nothing. A prediction whose time is not a time keeps all
// its teams' entries.
Result<std::vector<EnteredGame>> entriesForPredictions(Journal& journal,
                                                       const std::vector<Prediction>& predictions)
{
    // Start day by team. Days are compared as text, which orders them correctly because they are
    // written year first with fixed widths.
    std::map<std::string, std::string> earliest;
    for (const Prediction& p : predictions) {
        // Only the day is kept, so entries from earlier on that day are read as well; matchResults
        // drops them by their exact time. The text used for an invalid time sorts before any day,
        // so it wins the comparison below.
        const std::string day = timeKey(p.time) ? p.time.substr(0, 10) : std::string();
        for (const std::string& team : {p.home, p.visitor}) {
            const auto found = earliest.find(team);
            if (found == earliest.end())
                earliest.emplace(team, day);
            else if (day < found->second)
                found->second = day;
        }
    }
    std::vector<TeamSince> teams;
    teams.reserve(earliest.size());
    for (const auto& [team, day] : earliest)
        teams.push_back({team, day});
    const auto games = recordedGamesSince(journal, teams);
    if (!games)
        return games.error();
    return enteredGames(*games);
}

} // namespace

std::vector<PredictedGame> matchResults(const std::vector<Prediction>& predictions,
                                        const std::vector<EnteredGame>& entries)
{
    std::vector<PredictedGame> games;
    games.reserve(predictions.size());
    // Parallel to `games`: the same index means the same prediction. A prediction whose time
    // cannot be read has no value here and stays Open.
    std::vector<std::optional<long long>> madeAt;
    madeAt.reserve(predictions.size());
    for (const Prediction& p : predictions) {
        games.push_back({p, std::nullopt, std::nullopt, ResultState::Open, 0, 0});
        madeAt.push_back(timeKey(p.time));
    }

    // Oldest entry first; entries of the same time keep their order.
    std::vector<std::pair<long long, const EnteredGame*>> ordered;
    // The pointers refer into `entries`, which must not change while `ordered` is in use. Entries
    // without a readable time are dropped here.
    for (const EnteredGame& entry : entries) {
        if (const auto at = timeKey(entry.time))
            ordered.emplace_back(*at, &entry);
    }
    std::stable_sort(ordered.begin(), ordered.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });

    // With Bears predictions of 1 and 8 September, a Bears entry of 9 September goes to the one of
    // the 8th. A second entry on the 10th finds that side taken and goes to the one of the 1st.
    // The outcome therefore depends on handling the entries oldest first.
    for (const auto& [at, entry] : ordered) {
        std::optional<std::size_t> latest;
        for (std::size_t i = 0; i < games.size(); ++i) {
            const Prediction& p = games[i].prediction;
            // The time comparison is strict: a prediction made in the same second as the entry
            // does not count as made before it.
            if (!madeAt[i] || *madeAt[i] >= at || !plays(p, entry->team))
                continue;
            const auto& side = p.home == entry->team ? games[i].homeEntry : games[i].visitorEntry;
            if (side)
                continue;
            // With >=, the later one in the list wins when two predictions carry the same time.
            // `*madeAt[*latest]` is set, because an index gets into `latest` only after the check
            // above.
            if (!latest || *madeAt[i] >= *madeAt[*latest])
                latest = i;
        }
        if (!latest)
            continue;
        PredictedGame& game = games[*latest];
        (game.prediction.home == entry->team ? game.homeEntry : game.visitorEntry) = *entry;
    }

    for (PredictedGame& game : games) {
        if (game.homeEntry && game.visitorEntry) {
            // The two entries see the game from opposite sides: 24-10 from the home team and 10-24
            // from the visitor agree.
            const bool agree = game.homeEntry->pointsFor == game.visitorEntry->pointsAgainst
                && game.homeEntry->pointsAgainst == game.visitorEntry->pointsFor;
            game.state = agree ? ResultState::Scored : ResultState::Disputed;
        } else if (game.homeEntry || game.visitorEntry) {
            game.state = ResultState::Scored;
        }
        // Open and Disputed games keep 0-0 as their points, so read the points only after checking
        // the state.
        if (game.state != ResultState::Scored)
            continue;
        if (game.homeEntry) {
            game.homePoints = game.homeEntry->pointsFor;
            game.visitorPoints = game.homeEntry->pointsAgainst;
        } else {
            // Only the visitor entered, so its points are swapped: an entry of 10-24 is a home
            // score of 24-10.
            game.homePoints = game.visitorEntry->pointsAgainst;
            game.visitorPoints = game.visitorEntry->pointsFor;
        }
    }
    return games;
}

std::vector<Prediction> mergePredictions(std::vector<Prediction> kept,
                                         const std::vector<Prediction>& made,
                                         const std::vector<EnteredGame>& entries)
{
    // Matched once, before `kept` changes. Results come back in the order of `kept`, and new
    // predictions are only added behind them, so an index into `results` stays good for `kept`
    // throughout the loop.
    const std::vector<PredictedGame> results = matchResults(kept, entries);
    for (const Prediction& p : made) {
        std::optional<std::size_t> same;
        for (std::size_t i = 0; i < results.size(); ++i) {
            const Prediction& k = results[i].prediction;
            // Two predictions without a week compare equal here. If several kept ones fit, the
            // last decides.
            if (k.week == p.week && k.home == p.home && k.visitor == p.visitor)
                same = i;
        }
        // Replacing only Open games keeps a prediction made after the result from taking the place
        // of the one being judged. A Disputed game counts as having a result, so its prediction
        // stays too.
        if (!same)
            kept.push_back(p);
        else if (results[*same].state == ResultState::Open)
            kept[*same] = p;
    }
    return kept;
}

Status keepPredictions(Journal& journal, const std::vector<Prediction>& made)
{
    if (!journal.isOpen())
        return Error{journal.offReason()};
    // Each team once, in order of first appearance, even when it plays in several of the new
    // predictions.
    std::vector<std::string> teams;
    for (const Prediction& p : made) {
        for (const std::string& team : {p.home, p.visitor}) {
            if (std::find(teams.begin(), teams.end(), team) == teams.end())
                teams.push_back(team);
        }
    }
    return mergeKeptPredictions(
        journal, teams,
        [&](const std::vector<Prediction>& kept) -> Result<std::vector<Prediction>> {
            // The entries are read inside the callback because the day to start from depends on
            // the kept predictions, which are known only here. Adding the new ones can only move a
            // team's start day earlier, so no entry needed for a kept prediction is missed.
            std::vector<Prediction> judged = kept;
            judged.insert(judged.end(), made.begin(), made.end());
            const auto entries = entriesForPredictions(journal, judged);
            if (!entries)
                return entries.error();
            return mergePredictions(kept, made, *entries);
        });
}

PredictionRecord tallyRecord(const std::vector<PredictedGame>& games)
{
    // Weeks in order, none last: none maps past every week.
    std::map<int, RecordTally> weeks;
    PredictionRecord record;
    constexpr int kNoWeek = 1 << 30;
    for (const PredictedGame& game : games) {
        const int key = game.prediction.week.value_or(kNoWeek);
        // Adding to the week and the season in the same pass keeps the season equal to the sum of
        // its weeks. Looking up the week creates its row, so a week with nothing but open games is
        // still listed.
        for (RecordTally* t : {&weeks[key], &record.season}) {
            if (game.state == ResultState::Open) {
                ++t->open;
                continue;
            }
            if (game.state == ResultState::Disputed) {
                ++t->disputed;
                continue;
            }
            const Prediction& p = game.prediction;
            const int actual = winnerSign(game.homePoints, game.visitorPoints);
            const int predicted = winnerSign(p.homeScore, p.visitorScore);
            // Equal percentages pick the home team. The value is never 0, so a tied game is a miss
            // for this rule.
            const int byRecord = p.homeWinPct >= p.visitorWinPct ? 1 : -1;
            ++t->games;
            t->winnersRight += predicted == actual ? 1 : 0;
            t->homeRuleRight += actual == 1 ? 1 : 0;
            t->recordRuleRight += byRecord == actual ? 1 : 0;
            // Margins are home minus visitor. Predicted 24-17 and played 20-23 gives 7 and -3, an
            // error of 10, although both scores look close.
            t->marginErrorSum +=
                std::abs((p.homeScore - p.visitorScore) - (game.homePoints - game.visitorPoints));
        }
    }
    for (const auto& [key, tally] : weeks)
        record.weeks.push_back({key == kNoWeek ? std::nullopt : std::optional<int>(key), tally});
    return record;
}

std::string weekLabel(const std::optional<int>& week)
{
    // Tests whether there is a week, not its value, so week 0 is labelled as a week.
    return week ? "WEEK " + integerText(*week) : std::string("No week");
}

std::string meanErrorText(const RecordTally& tally)
{
    // The dash keeps "nothing to measure" apart from a true mean error of 0.0.
    return tally.games == 0 ? std::string("-") : csvNumber(tally.meanMarginError(), 1);
}

std::string seasonVerdict(const RecordTally& season)
{
    // `games` counts only scored games, so a season with nothing but open or disputed ones also
    // ends here.
    if (season.games == 0)
        return "No predicted game has a result yet, so the predictions cannot be judged.";
    const int right = season.winnersRight;
    // Strictly more: 11 right against 11 for a rule does not beat that rule.
    const bool beatHome = right > season.homeRuleRight;
    const bool beatRecord = right > season.recordRuleRight;
    std::string opening;
    if (beatHome && beatRecord)
        opening = "The predictions beat both rules";
    else if (beatHome)
        opening = "The predictions beat \"the home team wins\" but not \"the better win "
                  "percentage wins\"";
    else if (beatRecord)
        opening = "The predictions beat \"the better win percentage wins\" but not \"the home "
                  "team wins\"";
    else
        opening = "The predictions beat neither rule";
    return opening + ": " + integerText(right) + " of " + integerText(season.games)
        + " winners right, against " + integerText(season.homeRuleRight)
        + " for \"the home team wins\" and " + integerText(season.recordRuleRight)
        + " for \"the better win percentage wins\".";
}

namespace {

// A team's entry as the team typed it: its own points first, and whether
// that made the game a win, a loss or a tie for it ("21-14 win").
std::string enteredText(const EnteredGame& entry)
{
    const char* outcome = entry.pointsFor > entry.pointsAgainst ? " win"
        : entry.pointsFor < entry.pointsAgainst                 ? " loss"
                                                                : " tie";
    return entry.team + " entered " + integerText(entry.pointsFor) + "-"
        + integerText(entry.pointsAgainst) + outcome;
}

} // namespace

std::string actualText(const PredictedGame& game)
{
    switch (game.state) {
    case ResultState::Open:
        return "open";
    case ResultState::Scored: {
        std::string score = integerText(game.homePoints) + "-" + integerText(game.visitorPoints);
        // A score only one team has entered is not confirmed yet.
        if (game.homeEntry && !game.visitorEntry)
            return score + ", entered by " + game.homeEntry->team + " only";
        if (game.visitorEntry && !game.homeEntry)
            return score + ", entered by " + game.visitorEntry->team + " only";
        return score;
    }
    case ResultState::Disputed:
        break;
    }
    // Reading both entries relies on matchResults, which sets Disputed only when both are present.
    // A Disputed game built by hand needs both as well.
    return "disagree: " + enteredText(*game.homeEntry) + ", " + enteredText(*game.visitorEntry);
}

std::vector<std::string> predictionRecordLines(const PredictionRecord& record,
                                               const std::vector<PredictedGame>& games)
{
    std::vector<std::string> lines;
    lines.push_back(std::string(30, ' ') + "PREDICTION RECORD");
    lines.emplace_back();
    // The heading is 99 characters wide, and its size is also the wrapping width of the verdict
    // below.
    const std::string heading = padRight("", 10) + padLeft("Games", 6)
        + padLeft("Winners right", 15) + padLeft("Margin error", 14) + padLeft("Home team wins", 16)
        + padLeft("Better record wins", 20) + padLeft("Disagree", 12) + padLeft("Open", 6);
    lines.push_back(heading);
    for (const WeekTally& week : record.weeks)
        lines.push_back(tallyLine(weekLabel(week.week), week.tally));
    lines.push_back(tallyLine("Season", record.season));
    lines.emplace_back();
    // The sentence wraps at the table's width, so it never runs off the page.
    for (std::string& line : wrapWords(seasonVerdict(record.season), heading.size()))
        lines.push_back(std::move(line));
    lines.emplace_back();
    // The second table has its own widths, repeated in the loop below. The result comes last and
    // unpadded because its text varies from "open" to a sentence with both entries.
    lines.push_back(padRight("Week", 10) + padRight("Home", 14) + padRight("Visitor", 14)
                    + padRight("Predicted", 11) + "Result");
    for (const PredictedGame& game : games) {
        const Prediction& p = game.prediction;
        lines.push_back(padRight(weekLabel(p.week), 10) + padRight(p.home, 14)
                        + padRight(p.visitor, 14)
                        + padRight(integerText(p.homeScore) + "-" + integerText(p.visitorScore), 11)
                        + actualText(game));
    }
    return lines;
}

Result<LoadedRecord> loadPredictionRecord(Journal& journal)
{
    const auto predictions = readPredictions(journal);
    if (!predictions)
        return predictions.error();
    // The predictions have to be read first: their teams and times decide which entries are
    // fetched.
    const auto entries = entriesForPredictions(journal, *predictions);
    if (!entries)
        return entries.error();
    LoadedRecord loaded;
    loaded.games = matchResults(*predictions, *entries);
    loaded.record = tallyRecord(loaded.games);
    return loaded;
}

std::string predictionRecordCsv(const PredictionRecord& record)
{
    std::string text =
        csvRecord({"Week", "Games", "Winners Right", "Mean Margin Error", "Home Team Wins Right",
                   "Better Win Percentage Wins Right", "Entries Disagree", "Open"});
    const auto row = [](const std::string& label, const RecordTally& t) {
        // Without games the mean is an empty cell, not the dash of the printout, so the column
        // holds only numbers.
        return csvRecord({label, integerText(t.games), integerText(t.winnersRight),
                          // Rounded as the window and the printout show it.
                          t.games == 0 ? std::string() : meanErrorText(t),
                          integerText(t.homeRuleRight), integerText(t.recordRuleRight),
                          integerText(t.disputed), integerText(t.open)});
    };
    for (const WeekTally& week : record.weeks)
        text += row(weekLabel(week.week), week.tally);
    text += row("Season", record.season);
    return text;
}

} // namespace tolvane
