#include "league/history.h"

#include "league/csv.h"
#include "league/roster.h"
#include "league/schedule.h"
#include "league/text_file.h"
#include "league/weekly_games.h"
#include "shell/season_calendar.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <ctime>
#include <map>
#include <set>
#include <system_error>

namespace tolvane {
namespace {

constexpr std::array<std::string_view, 7> kKindTexts = {"Game entry",
                                                        "Correction",
                                                        "Reset",
                                                        "Finalists",
                                                        "Weekly games saved",
                                                        "Undo",
                                                        "Season schedule loaded"};

constexpr std::array<std::string_view, 7> kKindTitles = {
    "Game Entry", "Correction", "Reset", "Finalists", "Weekly Games", "Undo", "Season Schedule"};

// The thirteen value columns, in StatBox order.
constexpr std::array<std::string_view, kStatBoxCount> kValueColumns = {"Defensive Rushes",
                                                                       "Defensive Rushing Yards",
                                                                       "Offensive Rushes",
                                                                       "Offensive Rushing Yards",
                                                                       "Passing Yards",
                                                                       "Kick Off Returns",
                                                                       "Completions",
                                                                       "Pass Attempts",
                                                                       "Sacks",
                                                                       "Net Penalty Yards",
                                                                       "Points For",
                                                                       "Points Against",
                                                                       "Touch Downs Allowed"};

constexpr std::size_t kPointsFor = static_cast<std::size_t>(StatBox::PointsFor);
constexpr std::size_t kPointsAgainst = static_cast<std::size_t>(StatBox::PointsAgainst);

// Column positions.
constexpr std::size_t kNumberColumn = 0;
constexpr std::size_t kWhenColumn = 1;
constexpr std::size_t kWeekColumn = 2;
constexpr std::size_t kKindColumn = 3;
constexpr std::size_t kTeamColumn = 4;
constexpr std::size_t kResultColumn = 5;
constexpr std::size_t kFirstValueColumn = 6;
constexpr std::size_t kUndoesColumn = kFirstValueColumn + kStatBoxCount;
constexpr std::size_t kFilesColumn = kUndoesColumn + 1;
constexpr std::size_t kFileColumn = kFilesColumn + 1;
constexpr std::size_t kBeforeColumn = kFileColumn + 1;
constexpr std::size_t kAfterColumn = kBeforeColumn + 1;
// Last, because none of its values is empty or begins another: a row cut
// short anywhere never reads as whole.
constexpr std::size_t kFileChangeColumn = kAfterColumn + 1;
constexpr std::size_t kColumnCount = kFileChangeColumn + 1;

std::vector<std::string> headerFields()
{
    std::vector<std::string> fields = {"Number", "When", "Week", "Change", "Team", "Result"};
    for (std::string_view column : kValueColumns)
        fields.emplace_back(column);
    for (const char* column :
         {"Undoes", "Files", "File", "Text Before", "Text After", "File Change"})
        fields.emplace_back(column);
    return fields;
}

std::string quotedText(std::string_view text)
{
    std::string result = "\"";
    result.append(text);
    result += '"';
    return result;
}

char lowerAscii(char c)
{
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool equalIgnoringCase(std::string_view a, std::string_view b)
{
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return lowerAscii(x) == lowerAscii(y);
           });
}

// The shortest text that reads back as the same double, '.' whatever the locale.
std::string numberText(double value)
{
    if (value == 0)
        return "0";
    char buffer[64];
    const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value);
    return error == std::errc() ? std::string(buffer, end) : std::string();
}

std::optional<double> readDouble(std::string_view text)
{
    double value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || text.empty())
        return std::nullopt;
    return value;
}

std::optional<int> readCount(std::string_view text)
{
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || text.empty() || value < 0)
        return std::nullopt;
    return value;
}

// The team whose file this is ("Bears" for "bears.dat"); none for Team.dat.
std::optional<std::string_view> fileTeam(std::string_view fileName)
{
    if (fileName.size() <= 4 || !equalIgnoringCase(fileName.substr(fileName.size() - 4), ".dat"))
        return std::nullopt;
    const std::string_view stem = fileName.substr(0, fileName.size() - 4);
    const auto team = rosterName(stem);
    if (!team || !equalIgnoringCase(*team, stem))
        return std::nullopt;
    return team;
}

// Only the league's own files may be named by a history row, so that a row
// edited by hand can never make an undo write outside the folder.
bool isLeagueFileName(std::string_view fileName)
{
    return fileTeam(fileName).has_value() || equalIgnoringCase(fileName, kWeeklyGamesFile)
        || equalIgnoringCase(fileName, kScheduleFile);
}

// One row as read: the change's common fields, one file, the change's file count.
struct Row {
    Change change; // with the one file of this row
    int fileCount = 0;
};

Result<Row> parseRow(const std::vector<std::string>& fields, int line, std::string_view fileName)
{
    const auto problem = [&](const std::string& what) {
        return Error{std::string(fileName) + ", line " + std::to_string(line) + ": " + what};
    };
    if (fields.size() != kColumnCount) {
        return problem("the row has " + std::to_string(fields.size()) + " of its "
                       + std::to_string(kColumnCount) + " fields.");
    }
    const auto notValid = [&](std::size_t column, std::string_view what) {
        return problem(quotedText(fields[column]) + " is not " + std::string(what) + ".");
    };

    Row row;
    Change& change = row.change;
    const auto number = readCount(fields[kNumberColumn]);
    if (!number || *number == 0)
        return notValid(kNumberColumn, "a change number");
    change.number = *number;
    change.stamp.when = fields[kWhenColumn];
    if (!fields[kWeekColumn].empty()) {
        const auto week = readCount(fields[kWeekColumn]);
        if (!week)
            return notValid(kWeekColumn, "a season week");
        change.stamp.week = *week;
    }
    const auto kind = std::find(kKindTexts.begin(), kKindTexts.end(), fields[kKindColumn]);
    if (kind == kKindTexts.end())
        return notValid(kKindColumn, "a kind of change");
    change.kind = static_cast<ChangeKind>(kind - kKindTexts.begin());
    if (!fields[kTeamColumn].empty()) {
        const auto team = rosterName(fields[kTeamColumn]);
        if (!team)
            return notValid(kTeamColumn, "a team of the league");
        change.team = std::string(*team);
    }
    const std::string& result = fields[kResultColumn];
    if (result == "Win")
        change.result = GameResult::Win;
    else if (result == "Loss")
        change.result = GameResult::Loss;
    else if (result == "Tie")
        change.result = GameResult::Tie;
    else if (!result.empty())
        return notValid(kResultColumn, "a game result");

    const bool anyValue =
        std::any_of(fields.begin() + kFirstValueColumn, fields.begin() + kUndoesColumn,
                    [](const std::string& field) { return !field.empty(); });
    if (anyValue) {
        BoxValues values{};
        for (std::size_t i = 0; i < kStatBoxCount; ++i) {
            const auto value = readDouble(fields[kFirstValueColumn + i]);
            if (!value)
                return notValid(kFirstValueColumn + i,
                                "a number for " + quotedText(kValueColumns[i]));
            values[i] = *value;
        }
        change.values = values;
    }
    if (!fields[kUndoesColumn].empty()) {
        const auto undoes = readCount(fields[kUndoesColumn]);
        if (!undoes || *undoes == 0)
            return notValid(kUndoesColumn, "a change number");
        change.undoes = *undoes;
    }
    const auto files = readCount(fields[kFilesColumn]);
    if (!files || *files == 0)
        return notValid(kFilesColumn, "a number of files");
    row.fileCount = *files;

    FileChange file;
    file.fileName = fields[kFileColumn];
    if (!isLeagueFileName(file.fileName))
        return notValid(kFileColumn, "a file of the league");
    const std::string& how = fields[kFileChangeColumn];
    if (how != "Changed" && how != "Created" && how != "Removed")
        return notValid(kFileChangeColumn, "\"Changed\", \"Created\" or \"Removed\"");
    if (how != "Created")
        file.before = fields[kBeforeColumn];
    if (how != "Removed")
        file.after = fields[kAfterColumn];
    change.files.push_back(std::move(file));
    return row;
}

Status removeLeagueFile(const std::filesystem::path& path)
{
    std::error_code error;
    std::filesystem::remove(path, error);
    if (error) {
        return Error{path.filename().string() + " could not be removed: " + error.message()
                     + ". The file was left as it was."};
    }
    return {};
}

// Gives a file the text it should hold (none: the file should not exist).
Status writeText(const std::filesystem::path& folder, const std::string& fileName,
                 const std::optional<std::string>& text)
{
    const std::filesystem::path path = folder / fileName;
    if (!text)
        return removeLeagueFile(path);
    return replaceFile(path, *text);
}

std::filesystem::path unfinishedPath(const std::filesystem::path& folder)
{
    return folder / kUnfinishedChangeFile;
}

void removeUnfinished(const std::filesystem::path& folder)
{
    std::error_code ignored;
    std::filesystem::remove(unfinishedPath(folder), ignored);
}

// The numbers of the changes an undo has put back.
std::set<int> undoneNumbers(const History& history)
{
    std::set<int> undone;
    for (const Change& change : history.changes) {
        if (change.kind == ChangeKind::Undo)
            undone.insert(change.undoes);
    }
    return undone;
}

int lastNumber(const History& history)
{
    int last = 0;
    for (const Change& change : history.changes)
        last = std::max(last, change.number);
    return last;
}

std::string teamsText(const Change& change)
{
    if (!change.team.empty())
        return change.team;
    std::vector<std::string_view> teams;
    for (const FileChange& file : change.files) {
        if (const auto team = fileTeam(file.fileName))
            teams.push_back(*team);
    }
    if (teams.size() == static_cast<std::size_t>(kTeamCount))
        return "All teams";
    std::string text;
    for (std::string_view team : teams) {
        if (!text.empty())
            text += ", ";
        text.append(team);
    }
    return text;
}

bool touchesTeam(const Change& change, std::string_view team)
{
    if (change.team == team)
        return true;
    return std::any_of(change.files.begin(), change.files.end(), [&](const FileChange& file) {
        const auto owner = fileTeam(file.fileName);
        return owner && *owner == team;
    });
}

} // namespace

std::string_view changeKindText(ChangeKind kind)
{
    return kKindTexts.at(static_cast<std::size_t>(kind));
}

std::string_view gameResultText(GameResult result)
{
    switch (result) {
    case GameResult::Win:
        return "Win";
    case GameResult::Loss:
        return "Loss";
    case GameResult::Tie:
        return "Tie";
    case GameResult::None:
        break;
    }
    return "";
}

ChangeStamp makeStamp(int year, int month, int day, int hour, int minute, int second, int weekday)
{
    char text[40];
    std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d", year, month, day, hour,
                  minute, second);
    return ChangeStamp{text, computeSeasonDay(month, day, weekday).seasonWeek};
}

ChangeStamp stampNow()
{
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return makeStamp(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour,
                     local.tm_min, local.tm_sec, local.tm_wday + 1);
}

bool History::isUndone(int number) const
{
    return std::any_of(changes.begin(), changes.end(), [&](const Change& change) {
        return change.kind == ChangeKind::Undo && change.undoes == number;
    });
}

std::string historyHeader()
{
    return csvRecord(headerFields());
}

std::string formatChange(const Change& change)
{
    std::string text;
    for (const FileChange& file : change.files) {
        std::vector<std::string> fields;
        fields.reserve(kColumnCount);
        fields.push_back(std::to_string(change.number));
        fields.push_back(change.stamp.when);
        fields.push_back(change.stamp.week ? std::to_string(*change.stamp.week) : std::string());
        fields.emplace_back(changeKindText(change.kind));
        fields.push_back(change.team);
        fields.emplace_back(gameResultText(change.result));
        for (std::size_t i = 0; i < kStatBoxCount; ++i)
            fields.push_back(change.values ? numberText((*change.values)[i]) : std::string());
        fields.push_back(change.undoes > 0 ? std::to_string(change.undoes) : std::string());
        fields.push_back(std::to_string(change.files.size()));
        fields.push_back(file.fileName);
        fields.push_back(file.before.value_or(std::string()));
        fields.push_back(file.after.value_or(std::string()));
        fields.emplace_back(!file.before ? "Created" : !file.after ? "Removed" : "Changed");
        text += csvRecord(fields);
    }
    return text;
}

History parseHistory(std::string_view text, std::string_view fileName)
{
    const CsvDocument document = parseCsv(text, fileName);
    History history;

    // Rows and reading problems in line order.
    struct Item {
        int line;
        const CsvRow* row;
        const CsvProblem* problem;
    };
    std::vector<Item> items;
    for (const CsvRow& row : document.rows)
        items.push_back({row.line, &row, nullptr});
    for (const CsvProblem& problem : document.problems)
        items.push_back({problem.line, nullptr, &problem});
    std::stable_sort(items.begin(), items.end(),
                     [](const Item& a, const Item& b) { return a.line < b.line; });

    std::optional<Change> group;
    int groupFiles = 0;
    int groupLine = 0;
    bool groupDamaged = false;
    bool inDamage = false; // within a damaged stretch: its pieces are not reported again

    const auto closeGroup = [&] {
        if (!group)
            return;
        if (static_cast<int>(group->files.size()) == groupFiles && !groupDamaged) {
            history.changes.push_back(std::move(*group));
        } else if (!groupDamaged) {
            history.problems.push_back(std::string(fileName) + ", line " + std::to_string(groupLine)
                                       + ": change " + std::to_string(group->number) + " has "
                                       + std::to_string(group->files.size()) + " of its "
                                       + std::to_string(groupFiles) + " files.");
        }
        group.reset();
        groupDamaged = false;
    };
    const auto damage = [&](const std::string& message) {
        if (!inDamage)
            history.problems.push_back(message);
        inDamage = true;
        // A change already whole is kept; one still missing rows is lost with them.
        if (group && static_cast<int>(group->files.size()) == groupFiles)
            closeGroup();
        else if (group)
            groupDamaged = true;
    };

    for (const Item& item : items) {
        if (item.problem) {
            damage(item.problem->message);
            continue;
        }
        const std::vector<std::string>& fields = item.row->fields;
        if (!fields.empty() && fields[0] == "Number")
            continue; // the header
        Result<Row> row = parseRow(fields, item.line, fileName);
        if (!row) {
            damage(row.error().message);
            continue;
        }
        inDamage = false;
        Change& read = row.value().change;
        if (group && group->number == read.number && group->kind == read.kind) {
            group->files.push_back(std::move(read.files.front()));
            continue;
        }
        closeGroup();
        group = std::move(read);
        groupFiles = row.value().fileCount;
        groupLine = item.line;
    }
    closeGroup();
    return history;
}

Result<History> readHistory(const std::filesystem::path& folder)
{
    const auto found = readFileIfPresent(folder, kHistoryFile, kLargestRecordFile);
    if (!found)
        return found.error();
    if (!*found)
        return History{};
    return parseHistory((*found)->text, (*found)->path.filename().string());
}

Status appendChange(const std::filesystem::path& folder, Change& change)
{
    const std::filesystem::path path = savePath(folder, kHistoryFile);
    bool missing = false;
    const auto existing = readWholeFile(path, &missing, kLargestRecordFile);
    if (!existing && !missing)
        return existing.error();
    std::string text = existing ? *existing : std::string();
    const History history = parseHistory(text, path.filename().string());
    change.number = lastNumber(history) + 1;

    if (text.empty()) {
        text = historyHeader();
    } else {
        // A history cut off inside a quoted field gets the field closed and
        // marked, so that the damaged row stays one row that reads as damaged
        // (text after a closing quote) and the new row after it reads whole.
        if (std::count(text.begin(), text.end(), '"') % 2 != 0)
            text += "\"(cut off)";
        if (text.back() != '\n' && text.back() != '\r')
            text += "\r\n";
    }
    text += formatChange(change);
    return replaceFile(path, text);
}

const Change* changeToUndo(const History& history)
{
    const std::set<int> undone = undoneNumbers(history);
    for (auto it = history.changes.rbegin(); it != history.changes.rend(); ++it) {
        if (it->kind != ChangeKind::Undo && !undone.count(it->number))
            return &*it;
    }
    return nullptr;
}

std::string describeChange(const Change& change)
{
    std::string text(kKindTitles.at(static_cast<std::size_t>(change.kind)));
    if (!change.team.empty() && change.kind != ChangeKind::Undo)
        text += " of " + change.team;
    else if (change.kind == ChangeKind::Finalists && !change.files.empty())
        text += " (" + teamsText(change) + ")"; // the champion first
    return text;
}

Result<std::optional<std::string>> currentText(const std::filesystem::path& folder,
                                               const std::string& fileName)
{
    bool missing = false;
    auto text = readWholeFile(folder / fileName, &missing);
    if (text)
        return std::optional<std::string>(std::move(text.value()));
    if (missing)
        return std::optional<std::string>();
    return text.error();
}

Result<FileChange> plannedFileChange(const std::filesystem::path& folder,
                                     const std::string& fileName, std::string after)
{
    auto before = currentText(folder, fileName);
    if (!before)
        return before.error();
    return FileChange{fileName, std::move(before.value()), std::move(after)};
}

Result<Change> planUndo(const History& history, const std::filesystem::path& folder,
                        const ChangeStamp& stamp)
{
    const Change* target = changeToUndo(history);
    if (!target)
        return Error{"There is no change to undo."};
    const std::string what = "the " + describeChange(*target);
    Change undo;
    undo.stamp = stamp;
    undo.kind = ChangeKind::Undo;
    undo.team = target->team;
    undo.undoes = target->number;
    for (const FileChange& file : target->files) {
        const auto now = currentText(folder, file.fileName);
        if (!now)
            return Error{now.error().message + " So " + what
                         + " cannot be undone. Nothing was changed."};
        if (*now != file.after) {
            if (!*now) {
                return Error{file.fileName + " no longer exists, so " + what
                             + " cannot be undone. Nothing was changed."};
            }
            return Error{file.fileName + " was changed after " + what
                         + " was saved, so that change "
                         + "cannot be undone. Nothing was changed."};
        }
        undo.files.push_back(FileChange{file.fileName, file.after, file.before});
    }
    return undo;
}

ChangeReport makeChange(const std::filesystem::path& folder, Change& change,
                        const std::function<void(int filesWritten)>& afterEachFile)
{
    ChangeReport report;
    const bool journal = change.files.size() > 1;
    if (journal) {
        std::error_code error;
        if (std::filesystem::exists(unfinishedPath(folder), error)) {
            report.files =
                Error{std::string("An earlier change of several files was not finished (")
                      + kUnfinishedChangeFile
                      + " is in the league folder). Start the program again to finish it "
                        "or put it back."};
            return report;
        }
        // The number the history will give the change, so that the record
        // left behind can be matched with the history at the next start.
        const auto history = readHistory(folder);
        change.number = history ? lastNumber(*history) + 1 : 0;
        const Status marked =
            replaceFile(unfinishedPath(folder), historyHeader() + formatChange(change));
        if (!marked) {
            report.files = marked;
            return report;
        }
    }

    for (const FileChange& file : change.files) {
        const Status written = writeText(folder, file.fileName, file.after);
        if (!written) {
            report.files = written;
            break;
        }
        ++report.filesWritten;
        if (afterEachFile)
            afterEachFile(report.filesWritten);
    }

    if (!report.files && change.kind == ChangeKind::Undo) {
        // An undo is whole or not at all: the files it wrote are put back.
        bool putBack = true;
        for (int i = 0; i < report.filesWritten; ++i) {
            const FileChange& file = change.files[static_cast<std::size_t>(i)];
            putBack = writeText(folder, file.fileName, file.before).ok() && putBack;
        }
        if (!putBack) {
            report.files = Error{report.files.error().message
                                 + " The undo could not be finished: when the program starts next, "
                                   "it offers to finish it or to put the files back."};
            return report; // the unfinished-change file stays for that
        }
        if (report.filesWritten > 0)
            report.files =
                Error{report.files.error().message + " The files written before it were put back."};
        report.filesWritten = 0;
        if (journal)
            removeUnfinished(folder);
        return report;
    }

    // A change stopped part way is recorded as far as it went, so that it
    // can be undone too.
    change.files.resize(static_cast<std::size_t>(report.filesWritten));
    if (report.filesWritten > 0)
        report.history = appendChange(folder, change);
    if (journal)
        removeUnfinished(folder);
    return report;
}

Result<std::optional<UnfinishedChange>> readUnfinishedChange(const std::filesystem::path& folder)
{
    const auto text = currentText(folder, kUnfinishedChangeFile);
    if (!text)
        return text.error();
    if (!*text)
        return std::optional<UnfinishedChange>();
    History marker = parseHistory(**text, kUnfinishedChangeFile);
    if (!marker.problems.empty() || marker.changes.size() != 1) {
        return Error{std::string(kUnfinishedChangeFile) + " cannot be read: "
                     + (marker.problems.empty() ? std::string("it holds no whole change.")
                                                : marker.problems.front())};
    }
    UnfinishedChange unfinished;
    unfinished.change = std::move(marker.changes.front());
    for (const FileChange& file : unfinished.change.files) {
        const auto now = currentText(folder, file.fileName);
        if (now && *now == file.after)
            ++unfinished.filesDone;
    }
    if (const auto history = readHistory(folder)) {
        unfinished.recorded = std::any_of(history->changes.begin(), history->changes.end(),
                                          [&](const Change& change) {
                                              return change.number == unfinished.change.number
                                                  && change.kind == unfinished.change.kind
                                                  && change.files == unfinished.change.files;
                                          });
    }
    return std::optional<UnfinishedChange>(std::move(unfinished));
}

namespace {

// Gives every file of the change its text before or after it, skipping the
// files that already hold it.
ChangeReport writeAll(const std::filesystem::path& folder, const Change& change, bool after)
{
    ChangeReport report;
    for (const FileChange& file : change.files) {
        const std::optional<std::string>& wanted = after ? file.after : file.before;
        const auto now = currentText(folder, file.fileName);
        if (now && *now == wanted)
            continue;
        const Status written = writeText(folder, file.fileName, wanted);
        if (!written) {
            report.files = written;
            return report;
        }
        ++report.filesWritten;
    }
    return report;
}

} // namespace

ChangeReport finishUnfinishedChange(const std::filesystem::path& folder,
                                    const UnfinishedChange& unfinished)
{
    ChangeReport report = writeAll(folder, unfinished.change, true);
    if (!report.files)
        return report;
    if (!unfinished.recorded) {
        Change change = unfinished.change;
        report.history = appendChange(folder, change);
    }
    removeUnfinished(folder);
    return report;
}

ChangeReport putBackUnfinishedChange(const std::filesystem::path& folder,
                                     const UnfinishedChange& unfinished)
{
    ChangeReport report = writeAll(folder, unfinished.change, false);
    if (!report.files)
        return report;
    if (unfinished.recorded) {
        // The change was whole and is in the history: putting it back is an undo.
        Change undo;
        undo.stamp = stampNow();
        undo.kind = ChangeKind::Undo;
        undo.team = unfinished.change.team;
        undo.undoes = unfinished.change.number;
        for (const FileChange& file : unfinished.change.files)
            undo.files.push_back(FileChange{file.fileName, file.after, file.before});
        report.history = appendChange(folder, undo);
    }
    removeUnfinished(folder);
    return report;
}

std::vector<HistoryLine> historyLines(const History& history, std::string_view team)
{
    std::map<int, const Change*> byNumber;
    for (const Change& change : history.changes)
        byNumber[change.number] = &change;
    const std::set<int> undone = undoneNumbers(history);

    std::vector<HistoryLine> lines;
    lines.reserve(history.changes.size());
    for (auto it = history.changes.rbegin(); it != history.changes.rend(); ++it) {
        const Change& change = *it;
        if (!team.empty() && !touchesTeam(change, team))
            continue;
        HistoryLine line;
        line.number = change.number;
        line.when = change.stamp.when;
        std::replace(line.when.begin(), line.when.end(), 'T', ' ');
        if (line.when.size() > 16)
            line.when.resize(16); // minutes are enough in a table
        line.week = change.stamp.week ? std::to_string(*change.stamp.week) : std::string();
        line.team = teamsText(change);
        line.change = std::string(changeKindText(change.kind));
        if (change.kind == ChangeKind::Undo) {
            const auto target = byNumber.find(change.undoes);
            if (target != byNumber.end()) {
                std::string kind(changeKindText(target->second->kind));
                kind[0] = lowerAscii(kind[0]);
                line.change = "Undo of " + kind;
            }
        } else if (undone.count(change.number)) {
            line.change += " (undone)";
        }
        line.result = std::string(gameResultText(change.result));
        if (change.values) {
            line.pointsFor = numberText((*change.values)[kPointsFor]);
            line.pointsAgainst = numberText((*change.values)[kPointsAgainst]);
        }
        lines.push_back(std::move(line));
    }
    return lines;
}

std::string historyLinesCsv(const std::vector<HistoryLine>& lines)
{
    std::string text =
        csvRecord({"When", "Week", "Team", "Change", "Result", "Points For", "Points Against"});
    for (const HistoryLine& line : lines) {
        text += csvRecord({line.when, line.week, line.team, line.change, line.result,
                           line.pointsFor, line.pointsAgainst});
    }
    return text;
}

std::vector<RecordedGame> recordedGames(const History& history)
{
    const std::set<int> undone = undoneNumbers(history);
    std::vector<RecordedGame> games;
    for (const Change& change : history.changes) {
        if (change.kind != ChangeKind::GameEntry || !change.values)
            continue;
        games.push_back(RecordedGame{change.number, change.stamp, change.team, change.result,
                                     (*change.values)[kPointsFor], (*change.values)[kPointsAgainst],
                                     undone.count(change.number) > 0});
    }
    return games;
}

} // namespace tolvane
