#pragma once

#include "league/result.h"

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

// A thin owner of SQLite's C API: the database handle and its statements as
// move-only objects that close themselves, every error code turned into the
// core's Status with SQLite's own words and the file's name. Nothing outside
// this wrapper calls SQLite directly; SQL text is constant and every value
// goes in as a bound parameter.
namespace tolvane::sql {

class Database;

// One prepared statement. Parameters are numbered from 1, columns from 0.
class Statement {
public:
    Statement() = default;
    Statement(Statement&& other) noexcept;
    Statement& operator=(Statement&& other) noexcept;
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    ~Statement();

    Statement& bind(int index, long long value);
    Statement& bind(int index, int value) { return bind(index, static_cast<long long>(value)); }
    Statement& bind(int index, double value);
    Statement& bindText(int index, std::string_view text);
    // A blob keeps any bytes exactly; none binds NULL.
    Statement& bindBlob(int index, const std::optional<std::string>& bytes);
    Statement& bindNull(int index);

    // The next row: true when there is one, false when the statement is done.
    Result<bool> step();
    // Calls `use` with each row in turn, until the statement is done.
    Status eachRow(const std::function<void(const Statement&)>& use);
    // The first column of the first row: a query's one number (0 with no row).
    Result<long long> firstInteger();
    // Runs a statement that returns no rows.
    Status run();
    // Ready to run again with new parameters.
    void reset();

    bool isNull(int column) const;
    long long integer(int column) const;
    double real(int column) const;
    std::string text(int column) const;
    std::optional<std::string> blob(int column) const;

private:
    friend class Database;
    Statement(sqlite3_stmt* statement, const Database* database)
        : statement_(statement)
        , database_(database)
    {
    }
    sqlite3_stmt* statement_ = nullptr;
    const Database* database_ = nullptr;
};

// An open database file.
class Database {
public:
    // Opens (creating when missing) the database at `path`, read and write.
    // The path must not be a link, nor any side file SQLite makes beside it:
    // the file is opened no-follow and SQLite refuses a link at its journal.
    // A database another connection holds locked is waited for up to
    // `busyWaitMs` milliseconds at each statement before it fails as busy.
    static Result<Database> open(const std::filesystem::path& path, int busyWaitMs = 0);

    Database() = default;
    Database(Database&& other) noexcept;
    Database& operator=(Database&& other) noexcept;
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;
    ~Database();

    bool isOpen() const { return db_ != nullptr; }
    const std::string& fileName() const { return fileName_; }

    // Runs SQL without parameters (the schema, pragmas, BEGIN/COMMIT).
    Status exec(const char* sql);
    Result<Statement> prepare(std::string_view sql) const;
    long long lastInsertId() const;
    // The bytes of page cache the connection holds now.
    long long cacheBytes() const;

    // True when the last failed call failed because another connection held
    // the database locked (after the busy wait).
    bool lastFailureWasBusy() const;
    // True when SQLite opened the file for reading only (the file or its
    // folder may not be written).
    bool isReadOnly() const;

    // The error for a failed call: "<file> could not be <doing>: <SQLite's reason>."
    Error failure(std::string_view doing) const;

private:
    sqlite3* db_ = nullptr;
    std::string fileName_;
};

// BEGIN IMMEDIATE on construction (check started()), ROLLBACK when the object
// ends without commit().
class Transaction {
public:
    explicit Transaction(Database& database);
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

    const Status& started() const { return started_; }
    Status commit();

private:
    Database& database_;
    Status started_;
    bool open_ = false;
};

} // namespace tolvane::sql
