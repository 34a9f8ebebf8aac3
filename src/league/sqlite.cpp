#include "league/sqlite.h"

#include "league/posix_file.h"

#include <mutex>
#include <sqlite3.h>

namespace tolvane::sql {
namespace {

// SQLite's own writes go through the same POSIX seam as the program's saves,
// so that a test can fail them as a full disk would.
ssize_t seamPwrite(int fd, const void* data, size_t size, off_t offset)
{
    return posix::calls().pwrite(fd, data, size, offset);
}

void routeWritesThroughSeam()
{
    static std::once_flag once;
    std::call_once(once, [] {
        sqlite3_vfs* vfs = sqlite3_vfs_find(nullptr);
        if (vfs && vfs->iVersion >= 3 && vfs->xSetSystemCall)
            vfs->xSetSystemCall(vfs, "pwrite64", reinterpret_cast<sqlite3_syscall_ptr>(seamPwrite));
    });
}

std::string reasonOf(sqlite3* db, int code)
{
    std::string reason = db ? sqlite3_errmsg(db) : sqlite3_errstr(code);
    if (!reason.empty() && reason.back() != '.')
        reason += '.';
    return reason;
}

} // namespace

Statement::Statement(Statement&& other) noexcept
    : statement_(std::exchange(other.statement_, nullptr))
    , database_(other.database_)
{
}

Statement& Statement::operator=(Statement&& other) noexcept
{
    if (this != &other) {
        sqlite3_finalize(statement_);
        statement_ = std::exchange(other.statement_, nullptr);
        database_ = other.database_;
    }
    return *this;
}

Statement::~Statement()
{
    sqlite3_finalize(statement_);
}

Statement& Statement::bind(int index, long long value)
{
    sqlite3_bind_int64(statement_, index, value);
    return *this;
}

Statement& Statement::bind(int index, double value)
{
    sqlite3_bind_double(statement_, index, value);
    return *this;
}

Statement& Statement::bindText(int index, std::string_view text)
{
    sqlite3_bind_text64(statement_, index, text.data(), text.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
    return *this;
}

Statement& Statement::bindBlob(int index, const std::optional<std::string>& bytes)
{
    if (!bytes)
        return bindNull(index);
    // A zero-length blob, not NULL: an empty file is not a missing one.
    sqlite3_bind_blob64(statement_, index, bytes->empty() ? "" : bytes->data(), bytes->size(),
                        SQLITE_TRANSIENT);
    return *this;
}

Statement& Statement::bindNull(int index)
{
    sqlite3_bind_null(statement_, index);
    return *this;
}

Result<bool> Statement::step()
{
    const int code = sqlite3_step(statement_);
    if (code == SQLITE_ROW)
        return true;
    if (code == SQLITE_DONE)
        return false;
    return database_->failure("read or written");
}

Status Statement::eachRow(const std::function<void(const Statement&)>& use)
{
    while (true) {
        const auto row = step();
        if (!row)
            return row.error();
        if (!*row)
            return {};
        use(*this);
    }
}

Result<long long> Statement::firstInteger()
{
    const auto row = step();
    if (!row)
        return row.error();
    return *row ? integer(0) : 0;
}

Status Statement::run()
{
    const auto stepped = step();
    reset();
    if (!stepped)
        return stepped.error();
    return {};
}

void Statement::reset()
{
    sqlite3_reset(statement_);
    sqlite3_clear_bindings(statement_);
}

bool Statement::isNull(int column) const
{
    return sqlite3_column_type(statement_, column) == SQLITE_NULL;
}

long long Statement::integer(int column) const
{
    return sqlite3_column_int64(statement_, column);
}

double Statement::real(int column) const
{
    return sqlite3_column_double(statement_, column);
}

std::string Statement::text(int column) const
{
    const auto* data = sqlite3_column_text(statement_, column);
    const int size = sqlite3_column_bytes(statement_, column);
    return data ? std::string(reinterpret_cast<const char*>(data), static_cast<std::size_t>(size))
                : std::string();
}

std::optional<std::string> Statement::blob(int column) const
{
    if (isNull(column))
        return std::nullopt;
    const void* data = sqlite3_column_blob(statement_, column);
    const int size = sqlite3_column_bytes(statement_, column);
    return data ? std::string(static_cast<const char*>(data), static_cast<std::size_t>(size))
                : std::string();
}

Result<Database> Database::open(const std::filesystem::path& path, int busyWaitMs)
{
    routeWritesThroughSeam();
    Database database;
    database.fileName_ = path.filename().string();
    const int code = sqlite3_open_v2(path.c_str(), &database.db_,
                                     SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE
                                         | SQLITE_OPEN_NOFOLLOW | SQLITE_OPEN_NOMUTEX,
                                     nullptr);
    if (code != SQLITE_OK) {
        Error error{database.fileName_ + " could not be opened: " + reasonOf(database.db_, code)};
        return error;
    }
    sqlite3_extended_result_codes(database.db_, 1);
    sqlite3_busy_timeout(database.db_, busyWaitMs);
    return database;
}

Database::Database(Database&& other) noexcept
    : db_(std::exchange(other.db_, nullptr))
    , fileName_(std::move(other.fileName_))
{
}

Database& Database::operator=(Database&& other) noexcept
{
    if (this != &other) {
        sqlite3_close_v2(db_);
        db_ = std::exchange(other.db_, nullptr);
        fileName_ = std::move(other.fileName_);
    }
    return *this;
}

Database::~Database()
{
    sqlite3_close_v2(db_);
}

Status Database::exec(const char* sql)
{
    if (sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) != SQLITE_OK)
        return failure("written");
    return {};
}

Result<Statement> Database::prepare(std::string_view sql) const
{
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db_, sql.data(), static_cast<int>(sql.size()), &statement, nullptr)
        != SQLITE_OK)
        return failure("read");
    return Statement(statement, this);
}

long long Database::lastInsertId() const
{
    return sqlite3_last_insert_rowid(db_);
}

long long Database::cacheBytes() const
{
    int used = 0;
    int highest = 0;
    if (sqlite3_db_status(db_, SQLITE_DBSTATUS_CACHE_USED, &used, &highest, 0) != SQLITE_OK)
        return 0;
    return used;
}

bool Database::lastFailureWasBusy() const
{
    const int code = sqlite3_errcode(db_) & 0xff;
    return code == SQLITE_BUSY || code == SQLITE_LOCKED;
}

bool Database::isReadOnly() const
{
    return sqlite3_db_readonly(db_, "main") == 1;
}

Error Database::failure(std::string_view doing) const
{
    return Error{fileName_ + " could not be " + std::string(doing) + ": "
                 + reasonOf(db_, sqlite3_errcode(db_))};
}

Transaction::Transaction(Database& database)
    : database_(database)
{
    started_ = database_.exec("BEGIN IMMEDIATE");
    open_ = started_.ok();
}

Transaction::~Transaction()
{
    if (open_)
        database_.exec("ROLLBACK");
}

Status Transaction::commit()
{
    if (!open_)
        return started_;
    Status committed = database_.exec("COMMIT");
    if (committed)
        open_ = false;
    return committed;
}

} // namespace tolvane::sql
