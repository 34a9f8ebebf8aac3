/*
 * Turns changes to league files into CSV rows and back, and words them for display. formatChange
 * writes one row for each file with its texts before and after; parseHistory splits the text with
 * parseCsv, checks rows with parseRow and gathers neighbouring rows of the same number and kind
 * into one change, reporting damage by line. Writing and reading share the same text tables and
 * column positions, so the two must be altered together. plannedFileChange fills a FileChange from
 * the disk, and other helpers name the teams a change concerns.
 */
#include "league/history.h"

#include "league/ascii.h"
#include "league/csv.h"
#include "league/number_text.h"
#include "league/roster.h"
#include "league/schedule.h"
#include "league/text_file.h"
#include "league/weekly_games.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <ctime>
#include <map>
#include <set>
#include <system_error>

namespace tolvane {
namespace {

// The value of ChangeKind is the index here and in kKindTitles, so both must keep the order of the
// enum. These texts go into the file and are matched exactly on reading; rewording one makes rows
// already saved unreadable.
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

// Column positions.
constexpr std::size_t kNumberColumn = 0;
constexpr std::size_t kWhenColumn = 1;
constexpr std::size_t kWeekColumn = 2;
constexpr std::size_t kKindColumn = 3;
constexpr std::size_t kTeamColumn = 4;
constexpr std::size_t kResultColumn = 5;
constexpr std::size_t kFirstValueColumn = 6;
// The later positions follow from the number of values: with thirteen of them from column 6 on,
// the last is column 18, Undoes is 19, and a row has 25 fields.
constexpr std::size_t kUndoesColumn = kFirstValueColumn + kStatBoxCount;
constexpr std::size_t kFilesColumn = kUndoesColumn + 1;
constexpr std::size_t kFileColumn = kFilesColumn + 1;
constexpr std::size_t kBeforeColumn = kFileColumn + 1;
constexpr std::size_t kAfterColumn = kBeforeColumn + 1;
// Last, because none of its values is empty or begins another: a row cut
// short anywhere never reads as whole.
constexpr std::size_t kFileChangeColumn = kAfterColumn + 1;
constexpr std::size_t kColumnCount = kFileChangeColumn + 1;

// The order must match the column positions above. parseHistory also knows the header by "Number"
// in its first field.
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

// from_chars ignores the locale and stops at the first character it cannot use, so the test of the
// end is what refuses "12abc". Leading blanks and a plus sign are refused as well.
std::optional<double> readDouble(std::string_view text)
{
    double value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || text.empty())
        return std::nullopt;
    return value;
}

// A number too large for int gives no value, like any other bad text. Zero passes, and callers
// that need at least 1 test for it themselves.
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
    // rosterName ignores blanks around a name, so " Bears.dat" would pass for the Bears' file;
    // comparing the stem with the roster spelling lets only the letter case differ.
    if (!team || !equalIgnoringCase(*team, stem))
        return std::nullopt;
    return team;
}

// One row as read: the change's common fields, one file, the change's file count.
struct Row {
    Change change; // with the one file of this row
    int fileCount = 0;
};

// Stops at the first bad field, so a row gives at most one message. The change returned holds
// exactly one file; parseHistory puts the files of a change together.
Result<Row> parseRow(const std::vector<std::string>& fields, int line, std::string_view fileName)
{
    const auto problem = [&](const std::string& what) {
        return Error{std::string(fileName) + ", line " + std::to_string(line) + ": " + what};
    };
    // Must come first, since the code below indexes the fields without testing how many there are.
    if (fields.size() != kColumnCount) {
        return problem("the row has " + std::to_string(fields.size()) + " of its "
                       + std::to_string(kColumnCount) + " fields.");
    }
    const auto notValid = [&](std::size_t column, std::string_view what) {
        return problem(quotedItem(fields[column]) + " is not " + std::string(what) + ".");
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
    const auto kind = changeKindOf(fields[kKindColumn]);
    if (!kind)
        return notValid(kKindColumn, "a kind of change");
    change.kind = *kind;
    if (!fields[kTeamColumn].empty()) {
        const auto team = rosterName(fields[kTeamColumn]);
        if (!team)
            return notValid(kTeamColumn, "a team of the league");
        change.team = std::string(*team);
    }
    const auto result = gameResultOf(fields[kResultColumn]);
    if (!result)
        return notValid(kResultColumn, "a game result");
    change.result = *result;

    // The values are all or nothing: if all are blank the change has none, but a single filled one
    // makes every blank an error, since an empty text is not a number.
    const bool anyValue =
        std::any_of(fields.begin() + kFirstValueColumn, fields.begin() + kUndoesColumn,
                    [](const std::string& field) { return !field.empty(); });
    if (anyValue) {
        BoxValues values{};
        for (std::size_t i = 0; i < kStatBoxCount; ++i) {
            const auto value = readDouble(fields[kFirstValueColumn + i]);
            if (!value)
                return notValid(kFirstValueColumn + i,
                                "a number for \"" + std::string(kValueColumns[i]) + "\"");
            values[i] = *value;
        }
        change.values = values;
    }
    // formatChange leaves this field blank unless undoes is above 0, so a written 0 is refused
    // rather than read as no undo.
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
    // A blank text alone cannot tell an empty file from a missing one. With "Changed" a blank Text
    // Before is an empty file; with "Created" before stays unset, whatever the field holds.
    if (how != "Created")
        file.before = fields[kBeforeColumn];
    if (how != "Removed")
        file.after = fields[kAfterColumn];
    change.files.push_back(std::move(file));
    return row;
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

// The position in kKindTexts is the enum value: "Reset" stands at index 2 and gives the kind with
// value 2. Letter case counts.
std::optional<ChangeKind> changeKindOf(std::string_view text)
{
    const auto kind = std::find(kKindTexts.begin(), kKindTexts.end(), text);
    if (kind == kKindTexts.end())
        return std::nullopt;
    return static_cast<ChangeKind>(kind - kKindTexts.begin());
}

// None is written as an empty text, so a blank field reads as GameResult::None. An empty optional
// means that the text is no result at all.
std::optional<GameResult> gameResultOf(std::string_view text)
{
    for (const GameResult result :
         {GameResult::None, GameResult::Win, GameResult::Loss, GameResult::Tie}) {
        if (gameResultText(result) == text)
            return result;
    }
    return std::nullopt;
}

// Zero padding gives each part a fixed width, so stamps with four-digit years sort by time as
// plain text: hour 9, minute 5 and second 0 end the stamp with "T09:05:00".
ChangeStamp makeStamp(int year, int month, int day, int hour, int minute, int second,
                      std::optional<int> week)
{
    char text[40];
    std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d", year, month, day, hour,
                  minute, second);
    return ChangeStamp{text, week};
}

std::string historyHeader()
{
    return csvRecord(headerFields());
}

// Each row repeats the change's own fields and the number of files, which lets parseHistory notice
// lost rows: a change of two files gives two rows, both with 2 under Files. A change without files
// gives an empty text.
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
            fields.push_back(change.values ? shortestText((*change.values)[i]) : std::string());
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

// Keeps whole changes in file order and turns everything else into problems, so damage costs only
// the changes it touches. One change is open at a time in `group`; a row of another change, damage
// after its last row, or the end of the text closes it.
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
    // The reader returns rows and problems apart. They must be merged by line, because damage acts
    // on the change that is open where it occurs.
    std::stable_sort(items.begin(), items.end(),
                     [](const Item& a, const Item& b) { return a.line < b.line; });

    std::optional<Change> group;
    std::set<int> kept; // numbers of the changes kept so far
    int groupFiles = 0;
    int groupLine = 0;
    bool groupDamaged = false;
    bool inDamage = false; // within a damaged stretch: its pieces are not reported again

    const auto closeGroup = [&] {
        if (!group)
            return;
        // The first row's count decides: two rows of a promised three drop the change with a
        // message. A group marked as damaged is dropped silently, since the damage itself was
        // already reported.
        if (static_cast<int>(group->files.size()) == groupFiles && !groupDamaged) {
            // A number is one change: a second change under it (its rows apart
            // from the first's, or of another kind) would be undone as one.
            if (kept.insert(group->number).second)
                history.changes.push_back(std::move(*group));
            else
                history.problems.push_back(std::string(fileName) + ", line "
                                           + std::to_string(groupLine) + ": change "
                                           + std::to_string(group->number)
                                           + " appears twice; the later one was left out.");
        } else if (!groupDamaged) {
            history.problems.push_back(std::string(fileName) + ", line " + std::to_string(groupLine)
                                       + ": change " + std::to_string(group->number) + " has "
                                       + std::to_string(group->files.size()) + " of its "
                                       + std::to_string(groupFiles) + " files.");
        }
        // Makes a second call harmless; otherwise the change just moved from would be judged
        // again.
        group.reset();
        groupDamaged = false;
    };
    const auto damage = [&](const std::string& message) {
        // A change already whole is kept; one still missing rows is lost with them.
        if (group && static_cast<int>(group->files.size()) == groupFiles)
            closeGroup();
        else if (group)
            groupDamaged = true;
        // Three bad records in a row give one message, that of the first. The next row that parses
        // ends the stretch.
        if (!inDamage)
            history.problems.push_back(message);
        inDamage = true;
    };

    for (const Item& item : items) {
        if (item.problem) {
            damage(item.problem->message);
            continue;
        }
        const std::vector<std::string>& fields = item.row->fields;
        // Skipped wherever it stands, not just at the top; parseRow would refuse it, as "Number"
        // is not a change number.
        if (!fields.empty() && fields[0] == "Number")
            continue; // the header
        Result<Row> row = parseRow(fields, item.line, fileName);
        if (!row) {
            damage(row.error().message);
            continue;
        }
        inDamage = false;
        Change& read = row.value().change;
        // Only neighbouring rows join. Comparing the kind as well keeps two changes with the same
        // number apart, so that closeGroup can refuse the second.
        if (group && group->number == read.number && group->kind == read.kind) {
            group->files.push_back(std::move(read.files.front()));
            continue;
        }
        // Must run before the three assignments below, because the previous change is still judged
        // by its own groupFiles and groupLine.
        closeGroup();
        group = std::move(read);
        groupFiles = row.value().fileCount;
        groupLine = item.line;
    }
    // No further row follows to close the last change, which would be lost without this call.
    closeGroup();
    return history;
}

// A correction with the team Bears reads "Correction of Bears". An undo keeps its bare title even
// when it has a team, and finalists without a team list the teams of their files.
std::string describeChange(const Change& change)
{
    std::string text(kKindTitles.at(static_cast<std::size_t>(change.kind)));
    if (!change.team.empty() && change.kind != ChangeKind::Undo)
        text += " of " + change.team;
    else if (change.kind == ChangeKind::Finalists && !change.files.empty())
        text += " (" + teamsText(change) + ")"; // the champion first
    return text;
}

// A missing file is a success holding an empty optional, while a file that cannot be read is an
// error. Mixing the two up would record an unreadable file as one that did not exist, and its old
// text would be lost to the history.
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

// Only reads the disk; writing `after` is left to the caller. Since `after` is always set, the
// result describes a file created or changed, never one removed. `before` is the text at the time
// of the call, so a later write by others would make it stale.
Result<FileChange> plannedFileChange(const std::filesystem::path& folder,
                                     const std::string& fileName, std::string after)
{
    auto before = currentText(folder, fileName);
    if (!before)
        return before.error();
    return FileChange{fileName, std::move(before.value()), std::move(after)};
}

// Team files, the weekly games and the schedule are the only names accepted, in any letter case.
// parseRow relies on this to refuse rows that name another file.
bool isLeagueFileName(std::string_view fileName)
{
    return fileTeam(fileName).has_value() || equalIgnoringCase(fileName, kWeeklyGamesFile)
        || equalIgnoringCase(fileName, kScheduleFile);
}

// The change's own team wins over its files. Otherwise the names follow the order of the files,
// which formatChange and parseHistory preserve; describeChange needs that order for finalists.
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

// The change's own team comes first, then those of its files, without repeats: the team Bears with
// bears.dat and lions.dat gives Bears, Lions. Files that belong to no team add nothing.
std::vector<std::string> touchedTeams(const Change& change)
{
    std::vector<std::string> teams;
    const auto add = [&](std::string_view team) {
        if (std::find(teams.begin(), teams.end(), team) == teams.end())
            teams.emplace_back(team);
    };
    if (!change.team.empty())
        add(change.team);
    for (const FileChange& file : change.files) {
        if (const auto team = fileTeam(file.fileName))
            add(*team);
    }
    return teams;
}

} // namespace tolvane
