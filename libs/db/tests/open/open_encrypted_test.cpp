/*
 * Runs open_encrypted on real files in temporary folders: creating a database, refusing a wrong
 * key or a newer schema, backing up before migrating, and replaying a write-ahead log. Tests that
 * need an existing file prepare it in an inner block, so that its connection is closed before the
 * open under test. The recorded progress reports and the presence of a backups folder tell how far
 * an open got. The last tests cover the outbox helpers, the typed reads of a statement and the
 * daily backup.
 */
#include <fstream>
#include <iterator>

#include <sqlite3.h>

#include "db_test_support.hpp"

namespace orvane::db {
namespace {

using testing::TempDir;
using testing::test_key;

// Keeps the reports in order, so a test can check the exact sequence or that there was none.
struct RecordingSink final : ProgressSink {
    std::vector<OpenProgress> reports;
    void report(const OpenProgress& p) override { reports.push_back(p); }
};

TEST(OpenEncrypted, MakesMissingFoldersAndAFullyMigratedDatabase) {
    TempDir dir;
    // Neither "a" nor "b" exists yet; the open has to create both.
    const auto path = dir.path() / "a" / "b" / "orvane.db";
    RecordingSink progress;
    auto engine = open_encrypted(path, test_key(), progress);
    ASSERT_OK(engine);
    EXPECT_TRUE(std::filesystem::exists(path));
    using std::filesystem::perms;
    // The mask leaves just the nine permission bits. The file must be 0600 and its folder 0700,
    // closed to group and others.
    EXPECT_EQ(std::filesystem::status(path).permissions() & perms::all, perms::owner_read | perms::owner_write);
    EXPECT_EQ(std::filesystem::status(path.parent_path()).permissions() & perms::all, perms::owner_all);
    EXPECT_TRUE(progress.reports.empty()) << "a new database needs no backup and reports nothing";
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "a" / "b" / "backups"));
    auto conn = engine->connection();
    ASSERT_OK(conn);
    // One row for each applied migration, so this number grows with every migration added, as do
    // the 33 and 34 in the tests below.
    EXPECT_EQ(testing::int_of(**conn, "SELECT count(*) FROM schema_migrations"), 33);
    EXPECT_EQ(testing::text_of(**conn, "PRAGMA journal_mode"), "wal");
    EXPECT_EQ(testing::int_of(**conn, "PRAGMA foreign_keys"), 1);
    EXPECT_EQ(testing::int_of(**conn, "PRAGMA secure_delete"), 1);
    // The engine keeps its key because writing a backup later needs it.
    EXPECT_NE(engine->key, nullptr);
}

TEST(OpenEncrypted, ParentFolderFailureAndOpeningLog) {
    TempDir dir;
    { std::ofstream(dir.path() / "plain-file") << "x"; }
    NullProgressSink quiet;
    // A regular file stands where the parent folder should be, so creating the folder fails.
    auto blocked = open_encrypted(dir.path() / "plain-file" / "orvane.db", test_key(), quiet);
    ASSERT_FALSE(blocked);
    EXPECT_EQ(to_string(blocked.error()),
              "Internal database error: Failed creating parent directories for database path: not a directory");

    testing::LogCapture logs;
    EngineOptions options;
    options.env = logs.env();
    ASSERT_OK(open_encrypted(dir.path() / "orvane.db", test_key(), quiet, options));
    const auto line = logs.sink->find("Opening encrypted SQLite database", base::LogLevel::info);
    ASSERT_TRUE(line);
    EXPECT_EQ(line->target, "orvane_db::connection::encrypted");
    EXPECT_EQ(line->field("file"), (dir.path() / "orvane.db").string());
}

TEST(OpenEncrypted, WrongKeyIsRefusedAndNothingRuns) {
    TempDir dir;
    const auto path = dir.path() / "orvane.db";
    // The engine is a temporary that ends with this statement, leaving a closed file keyed with
    // seed 1.
    NullProgressSink quiet;
    { ASSERT_OK(open_encrypted(path, test_key(1), quiet)); }
    RecordingSink progress;
    auto wrong = open_encrypted(path, test_key(2), progress);
    ASSERT_FALSE(wrong);
    EXPECT_TRUE(wrong.error().is_wrong_key_or_corrupt());
    // No report and no backups folder: the key is refused before a backup or migration starts.
    EXPECT_TRUE(progress.reports.empty());
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "backups"));
}

TEST(OpenEncrypted, FileIsUnreadableWithoutTheKey) {
    TempDir dir;
    const auto path = dir.path() / "orvane.db";
    NullProgressSink quiet;
    {
        auto engine = open_encrypted(path, test_key(), quiet);
        ASSERT_OK(engine);
        auto conn = engine->connection();
        ASSERT_OK(conn);
        ASSERT_OK((*conn)->execute("INSERT INTO meta (key, value) VALUES ('marker', 'plain-text-marker-4711')"));
        // Moves the row from the write-ahead log into the main file, so that the byte search below
        // looks at a file that really holds it.
        ASSERT_OK((*conn)->execute_batch("PRAGMA wal_checkpoint(TRUNCATE)"));
    }
    // No key: SQLite sees no database at all.
    auto raw = Connection::open(path);
    ASSERT_OK(raw);
    // Opening without a key succeeds because SQLite reads the file only when a query needs it; the
    // failure comes here.
    auto read = raw->query_int64("SELECT count(*) FROM sqlite_master");
    ASSERT_FALSE(read);
    EXPECT_EQ(read.error().sqlite_code, SQLITE_NOTADB);
    // And the bytes carry neither the SQLite header nor the stored text.
    std::ifstream in(path, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(bytes.find("SQLite format 3"), std::string::npos);
    EXPECT_EQ(bytes.find("plain-text-marker-4711"), std::string::npos);
    // A table name is part of the schema, so this shows that the schema is unreadable too, not
    // just the rows.
    EXPECT_EQ(bytes.find("schema_migrations"), std::string::npos);
}

// A plain file read with a key gives the same error as a wrong key, so callers cannot tell the two
// apart by it.
TEST(OpenEncrypted, PlaintextDatabaseCountsAsWrongKey) {
    TempDir dir;
    const auto path = dir.path() / "plain.db";
    {
        auto plain = Connection::open(path);
        ASSERT_OK(plain);
        // SQLite writes nothing to a new file until it has content; without a table the file would
        // stay empty and have no plain header.
        ASSERT_OK(plain->execute_batch("CREATE TABLE t (x); INSERT INTO t VALUES (1);"));
    }
    NullProgressSink quiet;
    auto opened = open_encrypted(path, test_key(), quiet);
    ASSERT_FALSE(opened);
    EXPECT_TRUE(opened.error().is_wrong_key_or_corrupt());
}

TEST(OpenEncrypted, NewerSchemaIsRefusedUntouched) {
    TempDir dir;
    const auto path = dir.path() / "orvane.db";
    {
        auto conn = testing::open_keyed(path);
        testing::migrate_to(conn, 31);
        // One above the newest known version, 33. Versions 32 and 33 are still pending, but the
        // open must refuse and not apply them.
        ASSERT_OK(conn.execute("INSERT INTO schema_migrations VALUES (34, '034_future', 'x')"));
    }
    testing::LogCapture logs;
    RecordingSink progress;
    EngineOptions options;
    options.env = logs.env();
    auto opened = open_encrypted(path, test_key(), progress, options);
    ASSERT_FALSE(opened);
    EXPECT_EQ(opened.error(), DbError::schema_from_newer_version(34, 33));
    EXPECT_TRUE(progress.reports.empty());
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "backups"));
    const auto warn = logs.sink->find("the database was saved by a newer Orvane", base::LogLevel::warn);
    ASSERT_TRUE(warn);
    EXPECT_EQ(warn->field("found"), "34");
    EXPECT_EQ(warn->field("supported"), "33");
    auto conn = testing::open_keyed(path);
    // The 31 applied migrations and the planted row. Had the two pending ones run, it would be 34.
    EXPECT_EQ(testing::int_of(conn, "SELECT count(*) FROM schema_migrations"), 32);
}

TEST(OpenEncrypted, OlderDatabaseIsBackedUpBeforeItIsMigrated) {
    TempDir dir;
    const auto path = dir.path() / "orvane.db";
    {
        auto conn = testing::open_keyed(path);
        // Stops two short of the newest version, 33, so that migrations 32 and 33 are pending.
        testing::migrate_to(conn, 31);
        ASSERT_OK(conn.execute("INSERT INTO meta (key, value) VALUES ('marker', 'kept')"));
    }
    RecordingSink progress;
    auto engine = open_encrypted(path, test_key(), progress);
    ASSERT_OK(engine);
    // One step for the backup and one for each of the two pending migrations. The percentage
    // counts the steps finished before the current one, rounded down: 0 of 3 is 0, 1 of 3 is 33, 2
    // of 3 is 66.
    ASSERT_EQ(progress.reports.size(), 3u);
    EXPECT_EQ(progress.reports[0],
              (OpenProgress{ProgressPhase::backing_up, 1, 3, std::uint8_t{0}, std::string("Saving a backup")}));
    EXPECT_EQ(progress.reports[1],
              (OpenProgress{ProgressPhase::upgrading, 2, 3, std::uint8_t{33}, std::string("Updating your tasks")}));
    EXPECT_EQ(progress.reports[2],
              (OpenProgress{ProgressPhase::upgrading, 3, 3, std::uint8_t{66}, std::string("Updating your tasks")}));

    // The copy holds the data as it was, at the old schema, under the same key.
    const auto copy = dir.path() / "backups" / "pre-migration-032.db";
    // The name carries 032, the first pending migration, while the schema inside the copy is still
    // at 31.
    ASSERT_TRUE(std::filesystem::exists(copy));
    EXPECT_EQ(std::filesystem::status(copy).permissions() & std::filesystem::perms::all,
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    auto backup = testing::open_keyed(copy);
    EXPECT_EQ(testing::text_of(backup, "SELECT value FROM meta WHERE key = 'marker'"), "kept");
    EXPECT_EQ(testing::int_of(backup, "SELECT MAX(version) FROM schema_migrations"), 31);
}

TEST(OpenEncrypted, BackupOnlyWhenTheFileHoldsSomethingAndMigrationsArePending) {
    struct Case {
        const char* name;
        // Has to return void, because ASSERT_OK leaves a failing function with a plain return.
        std::function<void(Connection&)> prepare;
        bool needed;
    };
    // An empty schema_migrations table alone is nothing worth saving, but any other table beside
    // it is. A file without schema_migrations has every migration pending. Stopping at 25 leaves
    // 26 to 33 pending, while 33 leaves none.
    const Case cases[] = {
        {"empty file", [](Connection&) {}, false},
        {"empty schema_migrations only", [](Connection& c) { ASSERT_OK(ensure_migrations_table(c)); }, false},
        {"empty schema_migrations beside a table",
         [](Connection& c) {
             ASSERT_OK(ensure_migrations_table(c));
             ASSERT_OK(c.execute_batch("CREATE TABLE stray (x)"));
         },
         true},
        {"objects but no schema_migrations", [](Connection& c) { ASSERT_OK(c.execute_batch("CREATE TABLE stray (x)")); },
         true},
        {"all applied", [](Connection& c) { testing::migrate_to(c, 33); }, false},
        {"one pending", [](Connection& c) { testing::migrate_to(c, 25); }, true},
    };
    for (const auto& c : cases) {
        // A new folder for each case, so no tables carry over from the one before.
        TempDir dir;
        auto conn = testing::open_keyed(dir.path() / "x.db");
        c.prepare(conn);
        auto needed = pre_migration_backup_needed(conn);
        ASSERT_OK(needed);
        EXPECT_EQ(*needed, c.needed) << c.name;
    }
}

TEST(OpenEncrypted, OpeningLeavesTheWriteAheadLogAlone) {
    // After a crash the WAL holds committed transactions: reopening must
    // replay it, never delete it.
    TempDir dir;
    const auto path = dir.path() / "orvane.db";
    NullProgressSink quiet;
    { ASSERT_OK(open_encrypted(path, test_key(), quiet)); }
    {
        auto conn = testing::open_keyed(path);
        // Without automatic checkpoints the insert below stays in the write-ahead log and does not
        // reach the main file.
        ASSERT_OK(conn.execute_batch("PRAGMA wal_autocheckpoint = 0;"));
        ASSERT_OK(conn.execute("INSERT INTO meta (key, value) VALUES ('after_crash', 'committed')"));
        // Keep the WAL as a crash would: copy the files while it is open.
        std::filesystem::copy_file(path, dir.path() / "crash.db");
        // SQLite finds the log by the database's name plus "-wal", so the copy must be named after
        // crash.db. The -shm file is not needed; SQLite rebuilds it from the log.
        std::filesystem::copy_file(dir.path() / "orvane.db-wal", dir.path() / "crash.db-wal");
    }
    const auto crashed = dir.path() / "crash.db";
    // Makes sure there is something to replay; with an empty log the test would not exercise
    // recovery.
    ASSERT_TRUE(std::filesystem::file_size(dir.path() / "crash.db-wal") > 0);
    // Opens the copy, because closing the original connection may already have moved its log into
    // the main file.
    auto engine = open_encrypted(crashed, test_key(), quiet);
    ASSERT_OK(engine);
    auto conn = engine->connection();
    ASSERT_OK(conn);
    EXPECT_EQ(testing::text_of(**conn, "SELECT value FROM meta WHERE key = 'after_crash'"), "committed");
}

TEST(OpenEncrypted, PooledHelpers) {
    TempDir dir;
    NullProgressSink quiet;
    auto engine = open_encrypted(dir.path() / "orvane.db", test_key(), quiet);
    ASSERT_OK(engine);
    auto count = count_outbox_ops(*engine);
    ASSERT_OK(count);
    EXPECT_EQ(*count, 0);
    auto reset = reset_outbox_attempts(*engine);
    ASSERT_OK(reset);
    EXPECT_EQ(*reset, 0);
    {
        auto conn = engine->connection();
        ASSERT_OK(conn);
        ASSERT_OK((*conn)->execute(
            "INSERT INTO outbox (op_id, entity, entity_id, hlc, attempts) VALUES ('a', 'task', 't', '1:0000', 3), "
            "('b', 'task', 't', '2:0000', 0)"));
    }
    // A failed call shows up as -1, which can never be a count.
    EXPECT_EQ(count_outbox_ops(*engine).value_or(-1), 2);
    // Counts the rows it changed: 'a' goes from 3 to 0, while 'b' already stood at 0.
    EXPECT_EQ(reset_outbox_attempts(*engine).value_or(-1), 1);
}

TEST(Connection, KeyingAnUnattachedSchemaFailsBeforeKeying) {
    TempDir dir;
    auto conn = testing::open_keyed(dir.path() / "x.db");
    // No database is attached as "bk". The plain SQLITE_ERROR keeps this apart from the
    // SQLITE_NOTADB of a wrong key.
    auto keyed = key_database(conn, "bk", testing::test_key());
    ASSERT_FALSE(keyed);
    EXPECT_EQ(keyed.error().sqlite_code, SQLITE_ERROR);
}

TEST(Connection, TypedReadsAndParameterChecks) {
    TempDir dir;
    auto conn = testing::open_keyed(dir.path() / "x.db");
    // One row with a column for each storage class, and a last integer too large for 32 bits.
    // Columns count from 0.
    auto st = conn.prepare("SELECT NULL, 'text', 5, x'00ff', 2.5, 5000000000");
    ASSERT_OK(st);
    ASSERT_TRUE(st->step().value_or(false));
    // The same NULL is an empty value through optional_text and a type error through text.
    EXPECT_EQ(st->optional_text(0).value(), std::nullopt);
    EXPECT_EQ(st->text(0).error().detail, SqlDetail::column_type);
    EXPECT_EQ(st->text(1).value(), "text");
    // SQLite's own conversion would quietly read this text as 0; the typed read refuses it.
    EXPECT_EQ(st->int64(1).error().detail, SqlDetail::column_type);
    // Any integer other than 0 counts as true, here 5.
    EXPECT_EQ(st->boolean(2).value(), true);
    EXPECT_EQ(st->blob(3).value(), (Blob{0x00, 0xff}));
    EXPECT_EQ(st->real(4).value(), 2.5);
    // 5000000000 is above 2147483647, so it is reported and not cut down to 32 bits.
    EXPECT_EQ(st->int32(5).error().detail, SqlDetail::out_of_range);

    // The byte c3 starts a two-byte character, but 28 cannot continue one. The cast keeps the
    // bytes as they are, so the check happens on reading.
    auto bad_utf8 = conn.prepare("SELECT CAST(x'c328' AS TEXT)");
    ASSERT_OK(bad_utf8);
    ASSERT_TRUE(bad_utf8->step().value_or(false));
    EXPECT_EQ(bad_utf8->text(0).error().detail, SqlDetail::conversion);

    // Two parameters but one value. SQLite would treat the unbound one as NULL, so the count is
    // checked instead.
    auto count = conn.execute("SELECT ?1, ?2", 1);
    ASSERT_FALSE(count);
    EXPECT_EQ(count.error().detail, SqlDetail::parameter_count);
    // A query without a row is an error of the sqlite kind; the detail is what sets it apart from
    // a real failure.
    auto none = conn.query_int64("SELECT 1 WHERE 0");
    EXPECT_EQ(none.error().kind, DbError::Kind::sqlite);
    EXPECT_EQ(none.error().detail, SqlDetail::no_rows);
}

TEST(EngineHelpers, BackupNeedsAKeyAndAttemptsAreBumped) {
    TempDir dir;
    NullProgressSink quiet;
    auto opened = open_encrypted(dir.path() / "orvane.db", testing::test_key(), quiet);
    ASSERT_OK(opened);
    // A fixed day keeps the backup independent of the clock.
    const auto day = *domain::new_civil_date(2026, 3, 7);
    auto written = DatabaseAccess::owning(*opened).write_backup(dir.path() / "backups", DailyBackup{}, day);
    ASSERT_OK(written);
    EXPECT_TRUE(std::filesystem::exists(written->path));

    // The key is dropped from this copy only; opened keeps its own and is used again below.
    DbHandle keyless = *opened;
    keyless.key.reset();
    auto refused = DatabaseAccess::owning(std::move(keyless)).write_backup(dir.path(), DailyBackup{}, day);
    ASSERT_FALSE(refused);
    EXPECT_EQ(to_string(refused.error()),
              "Invalid state transition or invariant violation: backups need an engine opened with open_encrypted");

    {
        auto conn = opened->connection();
        ASSERT_OK((*conn)->execute("INSERT INTO outbox (op_id, entity, entity_id, hlc) VALUES ('a', 'task', 't', 'h'), "
                                   "('b', 'task', 't', 'h')"));
    }
    // An empty list changes nothing; it does not mean every row.
    EXPECT_EQ(bump_outbox_attempts(*opened, {}).value(), 0);
    // The result counts the rows changed, so the unknown 'zz' adds nothing.
    EXPECT_EQ(bump_outbox_attempts(*opened, {"a", "zz"}).value(), 1);
    auto conn = opened->connection();
    EXPECT_EQ(testing::int_of(**conn, "SELECT attempts FROM outbox WHERE op_id = 'a'"), 1);
}

}  // namespace
}  // namespace orvane::db
