// DbError: the one failure type of the database core and the task store, with
// its sixteen kinds, their labels and user texts. Plain values; any thread.
#pragma once

#include <cstdint>
#include <ostream>
#include <string>
#include <string_view>

#include "orvane/base/result.hpp"

namespace orvane::db {

// Finer cause of a Sqlite-kind error raised by our own SQL layer rather than
// by SQLite itself; callers test it (a one-row read with no row, for example).
enum class SqlDetail : std::uint8_t {
    none,             // SQLite's own error, code in `sqlite_code`
    no_rows,          // a read that needs a row found none
    column_type,      // a column held another storage class than asked for
    parameter_count,  // values given differ from the statement's parameters
    out_of_range,     // an integer did not fit the asked type
    conversion,       // a column's text did not convert (time, id, ...)
    invalid_path,     // a path that is not text or holds a NUL
};

struct DbError {
    // In this order: the order numbers the labels and texts.
    enum class Kind : std::uint8_t {
        sqlite,
        connection_pool,
        json,
        uuid,
        date_time,
        not_found,
        migration,
        validation,
        invalid_state,
        share_role,
        internal,
        wrong_key_or_corrupt,
        database_missing,
        schema_from_newer_version,
        name_taken,
        disk_full,
    };

    Kind kind = Kind::internal;
    // The payload text: SQLite's or the pool's or the parser's message, or the
    // caller's text for the text kinds; empty for the kinds without payload.
    std::string message;
    // Sqlite kind: SQLite's primary and extended result codes (0 for errors of
    // our own SQL layer, which set `detail` instead) and the column concerned
    // where there is one (-1 otherwise).
    int sqlite_code = 0;
    int extended_code = 0;
    SqlDetail detail = SqlDetail::none;
    int column = -1;
    // SchemaFromNewerVersion.
    std::int32_t found_version = 0;
    std::int32_t known_version = 0;
    // NameTaken: the stored name and the hyphenated lower-case id of its row.
    std::string taken_name;
    std::string taken_id;

    static DbError sqlite(int code, int extended, std::string msg);
    static DbError sql_layer(SqlDetail detail, std::string msg, int column = -1);
    static DbError no_rows();
    static DbError connection_pool(std::string msg);
    static DbError json(std::string msg);
    static DbError uuid(std::string msg);
    static DbError date_time(std::string msg);
    static DbError not_found(std::string msg);
    static DbError migration(std::string msg);
    static DbError validation(std::string msg);
    static DbError invalid_state(std::string msg);
    static DbError share_role(std::string msg);
    static DbError internal(std::string msg);
    static DbError wrong_key_or_corrupt();
    static DbError database_missing();
    static DbError schema_from_newer_version(std::int32_t found, std::int32_t known);
    static DbError name_taken(std::string name, std::string id);
    static DbError disk_full();

    // One predicate per kind, so callers never compare kinds themselves.
    bool is_sqlite() const { return kind == Kind::sqlite; }
    bool is_connection_pool() const { return kind == Kind::connection_pool; }
    bool is_json() const { return kind == Kind::json; }
    bool is_uuid() const { return kind == Kind::uuid; }
    bool is_date_time() const { return kind == Kind::date_time; }
    bool is_not_found() const { return kind == Kind::not_found; }
    bool is_validation() const { return kind == Kind::validation; }
    bool is_invalid_state() const { return kind == Kind::invalid_state; }
    bool is_share_role() const { return kind == Kind::share_role; }
    bool is_wrong_key_or_corrupt() const { return kind == Kind::wrong_key_or_corrupt; }
    bool is_database_missing() const { return kind == Kind::database_missing; }
    bool is_schema_from_newer_version() const { return kind == Kind::schema_from_newer_version; }
    bool is_name_taken() const { return kind == Kind::name_taken; }
    // A row's column did not read as asked (storage class, conversion, range):
    // the readers that skip an unreadable row test this.
    bool is_unreadable_column() const {
        return kind == Kind::sqlite &&
               (detail == SqlDetail::column_type || detail == SqlDetail::conversion || detail == SqlDetail::out_of_range);
    }
    // SQLite's own busy or locked answer: another connection holds the lock.
    bool is_busy() const { return kind == Kind::sqlite && detail == SqlDetail::none && (sqlite_code == 5 || sqlite_code == 6); }
    // No room left: our disk-full kind, or SQLite's own SQLITE_FULL.
    bool is_out_of_space() const {
        return kind == Kind::disk_full || (kind == Kind::sqlite && detail == SqlDetail::none && (sqlite_code & 0xff) == 13);
    }
    // SQLite's own constraint failure (unique, foreign key, check, ...).
    bool is_constraint() const { return kind == Kind::sqlite && detail == SqlDetail::none && sqlite_code == 19; }

    friend bool operator==(const DbError&, const DbError&) = default;
};

template <class T>
using DbResult = base::Result<T, DbError>;

// The fixed label of the error's kind ("sqlite", "wrong key or corrupt", ...).
std::string_view db_error_kind(const DbError& e);
std::string_view db_error_kind_label(DbError::Kind k);

// Writes the user text (the error's display form) to the sink.
void write_db_error(const DbError& e, std::string& sink);
std::string to_string(const DbError& e);
std::ostream& operator<<(std::ostream& os, const DbError& e);

// The wrong-key rule: a Sqlite error from SQLite itself whose primary code is
// SQLITE_NOTADB or SQLITE_CORRUPT becomes WrongKeyOrCorrupt; others pass.
DbError classify_key_error(DbError e);

}  // namespace orvane::db
