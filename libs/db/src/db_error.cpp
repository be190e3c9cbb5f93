/*
 * Builds the library's error values and turns them into text. The factories share one helper that
 * sets kind and message, and some then add fields of their own such as result codes, versions or a
 * taken name. A kind's numeric value serves as the index into two text tables, so the tables and
 * the enum have to keep the same order. That value also decides how a message is written: kinds
 * within the prefix table print prefix and stored message, later ones a sentence of their own.
 */
#include "orvane/db/db_error.hpp"

#include <array>
#include <utility>

#include <sqlite3.h>

namespace orvane::db {

namespace {

DbError with(DbError::Kind k, std::string msg) {
    DbError e;
    e.kind = k;
    e.message = std::move(msg);
    return e;
}

// Kind number k reads entry k with no range check, so a kind added to the enum needs its label
// here at the same position.
constexpr std::array<std::string_view, 16> kLabels = {
    "sqlite",          "connection pool",
    "json",            "uuid",
    "date/time",       "not found",
    "migration",       "validation",
    "invalid state",   "share role",
    "internal",        "wrong key or corrupt",
    "database missing", "schema from a newer version",
    "name taken",      "disk full",
};

// Covers the first 11 of the 16 kinds. write_db_error takes this length as the border between
// prefixed and fixed texts, so a twelfth entry would pull the kind at index 11 away from its own
// sentence.
constexpr std::array<std::string_view, 11> kPrefixes = {
    "SQLite database error:",
    "Connection pool error:",
    "Serialization / Deserialization error:",
    "UUID parse error:",
    "Date/time parse error:",
    "Entity not found:",
    "Migration error:",
    "Validation error:",
    "Invalid state transition or invariant violation:",
    "Your role in this share doesn't allow that:",
    "Internal database error:",
};

}  // namespace

DbError DbError::sqlite(int code, int extended, std::string msg) {
    DbError e = with(Kind::sqlite, std::move(msg));
    e.sqlite_code = code;
    e.extended_code = extended;
    return e;
}

// Shares Kind::sqlite with the factory above but sets `detail` instead of the result codes;
// classify_key_error relies on that to tell the two apart.
DbError DbError::sql_layer(SqlDetail detail, std::string msg, int column) {
    DbError e = with(Kind::sqlite, std::move(msg));
    e.detail = detail;
    e.column = column;
    return e;
}

DbError DbError::no_rows() {
    return sql_layer(SqlDetail::no_rows, "Query returned no rows");
}

DbError DbError::connection_pool(std::string m) { return with(Kind::connection_pool, std::move(m)); }
DbError DbError::json(std::string m) { return with(Kind::json, std::move(m)); }
DbError DbError::uuid(std::string m) { return with(Kind::uuid, std::move(m)); }
DbError DbError::date_time(std::string m) { return with(Kind::date_time, std::move(m)); }
DbError DbError::not_found(std::string m) { return with(Kind::not_found, std::move(m)); }
DbError DbError::migration(std::string m) { return with(Kind::migration, std::move(m)); }
DbError DbError::validation(std::string m) { return with(Kind::validation, std::move(m)); }
DbError DbError::invalid_state(std::string m) { return with(Kind::invalid_state, std::move(m)); }
DbError DbError::share_role(std::string m) { return with(Kind::share_role, std::move(m)); }
DbError DbError::internal(std::string m) { return with(Kind::internal, std::move(m)); }
// The message stays empty for this kind and the next two, since write_db_error has a fixed
// sentence for each.
DbError DbError::wrong_key_or_corrupt() { return with(Kind::wrong_key_or_corrupt, {}); }
DbError DbError::database_missing() { return with(Kind::database_missing, {}); }
DbError DbError::disk_full() { return with(Kind::disk_full, {}); }

DbError DbError::schema_from_newer_version(std::int32_t found, std::int32_t known) {
    DbError e = with(Kind::schema_from_newer_version, {});
    e.found_version = found;
    e.known_version = known;
    return e;
}

DbError DbError::name_taken(std::string name, std::string id) {
    DbError e = with(Kind::name_taken, {});
    e.taken_name = std::move(name);
    e.taken_id = std::move(id);
    return e;
}

std::string_view db_error_kind_label(DbError::Kind k) {
    return kLabels[static_cast<std::size_t>(k)];
}

std::string_view db_error_kind(const DbError& e) { return db_error_kind_label(e.kind); }

// Appends, so text already in the sink stays. A validation error with message "title is empty"
// adds "Validation error: title is empty".
void write_db_error(const DbError& e, std::string& sink) {
    const auto index = static_cast<std::size_t>(e.kind);
    if (index < kPrefixes.size()) {
        sink += kPrefixes[index];
        sink += ' ';
        sink += e.message;
        return;
    }
    switch (e.kind) {
        case DbError::Kind::wrong_key_or_corrupt:
            sink += "The database key is wrong or the database file is damaged";
            break;
        case DbError::Kind::database_missing:
            sink += "The encrypted database is missing; restore it from a backup";
            break;
        // Found 9 and known 7 end the sentence with "(schema 9; this build knows up to 7)".
        case DbError::Kind::schema_from_newer_version:
            sink += "The database was saved by a newer version of Orvane (schema ";
            sink += std::to_string(e.found_version);
            sink += "; this build knows up to ";
            sink += std::to_string(e.known_version);
            sink += ')';
            break;
        case DbError::Kind::name_taken:
            sink += "The name \"";
            sink += e.taken_name;
            sink += "\" is already taken";
            break;
        case DbError::Kind::disk_full:
            sink += "The disk is full";
            break;
        default:
            break;
    }
}

std::string to_string(const DbError& e) {
    std::string s;
    write_db_error(e, s);
    return s;
}

std::ostream& operator<<(std::ostream& os, const DbError& e) { return os << to_string(e); }

// A wrong key makes an encrypted file look like no database at all, much as damage does, so both
// result codes become one kind and the original message is dropped. Other errors, such as
// SQLITE_BUSY, come back unchanged.
DbError classify_key_error(DbError e) {
    if (e.kind == DbError::Kind::sqlite && e.detail == SqlDetail::none &&
        (e.sqlite_code == SQLITE_NOTADB || e.sqlite_code == SQLITE_CORRUPT))
        return DbError::wrong_key_or_corrupt();
    return e;
}

}  // namespace orvane::db
