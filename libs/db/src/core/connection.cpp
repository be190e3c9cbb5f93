#include "core/connection.hpp"

#include <algorithm>
#include <cstring>
#include <functional>
#include <utility>

#include "orvane/base/secret.hpp"
#include <sqlite3.h>

#include "orvane/base/unicode.hpp"
#include "core/column_reader.hpp"

namespace orvane::db {

// ---- DataKey ---------------------------------------------------------------

DataKey::DataKey(std::span<const std::uint8_t, size> bytes) {
    std::memcpy(bytes_.data(), bytes.data(), size);
}
DataKey::DataKey(const DataKey& o) : bytes_(o.bytes_) {}
DataKey& DataKey::operator=(const DataKey& o) {
    bytes_ = o.bytes_;
    return *this;
}
// Each copy wipes its own bytes when it goes. secure_wipe is used because a plain memset on dying
// memory may be optimized away.
DataKey::~DataKey() { base::secure_wipe(bytes_.data(), bytes_.size()); }

// ---- Statement -------------------------------------------------------------

namespace {

const char* storage_name(int type) {
    switch (type) {
        case SQLITE_INTEGER: return "Integer";
        case SQLITE_FLOAT: return "Real";
        case SQLITE_TEXT: return "Text";
        case SQLITE_BLOB: return "Blob";
        default: return "Null";
    }
}

DbError error_of(sqlite3* db, int rc) {
    // The low byte of a result code is the primary code and the higher bits refine it: 2067 (a
    // UNIQUE violation) & 0xff is 19 (SQLITE_CONSTRAINT).
    int primary = rc & 0xff;
    int extended = db ? sqlite3_extended_errcode(db) : rc;
    const char* msg = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
    // The handle's message can be stale when rc came from elsewhere.
    if (db && (sqlite3_errcode(db) & 0xff) != primary) {
        msg = sqlite3_errstr(rc);
        extended = rc;
    }
    return DbError::sqlite(primary, extended, msg ? msg : "unknown error");
}

}  // namespace

// ---- statement cache -------------------------------------------------------

namespace detail {

// Idle statements of one connection by SQL text. Small enough that a scan of
// the stored hashes beats a map; room for every entry is reserved up front so
// that giving a statement back never allocates.
class StatementCache {
public:
    // A capacity of 0 is allowed: give_back then finalizes what it gets.
    explicit StatementCache(std::size_t capacity) : capacity_(capacity) { idle_.reserve(capacity); }
    StatementCache(const StatementCache&) = delete;
    StatementCache& operator=(const StatementCache&) = delete;
    ~StatementCache() { clear(); }

    // Set by clear and not reset afterwards. The object can live on in this state while statements
    // still share it.
    bool closed() const { return closed_; }

    // Removes and gives an idle statement for the text (its key moved into
    // key_out), or null.
    sqlite3_stmt* take(std::string_view sql, std::size_t hash, std::string& key_out) {
        for (std::size_t i = 0; i < idle_.size(); ++i) {
            Entry& e = idle_[i];
            // The hash is a quick filter only; two texts can share one, so the text decides.
            if (e.hash != hash || e.sql != sql) continue;
            sqlite3_stmt* st = e.stmt;
            key_out = std::move(e.sql);
            // Fills the gap with the last entry, so the vector's order means nothing and age is
            // kept in `used`. The check avoids moving an entry onto itself, which could lose its
            // text.
            if (i + 1 != idle_.size()) idle_[i] = std::move(idle_.back());
            idle_.pop_back();
            return st;
        }
        return nullptr;
    }

    void give_back(std::string&& sql, std::size_t hash, sqlite3_stmt* st) noexcept {
        // Reset first: a statement left mid-rows would hold its read open.
        sqlite3_reset(st);
        // A reset keeps the bound values. Clearing them frees their memory and lets the next user
        // start with NULL in every parameter.
        sqlite3_clear_bindings(st);
        if (closed_ || capacity_ == 0) {
            sqlite3_finalize(st);
            return;
        }
        for (const Entry& e : idle_) {
            if (e.hash == hash && e.sql == sql) {
                // A nested twin came back first; one idle copy is enough.
                sqlite3_finalize(st);
                return;
            }
        }
        // When full, drops the entry that was given back longest ago. With capacity 2 and `used`
        // values 5 and 3, the one with 3 is finalized. The push below then stays within the
        // reserved room.
        if (idle_.size() >= capacity_) {
            std::size_t oldest = 0;
            for (std::size_t i = 1; i < idle_.size(); ++i)
                if (idle_[i].used < idle_[oldest].used) oldest = i;
            sqlite3_finalize(idle_[oldest].stmt);
            if (oldest + 1 != idle_.size()) idle_[oldest] = std::move(idle_.back());
            idle_.pop_back();
        }
        // The tick advances when a statement comes back, not when it is taken, so `used` orders
        // entries by their last return.
        idle_.push_back(Entry{std::move(sql), hash, st, ++tick_});
    }

    // Finalizes every idle statement; statements still in use are finalized
    // when they come back.
    void clear() noexcept {
        for (Entry& e : idle_) sqlite3_finalize(e.stmt);
        idle_.clear();
        // From here on give_back finalizes instead of storing, and Connection::prepare goes around
        // the cache.
        closed_ = true;
    }

private:
    struct Entry {
        std::string sql;
        std::size_t hash = 0;
        sqlite3_stmt* stmt = nullptr;
        std::uint64_t used = 0;
    };
    std::vector<Entry> idle_;
    std::size_t capacity_;
    std::uint64_t tick_ = 0;
    bool closed_ = false;
};

}  // namespace detail

// Leaves the source without a statement, so its destructor has nothing to release.
Statement::Statement(Statement&& o) noexcept
    : db_(std::exchange(o.db_, nullptr)),
      stmt_(std::exchange(o.stmt_, nullptr)),
      cache_(std::move(o.cache_)),
      sql_(std::move(o.sql_)),
      hash_(o.hash_) {}

Statement& Statement::operator=(Statement&& o) noexcept {
    if (this != &o) {
        // The statement held so far goes back to its own cache before its fields are overwritten.
        release();
        db_ = std::exchange(o.db_, nullptr);
        stmt_ = std::exchange(o.stmt_, nullptr);
        cache_ = std::move(o.cache_);
        sql_ = std::move(o.sql_);
        hash_ = o.hash_;
    }
    return *this;
}

Statement::~Statement() { release(); }

// Empties the members first, so a second call finds nothing to do. The local cache pointer keeps
// the cache alive through give_back even when the connection is gone and this was the last holder.
// Without a cache the statement is finalized.
void Statement::release() noexcept {
    sqlite3_stmt* st = std::exchange(stmt_, nullptr);
    auto cache = std::move(cache_);
    if (!st) return;
    if (cache) cache->give_back(std::move(sql_), hash_, st);
    else sqlite3_finalize(st);
    sql_.clear();
}

static DbResult<void> bind_rc(sqlite3* db, int rc) {
    if (rc == SQLITE_OK) return {};
    return std::unexpected(error_of(db, rc));
}

DbResult<void> Statement::bind_null(int i) { return bind_rc(db_, sqlite3_bind_null(stmt_, i)); }
DbResult<void> Statement::bind(int i, std::int64_t v) {
    return bind_rc(db_, sqlite3_bind_int64(stmt_, i, v));
}
DbResult<void> Statement::bind(int i, double v) { return bind_rc(db_, sqlite3_bind_double(stmt_, i, v)); }
DbResult<void> Statement::bind(int i, std::string_view v) {
    // SQLITE_TRANSIENT makes SQLite copy the text, so the view need not outlive this call. The
    // length is passed, so no closing NUL is needed.
    return bind_rc(db_, sqlite3_bind_text64(stmt_, i, v.data(), v.size(), SQLITE_TRANSIENT, SQLITE_UTF8));
}
DbResult<void> Statement::bind(int i, const std::optional<std::string>& v) {
    return v ? bind(i, std::string_view(*v)) : bind_null(i);
}
DbResult<void> Statement::bind_blob(int i, std::span<const std::uint8_t> v) {
    // A zero-length blob must still be a BLOB, not NULL.
    static const std::uint8_t empty = 0;
    return bind_rc(db_, sqlite3_bind_blob64(stmt_, i, v.empty() ? &empty : v.data(), v.size(),
                                            SQLITE_TRANSIENT));
}
DbResult<void> Statement::bind(int i, const SqlValue& v) {
    // NULL, blobs and strings need branches of their own; the other alternatives pick their bind
    // overload by type.
    return std::visit(
        [&](const auto& x) -> DbResult<void> {
            using T = std::decay_t<decltype(x)>;
            if constexpr (std::is_same_v<T, std::monostate>) return bind_null(i);
            else if constexpr (std::is_same_v<T, Blob>) return bind_blob(i, x);
            else if constexpr (std::is_same_v<T, std::string>) return bind(i, std::string_view(x));
            else return bind(i, x);
        },
        v);
}

int Statement::parameter_count() const { return sqlite3_bind_parameter_count(stmt_); }

// SQLite treats an unbound parameter as NULL without complaint, so a value too few would otherwise
// change the query's meaning silently.
DbResult<void> Statement::check_parameter_count(int given) const {
    const int wanted = parameter_count();
    if (given == wanted) return {};
    return std::unexpected(DbError::sql_layer(
        SqlDetail::parameter_count,
        "Wrong number of parameters passed to query. Got " + std::to_string(given) + ", needed " +
            std::to_string(wanted)));
}

DbResult<void> Statement::bind_values(std::span<const SqlValue> values) {
    TRY(check_parameter_count(static_cast<int>(values.size())));
    // SQLite numbers parameters from 1, so values[0] goes to ?1.
    for (std::size_t i = 0; i < values.size(); ++i) TRY(bind(static_cast<int>(i + 1), values[i]));
    return {};
}

DbResult<bool> Statement::step() {
    // A busy or locked database comes back as an error here, not as false, which means only that
    // the rows are finished.
    const int rc = sqlite3_step(stmt_);
    if (rc == SQLITE_ROW) return true;
    if (rc == SQLITE_DONE) return false;
    return std::unexpected(error_of(db_, rc));
}

DbResult<std::int64_t> Statement::run() {
    // Rows from the statement, such as those of a RETURNING clause, are read past and dropped, so
    // that it runs to its end.
    while (TRY(step())) {
    }
    // SQLite counts the rows of the connection's latest INSERT, UPDATE or DELETE. After any other
    // kind of statement this is still the count of an earlier one.
    return static_cast<std::int64_t>(sqlite3_changes64(db_));
}

// The result of sqlite3_reset only repeats the error of the last step, which step has already
// reported.
void Statement::reset() {
    sqlite3_reset(stmt_);
    sqlite3_clear_bindings(stmt_);
}

int Statement::column_count() const { return sqlite3_column_count(stmt_); }
int Statement::storage_class(int col) const { return sqlite3_column_type(stmt_, col); }
bool Statement::is_null(int col) const { return storage_class(col) == SQLITE_NULL; }
std::string_view Statement::column_name(int col) const {
    const char* n = sqlite3_column_name(stmt_, col);
    // SQLite gives null for a column out of range or when memory runs out; the name is then empty.
    return n ? std::string_view(n) : std::string_view();
}

DbError Statement::column_type_error(int col) const {
    return column_read_error(col, storage_class(col), column_name(col), Read::wrong_type);
}

// Whatever is not invalid_text is reported as a type error, NULL included: a NULL in column 2,
// named title, gives "Invalid column type Null at index: 2, name: title".
DbError column_read_error(int col, int storage_class, std::string_view name, Statement::Read what) {
    if (what == Statement::Read::invalid_text)
        return DbError::sql_layer(SqlDetail::conversion, "invalid UTF-8 text at index: " + std::to_string(col), col);
    return DbError::sql_layer(SqlDetail::column_type,
                              "Invalid column type " + std::string(storage_name(storage_class)) + " at index: " +
                                  std::to_string(col) + ", name: " + std::string(name),
                              col);
}

namespace {

// Most stored texts are ASCII, which needs no further check; eight bytes at a time.
bool is_ascii(std::string_view s) noexcept {
    // Collects the bits of all bytes and tests the top ones once at the end. An 11-byte text takes
    // one 8-byte step and three single ones; those land in the lowest byte, which the mask covers
    // too. A two-byte letter such as C3 A9 sets the top bit and fails the test.
    std::uint64_t high = 0;
    std::size_t i = 0;
    for (; i + 8 <= s.size(); i += 8) {
        std::uint64_t w;
        // memcpy because the text may start at any address, where a direct 64-bit read could be
        // misaligned.
        std::memcpy(&w, s.data() + i, 8);
        high |= w;
    }
    for (; i < s.size(); ++i) high |= static_cast<unsigned char>(s[i]);
    return (high & 0x8080808080808080ull) == 0;
}

}  // namespace

bool is_readable_text(std::string_view s) noexcept { return is_ascii(s) || base::is_valid_utf8(s); }

// A statement is used by one thread at a time, so the column's value may be
// read directly, without SQLite taking a lock per question: one call into
// SQLite instead of one per question asked of the column.
Statement::Read Statement::read_text(int col, std::string_view& out) const noexcept {
    // `out` is written only on Read::ok. The view points into SQLite's memory and ends with the
    // next step, a reset or the release of the statement.
    sqlite3_value* v = sqlite3_column_value(stmt_, col);
    const int type = sqlite3_value_type(v);
    if (type != SQLITE_TEXT) return type == SQLITE_NULL ? Read::null : Read::wrong_type;
    const auto* p = reinterpret_cast<const char*>(sqlite3_value_text(v));
    // Asked after the text call, which may convert the value to UTF-8; the byte count must be that
    // of the converted form.
    const int n = sqlite3_value_bytes(v);
    const std::string_view s = p ? std::string_view(p, static_cast<std::size_t>(n)) : std::string_view();
    if (!is_readable_text(s)) return Read::invalid_text;
    out = s;
    return Read::ok;
}

Statement::Read Statement::read_int64(int col, std::int64_t& out) const noexcept {
    sqlite3_value* v = sqlite3_column_value(stmt_, col);
    const int type = sqlite3_value_type(v);
    // No conversion is made: a stored text '12' is wrong_type, not 12.
    if (type != SQLITE_INTEGER) return type == SQLITE_NULL ? Read::null : Read::wrong_type;
    out = static_cast<std::int64_t>(sqlite3_value_int64(v));
    return Read::ok;
}

DbError Statement::column_error(int col, Read what) const {
    // The message for unreadable text uses neither the type nor the name, so no name is fetched.
    if (what == Read::invalid_text) return column_read_error(col, SQLITE_TEXT, {}, what);
    return column_type_error(col);
}

// CopiedRow's header spells these numbers out without including sqlite3.h; this stops the build if
// they ever differ from SQLite's.
static_assert(CopiedRow::kInteger == SQLITE_INTEGER && CopiedRow::kText == SQLITE_TEXT && CopiedRow::kNull == SQLITE_NULL);

// Appends to both buffers without clearing them, so many rows can share one pair. A count above
// the number of columns is cut down to it. Text is not checked for valid UTF-8 here; CopiedRow
// does that when it is read.
void Statement::copy_row(int count, std::vector<Cell>& cells, std::string& bytes) const {
    count = std::min(count, column_count());
    for (int col = 0; col < count; ++col) {
        sqlite3_value* v = sqlite3_column_value(stmt_, col);
        Cell c;
        c.type = static_cast<std::uint8_t>(sqlite3_value_type(v));
        // Reals and blobs keep only their type, so reading such a cell through CopiedRow gives
        // wrong_type.
        if (c.type == SQLITE_INTEGER) {
            c.value = static_cast<std::int64_t>(sqlite3_value_int64(v));
        } else if (c.type == SQLITE_TEXT) {
            const auto* p = reinterpret_cast<const char*>(sqlite3_value_text(v));
            const int n = sqlite3_value_bytes(v);
            // An offset, not a pointer, because `bytes` may move as it grows. With 10 bytes
            // already there, "abc" gets value 10 and size 3, and the buffer ends at 13.
            c.value = static_cast<std::int64_t>(bytes.size());
            if (p && n > 0) {
                c.size = static_cast<std::uint32_t>(n);
                bytes.append(p, static_cast<std::size_t>(n));
            }
        }
        cells.push_back(c);
    }
}

// The view is good only while the row is current; text() copies it for callers that step on.
DbResult<std::string_view> Statement::text_view(int col) const {
    std::string_view s;
    const Read r = read_text(col, s);
    if (r != Read::ok) return std::unexpected(column_error(col, r));
    return s;
}

DbResult<std::optional<std::string_view>> Statement::optional_text_view(int col) const {
    std::string_view s;
    const Read r = read_text(col, s);
    // Only NULL becomes an empty result. A wrong type or unreadable text is still an error.
    if (r == Read::null) return std::optional<std::string_view>{};
    if (r != Read::ok) return std::unexpected(column_error(col, r));
    return s;
}

DbResult<std::string> Statement::text(int col) const { return std::string(TRY(text_view(col))); }

DbResult<std::optional<std::string>> Statement::optional_text(int col) const {
    const auto s = TRY(optional_text_view(col));
    if (!s) return std::optional<std::string>{};
    return std::optional<std::string>(std::in_place, *s);
}

DbResult<std::int64_t> Statement::int64(int col) const {
    std::int64_t v = 0;
    const Read r = read_int64(col, v);
    if (r != Read::ok) return std::unexpected(column_error(col, r));
    return v;
}

DbResult<std::optional<std::int64_t>> Statement::optional_int64(int col) const {
    std::int64_t v = 0;
    const Read r = read_int64(col, v);
    if (r == Read::null) return std::optional<std::int64_t>{};
    if (r != Read::ok) return std::unexpected(column_error(col, r));
    return v;
}

DbResult<std::int32_t> Statement::int32(int col) const {
    const std::int64_t v = TRY(int64(col));
    // Refuses a value that would be cut: 2147483648 is one past the largest and gives
    // out_of_range.
    if (v < INT32_MIN || v > INT32_MAX)
        return std::unexpected(DbError::sql_layer(
            SqlDetail::out_of_range, "Integer " + std::to_string(v) + " out of range at index " +
                                         std::to_string(col),
            col));
    return static_cast<std::int32_t>(v);
}

DbResult<std::uint32_t> Statement::uint32(int col) const {
    const std::int64_t v = TRY(int64(col));
    // A stored -1 is an error here instead of wrapping to 4294967295.
    if (v < 0 || v > UINT32_MAX)
        return std::unexpected(DbError::sql_layer(
            SqlDetail::out_of_range, "Integer " + std::to_string(v) + " out of range at index " +
                                         std::to_string(col),
            col));
    return static_cast<std::uint32_t>(v);
}

// Any integer but 0 is true; NULL is an error, as in int64.
DbResult<bool> Statement::boolean(int col) const { return TRY(int64(col)) != 0; }

DbResult<double> Statement::real(int col) const {
    // A value stored as an integer is refused too, not widened to a double.
    if (storage_class(col) != SQLITE_FLOAT) return std::unexpected(column_type_error(col));
    return sqlite3_column_double(stmt_, col);
}

DbResult<Blob> Statement::blob(int col) const {
    if (storage_class(col) != SQLITE_BLOB) return std::unexpected(column_type_error(col));
    const auto* p = static_cast<const std::uint8_t*>(sqlite3_column_blob(stmt_, col));
    const int n = sqlite3_column_bytes(stmt_, col);
    // For a zero-length blob SQLite gives a null pointer and a count of 0, which makes an empty
    // Blob.
    return Blob(p, p + n);
}

// ---- Connection ------------------------------------------------------------

DbResult<Connection> Connection::open(const std::filesystem::path& path, int flags) {
    const std::string& native = path.native();
    // SQLite takes the path as NUL-terminated UTF-8. A NUL inside it would end the path early and
    // open a different file.
    if (native.find('\0') != std::string::npos || !base::is_valid_utf8(native))
        return std::unexpected(DbError::sql_layer(SqlDetail::invalid_path,
                                                  "the database path is not valid text"));
    sqlite3* db = nullptr;
    const int rc = sqlite3_open_v2(native.c_str(), &db, flags, nullptr);
    if (rc != SQLITE_OK) {
        // SQLite usually gives a handle even when opening fails. The message is read from it
        // first, and then it still has to be closed.
        DbError e = error_of(db, rc);
        sqlite3_close_v2(db);
        return std::unexpected(std::move(e));
    }
    // From now on calls return extended codes, which is why error_of masks the low byte before
    // comparing.
    sqlite3_extended_result_codes(db, 1);
    return Connection(db);
}

// The cache is held by shared_ptr because each cached statement keeps a reference to it as well.
Connection::Connection(sqlite3* db)
    : db_(db), cache_(std::make_shared<detail::StatementCache>(kStatementCacheSize)) {}

Connection::Connection(Connection&& o) noexcept
    : db_(std::exchange(o.db_, nullptr)), cache_(std::move(o.cache_)) {}

Connection& Connection::operator=(Connection&& o) noexcept {
    if (this != &o) {
        close();
        db_ = std::exchange(o.db_, nullptr);
        cache_ = std::move(o.cache_);
    }
    return *this;
}

Connection::~Connection() { close(); }

// The idle statements are finalized first, as an open one would keep the database handle alive.
// Both members are emptied on the way, so a second call does nothing.
void Connection::close() {
    if (cache_) std::exchange(cache_, nullptr)->clear();
    // close_v2 waits for statements still held elsewhere before it frees.
    if (db_) sqlite3_close_v2(std::exchange(db_, nullptr));
}

DbResult<void> Connection::execute_batch(std::string_view sql) {
    // sqlite3_exec needs a NUL-terminated text.
    std::string text(sql);
    char* err = nullptr;
    // Stops at the first statement that fails. Those before it stay in effect unless the caller
    // has a transaction open.
    const int rc = sqlite3_exec(db_, text.c_str(), nullptr, nullptr, &err);
    if (rc == SQLITE_OK) return {};
    // Copied before SQLite's buffer is freed on the next line.
    std::string msg = err ? err : sqlite3_errstr(rc);
    sqlite3_free(err);
    return std::unexpected(DbError::sqlite(rc & 0xff, sqlite3_extended_errcode(db_), std::move(msg)));
}

DbResult<sqlite3_stmt*> Connection::prepare_raw(std::string_view sql, unsigned flags) {
    sqlite3_stmt* stmt = nullptr;
    const char* tail = nullptr;
    const int rc = sqlite3_prepare_v3(db_, sql.data(), static_cast<int>(sql.size()), flags, &stmt, &tail);
    if (rc != SQLITE_OK) return std::unexpected(error_of(db_, rc));
    // Blank text or a lone comment compiles without an error but gives no statement, so it is
    // turned into one here.
    if (!stmt) return std::unexpected(DbError::sqlite(SQLITE_MISUSE, SQLITE_MISUSE, "empty statement"));
    return stmt;
}

DbResult<Statement> Connection::prepare(std::string_view sql) {
    // A Connection that was closed or moved from has no cache.
    if (!cache_ || cache_->closed()) return prepare_uncached(sql);
    const std::size_t hash = std::hash<std::string_view>{}(sql);
    std::string key;
    sqlite3_stmt* taken = cache_->take(sql, hash, key);
    // A newly compiled statement gets the persistent flag, which tells SQLite that it will be kept
    // for long and reused.
    const bool fresh = taken == nullptr;
    // Owned from here on, so that nothing below can leak it.
    Statement st(db_, fresh ? TRY(prepare_raw(sql, SQLITE_PREPARE_PERSISTENT)) : taken);
    // For a reused statement, take has already moved the text into the key.
    if (fresh) key.assign(sql);
    st.sql_ = std::move(key);
    st.hash_ = hash;
    // Set after the key and hash: until then st would finalize its statement on release, not store
    // it under an incomplete key.
    st.cache_ = cache_;
    return st;
}

// For SQL that is not worth keeping: without a cache the statement is finalized on release.
DbResult<Statement> Connection::prepare_uncached(std::string_view sql) {
    return Statement(db_, TRY(prepare_raw(sql, 0)));
}

bool Connection::is_autocommit() const { return sqlite3_get_autocommit(db_) != 0; }

// ---- keying ----------------------------------------------------------------

DbResult<void> key_database(Connection& conn, std::string_view schema, const DataKey& key) {
    // "main" exists on every connection, so only other names are looked up among the attached
    // databases. The name is bound as a value and cannot alter the query.
    if (schema != "main") {
        if (!base::is_valid_utf8(schema) || schema.find('\0') != std::string_view::npos)
            return std::unexpected(DbError::sqlite(SQLITE_ERROR, SQLITE_ERROR, "schema name is not valid text"));
        const auto attached =
            TRY(conn.query_int64("SELECT EXISTS (SELECT 1 FROM pragma_database_list WHERE name = ?1)", schema));
        if (!attached)
            return std::unexpected(DbError::sqlite(SQLITE_ERROR, SQLITE_ERROR,
                                                   "no attached database named " + std::string(schema)));
    }
    static constexpr char hex[] = "0123456789abcdef";
    // Holds x'...' around 64 hex digits, the form SQLCipher takes as a raw key without deriving
    // one from a passphrase: 1 + 1 + 64 + 1 = 67 characters for 32 bytes. A second key byte of
    // 0x3f puts '3' at index 4 and 'f' at 5.
    std::array<char, 67> text{};
    text[0] = 'x';
    text[1] = '\'';
    const auto bytes = key.bytes();
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        text[2 + 2 * i] = hex[bytes[i] >> 4];
        text[3 + 2 * i] = hex[bytes[i] & 0x0f];
    }
    text[66] = '\'';
    const std::string schema_name(schema);
    const int rc = sqlite3_key_v2(conn.handle(), schema_name.c_str(), text.data(), static_cast<int>(text.size()));
    // Wiped before the result is looked at, so the hex copy is gone on failure too.
    base::secure_wipe(text.data(), text.size());
    if (rc != SQLITE_OK) return std::unexpected(error_of(conn.handle(), rc));
    return {};
}

DbResult<void> key_main_database(Connection& conn, const DataKey& key) {
    TRY(key_database(conn, "main", key));
    // Has to follow the key and come before the first read, since it sets how the pages are
    // decrypted.
    return conn.execute_batch("PRAGMA cipher_compatibility = 4;");
}

DbResult<void> configure_connection(Connection& conn, const DataKey& key) {
    TRY(key_main_database(conn, key));
    // Before the first read: a locked file waits rather than failing.
    TRY(conn.execute_batch("PRAGMA busy_timeout = 5000;"));
    // Setting a key does not test it. This is the first read of the file, so a wrong key fails
    // here, before any of the settings below.
    TRY(conn.query_int64("SELECT count(*) FROM sqlite_master"));
    // WAL mode stays with the file; the other settings belong to this connection and must be made
    // each time it is opened. SQLite enforces foreign keys only where they are switched on. A
    // negative cache size is in KiB, so -64000 is 62.5 MiB. With WAL, synchronous NORMAL can lose
    // the latest commits in a power cut but does not corrupt the file. secure_delete overwrites
    // deleted content with zeros.
    return conn.execute_batch(
        "PRAGMA journal_mode = WAL;"
        "PRAGMA synchronous = NORMAL;"
        "PRAGMA foreign_keys = ON;"
        "PRAGMA cache_size = -64000;"
        "PRAGMA temp_store = MEMORY;"
        "PRAGMA secure_delete = ON;");
}

}  // namespace orvane::db
