/*
 * Keeps the season history in an SQLite database and records a change in two steps: addPending
 * stores it with its file texts under the next number, then markDone turns it into a finished
 * change or dropPending removes it. Journal::open recognises, checks and upgrades the database
 * before handing it out. Apart from pendingChanges, the methods that return changes give finished
 * ones, rebuilt by column position from kChangeColumns. addDone takes in older changes in one
 * transaction, together with the note of the file they came from. Deleting a change relies on
 * foreign keys, switched on at opening, to remove its files and teams.
 */
#include "league/journal.h"

#include "league/journal_import.h"
#include "league/text_file.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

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
    // A journal already at version 1 does not run this again, so a later change to the tables
    // needs a step of its own. The teams column holds the text to show, while change_team holds
    // one row per team for filtering. A null text_before or text_after means that the file did not
    // exist on that side of the change. The kind names in the index conditions must equal what
    // changeKindText writes, or the indexes would miss rows.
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

// Schema version 2: a change can be left out of Undo (its file was edited by
// hand since); a game correction names the entry it corrects and that game's
// week; and the game entries are indexed by team and time, so that the
// prediction record reads only the entries that can match a prediction.
Status migrateTo2(sql::Database& db)
{
    // The new columns are null in existing rows, so older changes stay open to Undo and correct
    // nothing. SQLite cannot alter an index, so change_to_undo is dropped and built again with the
    // added condition; changeToUndo names this index and must repeat its conditions.
    return db.exec(R"sql(
ALTER TABLE change ADD COLUMN skipped INTEGER;
ALTER TABLE change ADD COLUMN corrects INTEGER REFERENCES change (number);
ALTER TABLE change ADD COLUMN game_week INTEGER;
CREATE INDEX change_corrects ON change (corrects) WHERE corrects IS NOT NULL;
DROP INDEX change_to_undo;
CREATE INDEX change_to_undo ON change (number)
  WHERE state = 'done' AND kind <> 'Undo' AND undone_by IS NULL AND skipped IS NULL;
CREATE INDEX change_entry_times ON change (team, time)
  WHERE state = 'done' AND kind = 'Game entry';
)sql");
}

// One function per step: kMigrations[n] brings version n to n + 1.
using Migration = Status (*)(sql::Database&);
// The array's size is the schema version: raising the version without adding a function leaves a
// null pointer here, which migrate would call.
constexpr std::array<Migration, kJournalSchemaVersion> kMigrations = {migrateTo1, migrateTo2};

// changeAt reads these by position, counted from 0: the box values start at 6, and undoes,
// corrects and game_week follow them. The box columns must stay in StatBox order, because the
// values are copied by index.
constexpr const char* kChangeColumns =
    "number, time, week, kind, team, result, defensive_rushes, defensive_rushing_yards, "
    "offensive_rushes, offensive_rushing_yards, passing_yards, kick_off_returns, completions, "
    "pass_attempts, sacks, net_penalty_yards, points_for, points_against, touch_downs_allowed, "
    "undoes, corrects, game_week";
constexpr int kFirstValue = 6;

Result<int> schemaVersion(sql::Database& db)
{
    // SQLite reports user_version 0 for a database that never set it, so a new file starts at
    // version 0 and goes through each migration step.
    auto statement = db.prepare("PRAGMA user_version");
    if (!statement)
        return statement.error();
    const auto version = statement.value().firstInteger();
    if (!version)
        return version.error();
    return static_cast<int>(*version);
}

Status nameAsOurs(sql::Database& db)
{
    return db.exec(("PRAGMA application_id=" + std::to_string(kJournalApplicationId)).c_str());
}

Result<long long> pragmaNumber(sql::Database& db, const char* pragma)
{
    auto statement = db.prepare(pragma);
    if (!statement)
        return statement.error();
    return statement.value().firstInteger();
}

// A new, empty database, one of this program's journals, or one of its
// journals made before the application id was set (0, a schema version and
// the tables of the history and the prediction record); nothing else.
Status checkOurs(sql::Database& db)
{
    // The application id is asked first because it settles the matter when it is this program's;
    // the tables are looked at only when it is 0.
    const auto id = pragmaNumber(db, "PRAGMA application_id");
    if (!id)
        return id.error();
    if (*id == kJournalApplicationId)
        return {};
    // Journal::open recognises this refusal by the words "is not" right after the file name, so a
    // change of wording here must be made there too.
    const auto foreign = [&](const std::string& what) {
        return Error{db.fileName() + " is not a season journal of this program: it is " + what
                     + ". It was left as it is."};
    };
    if (*id != 0) {
        char hex[16];
        // SQLite keeps the id as a signed 32-bit number, so a negative one arrives sign-extended;
        // the mask cuts -1 back to ffffffff. Eight digits and the terminator fit the buffer.
        std::snprintf(hex, sizeof hex, "%08llx",
                      static_cast<unsigned long long>(*id) & 0xffffffffULL);
        return foreign(std::string("another program's SQLite database (application id 0x") + hex
                       + ")");
    }
    const auto version = pragmaNumber(db, "PRAGMA user_version");
    if (!version)
        return version.error();
    const auto objects = pragmaNumber(db, "SELECT count(*) FROM sqlite_master");
    if (!objects)
        return objects.error();
    // Both must be zero: a database with tables but no version may belong to another program that
    // never set one.
    if (*version == 0 && *objects == 0)
        return {}; // new
    const auto ours = pragmaNumber(db,
                                   "SELECT count(*) FROM sqlite_master WHERE type = 'table' "
                                   "AND name IN ('change', 'change_file', 'change_team', "
                                   "'prediction', 'moved_over')");
    if (!ours)
        return ours.error();
    // The five names were all there from schema version 1, so a journal of that version without an
    // id passes here. One missing table is enough to refuse the file.
    if (*version > 0 && *ours == 5)
        return {};
    return foreign("another program's SQLite database");
}

// Whether the database can be written: a write that changes nothing (the
// application id set to itself), rolled back. It fails on a file or a folder
// that is write-protected, an immutable file, or a side file in the way.
Status probeWrite(sql::Database& db)
{
    // Journal::open puts this text after its own words "can be read but not written", so it leaves
    // out the file's name.
    if (db.isReadOnly())
        return Error{"the file is write-protected, or the program may not write to it."};
    sql::Transaction transaction(db);
    if (!transaction.started())
        return transaction.started();
    const auto id = pragmaNumber(db, "PRAGMA application_id");
    if (!id)
        return id.error();
    return db.exec(("PRAGMA application_id=" + std::to_string(*id)).c_str());
    // rolled back as the transaction ends
}

// The side file's reason for not belonging to the database, none when it
// may (SQLite then decides whether to roll it back).
std::optional<std::string> strayReason(const std::filesystem::path& folder)
{
    // lstat looks at the directory entry itself, so a link is seen as a link and not as the file
    // it points to.
    struct stat side {};
    if (::lstat((folder / kJournalSideFile).c_str(), &side) != 0)
        return std::nullopt;
    if (!S_ISREG(side.st_mode))
        return std::string(S_ISLNK(side.st_mode) ? "it is a link" : "it is not a regular file");
    struct stat database {};
    // With no regular database to compare with, or an empty side file, there is nothing to judge
    // by, and the file is left to SQLite.
    if (::lstat((folder / kJournalFile).c_str(), &database) != 0 || !S_ISREG(database.st_mode)
        || side.st_size == 0)
        return std::nullopt;
    // A side file of this database is written before the database, at most
    // the seconds a commit takes: one from well before the database's last
    // change was left by another database, or by a copy.
    constexpr long kCommitSeconds = 60;
    // With a side file time of 1000 seconds, a database time of 1060 is still accepted and 1061
    // makes the side file a stray.
    if (side.st_mtim.tv_sec + kCommitSeconds < database.st_mtim.tv_sec)
        return std::string("it is older than the database's last change");
    // Its header: SQLite's magic, then the page size at offset 24; the
    // database's page size is at offset 16 (1 stands for 65536).
    const auto readBytes = [](const std::filesystem::path& path, unsigned char* bytes,
                              std::size_t size) {
        // O_NOFOLLOW makes the open fail if the name has become a link since the lstat above.
        const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
        if (fd < 0)
            return false;
        // A file shorter than the bytes asked for counts as unreadable, so the header arrays are
        // never used half filled.
        const bool read = ::pread(fd, bytes, size, 0) == static_cast<ssize_t>(size);
        ::close(fd);
        return read;
    };
    unsigned char head[28];
    unsigned char dbHead[18];
    constexpr unsigned char kMagic[8] = {0xd9, 0xd5, 0x05, 0xf9, 0x20, 0xa1, 0x63, 0xd7};
    // If either header cannot be read or the magic differs, the page sizes cannot be compared, and
    // no reason is given for moving the file.
    if (!readBytes(folder / kJournalSideFile, head, sizeof head)
        || !std::equal(kMagic, kMagic + 8, head)
        || !readBytes(folder / kJournalFile, dbHead, sizeof dbHead))
        return std::nullopt;
    // Both sizes are stored high byte first, four bytes in the side file and two in the database.
    // A page size of 4096 is 00 00 10 00 in the first and 10 00 in the second, and both come out
    // as 4096.
    const unsigned long sidePage = (static_cast<unsigned long>(head[24]) << 24)
        | (static_cast<unsigned long>(head[25]) << 16) | (static_cast<unsigned long>(head[26]) << 8)
        | head[27];
    unsigned long dbPage = (static_cast<unsigned long>(dbHead[16]) << 8) | dbHead[17];
    if (dbPage == 1)
        dbPage = 65536;
    if (sidePage != dbPage)
        return std::string("its page size is not the database's");
    return std::nullopt;
}

Status migrate(sql::Database& db)
{
    // A journal already at the current version passes through without a write. A higher version is
    // refused before anything is changed, since its tables may differ from what the queries here
    // expect.
    auto version = schemaVersion(db);
    if (!version)
        return version.error();
    if (*version > kJournalSchemaVersion) {
        return Error{db.fileName() + " was written by a newer version of the program (schema "
                     + std::to_string(*version) + ", this version reads up to "
                     + std::to_string(kJournalSchemaVersion) + "). Start that version instead."};
    }
    // Each step has its own transaction, which also covers the new version number. If step 2
    // fails, the journal stays a complete version 1 and the next opening resumes there.
    for (int step = *version; step < kJournalSchemaVersion; ++step) {
        sql::Transaction transaction(db);
        if (!transaction.started())
            return transaction.started();
        // The id is set in the same transaction as the tables, so a new journal never has tables
        // without it, and an older journal without an id gets one at its next upgrade.
        if (Status named = nameAsOurs(db); !named)
            return named;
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
    // The argument 1 stops the check at the first problem, which is enough to refuse the file.
    auto statement = db.prepare("PRAGMA main.quick_check(1)");
    if (!statement)
        return Error{db.fileName() + " is damaged: " + statement.error().message};
    const auto row = statement.value().step();
    if (!row)
        return Error{db.fileName() + " is damaged: " + row.error().message};
    const std::string result = statement.value().text(0);
    // A sound database gives the single row "ok". Other text is SQLite's description of the
    // damage, cut to 200 characters for the message.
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
    // The size is kept outside the block so that the statement that read it is destroyed before
    // the cache size is changed.
    Result<long long> usualSize = 0;
    {
        auto size = db.prepare("PRAGMA cache_size");
        if (!size)
            return damaged(size.error());
        usualSize = size.value().firstInteger();
    }
    if (!usualSize)
        return damaged(usualSize.error());
    // A negative cache_size counts in KiB and a positive one in pages, so the old value is put
    // back with its sign as it was read.
    if (Status set = db.exec("PRAGMA cache_size=-64"); !set)
        return damaged(set.error());
    Status checked = checkPages(db);
    // A pragma, not a parameter: built from a number.
    const std::string usual = "PRAGMA cache_size=" + std::to_string(*usualSize);
    // The usual size is restored even after a failed check, but a failure to restore is reported
    // only when the check passed, so that it cannot hide the damage.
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
    // A kind text this program does not know is read as a game entry, and an unknown result as
    // none; neither makes the read fail.
    change.kind = changeKindOf(row.text(3)).value_or(ChangeKind::GameEntry);
    change.team = row.text(4);
    change.result = gameResultOf(row.text(5)).value_or(GameResult::None);
    // The first box value stands for the whole set, because insertChange writes either the full
    // set or none of it.
    if (!row.isNull(kFirstValue)) {
        BoxValues values{};
        for (int i = 0; i < kStatBoxCount; ++i)
            values[static_cast<std::size_t>(i)] = row.real(kFirstValue + i);
        change.values = values;
    }
    // A null link leaves the field at 0, which means that the change undoes or corrects nothing.
    if (!row.isNull(kFirstValue + kStatBoxCount))
        change.undoes = static_cast<int>(row.integer(kFirstValue + kStatBoxCount));
    if (!row.isNull(kFirstValue + kStatBoxCount + 1))
        change.corrects = static_cast<int>(row.integer(kFirstValue + kStatBoxCount + 1));
    if (!row.isNull(kFirstValue + kStatBoxCount + 2))
        change.gameWeek = static_cast<int>(row.integer(kFirstValue + kStatBoxCount + 2));
    return change;
}

Status readFiles(sql::Database& db, Change& change)
{
    // The position is the file's index when it was stored, so the files come back in that order.
    // markDone depends on this when it drops the files from a given position on.
    auto files = db.prepare("SELECT name, text_before, text_after FROM change_file "
                            "WHERE change = ?1 ORDER BY position");
    if (!files)
        return files.error();
    files.value().bind(1, change.number);
    return files.value().eachRow([&](const sql::Statement& row) {
        change.files.push_back({row.text(0), row.blob(1), row.blob(2)});
    });
}

// Every change the statement selects (kChangeColumns), with its files.
Result<std::vector<Change>> changesWithFiles(sql::Database& db, sql::Statement& select)
{
    std::vector<Change> changes;
    if (Status read =
            select.eachRow([&](const sql::Statement& row) { changes.push_back(changeAt(row)); });
        !read)
        return read.error();
    // The files are read in a second pass, after the select has run to its end, with one query per
    // change.
    for (Change& change : changes) {
        if (Status read = readFiles(db, change); !read)
            return read.error();
    }
    return changes;
}

// The first change the statement selects, with its files; none when it
// selects none.
Result<std::optional<Change>> firstChangeWithFiles(sql::Database& db, sql::Statement& select)
{
    const auto row = select.step();
    if (!row)
        return row.error();
    if (!*row)
        return std::optional<Change>();
    // The row must be copied out now, while the select still stands on it.
    Change change = changeAt(select);
    if (Status read = readFiles(db, change); !read)
        return read.error();
    return std::optional<Change>(std::move(change));
}

// Inserts the change's rows as they are; the number must be free.
Status insertChange(sql::Database& db, const Change& change, std::string_view state)
{
    auto insert = db.prepare(
        "INSERT INTO change (number, state, time, week, kind, team, result, teams, "
        "defensive_rushes, defensive_rushing_yards, offensive_rushes, offensive_rushing_yards, "
        "passing_yards, kick_off_returns, completions, pass_attempts, sacks, net_penalty_yards, "
        "points_for, points_against, touch_downs_allowed, undoes, corrects, game_week) "
        "VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11, ?12, ?13, ?14, ?15, ?16, ?17, ?18, "
        "?19, ?20, ?21, ?22, ?23, ?24)");
    if (!insert)
        return insert.error();
    sql::Statement& row = insert.value();
    // A parameter that is not bound is null in SQLite. The optional values below rely on this:
    // skipping the bind is what stores "no week" or "no box values".
    row.bind(1, change.number).bindText(2, state).bindText(3, change.stamp.when);
    if (change.stamp.week)
        row.bind(4, *change.stamp.week);
    row.bindText(5, changeKindText(change.kind))
        .bindText(6, change.team)
        .bindText(7, gameResultText(change.result))
        .bindText(8, teamsText(change));
    // The box values take parameters 9 to 21, in the order of the column list above, and the links
    // and the game week follow as 22 to 24.
    if (change.values) {
        for (int i = 0; i < kStatBoxCount; ++i)
            row.bind(9 + i, (*change.values)[static_cast<std::size_t>(i)]);
    }
    // Zero means no link and must be stored as null, since the foreign key would look for a change
    // numbered 0.
    if (change.undoes > 0)
        row.bind(22, change.undoes);
    if (change.corrects > 0)
        row.bind(23, change.corrects);
    if (change.gameWeek)
        row.bind(24, *change.gameWeek);
    if (Status done = row.run(); !done)
        return done;

    auto file = db.prepare("INSERT INTO change_file (change, position, name, text_before, "
                           "text_after) VALUES (?1, ?2, ?3, ?4, ?5)");
    if (!file)
        return file.error();
    // The index becomes the position, so the order of change.files is kept in the journal.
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
    // The key is team and change together, so a name that touchedTeams gives twice is stored once.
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
    // Pending changes count as well, so a number in use is not given out again. After the newest
    // change is dropped its number is free: with 7 as the highest left, the next change is 8
    // again.
    auto statement = db.prepare("SELECT coalesce(max(number), 0) FROM change");
    if (!statement)
        return statement.error();
    const auto number = statement.value().firstInteger();
    if (!number)
        return number.error();
    return static_cast<int>(*number);
}

} // namespace

Result<Journal> Journal::open(const std::filesystem::path& folder, JournalTrouble* trouble,
                              int busyWaitMs)
{
    JournalTrouble ignored = JournalTrouble::Unusable;
    JournalTrouble& kind = trouble ? *trouble : ignored;
    // Unusable holds for the returns below unless a more exact kind is set first. It is still set
    // after a success, so the caller has to look at the result before the trouble.
    kind = JournalTrouble::Unusable;
    Journal journal;
    journal.folder_ = folder;
    std::error_code noPath;
    // If the absolute path cannot be worked out, the result is empty and passes the length test,
    // which leaves the failure to the opening itself.
    const std::string full = std::filesystem::absolute(folder / kJournalFile, noPath).string();
    if (full.size() > kLongestJournalPath) {
        // The message speaks of the folder, so the file name and the separator before it are taken
        // off both lengths.
        kind = JournalTrouble::LongPath;
        return Error{std::string(kJournalFile)
                     + " could not be opened: the league folder's path is "
                     + std::to_string(full.size() - std::string(kJournalFile).size() - 1)
                     + " characters long, and the season journal can be kept only in a folder "
                       "whose path is at most "
                     + std::to_string(kLongestJournalPath - std::string(kJournalFile).size() - 1)
                     + " characters long."};
    }
    // This has to come before the database is opened: SQLite looks at a side file when it first
    // reads the database and may roll its pages back into it.
    if (const auto stray = strayReason(folder)) {
        const auto aside = renameAside(folder / kJournalSideFile, ".stray");
        std::string note = std::string(kJournalSideFile) + " cannot belong to " + kJournalFile
            + " (" + *stray + "), so it was ";
        // If the stray file cannot be moved, the journal is not opened at all, because SQLite
        // would then find the file beside it.
        if (!aside) {
            kind = JournalTrouble::ReadOnly;
            return Error{note + "to be moved aside, but: " + aside.error().message
                         + " Move it out of the league folder."};
        }
        journal.notes_.push_back(note + "moved aside to " + quotedItem(*aside)
                                 + " before the journal was opened. The journal is as its last "
                                   "finished change left it.");
    }
    auto database = sql::Database::open(folder / kJournalFile, busyWaitMs);
    if (!database)
        return database.error();
    journal.database_ = std::move(database.value());
    sql::Database& db = journal.database_;
    // Every step reads or writes the file: another program holding it locked
    // past the wait is said as such, not as damage.
    const auto busy = [&]() -> std::optional<Error> {
        // This asks about the database's last failure, so it must be called right after the failed
        // step, before another statement runs.
        if (!db.lastFailureWasBusy())
            return std::nullopt;
        kind = JournalTrouble::Busy;
        // The wait is rounded up to whole seconds: 2500 ms is reported as 3 and 5000 ms as 5.
        return Error{db.fileName() + " is in use by another program, which kept it locked for "
                     + std::to_string((busyWaitMs + 999) / 1000) + " seconds."};
    };
    // The owner is checked before the settings are applied, because setting the journal mode can
    // itself write to the file, and another program's database must stay as it was.
    if (Status ours = checkOurs(db); !ours) {
        if (auto held = busy())
            return *held;
        // rfind with position 0 tests whether the message starts with these words. The refusals of
        // checkOurs do and are shown as they are; a failed query gets the database's general
        // message for opening instead.
        return ours.error().message.rfind(db.fileName() + " is not", 0) == 0 ? ours.error()
                                                                             : db.failure("opened");
    }
    if (Status set = db.exec(kSettings); !set)
        return busy().value_or(db.failure("opened"));
    // The pages are checked before the write test and the upgrade, so a damaged journal is
    // reported without a migration having run on it.
    if (Status checked = quickCheck(db); !checked)
        return busy().value_or(checked.error());
    if (Status writable = probeWrite(db); !writable) {
        if (auto held = busy())
            return *held;
        kind = JournalTrouble::ReadOnly;
        std::string reason = writable.error().message;
        // The database's own message begins with this text, which would repeat the file name
        // inside the new sentence, so it is cut off where present.
        const std::string prefix = db.fileName() + " could not be written: ";
        if (reason.rfind(prefix, 0) == 0)
            reason.erase(0, prefix.size());
        return Error{db.fileName() + " can be read but not written: " + reason};
    }
    // Upgrading comes last, once the file is known to be this program's, undamaged and writable.
    if (Status migrated = migrate(db); !migrated)
        return busy().value_or(migrated.error());
    return journal;
}

Journal Journal::off(const std::filesystem::path& folder, std::string reason)
{
    // The database is left unopened, and the object carries just the folder and the reason why
    // there is no journal.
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
    // The number is worked out in the same transaction as the insert. It is written into the
    // caller's change, which needs it later for markDone or dropPending.
    change.number = *last + 1;
    if (Status inserted = insertChange(database_, change, "pending"); !inserted) {
        // Back to 0, the value of a change that is not recorded: the transaction is rolled back on
        // return, and the number may go to another change.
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
    // Trimming the files, the new state and the undo mark are committed together, so a change is
    // never seen as done with part of this missing.
    sql::Transaction transaction(database_);
    if (!transaction.started())
        return transaction.started();
    // With a count given, just the first files are kept. For three stored files and a count of 1,
    // positions 1 and 2 are deleted and position 0 stays.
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
        // The smaller of the two sizes is taken so that a count above the number of files cannot
        // add empty entries.
        kept.files.resize(std::min(*filesWritten, kept.files.size()));
        auto teams = database_.prepare("UPDATE change SET teams = ?2 WHERE number = ?1");
        auto forget = database_.prepare("DELETE FROM change_team WHERE change = ?1");
        if (!teams || !forget)
            return !teams ? teams.error() : forget.error();
        teams.value().bind(1, change.number).bindText(2, teamsText(kept));
        forget.value().bind(1, change.number);
        if (Status done = teams.value().run(); !done)
            return done;
        // The old team rows go first, because inserting alone would leave the teams whose files
        // were dropped in the filter.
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
    // The state condition leaves a change that is already done as it is, since it then matches no
    // row.
    auto done = database_.prepare(
        "UPDATE change SET state = 'done' WHERE number = ?1 AND state = 'pending'");
    if (!done)
        return done.error();
    done.value().bind(1, change.number);
    if (Status marked = done.value().run(); !marked)
        return marked;
    // The target is marked when the undo is finished, not when it is added, so dropping a pending
    // undo leaves nothing to clear there. An earlier mark is kept.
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
    // The change's file and team rows go with it through ON DELETE CASCADE, which works only with
    // foreign_keys=ON. The state condition keeps a finished change from being deleted by its
    // number.
    auto drop = database_.prepare("DELETE FROM change WHERE number = ?1 AND state = 'pending'");
    if (!drop)
        return drop.error();
    drop.value().bind(1, number);
    return drop.value().run();
}

Result<std::vector<Change>> Journal::pendingChanges()
{
    // Oldest first, with the full texts before and after each file.
    auto select = database_.prepare(std::string("SELECT ") + kChangeColumns
                                    + " FROM change WHERE state = 'pending' ORDER BY number");
    if (!select)
        return select.error();
    return changesWithFiles(database_, select.value());
}

Result<std::optional<Change>> Journal::changeToUndo()
{
    // Undos are left out, so repeated undoing steps back through the history: after change 6 is
    // undone by change 7, the next one found is 5. The conditions repeat those of the partial
    // index; if they differed, INDEXED BY would make the prepare fail.
    auto select = database_.prepare(std::string("SELECT ") + kChangeColumns
                                    + " FROM change INDEXED BY change_to_undo WHERE state = "
                                      "'done' AND kind <> 'Undo' AND undone_by IS NULL "
                                      "AND skipped IS NULL ORDER BY number DESC LIMIT 1");
    if (!select)
        return select.error();
    return firstChangeWithFiles(database_, select.value());
}

Result<bool> Journal::isEmpty()
{
    // A journal that holds nothing but pending changes counts as empty.
    auto select = database_.prepare("SELECT 1 FROM change WHERE state = 'done' LIMIT 1");
    if (!select)
        return select.error();
    const auto row = select.value().step();
    if (!row)
        return row.error();
    return !*row;
}

Status Journal::skipForUndo(int number)
{
    // The change stays in the history and is not marked as undone; it merely leaves the
    // change_to_undo index, so changeToUndo moves on to the next older one.
    auto update = database_.prepare("UPDATE change SET skipped = 1 WHERE number = ?1");
    if (!update)
        return update.error();
    update.value().bind(1, number);
    return update.value().run();
}

Result<std::optional<Change>> Journal::change(int number)
{
    // A pending change is treated as not there and gives none, the same as an unknown number.
    auto select = database_.prepare(std::string("SELECT ") + kChangeColumns
                                    + " FROM change WHERE number = ?1 AND state = 'done'");
    if (!select)
        return select.error();
    select.value().bind(1, number);
    return firstChangeWithFiles(database_, select.value());
}

Result<std::vector<Change>> Journal::teamChangesFrom(std::string_view team, int number)
{
    // The given number is included. The team is matched through change_team, so changes that wrote
    // several teams' files are found too.
    auto select = database_.prepare(std::string("SELECT ") + kChangeColumns
                                    + " FROM change WHERE state = 'done' AND number IN (SELECT "
                                      "change FROM change_team WHERE team = ?1 AND change >= ?2) "
                                      "ORDER BY number");
    if (!select)
        return select.error();
    select.value().bindText(1, team).bind(2, number);
    return changesWithFiles(database_, select.value());
}

Result<bool> wasMovedOver(sql::Database& db, std::string_view name, long long bytes)
{
    // Name and size must both match, so a file of the same name that has since grown or shrunk
    // does not count as moved over.
    auto select = db.prepare("SELECT 1 FROM moved_over WHERE name = ?1 AND bytes = ?2");
    if (!select)
        return select.error();
    select.value().bindText(1, name).bind(2, bytes);
    return select.value().step();
}

Status recordMovedOver(sql::Database& db, std::string_view name, long long bytes)
{
    // The name is the key, so a second move of the same file replaces its row, and the size kept
    // is the latest one.
    auto insert = db.prepare("INSERT OR REPLACE INTO moved_over (name, bytes, time) "
                             "VALUES (?1, ?2, datetime('now', 'localtime'))");
    if (!insert)
        return insert.error();
    insert.value().bindText(1, name).bind(2, bytes);
    return insert.value().run();
}

namespace {

// True when the journal holds this imported change already: the same number,
// time, kind and team (its older file was moved over before).
Result<bool> alreadyHeld(sql::Database& db, const Change& change)
{
    // The number alone would not do, because the journal may have given the same number to a
    // change of its own.
    auto same = db.prepare("SELECT 1 FROM change WHERE number = ?1 AND time = ?2 AND kind = ?3 "
                           "AND team = ?4");
    if (!same)
        return same.error();
    same.value()
        .bind(1, change.number)
        .bindText(2, change.stamp.when)
        .bindText(3, changeKindText(change.kind))
        .bindText(4, change.team);
    return same.value().step();
}

// Renumbers every change of the journal `offset` higher, with the files, the
// teams and the undo links that name them. The foreign keys are checked at
// the commit, when they hold again.
Status renumberAfter(sql::Database& db, int offset)
{
    // SQLite clears this setting at each commit or rollback, so it has to be set inside the
    // transaction that addDone has open.
    if (Status deferred = db.exec("PRAGMA defer_foreign_keys=ON"); !deferred)
        return deferred;
    // Through the negative numbers, so that no number is ever held twice.
    const std::string flip = "UPDATE change SET number = -number, undoes = -undoes, "
                             "undone_by = -undone_by, corrects = -corrects;"
                             "UPDATE change_file SET change = -change;"
                             "UPDATE change_team SET change = -change;";
    const std::string o = std::to_string(offset);
    // With an offset of 40, change 3 is first -3 and then 40 - (-3) = 43. Its links move the same
    // way, and null links stay null.
    const std::string shift = "UPDATE change SET number = " + o + " - number, undoes = " + o
        + " - undoes, undone_by = " + o + " - undone_by, corrects = " + o + " - corrects;"
        + "UPDATE change_file SET change = " + o + " - change;"
        + "UPDATE change_team SET change = " + o + " - change;";
    if (Status flipped = db.exec(flip.c_str()); !flipped)
        return flipped;
    return db.exec(shift.c_str());
}

} // namespace

Status Journal::addDone(const std::vector<Change>& changes, std::vector<std::string>& problems,
                        const std::vector<Change>& pending, const MovedOver& from,
                        const std::function<void(std::size_t done)>& progress)
{
    // The import is all or nothing: a failure on any later return rolls back the changes, the
    // renumbering and the note that the file was moved over.
    sql::Transaction transaction(database_);
    if (!transaction.started())
        return transaction.started();
    if (Status recorded = recordMovedOver(database_, from.name, from.bytes); !recorded)
        return recorded;

    // The changes not held already, and whether the journal's own changes
    // must move after them.
    std::vector<const Change*> fresh;
    fresh.reserve(changes.size());
    int highest = 0;
    // Numbers start at 1, so 0 here means that the journal holds no change yet.
    auto first = database_.prepare("SELECT coalesce(min(number), 0) FROM change");
    if (!first)
        return first.error();
    const auto lowestHeld = first.value().firstInteger();
    if (!lowestHeld)
        return lowestHeld.error();
    for (const Change& change : changes) {
        // An empty journal can hold none of the imported changes, so the lookup for each one is
        // spared.
        if (*lowestHeld > 0) {
            const auto held = alreadyHeld(database_, change);
            if (!held)
                return held.error();
            if (*held)
                continue;
        }
        fresh.push_back(&change);
        // Changes already held do not raise this, so importing the same file again gives 0 and
        // moves nothing.
        highest = std::max(highest, change.number);
    }
    // The older changes keep their numbers and the journal's own move behind them: with 1 to 3
    // held and imports up to 40, the own ones become 41 to 43. If the lowest held number is
    // already above 40, they stay.
    if (*lowestHeld > 0 && *lowestHeld <= highest) {
        if (Status renumbered = renumberAfter(database_, highest); !renumbered)
            return renumbered;
    }

    auto taken = database_.prepare("SELECT 1 FROM change WHERE number = ?1");
    if (!taken)
        return taken.error();
    // The conditions keep a mark that is already there, and refuse a target that is itself an undo
    // or has a number not below that of the undo.
    auto undone = database_.prepare("UPDATE change SET undone_by = ?1 WHERE number = ?2 AND "
                                    "undone_by IS NULL AND kind <> 'Undo' AND number < ?1");
    if (!undone)
        return undone.error();
    for (std::size_t i = 0; i < fresh.size(); ++i) {
        const Change& change = *fresh[i];
        taken.value().bind(1, change.number);
        const auto exists = taken.value().step();
        // The statement is used again for the undo's target and for the next change, and it cannot
        // take new values until it is reset.
        taken.value().reset();
        if (!exists)
            return exists.error();
        // A number found here comes from an earlier change of this same import, or from one the
        // journal still holds under it.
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
            // Zero is stored as null; the number of a change that is not there would break the
            // foreign key on undoes. The target has to come earlier in the list to be found.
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
        // Reports come at i = 0, 256, 512 and so on and at the last index, with the counts 1, 257
        // and 513. A change left out above makes no report.
        if (progress && (i % 256 == 0 || i + 1 == fresh.size()))
            progress(i + 1);
    }
    for (const Change& change : pending) {
        // The pending changes are numbered after everything stored so far, including the journal's
        // own renumbered ones. The caller's copies keep their old numbers.
        Change stored = change;
        const auto last = lastNumber(database_);
        if (!last)
            return last.error();
        stored.number = *last + 1;
        if (Status inserted = insertChange(database_, stored, "pending"); !inserted)
            return inserted;
    }
    // The foreign keys deferred by the renumbering are checked here, so a link that leads nowhere
    // fails the whole import.
    return transaction.commit();
}

} // namespace tolvane
