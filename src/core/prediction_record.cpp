#include "core/prediction_record.h"

#include "league/number_text.h"
#include "league/plain_words.h"
#include "league/roster.h"
#include "league/text_file.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>

namespace tolvane {
namespace {

constexpr std::size_t kFieldCount = 8;
const std::vector<std::string> kHeader = {"Time",
                                          "Week",
                                          "Home",
                                          "Visitor",
                                          "Home Score",
                                          "Visitor Score",
                                          "Home Win Percentage",
                                          "Visitor Win Percentage"};

// Days from 1970-01-01 to a date of the proleptic Gregorian calendar.
long long daysFromCivil(long long year, unsigned month, unsigned day)
{
    year -= month <= 2 ? 1 : 0;
    const long long era = (year >= 0 ? year : year - 399) / 400;
    const auto yearOfEra = static_cast<unsigned>(year - era * 400);
    const unsigned dayOfYear = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
    const unsigned dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    return era * 146097 + static_cast<long long>(dayOfEra) - 719468;
}

// Reads `count` digits at `at`; none unless all are digits.
std::optional<int> digits(std::string_view text, std::size_t at, std::size_t count)
{
    if (at + count > text.size())
        return std::nullopt;
    int value = 0;
    for (std::size_t i = at; i < at + count; ++i) {
        if (text[i] < '0' || text[i] > '9')
            return std::nullopt;
        value = value * 10 + (text[i] - '0');
    }
    return value;
}

std::optional<int> wholeNumber(std::string_view text, int lowest, int highest)
{
    const auto value = parseNumber(text);
    if (!value || *value != std::floor(*value) || *value < lowest || *value > highest)
        return std::nullopt;
    return static_cast<int>(*value);
}

std::string inQuotes(std::string_view text)
{
    return quotedItem(text);
}

// The team whose entries a prediction side stands for.
bool plays(const Prediction& p, std::string_view team)
{
    return p.home == team || p.visitor == team;
}

int winnerSign(int home, int visitor)
{
    return home > visitor ? 1 : (home < visitor ? -1 : 0);
}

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

std::optional<long long> timeKey(std::string_view text)
{
    const auto year = digits(text, 0, 4);
    const auto month = digits(text, 5, 2);
    const auto day = digits(text, 8, 2);
    const auto hour = digits(text, 11, 2);
    const auto minute = digits(text, 14, 2);
    if (!year || !month || !day || !hour || !minute || text[4] != '-' || text[7] != '-'
        || (text[10] != 'T' && text[10] != ' ') || text[13] != ':')
        return std::nullopt;
    if (*month < 1 || *month > 12 || *day < 1 || *day > 31 || *hour > 23 || *minute > 59)
        return std::nullopt;
    int second = 0;
    int millisecond = 0;
    std::size_t at = 16;
    if (at < text.size() && text[at] == ':') {
        const auto s = digits(text, at + 1, 2);
        if (!s || *s > 60)
            return std::nullopt;
        second = *s;
        at += 3;
        if (at < text.size() && (text[at] == '.' || text[at] == ',')) {
            ++at;
            int scale = 100;
            const std::size_t first = at;
            while (at < text.size() && text[at] >= '0' && text[at] <= '9') {
                millisecond += (text[at] - '0') * scale;
                scale /= 10;
                ++at;
            }
            if (at == first)
                return std::nullopt;
        }
    }
    // What may follow is a zone: "Z" or a sign with hours (and minutes).
    if (at < text.size() && text[at] != 'Z' && text[at] != '+' && text[at] != '-')
        return std::nullopt;
    const long long days =
        daysFromCivil(*year, static_cast<unsigned>(*month), static_cast<unsigned>(*day));
    return ((days * 24 + *hour) * 60 + *minute) * 60000LL + second * 1000LL + millisecond;
}

std::string formatPredictions(const std::vector<Prediction>& predictions)
{
    std::string text = csvRecord(kHeader);
    for (const Prediction& p : predictions) {
        text += csvRecord({p.time, p.week ? integerText(*p.week) : std::string(), p.home, p.visitor,
                           integerText(p.homeScore), integerText(p.visitorScore),
                           csvNumber(p.homeWinPct, 6), csvNumber(p.visitorWinPct, 6)});
    }
    return text;
}

PredictionFile parsePredictions(std::string_view text, std::string_view fileName)
{
    CsvDocument document = parseCsv(text, fileName);
    PredictionFile file;
    file.problems = std::move(document.problems);
    for (const CsvRow& row : document.rows) {
        const auto& f = row.fields;
        if (!f.empty() && f[0] == kHeader[0])
            continue;
        const auto problem = [&](const std::string& what) {
            file.problems.push_back(
                {row.line,
                 std::string(fileName) + ", line " + integerText(row.line) + ": " + what});
        };
        if (f.size() != kFieldCount) {
            problem("the row has " + integerText(static_cast<int>(f.size())) + " fields instead of "
                    + integerText(static_cast<int>(kFieldCount)) + ".");
            continue;
        }
        Prediction p;
        if (!timeKey(f[0])) {
            problem(inQuotes(f[0]) + " is not a date and time.");
            continue;
        }
        p.time = f[0];
        if (!f[1].empty()) {
            p.week = wholeNumber(f[1], 0, 99);
            if (!p.week) {
                problem(inQuotes(f[1]) + " is not a season week.");
                continue;
            }
        }
        const auto home = rosterName(f[2]);
        const auto visitor = rosterName(f[3]);
        if (!home || !visitor) {
            problem(inQuotes(home ? f[3] : f[2]) + " is not a team of the league.");
            continue;
        }
        p.home = std::string(*home);
        p.visitor = std::string(*visitor);
        const auto homeScore = wholeNumber(f[4], 0, 999);
        const auto visitorScore = wholeNumber(f[5], 0, 999);
        if (!homeScore || !visitorScore) {
            problem(inQuotes(homeScore ? f[5] : f[4]) + " is not a score.");
            continue;
        }
        p.homeScore = *homeScore;
        p.visitorScore = *visitorScore;
        const auto homePct = parseNumber(f[6]);
        const auto visitorPct = parseNumber(f[7]);
        const auto isPct = [](const std::optional<double>& v) { return v && *v >= 0 && *v <= 1; };
        if (!isPct(homePct) || !isPct(visitorPct)) {
            problem(inQuotes(isPct(homePct) ? f[7] : f[6]) + " is not a win percentage.");
            continue;
        }
        p.homeWinPct = *homePct;
        p.visitorWinPct = *visitorPct;
        file.predictions.push_back(std::move(p));
    }
    std::stable_sort(file.problems.begin(), file.problems.end(),
                     [](const CsvProblem& a, const CsvProblem& b) { return a.line < b.line; });
    return file;
}

namespace {

constexpr const char* kPredictionColumns =
    "id, time, week, home, visitor, home_score, visitor_score, home_win_percentage, "
    "visitor_win_percentage";

Prediction predictionAt(const sql::Statement& row)
{
    Prediction p;
    p.time = row.text(1);
    if (!row.isNull(2))
        p.week = static_cast<int>(row.integer(2));
    p.home = row.text(3);
    p.visitor = row.text(4);
    p.homeScore = static_cast<int>(row.integer(5));
    p.visitorScore = static_cast<int>(row.integer(6));
    p.homeWinPct = row.real(7);
    p.visitorWinPct = row.real(8);
    return p;
}

// Kept predictions with their row ids, in the order kept.
struct KeptRows {
    std::vector<long long> ids;
    std::vector<Prediction> predictions;
};

Result<KeptRows> selectPredictions(Journal& journal, const std::vector<std::string>& teams)
{
    KeptRows kept;
    if (!journal.isOpen())
        return kept;
    const std::string all = std::string("SELECT ") + kPredictionColumns + " FROM prediction";
    auto select = journal.database().prepare(teams.empty() ? all + " ORDER BY id"
                                                           : all + " WHERE home = ?1 UNION SELECT "
                                                     + kPredictionColumns
                                                     + " FROM prediction WHERE visitor = ?1");
    if (!select)
        return select.error();
    std::vector<std::pair<long long, Prediction>> rows;
    const auto readAll = [&] {
        return select.value().eachRow([&](const sql::Statement& row) {
            rows.emplace_back(row.integer(0), predictionAt(row));
        });
    };
    if (teams.empty()) {
        if (Status read = readAll(); !read)
            return read.error();
    }
    for (const std::string& team : teams) {
        select.value().bindText(1, team);
        if (Status read = readAll(); !read)
            return read.error();
        select.value().reset();
    }
    std::sort(rows.begin(), rows.end(),
              [](const auto& a, const auto& b) { return a.first < b.first; });
    rows.erase(std::unique(rows.begin(), rows.end(),
                           [](const auto& a, const auto& b) { return a.first == b.first; }),
               rows.end());
    for (auto& [id, prediction] : rows) {
        kept.ids.push_back(id);
        kept.predictions.push_back(std::move(prediction));
    }
    return kept;
}

Status bindPrediction(sql::Statement& statement, const Prediction& p)
{
    statement.bindText(1, p.time);
    if (p.week)
        statement.bind(2, *p.week);
    statement.bindText(3, p.home)
        .bindText(4, p.visitor)
        .bind(5, p.homeScore)
        .bind(6, p.visitorScore)
        .bind(7, p.homeWinPct)
        .bind(8, p.visitorWinPct);
    return statement.run();
}

constexpr const char* kInsertPrediction =
    "INSERT INTO prediction (time, week, home, visitor, home_score, visitor_score, "
    "home_win_percentage, visitor_win_percentage) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8)";

} // namespace

Result<std::vector<Prediction>> readPredictions(Journal& journal)
{
    auto kept = selectPredictions(journal, {});
    if (!kept)
        return kept.error();
    return kept.value().predictions;
}

Result<std::optional<ImportReport>> importPredictions(Journal& journal,
                                                      const ImportProgress& progress)
{
    const auto found = readOlderFile(journal.folder(), kPredictionsFile);
    if (!found)
        return found.error();
    if (!*found)
        return std::optional<ImportReport>();
    const OlderFile& file = **found;
    ImportReport report;
    report.fileName = file.path.filename().string();
    const auto bytes = static_cast<long long>(file.text.size());
    sql::Database& db = journal.database();
    const auto already = wasMovedOver(db, report.fileName, bytes);
    if (!already)
        return already.error();
    if (!*already) {
        if (progress)
            progress(0);
        const PredictionFile read = parsePredictions(file.text, report.fileName);
        for (const CsvProblem& problem : read.problems)
            report.problems.push_back(problem.message);
        sql::Transaction transaction(db);
        if (!transaction.started())
            return transaction.started().error();
        auto insert = db.prepare(kInsertPrediction);
        if (!insert)
            return insert.error();
        for (std::size_t i = 0; i < read.predictions.size(); ++i) {
            if (Status done = bindPrediction(insert.value(), read.predictions[i]); !done)
                return done.error();
            if (progress && i % 256 == 0)
                progress(static_cast<int>(i * 99 / read.predictions.size()));
        }
        if (Status noted = recordMovedOver(db, report.fileName, bytes); !noted)
            return noted.error();
        if (Status committed = transaction.commit(); !committed)
            return committed.error();
        report.changes = static_cast<int>(read.predictions.size());
    }
    auto aside = renameAside(file.path);
    if (aside)
        report.renamedTo = *aside;
    else
        report.renamed = aside.error();
    if (progress)
        progress(100);
    return std::optional<ImportReport>(std::move(report));
}

std::vector<EnteredGame> enteredGames(const std::vector<RecordedGame>& recorded)
{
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
    std::map<std::string, std::string> earliest;
    for (const Prediction& p : predictions) {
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
    std::vector<std::optional<long long>> madeAt;
    madeAt.reserve(predictions.size());
    for (const Prediction& p : predictions) {
        games.push_back({p, std::nullopt, std::nullopt, ResultState::Open, 0, 0});
        madeAt.push_back(timeKey(p.time));
    }

    // Oldest entry first; entries of the same time keep their order.
    std::vector<std::pair<long long, const EnteredGame*>> ordered;
    for (const EnteredGame& entry : entries) {
        if (const auto at = timeKey(entry.time))
            ordered.emplace_back(*at, &entry);
    }
    std::stable_sort(ordered.begin(), ordered.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });

    for (const auto& [at, entry] : ordered) {
        std::optional<std::size_t> latest;
        for (std::size_t i = 0; i < games.size(); ++i) {
            const Prediction& p = games[i].prediction;
            if (!madeAt[i] || *madeAt[i] >= at || !plays(p, entry->team))
                continue;
            const auto& side = p.home == entry->team ? games[i].homeEntry : games[i].visitorEntry;
            if (side)
                continue;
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
            const bool agree = game.homeEntry->pointsFor == game.visitorEntry->pointsAgainst
                && game.homeEntry->pointsAgainst == game.visitorEntry->pointsFor;
            game.state = agree ? ResultState::Scored : ResultState::Disputed;
        } else if (game.homeEntry || game.visitorEntry) {
            game.state = ResultState::Scored;
        }
        if (game.state != ResultState::Scored)
            continue;
        if (game.homeEntry) {
            game.homePoints = game.homeEntry->pointsFor;
            game.visitorPoints = game.homeEntry->pointsAgainst;
        } else {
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
    const std::vector<PredictedGame> results = matchResults(kept, entries);
    for (const Prediction& p : made) {
        std::optional<std::size_t> same;
        for (std::size_t i = 0; i < results.size(); ++i) {
            const Prediction& k = results[i].prediction;
            if (k.week == p.week && k.home == p.home && k.visitor == p.visitor)
                same = i;
        }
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
    std::vector<std::string> teams;
    for (const Prediction& p : made) {
        for (const std::string& team : {p.home, p.visitor}) {
            if (std::find(teams.begin(), teams.end(), team) == teams.end())
                teams.push_back(team);
        }
    }
    sql::Database& db = journal.database();
    sql::Transaction transaction(db);
    if (!transaction.started())
        return transaction.started();
    const auto kept = selectPredictions(journal, teams);
    if (!kept)
        return kept.error();
    std::vector<Prediction> judged = kept->predictions;
    judged.insert(judged.end(), made.begin(), made.end());
    const auto entries = entriesForPredictions(journal, judged);
    if (!entries)
        return entries.error();
    const std::vector<Prediction> merged = mergePredictions(kept->predictions, made, *entries);

    auto update = db.prepare("UPDATE prediction SET time = ?1, week = ?2, home = ?3, "
                             "visitor = ?4, home_score = ?5, visitor_score = ?6, "
                             "home_win_percentage = ?7, visitor_win_percentage = ?8 "
                             "WHERE id = ?9");
    auto insert = db.prepare(kInsertPrediction);
    if (!update || !insert)
        return !update ? update.error() : insert.error();
    for (std::size_t i = 0; i < merged.size(); ++i) {
        if (i < kept->ids.size()) {
            if (merged[i] == kept->predictions[i])
                continue;
            update.value().bind(9, kept->ids[i]);
            if (Status done = bindPrediction(update.value(), merged[i]); !done)
                return done;
        } else if (Status done = bindPrediction(insert.value(), merged[i]); !done) {
            return done;
        }
    }
    return transaction.commit();
}

PredictionRecord tallyRecord(const std::vector<PredictedGame>& games)
{
    // Weeks in order, none last: none maps past every week.
    std::map<int, RecordTally> weeks;
    PredictionRecord record;
    constexpr int kNoWeek = 1 << 30;
    for (const PredictedGame& game : games) {
        const int key = game.prediction.week.value_or(kNoWeek);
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
            const int byRecord = p.homeWinPct >= p.visitorWinPct ? 1 : -1;
            ++t->games;
            t->winnersRight += predicted == actual ? 1 : 0;
            t->homeRuleRight += actual == 1 ? 1 : 0;
            t->recordRuleRight += byRecord == actual ? 1 : 0;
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
    return week ? "WEEK " + integerText(*week) : std::string("No week");
}

std::string meanErrorText(const RecordTally& tally)
{
    return tally.games == 0 ? std::string("-") : csvNumber(tally.meanMarginError(), 1);
}

std::string seasonVerdict(const RecordTally& season)
{
    if (season.games == 0)
        return "No predicted game has a result yet, so the predictions cannot be judged.";
    const int right = season.winnersRight;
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
    return "disagree: " + enteredText(*game.homeEntry) + ", " + enteredText(*game.visitorEntry);
}

std::vector<std::string> predictionRecordLines(const PredictionRecord& record,
                                               const std::vector<PredictedGame>& games)
{
    std::vector<std::string> lines;
    lines.push_back(std::string(30, ' ') + "PREDICTION RECORD");
    lines.emplace_back();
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
