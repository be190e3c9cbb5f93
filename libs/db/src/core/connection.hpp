// RAII wrappers over one SQLCipher connection and its prepared statements,
// with typed column reads and the keying of encrypted databases. A connection
// is opened without SQLite's own mutex: use it from one thread at a time, and
// its statements from that same thread.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "orvane/base/result.hpp"
#include "orvane/db/db_error.hpp"
#include "orvane/db/open_options.hpp"

struct sqlite3;
struct sqlite3_stmt;

namespace orvane::db {

namespace detail {
class StatementCache;
}

// read-write | create | URI names | no per-connection mutex.
inline constexpr int kOpenFlags = 0x8046;

using Blob = std::vector<std::uint8_t>;
// One bound value for statements whose parameters are built at run time.
using SqlValue = std::variant<std::monostate, std::int64_t, double, std::string, Blob>;

// A prepared statement. One taken from its connection's cache goes back to
// it, reset and unbound, when destroyed; otherwise it is finalized.
class Statement {
public:
    Statement() = default;
    Statement(Statement&&) noexcept;
    Statement& operator=(Statement&&) noexcept;
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    ~Statement();

    // Parameters are numbered from 1, as in the SQL (?1, ?2, ...).
    DbResult<void> bind_null(int index);
    DbResult<void> bind(int index, std::int64_t v);
    DbResult<void> bind(int index, int v) { return bind(index, static_cast<std::int64_t>(v)); }
    DbResult<void> bind(int index, double v);
    DbResult<void> bind(int index, std::string_view v);
    DbResult<void> bind(int index, const char* v) { return bind(index, std::string_view(v)); }
    DbResult<void> bind(int index, const std::string& v) { return bind(index, std::string_view(v)); }
    DbResult<void> bind(int index, const std::optional<std::string>& v);
    DbResult<void> bind(int index, const SqlValue& v);
    DbResult<void> bind_blob(int index, std::span<const std::uint8_t> v);

    // Binds ?1.. in order; fails with the parameter-count error first when the
    // number of values differs from the statement's parameters.
    template <class... Args>
    DbResult<void> bind_all(const Args&... args) {
        TRY(check_parameter_count(static_cast<int>(sizeof...(Args))));
        int i = 0;
        DbResult<void> r{};
        ((r = r ? bind(++i, args) : r), ...);
        return r;
    }
    DbResult<void> bind_values(std::span<const SqlValue> values);
    DbResult<void> check_parameter_count(int given) const;
    int parameter_count() const;

    // true: a row is ready; false: the statement is done.
    DbResult<bool> step();
    // Steps to the end; gives the number of rows changed.
    DbResult<std::int64_t> run();
    void reset();

    // Typed reads of the current row; a NULL or another storage class than
    // asked for is the column-type error.
    int column_count() const;
    int storage_class(int col) const;  // SQLITE_INTEGER, SQLITE_TEXT, ...
    bool is_null(int col) const;
    std::string_view column_name(int col) const;
    DbResult<std::string> text(int col) const;
    DbResult<std::optional<std::string>> optional_text(int col) const;
    // The same checks without a copy: the view lasts until the next step,
    // reset or read of the column as another type.
    DbResult<std::string_view> text_view(int col) const;
    DbResult<std::optional<std::string_view>> optional_text_view(int col) const;
    DbResult<std::int64_t> int64(int col) const;
    DbResult<std::optional<std::int64_t>> optional_int64(int col) const;
    DbResult<std::int32_t> int32(int col) const;
    DbResult<std::uint32_t> uint32(int col) const;
    DbResult<bool> boolean(int col) const;
    DbResult<double> real(int col) const;
    DbResult<Blob> blob(int col) const;

    // The reads above without a result value, for mappers of many rows: one
    // call into SQLite per column. Anything but `ok` leaves `out` as it was;
    // column_error gives what the typed read of that column would have failed
    // with (a null column is the column-type error).
    enum class Read : std::uint8_t { ok, null, wrong_type, invalid_text };
    Read read_text(int col, std::string_view& out) const noexcept;
    Read read_int64(int col, std::int64_t& out) const noexcept;
    DbError column_error(int col, Read what) const;

    // One column value copied out of a row: an integer's value, or a text's
    // offset into the copy's bytes; other storage classes keep only their class.
    struct Cell {
        std::int64_t value = 0;
        std::uint32_t size = 0;
        std::uint8_t type = 0;  // SQLITE_INTEGER, SQLITE_TEXT, ...
    };
    // Appends the first `count` columns of the current row, to be read once
    // the statement has moved on, on any thread.
    void copy_row(int count, std::vector<Cell>& cells, std::string& bytes) const;

    sqlite3_stmt* handle() const { return stmt_; }

private:
    friend class Connection;
    Statement(sqlite3* db, sqlite3_stmt* stmt) : db_(db), stmt_(stmt) {}
    DbError column_type_error(int col) const;
    void release() noexcept;

    sqlite3* db_ = nullptr;
    sqlite3_stmt* stmt_ = nullptr;
    // Set when the statement belongs to a cache: its SQL text is the key.
    std::shared_ptr<detail::StatementCache> cache_;
    std::string sql_;
    std::size_t hash_ = 0;
};

// The error a typed read of a column of this storage class and name gives.
DbError column_read_error(int col, int storage_class, std::string_view name, Statement::Read what);
// Valid UTF-8, as a text column must be to be read.
bool is_readable_text(std::string_view s) noexcept;

class Connection {
public:
    // Opens (or creates) the file. A path that is not UTF-8 text or holds a
    // NUL fails with the Sqlite kind before SQLite sees it.
    static DbResult<Connection> open(const std::filesystem::path& path, int flags = kOpenFlags);

    Connection() = default;
    Connection(Connection&&) noexcept;
    Connection& operator=(Connection&&) noexcept;
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;
    ~Connection();

    // Statements kept prepared per connection, least recently used dropped.
    static constexpr std::size_t kStatementCacheSize = 64;

    // Runs every statement of the text in order.
    DbResult<void> execute_batch(std::string_view sql);
    // Takes a prepared statement for the text from the cache, or prepares one;
    // a statement still in use is never handed out twice (a nested query of
    // the same text gets a fresh one).
    DbResult<Statement> prepare(std::string_view sql);
    // Prepares a statement of its own that is finalized when destroyed.
    DbResult<Statement> prepare_uncached(std::string_view sql);
    // Prepares, binds the values and steps to the end; gives rows changed.
    template <class... Args>
    DbResult<std::int64_t> execute(std::string_view sql, const Args&... args) {
        auto st = TRY(prepare(sql));
        TRY(st.bind_all(args...));
        return st.run();
    }
    // First column of the first row as an integer (no-rows error when empty).
    template <class... Args>
    DbResult<std::int64_t> query_int64(std::string_view sql, const Args&... args) {
        auto st = TRY(prepare(sql));
        TRY(st.bind_all(args...));
        if (!TRY(st.step())) return std::unexpected(DbError::no_rows());
        return st.int64(0);
    }
    // First column of the first row as optional text; none when no row.
    template <class... Args>
    DbResult<std::optional<std::string>> query_optional_text(std::string_view sql, const Args&... args) {
        auto st = TRY(prepare(sql));
        TRY(st.bind_all(args...));
        if (!TRY(st.step())) return std::optional<std::string>{};
        return st.optional_text(0);
    }

    bool is_autocommit() const;
    sqlite3* handle() const { return db_; }
    bool is_open() const { return db_ != nullptr; }
    void close();

private:
    explicit Connection(sqlite3* db);
    DbResult<sqlite3_stmt*> prepare_raw(std::string_view sql, unsigned flags);

    sqlite3* db_ = nullptr;
    // Held apart so that statements keep a stable home when the connection
    // moves, and can outlive it safely.
    std::shared_ptr<detail::StatementCache> cache_;
};

// Gives one database of the connection its raw key as x'<64 hex>'. A schema
// other than "main" must be attached already (it is checked, never attached).
DbResult<void> key_database(Connection& conn, std::string_view schema, const DataKey& key);
// key_database("main") then the SQLCipher 4 settings.
DbResult<void> key_main_database(Connection& conn, const DataKey& key);
// Keys the connection, applies the cipher and SQLite settings and reads the
// first page (where a wrong key shows).
DbResult<void> configure_connection(Connection& conn, const DataKey& key);

}  // namespace orvane::db
