#include "league/season_changes.h"

#include "league/team_record.h"

#include <algorithm>

namespace tolvane {

Result<std::vector<SeasonChange>> seasonChanges(Journal& journal, std::string_view team)
{
    std::vector<SeasonChange> changes;
    if (!journal.isOpen())
        return changes;
    // change_team lists every change that wrote the team's file (a reset
    // writes all of them), in its primary key's order.
    auto select = journal.database().prepare(
        "SELECT c.number, c.time, c.week, c.kind, c.result, c.defensive_rushes, "
        "c.defensive_rushing_yards, c.offensive_rushes, c.offensive_rushing_yards, "
        "c.passing_yards, c.kick_off_returns, c.completions, c.pass_attempts, c.sacks, "
        "c.net_penalty_yards, c.points_for, c.points_against, c.touch_downs_allowed, "
        "(SELECT f.text_before FROM change_file f WHERE f.change = c.number "
        "AND f.name = ?2 COLLATE NOCASE LIMIT 1), "
        "(SELECT f.text_after FROM change_file f WHERE f.change = c.number "
        "AND f.name = ?2 COLLATE NOCASE LIMIT 1), c.corrects "
        "FROM change_team m JOIN change c ON c.number = m.change "
        "WHERE m.team = ?1 AND c.state = 'done' AND c.undone_by IS NULL "
        "AND c.kind IN ('Game entry', 'Correction', 'Game correction', 'Reset') "
        "ORDER BY m.change DESC");
    if (!select)
        return select.error();
    sql::Statement& rows = select.value();
    rows.bindText(1, team).bindText(2, teamFileName(team));
    while (true) {
        const auto more = rows.step();
        if (!more)
            return more.error();
        if (!*more)
            break;
        const std::optional<ChangeKind> kind = changeKindOf(rows.text(3));
        if (!kind)
            continue;
        if (*kind == ChangeKind::Reset)
            break; // the season starts after the latest reset
        SeasonChange change;
        change.number = static_cast<int>(rows.integer(0));
        change.stamp.when = rows.text(1);
        if (!rows.isNull(2))
            change.stamp.week = static_cast<int>(rows.integer(2));
        change.kind = *kind;
        change.team = std::string(team);
        change.result = gameResultOf(rows.text(4)).value_or(GameResult::None);
        for (int box = 0; box < kStatBoxCount; ++box)
            change.values[static_cast<std::size_t>(box)] =
                rows.isNull(5 + box) ? 0.0 : rows.real(5 + box);
        change.textBefore = rows.blob(18);
        change.textAfter = rows.blob(19);
        if (!rows.isNull(20))
            change.corrects = static_cast<int>(rows.integer(20));
        changes.push_back(std::move(change));
    }
    std::reverse(changes.begin(), changes.end());
    return changes;
}

} // namespace tolvane
