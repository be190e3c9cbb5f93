/*
 * Pins the wording that DbError shows to users and the two ways callers branch on an error:
 * classify_key_error and the cause predicates. The errors are built directly with their factory
 * functions, so no database is opened and the SQLite codes come straight from sqlite3.h. Two of
 * the tests walk a table of cases, so a new kind of error or cause is covered by adding a row.
 */
#include <sqlite3.h>

#include "db_test_support.hpp"

namespace orvane::db {
namespace {

// Most texts are a fixed prefix followed by the message, as uuid("bad") gives "UUID parse error:
// bad". The kinds built without an argument have one fixed sentence, and name_taken shows the name
// but leaves the id out of the text.
TEST(DbError, LabelsAndUserTexts) {
    struct Case {
        DbError error;
        std::string_view label;
        std::string_view text;
    };
    // schema_from_newer_version takes the version found first and the supported one second: (27,
    // 26) reads "schema 27; this build knows up to 26".
    const Case cases[] = {
        {DbError::sqlite(SQLITE_BUSY, SQLITE_BUSY, "database is locked"), "sqlite",
         "SQLite database error: database is locked"},
        {DbError::connection_pool("timed out waiting for connection"), "connection pool",
         "Connection pool error: timed out waiting for connection"},
        {DbError::json("missing field `k` at line 1 column 2"), "json",
         "Serialization / Deserialization error: missing field `k` at line 1 column 2"},
        {DbError::uuid("bad"), "uuid", "UUID parse error: bad"},
        {DbError::date_time("input is out of range"), "date/time", "Date/time parse error: input is out of range"},
        {DbError::not_found("Task with id x not found"), "not found", "Entity not found: Task with id x not found"},
        {DbError::migration("m"), "migration", "Migration error: m"},
        {DbError::validation("v"), "validation", "Validation error: v"},
        {DbError::invalid_state("backups need an engine opened with open_encrypted"), "invalid state",
         "Invalid state transition or invariant violation: backups need an engine opened with open_encrypted"},
        {DbError::share_role("r"), "share role", "Your role in this share doesn't allow that: r"},
        {DbError::internal("i"), "internal", "Internal database error: i"},
        {DbError::wrong_key_or_corrupt(), "wrong key or corrupt",
         "The database key is wrong or the database file is damaged"},
        {DbError::database_missing(), "database missing",
         "The encrypted database is missing; restore it from a backup"},
        {DbError::schema_from_newer_version(27, 26), "schema from a newer version",
         "The database was saved by a newer version of Orvane (schema 27; this build knows up to 26)"},
        {DbError::name_taken("Groceries", "00000000-0000-4000-8000-000000000001"), "name taken",
         "The name \"Groceries\" is already taken"},
        {DbError::disk_full(), "disk full", "The disk is full"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(db_error_kind(c.error), c.label);
        EXPECT_EQ(to_string(c.error), c.text);
    }
}

// The rule goes by the kind of error and its SQLite code, not by the message.
TEST(DbError, WrongKeyRuleTouchesOnlySqliteNotADbAndCorrupt) {
    EXPECT_TRUE(classify_key_error(DbError::sqlite(SQLITE_NOTADB, SQLITE_NOTADB, "file is not a database")).is_wrong_key_or_corrupt());
    // The extended code is the more specific SQLITE_CORRUPT_INDEX; the primary code SQLITE_CORRUPT
    // still decides.
    EXPECT_TRUE(classify_key_error(DbError::sqlite(SQLITE_CORRUPT, SQLITE_CORRUPT_INDEX, "x")).is_wrong_key_or_corrupt());
    const DbError busy = DbError::sqlite(SQLITE_BUSY, SQLITE_BUSY, "busy");
    // An error outside the rule must come back unchanged, so the whole value is compared.
    EXPECT_EQ(classify_key_error(busy), busy);
    // Carries the same message as the SQLITE_NOTADB error above, so a rule that matched on text
    // would fail here.
    const DbError migration = DbError::migration("file is not a database");
    EXPECT_EQ(classify_key_error(migration), migration);
}

// The causes callers branch on: lock contention, constraints, a full disk.
TEST(DbError, CausePredicatesReadSqlitesOwnCodesOnly) {
    struct Case {
        DbError error;
        bool busy, constraint, out_of_space;
    };
    // SQLITE_LOCKED counts as busy just like SQLITE_BUSY, and disk_full() counts as out of space
    // just like SQLITE_FULL. The last two rows set no flag: neither a missing row nor a missing
    // entity is one of these causes.
    const Case cases[] = {
        {DbError::sqlite(SQLITE_BUSY, SQLITE_BUSY, "database is locked"), true, false, false},
        {DbError::sqlite(SQLITE_LOCKED, SQLITE_LOCKED_SHAREDCACHE, "locked"), true, false, false},
        {DbError::sqlite(SQLITE_CONSTRAINT, SQLITE_CONSTRAINT_UNIQUE, "UNIQUE constraint failed"), false, true, false},
        {DbError::sqlite(SQLITE_FULL, SQLITE_FULL, "database or disk is full"), false, false, true},
        {DbError::disk_full(), false, false, true},
        {DbError::sql_layer(SqlDetail::no_rows, "no rows"), false, false, false},
        {DbError::not_found("task"), false, false, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.error.is_busy(), c.busy) << to_string(c.error);
        EXPECT_EQ(c.error.is_constraint(), c.constraint) << to_string(c.error);
        EXPECT_EQ(c.error.is_out_of_space(), c.out_of_space) << to_string(c.error);
    }
}

}  // namespace
}  // namespace orvane::db
