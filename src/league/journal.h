#pragma once

#include "league/history.h"
#include "league/result.h"
#include "league/sqlite.h"

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace tolvane {

// The season journal: one SQLite database in the league folder holding the
// season history (every change the program saved, with the whole text of each
// file it wrote, before and after) and the prediction record. The team files
// and Team.dat stay the league's truth; the journal describes changes to them.
//
// A change goes in as pending before any file is written and is marked done
// in one commit after the last one (see journal_changes.h), so a crash at any
// point leaves a record from which the next start settles it.
//
// The database is opened no-follow, with synchronous=FULL and foreign keys
// on; its schema carries a version number (user_version) and is brought up
// to date one migration step at a time. Read it with `sqlite3 Journal.sqlite`.

inline constexpr const char* kJournalFile = "Journal.sqlite";
inline constexpr const char* kJournalSideFile = "Journal.sqlite-journal";
inline constexpr int kJournalSchemaVersion = 2;
// SQLite's application_id of this program's journals ("Tolv"): another
// program's database at Journal.sqlite is never taken over. Journals made
// before the id was set (0, with this program's tables) get it when opened.
inline constexpr int kJournalApplicationId = 0x546f6c76;
// How long a start or a save waits for another program that holds the
// journal locked (sqlite3 reading it, a backup copying it) before it gives up.
inline constexpr int kJournalBusyWaitMs = 5000;

// Why a journal could not be opened, which decides what the user is told to do.
enum class JournalTrouble {
    Unusable, // damaged, not a journal of this program, written by a newer version
    Busy,     // another program held it locked longer than the busy wait
    ReadOnly, // it can be read but not written
    LongPath, // its folder's path is longer than the database library can open
};

// The longest path of the journal SQLite opens (its unix layer's limit).
inline constexpr std::size_t kLongestJournalPath = 511;

// A file of an older form whose records went into the journal: its name and size.
struct MovedOver {
    std::string name;
    long long bytes = 0;
};

// True when a file of this name and size was moved over already (a crash
// came between the import and the renaming aside of the file).
Result<bool> wasMovedOver(sql::Database& db, std::string_view name, long long bytes);
// Notes a file as moved over; call inside the import's transaction.
Status recordMovedOver(sql::Database& db, std::string_view name, long long bytes);

class Journal {
public:
    // Opens the folder's journal, creating it when missing, migrating an
    // older schema and checking it (PRAGMA quick_check). The error says what
    // is wrong, naming the file:
    //   `Journal.sqlite could not be opened: unable to open database file.`
    //   `Journal.sqlite is damaged: <what the check found>`
    //   `Journal.sqlite was written by a newer version of the program (...).`
    //   `Journal.sqlite is not a season journal of this program: ...`
    //   `Journal.sqlite is in use by another program, ...`
    //   `Journal.sqlite can be read but not written: ...`
    // `trouble`, when given, says which kind of failure it was. Before SQLite
    // opens the file, a side file Journal.sqlite-journal that cannot belong
    // to it (not a regular file, a page size not the database's, or older
    // than the database's last change) is moved aside, so that SQLite never
    // rolls another database's pages into it; see notes().
    static Result<Journal> open(const std::filesystem::path& folder,
                                JournalTrouble* trouble = nullptr,
                                int busyWaitMs = kJournalBusyWaitMs);

    // A journal that is off for this run: nothing is recorded and nothing can
    // be undone; `reason` says why, for the user.
    static Journal off(const std::filesystem::path& folder, std::string reason);

    Journal() = default;

    bool isOpen() const { return database_.isOpen(); }
    const std::filesystem::path& folder() const { return folder_; }
    const std::string& offReason() const { return offReason_; }
    sql::Database& database() { return database_; }
    // What the opening did that the user should hear of once (a side file
    // moved aside).
    const std::vector<std::string>& notes() const { return notes_; }

    // ----------------------------------------------------- the changes

    // Records the change as pending, with every file's text before and
    // after, numbered after the last change (sets change.number).
    Status addPending(Change& change);

    // Marks a pending change done in one commit; for an undo, also marks the
    // change it put back as undone. With `filesWritten` (a change stopped
    // part way), the files after those written are left out first, so the
    // record says exactly what was done.
    Status markDone(const Change& change, std::optional<std::size_t> filesWritten = std::nullopt);

    // Forgets a pending change (none of its files was changed).
    Status dropPending(int number);

    // Every pending change, oldest first, with its files.
    Result<std::vector<Change>> pendingChanges();

    // The change an undo would put back: the latest done change that is not
    // an undo and was not undone. One indexed look-up; none when there is none.
    Result<std::optional<Change>> changeToUndo();

    // True when the journal holds no done change.
    Result<bool> isEmpty();

    // Leaves a done change out of Undo for good (a file of it was edited by
    // hand since, so it cannot be put back): Undo then offers the one before.
    Status skipForUndo(int number);

    // A done change with its files, none when there is no such change.
    Result<std::optional<Change>> change(int number);

    // Every done change that wrote the team's file (or is the team's own),
    // from change `number` on, oldest first, with its files.
    Result<std::vector<Change>> teamChangesFrom(std::string_view team, int number);

    // The moving over of an older history, in one transaction: whole changes
    // added as done, keeping their numbers and order; then `pending` (a change
    // that was under way) added as pending after them; and the file they came
    // from noted. The older file holds older changes than any the journal
    // recorded itself: when the journal has changes numbered within the
    // imported ones (the older file could not be read at the first start),
    // the journal's own are renumbered after them, undo links and all, so that
    // the history stays in the order made and Undo offers the latest change
    // made. An imported change the journal holds already (same number, time,
    // kind and team: the file was moved over before) is left out.
    Status addDone(const std::vector<Change>& changes, std::vector<std::string>& problems,
                   const std::vector<Change>& pending, const MovedOver& from,
                   const std::function<void(std::size_t done)>& progress = {});

private:
    std::filesystem::path folder_;
    std::string offReason_;
    std::vector<std::string> notes_;
    sql::Database database_;
};

} // namespace tolvane
