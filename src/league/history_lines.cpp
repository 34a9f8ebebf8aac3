/*
 * Turns rows of the season journal into history table lines, counts them, writes them as
 * comma-separated text, and lists the game entries that still stand. kLineColumns fixes the order
 * of the selected columns and lineAt reads them by index, so the two must change together. Paging
 * goes by change number, newest first: the lowest number of one page is the exclusive bound of the
 * next, and historyCsv walks the whole table that way. A journal that is not open gives a count of
 * zero or an empty list, while a failed query is passed on as an error.
 */
#include "league/history_lines.h"

#include "league/ascii.h"
#include "league/csv.h"
#include "league/number_text.h"

#include <algorithm>

namespace tolvane {
namespace {

// Both queries in historyLines must use these aliases: c is the change shown, t the change it
// undoes. A column added in the middle would shift the indexes lineAt uses after it.
constexpr const char* kLineColumns =
    "c.number, c.time, c.week, c.teams, c.kind, t.kind, c.undone_by IS NOT NULL, c.result, "
    "c.points_for, c.points_against";

HistoryLine lineAt(const sql::Statement& row)
{
    HistoryLine line;
    line.number = static_cast<int>(row.integer(0));
    line.when = row.text(1);
    // "2026-10-04T14:05:09" becomes "2026-10-04 14:05:09", whose first 16 characters are
    // "2026-10-04 14:05".
    std::replace(line.when.begin(), line.when.end(), 'T', ' ');
    if (line.when.size() > 16)
        line.when.resize(16); // minutes are enough in a table
    line.week = row.isNull(2) ? std::string() : std::to_string(row.integer(2));
    line.team = row.text(3);
    line.change = row.text(4);
    // An undo without a known target has a null second kind from the left join and stays plain
    // "Undo"; with the target kind "Game entry" it reads "Undo of game entry".
    if (line.change == changeKindText(ChangeKind::Undo)) {
        if (!row.isNull(5)) {
            std::string kind = row.text(5);
            if (!kind.empty())
                kind[0] = lowerAscii(kind[0]);
            line.change = "Undo of " + kind;
        }
    } else if (row.integer(6) != 0) {
        line.change += " (undone)";
    }
    line.result = row.text(7);
    // The journal stores the box values together or not at all, so points for being present means
    // points against is present too.
    if (!row.isNull(8)) {
        line.pointsFor = shortestText(row.real(8));
        line.pointsAgainst = shortestText(row.real(9));
    }
    return line;
}

} // namespace

Result<int> historyLineCount(Journal& journal, std::string_view team)
{
    if (!journal.isOpen())
        return 0;
    // All changes less the few pending ones: SQLite counts a whole table from
    // its pages without reading a row, three times as fast as counting the
    // done ones (16 ms with 200,000 changes, more than a frame).
    auto count = team.empty()
        ? journal.database().prepare("SELECT (SELECT count(*) FROM change) - "
                                     "(SELECT count(*) FROM change WHERE state = 'pending')")
        : journal.database().prepare(
            "SELECT count(*) FROM change_team JOIN change ON change.number = change_team.change "
            "WHERE change_team.team = ?1 AND change.state = 'done'");
    if (!count)
        return count.error();
    // Just the one-team query has a parameter. It joins change because a pending change already
    // has its team rows and must not be counted.
    if (!team.empty())
        count.value().bindText(1, team);
    const auto lines = count.value().firstInteger();
    if (!lines)
        return lines.error();
    return static_cast<int>(*lines);
}

Result<std::vector<HistoryLine>> historyLines(Journal& journal, std::string_view team,
                                              std::optional<int> before, int limit)
{
    std::vector<HistoryLine> lines;
    if (!journal.isOpen())
        return lines;
    // The team form goes through change_team, so it also finds a change of several teams that has
    // no team of its own. The left join keeps changes that undo nothing.
    const std::string sql = team.empty() ? std::string("SELECT ") + kLineColumns
            + " FROM change c LEFT JOIN change t ON t.number = c.undoes "
              "WHERE c.state = 'done' AND c.number < ?1 ORDER BY c.number DESC LIMIT ?2"
                                         : std::string("SELECT ") + kLineColumns
            + " FROM change_team m JOIN change c ON c.number = m.change "
              "LEFT JOIN change t ON t.number = c.undoes "
              "WHERE m.team = ?3 AND m.change < ?1 AND c.state = 'done' "
              "ORDER BY m.change DESC LIMIT ?2";
    auto select = journal.database().prepare(sql);
    if (!select)
        return select.error();
    // With no bound given, 1 << 30 (1073741824) stands in as a number above the newest change, so
    // one query serves the first page and the later ones.
    select.value().bind(1, static_cast<long long>(before.value_or(1 << 30))).bind(2, limit);
    if (!team.empty())
        select.value().bindText(3, team);
    if (Status read = select.value().eachRow(
            [&](const sql::Statement& row) { lines.push_back(lineAt(row)); });
        !read)
        return read.error();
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

Result<std::string> historyCsv(Journal& journal, std::string_view team)
{
    // An empty list yields the header row alone; the records added below must keep its field
    // order, with Team before Change.
    std::string text = historyLinesCsv({});
    std::optional<int> before;
    constexpr int kPage = 4096;
    while (true) {
        auto page = historyLines(journal, team, before, kPage);
        if (!page)
            return page.error();
        for (const HistoryLine& line : *page) {
            text += csvRecord({line.when, line.week, line.team, line.change, line.result,
                               line.pointsFor, line.pointsAgainst});
        }
        // With changes 1 to 5000 all done, the first page holds 5000 down to 905 and the second,
        // below 905, holds 904 lines and ends the loop. If the last page is exactly full, one more
        // empty page ends it.
        if (page->size() < static_cast<std::size_t>(kPage))
            return text;
        before = page->back().number;
    }
}

Result<std::vector<RecordedGame>> recordedGames(Journal& journal,
                                                const std::vector<std::string>& teams)
{
    std::vector<RecordedGame> games;
    if (!journal.isOpen())
        return games;
    constexpr const char* kColumns =
        "SELECT number, time, week, team, result, points_for, points_against FROM change "
        "INDEXED BY change_game_entries WHERE state = 'done' AND kind = 'Game entry' "
        "AND undone_by IS NULL AND points_for IS NOT NULL";
    // INDEXED BY makes the prepare fail if the index cannot serve the query, so the state and kind
    // conditions must keep matching the index's own WHERE clause.
    auto select = journal.database().prepare(
        teams.empty() ? std::string(kColumns) + " ORDER BY number"
                      : std::string(kColumns) + " AND team = ?1 ORDER BY number");
    if (!select)
        return select.error();
    const auto readAll = [&] {
        return select.value().eachRow([&](const sql::Statement& r) {
            RecordedGame game;
            game.number = static_cast<int>(r.integer(0));
            game.stamp.when = r.text(1);
            if (!r.isNull(2))
                game.stamp.week = static_cast<int>(r.integer(2));
            game.team = r.text(3);
            game.result = gameResultOf(r.text(4)).value_or(GameResult::None);
            game.pointsFor = r.real(5);
            game.pointsAgainst = r.real(6);
            games.push_back(std::move(game));
        });
    };
    if (teams.empty()) {
        if (Status read = readAll(); !read)
            return read.error();
        return games;
    }
    for (const std::string& team : teams) {
        select.value().bindText(1, team);
        if (Status read = readAll(); !read)
            return read.error();
        // SQLite refuses new bindings on a statement that has been stepped until it is reset.
        select.value().reset();
    }
    // Each run is in order for its own team alone: 2 and 9 of one team followed by 5 of another
    // become 2, 5, 9. A team listed twice gives its entries twice.
    std::sort(games.begin(), games.end(),
              [](const RecordedGame& a, const RecordedGame& b) { return a.number < b.number; });
    return games;
}

} // namespace tolvane
