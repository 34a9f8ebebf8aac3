#include "league/journal.h"

#include <algorithm>
#include <array>

namespace tolvane {
namespace {

// The rollback journal (journal_mode=DELETE) rather than write-ahead logging:
// its one side file, Journal.sqlite-journal, exists only while a change is
// being committed, and SQLite opens it no-follow like the database, so a link
// planted there makes the commit fail instead of writing through it. A WAL
// database keeps two side files for good, one of them memory-mapped, and
// gains nothing here: there is a single writer and changes are small.
constexpr const char* kSettings = "PRAGMA journal_mode=DELETE;"
                                  "PRAGMA synchronous=FULL;"
                                  "PRAGMA foreign_keys=ON;"
                                  "PRAGMA trusted_schema=OFF;";

// Schema version 1: the season history and the prediction record.
Status migrateTo1(sql::Database& db)
{
    return db.exec(R"sql(
CREATE TABLE change (
  number INTEGER PRIMARY KEY,
  state TEXT NOT NULL CHECK (state IN ('pending', 'done')),
  time TEXT NOT NULL,
  week INTEGER,
  kind TEXT NOT NULL,
  team TEXT NOT NULL,
  result TEXT NOT NULL,
  teams TEXT NOT NULL,
  defensive_rushes REAL,
  defensive_rushing_yards REAL,
  offensive_rushes REAL,
  offensive_rushing_yards REAL,
  passing_yards REAL,
  kick_off_returns REAL,
  completions REAL,
  pass_attempts REAL,
  sacks REAL,
  net_penalty_yards REAL,
  points_for REAL,
  points_against REAL,
  touch_downs_allowed REAL,
  undoes INTEGER REFERENCES change (number),
  undone_by INTEGER REFERENCES change (number)
);
CREATE TABLE change_file (
  change INTEGER NOT NULL REFERENCES change (number) ON DELETE CASCADE,
  position INTEGER NOT NULL,
  name TEXT NOT NULL,
  text_before BLOB,
  text_after BLOB,
  PRIMARY KEY (change, position)
) WITHOUT ROWID;
CREATE TABLE change_team (
  team TEXT NOT NULL,
  change INTEGER NOT NULL REFERENCES change (number) ON DELETE CASCADE,
  PRIMARY KEY (team, change)
) WITHOUT ROWID;
CREATE INDEX change_to_undo ON change (number)
  WHERE state = 'done' AND kind <> 'Undo' AND undone_by IS NULL;
CREATE INDEX change_pending ON change (number) WHERE state = 'pending';
CREATE INDEX change_game_entries ON change (team, number)
  WHERE state = 'done' AND kind = 'Game entry';
CREATE INDEX change_undoes ON change (undoes) WHERE undoes IS NOT NULL;
CREATE INDEX change_undone_by ON change (undone_by) WHERE undone_by IS NOT NULL;
CREATE INDEX change_team_change ON change_team (change);
CREATE TABLE prediction (
  id INTEGER PRIMARY KEY,
  time TEXT NOT NULL,
  week INTEGER,
  home TEXT NOT NULL,
  visitor TEXT NOT NULL,
  home_score INTEGER NOT NULL,
  visitor_score INTEGER NOT NULL,
  home_win_percentage REAL NOT NULL,
  visitor_win_percentage REAL NOT NULL
);
CREATE INDEX prediction_home ON prediction (home);
CREATE INDEX prediction_visitor ON prediction (visitor);
CREATE TABLE moved_over (
  name TEXT PRIMARY KEY,
  bytes INTEGER NOT NULL,
  time TEXT NOT NULL
);
)sql");
}

// One function per step: kMigrations[n] brings version n to n + 1.
using Migration = Status (*)(sql::Database&);
constexpr std::array<Migration, kJournalSchemaVersion> kMigrations = {migrateTo1};

constexpr const char* kChangeColumns =
    "number, time, week, kind, team, result, defensive_rushes, defensive_rushing_yards, "
    "offensive_rushes, offensive_rushing_yards, passing_yards, kick_off_returns, completions, "
    "pass_attempts, sacks, net_penalty_yards, points_for, points_against, touch_downs_allowed, "
    "undoes";
constexpr int kFirstValue = 6;

Result<int> schemaVersion(sql::Database& db)
{
    auto statement = db.prepare("PRAGMA user_version");
    if (!statement)
        return statement.error();
    const auto version = statement.value().firstInteger();
    if (!version)
        return version.error();
    return static_cast<int>(*version);
}

Status migrate(sql::Database& db)
{
    auto version = schemaVersion(db);
    if (!version)
        return version.error();
    if (*version > kJournalSchemaVersion) {
        return Error{db.fileName() + " was written by a newer version of the program (schema "
                     + std::to_string(*version) + ", this version reads up to "
                     + std::to_string(kJournalSchemaVersion) + "). Start that version instead."};
    }
    for (int step = *version; step < kJournalSchemaVersion; ++step) {
        sql::Transaction transaction(db);
        if (!transaction.started())
            return transaction.started();
        if (Status done = kMigrations[static_cast<std::size_t>(step)](db); !done)
            return done;
        // The version is a pragma, not a parameter: it is built from a number.
        const std::string setVersion = "PRAGMA user_version=" + std::to_string(step + 1);
        if (Status done = db.exec(setVersion.c_str()); !done)
            return done;
        if (Status done = transaction.commit(); !done)
            return done;
    }
    return {};
}

// Checks the journal's own pages ("main"): left unnamed, the check would
// also open SQLite's empty temporary database, with a page cache of its own.
Status checkPages(sql::Database& db)
{
    auto statement = db.prepare("PRAGMA main.quick_check(1)");
    if (!statement)
        return Error{db.fileName() + " is damaged: " + statement.error().message};
    const auto row = statement.value().step();
    if (!row)
        return Error{db.fileName() + " is damaged: " + row.error().message};
    const std::string result = statement.value().text(0);
    if (*row && result != "ok")
        return Error{db.fileName() + " is damaged: " + result.substr(0, 200)};
    return {};
}

// SQLite's check reads every page of the journal once, and a page read once
// is not needed again: it runs with a page cache of a few pages (64 KiB), so
// that it does not hold the journal in memory, and the cache gets its usual
// size back afterwards.
Status quickCheck(sql::Database& db)
{
    const auto damaged = [&db](const Error& error) {
        return Error{db.fileName() + " is damaged: " + error.message};
    };
    Result<long long> usualSize = 0;
    {
        auto size = db.prepare("PRAGMA cache_size");
        if (!size)
            return damaged(size.error());
        usualSize = size.value().firstInteger();
    }
    if (!usualSize)
        return damaged(usualSize.error());
    if (Status set = db.exec("PRAGMA cache_size=-64"); !set)
        return damaged(set.error());
    const Status checked = checkPages(db);
    // A pragma, not a parameter: built from a number.
    const std::string usual = "PRAGMA cache_size=" + std::to_string(*usualSize);
    if (Status set = db.exec(usual.c_str()); !set && checked)
        return set;
    return checked;
}

// Reads the change at the statement's row (kChangeColumns), without files.
Change changeAt(const sql::Statement& row)
{
    Change change;
    change.number = static_cast<int>(row.integer(0));
    change.stamp.when = row.text(1);
    if (!row.isNull(2))
        change.stamp.week = static_cast<int>(row.integer(2));
    change.kind = changeKindOf(row.text(3)).value_or(ChangeKind::GameEntry);
    change.team = row.text(4);
    change.result = gameResultOf(row.text(5)).value_or(GameResult::None);
    if (!row.isNull(kFirstValue)) {
        BoxValues values{};
        for (int i = 0; i < kStatBoxCount; ++i)
            values[static_cast<std::size_t>(i)] = row.real(kFirstValue + i);
        change.values = values;
    }
    if (!row.isNull(kFirstValue + kStatBoxCount))
        change.undoes = static_cast<int>(row.integer(kFirstValue + kStatBoxCount));
    return change;
}

Status readFiles(sql::Database& db, Change& change)
{
    auto files = db.prepare("SELECT name, text_before, text_after FROM change_file "
                            "WHERE change = ?1 ORDER BY position");
    if (!files)
        return files.error();
    files.value().bind(1, change.number);
    return files.value().eachRow([&](const sql::Statement& row) {
        change.files.push_back({row.text(0), row.blob(1), row.blob(2)});
    });
}

// Inserts the change's rows as they are; the number must be free.
Status insertChange(sql::Database& db, const Change& change, std::string_view state)
{
    auto insert = db.prepare(
        "INSERT INTO change (number, state, time, week, kind, team, result, teams, "
        "defensive_rushes, defensive_rushing_yards, offensive_rushes, offensive_rushing_yards, "
        "passing_yards, kick_off_returns, completions, pass_attempts, sacks, net_penalty_yards, "
        "points_for, points_against, touch_downs_allowed, undoes) "
        "VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11, ?12, ?13, ?14, ?15, ?16, ?17, ?18, "
        "?19, ?20, ?21, ?22)");
    if (!insert)
        return insert.error();
    sql::Statement& row = insert.value();
    row.bind(1, change.number).bindText(2, state).bindText(3, change.stamp.when);
    if (change.stamp.week)
        row.bind(4, *change.stamp.week);
    row.bindText(5, changeKindText(change.kind))
        .bindText(6, change.team)
        .bindText(7, gameResultText(change.result))
        .bindText(8, teamsText(change));
    if (change.values) {
        for (int i = 0; i < kStatBoxCount; ++i)
            row.bind(9 + i, (*change.values)[static_cast<std::size_t>(i)]);
    }
    if (change.undoes > 0)
        row.bind(22, change.undoes);
    if (Status done = row.run(); !done)
        return done;

    auto file = db.prepare("INSERT INTO change_file (change, position, name, text_before, "
                           "text_after) VALUES (?1, ?2, ?3, ?4, ?5)");
    if (!file)
        return file.error();
    for (std::size_t i = 0; i < change.files.size(); ++i) {
        const FileChange& written = change.files[i];
        file.value()
            .bind(1, change.number)
            .bind(2, static_cast<long long>(i))
            .bindText(3, written.fileName)
            .bindBlob(4, written.before)
            .bindBlob(5, written.after);
        if (Status done = file.value().run(); !done)
            return done;
    }
    auto team = db.prepare("INSERT OR IGNORE INTO change_team (team, change) VALUES (?1, ?2)");
    if (!team)
        return team.error();
    for (const std::string& name : touchedTeams(change)) {
        team.value().bindText(1, name).bind(2, change.number);
        if (Status done = team.value().run(); !done)
            return done;
    }
    return {};
}

Result<int> lastNumber(sql::Database& db)
{
    auto statement = db.prepare("SELECT coalesce(max(number), 0) FROM change");
    if (!statement)
        return statement.error();
    const auto number = statement.value().firstInteger();
    if (!number)
        return number.error();
    return static_cast<int>(*number);
}

} // namespace

Result<Journal> Journal::open(const std::filesystem::path& folder)
{
    auto database = sql::Database::open(folder / kJournalFile);
    if (!database)
        return database.error();
    Journal journal;
    journal.folder_ = folder;
    journal.database_ = std::move(database.value());
    sql::Database& db = journal.database_;
    if (Status set = db.exec(kSettings); !set)
        return db.failure("opened");
    if (Status checked = quickCheck(db); !checked)
        return checked.error();
    if (Status migrated = migrate(db); !migrated)
        return migrated.error();
    return journal;
}

Journal Journal::off(const std::filesystem::path& folder, std::string reason)
{
    Journal journal;
    journal.folder_ = folder;
    journal.offReason_ = std::move(reason);
    return journal;
}

Status Journal::addPending(Change& change)
{
    sql::Transaction transaction(database_);
    if (!transaction.started())
        return transaction.started();
    const auto last = lastNumber(database_);
    if (!last)
        return last.error();
    change.number = *last + 1;
    if (Status inserted = insertChange(database_, change, "pending"); !inserted) {
        change.number = 0;
        return inserted;
    }
    if (Status committed = transaction.commit(); !committed) {
        change.number = 0;
        return committed;
    }
    return {};
}

Status Journal::markDone(const Change& change, std::optional<std::size_t> filesWritten)
{
    sql::Transaction transaction(database_);
    if (!transaction.started())
        return transaction.started();
    if (filesWritten) {
        auto trim =
            database_.prepare("DELETE FROM change_file WHERE change = ?1 AND position >= ?2");
        if (!trim)
            return trim.error();
        trim.value().bind(1, change.number).bind(2, static_cast<long long>(*filesWritten));
        if (Status done = trim.value().run(); !done)
            return done;
        // The team column and the team filter follow the files kept.
        Change kept = change;
        kept.files.resize(std::min(*filesWritten, kept.files.size()));
        auto teams = database_.prepare("UPDATE change SET teams = ?2 WHERE number = ?1");
        auto forget = database_.prepare("DELETE FROM change_team WHERE change = ?1");
        if (!teams || !forget)
            return !teams ? teams.error() : forget.error();
        teams.value().bind(1, change.number).bindText(2, teamsText(kept));
        forget.value().bind(1, change.number);
        if (Status done = teams.value().run(); !done)
            return done;
        if (Status done = forget.value().run(); !done)
            return done;
        auto team = database_.prepare("INSERT OR IGNORE INTO change_team (team, change) "
                                      "VALUES (?1, ?2)");
        if (!team)
            return team.error();
        for (const std::string& name : touchedTeams(kept)) {
            team.value().bindText(1, name).bind(2, change.number);
            if (Status done = team.value().run(); !done)
                return done;
        }
    }
    auto done = database_.prepare(
        "UPDATE change SET state = 'done' WHERE number = ?1 AND state = 'pending'");
    if (!done)
        return done.error();
    done.value().bind(1, change.number);
    if (Status marked = done.value().run(); !marked)
        return marked;
    if (change.kind == ChangeKind::Undo && change.undoes > 0) {
        auto undone = database_.prepare(
            "UPDATE change SET undone_by = ?1 WHERE number = ?2 AND undone_by IS NULL");
        if (!undone)
            return undone.error();
        undone.value().bind(1, change.number).bind(2, change.undoes);
        if (Status marked = undone.value().run(); !marked)
            return marked;
    }
    return transaction.commit();
}

Status Journal::dropPending(int number)
{
    auto drop = database_.prepare("DELETE FROM change WHERE number = ?1 AND state = 'pending'");
    if (!drop)
        return drop.error();
    drop.value().bind(1, number);
    return drop.value().run();
}

Result<std::vector<Change>> Journal::pendingChanges()
{
    auto select = database_.prepare(std::string("SELECT ") + kChangeColumns
                                    + " FROM change WHERE state = 'pending' ORDER BY number");
    if (!select)
        return select.error();
    std::vector<Change> changes;
    if (Status read = select.value().eachRow(
            [&](const sql::Statement& row) { changes.push_back(changeAt(row)); });
        !read)
        return read.error();
    for (Change& change : changes) {
        if (Status read = readFiles(database_, change); !read)
            return read.error();
    }
    return changes;
}

Result<std::optional<Change>> Journal::changeToUndo()
{
    auto select = database_.prepare(std::string("SELECT ") + kChangeColumns
                                    + " FROM change INDEXED BY change_to_undo WHERE state = "
                                      "'done' AND kind <> 'Undo' AND undone_by IS NULL "
                                      "ORDER BY number DESC LIMIT 1");
    if (!select)
        return select.error();
    const auto row = select.value().step();
    if (!row)
        return row.error();
    if (!*row)
        return std::optional<Change>();
    Change change = changeAt(select.value());
    if (Status read = readFiles(database_, change); !read)
        return read.error();
    return std::optional<Change>(std::move(change));
}

Result<bool> Journal::isEmpty()
{
    auto select = database_.prepare("SELECT 1 FROM change WHERE state = 'done' LIMIT 1");
    if (!select)
        return select.error();
    const auto row = select.value().step();
    if (!row)
        return row.error();
    return !*row;
}

Result<bool> wasMovedOver(sql::Database& db, std::string_view name, long long bytes)
{
    auto select = db.prepare("SELECT 1 FROM moved_over WHERE name = ?1 AND bytes = ?2");
    if (!select)
        return select.error();
    select.value().bindText(1, name).bind(2, bytes);
    return select.value().step();
}

Status recordMovedOver(sql::Database& db, std::string_view name, long long bytes)
{
    auto insert = db.prepare("INSERT OR REPLACE INTO moved_over (name, bytes, time) "
                             "VALUES (?1, ?2, datetime('now', 'localtime'))");
    if (!insert)
        return insert.error();
    insert.value().bindText(1, name).bind(2, bytes);
    return insert.value().run();
}

Status Journal::addDone(const std::vector<Change>& changes, std::vector<std::string>& problems,
                        const std::vector<Change>& pending, const MovedOver& from,
                        const std::function<void(std::size_t done)>& progress)
{
    sql::Transaction transaction(database_);
    if (!transaction.started())
        return transaction.started();
    if (Status recorded = recordMovedOver(database_, from.name, from.bytes); !recorded)
        return recorded;
    auto taken = database_.prepare("SELECT 1 FROM change WHERE number = ?1");
    if (!taken)
        return taken.error();
    auto undone = database_.prepare("UPDATE change SET undone_by = ?1 WHERE number = ?2 AND "
                                    "undone_by IS NULL AND kind <> 'Undo' AND number < ?1");
    if (!undone)
        return undone.error();
    for (std::size_t i = 0; i < changes.size(); ++i) {
        const Change& change = changes[i];
        taken.value().bind(1, change.number);
        const auto exists = taken.value().step();
        taken.value().reset();
        if (!exists)
            return exists.error();
        if (*exists) {
            problems.push_back("change " + std::to_string(change.number)
                               + " appears twice; the later one was left out.");
            continue;
        }
        Change stored = change;
        if (stored.undoes > 0) {
            // An undo of a change that is not there (or not undoable) is kept
            // as a record but puts nothing back.
            taken.value().bind(1, stored.undoes);
            const auto target = taken.value().step();
            taken.value().reset();
            if (!target)
                return target.error();
            if (!*target)
                stored.undoes = 0;
        }
        if (Status inserted = insertChange(database_, stored, "done"); !inserted)
            return inserted;
        if (stored.kind == ChangeKind::Undo && stored.undoes > 0) {
            undone.value().bind(1, stored.number).bind(2, stored.undoes);
            if (Status marked = undone.value().run(); !marked)
                return marked;
        }
        if (progress && (i % 256 == 0 || i + 1 == changes.size()))
            progress(i + 1);
    }
    for (const Change& change : pending) {
        Change stored = change;
        const auto last = lastNumber(database_);
        if (!last)
            return last.error();
        stored.number = *last + 1;
        if (Status inserted = insertChange(database_, stored, "pending"); !inserted)
            return inserted;
    }
    return transaction.commit();
}

} // namespace tolvane
