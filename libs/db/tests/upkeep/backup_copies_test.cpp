/*
 * Checks the copies made of a database from the writing of a backup to the moves that depend on
 * one. Backups are written with a retention step that fails on purpose, to see which result the
 * caller gets and that the file stays readable. Whole-file reads must hand their pooled connection
 * back with its cache setting unchanged. Identity and content digests decide whether two databases
 * match, and the last test takes a plaintext database through backup, encryption and upgrade. Each
 * test works in temporary folders of its own or on values in memory.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <functional>

#include "database_access.hpp"
#include "db_test_support.hpp"
#include "upkeep/backup_check.hpp"
#include "upkeep/backup_writer.hpp"
#include "upkeep/copy_check.hpp"
#include "upkeep/encrypt_migrate.hpp"
#include "upkeep/scan_cache.hpp"

namespace orvane::db {
namespace {

using testing::TempDir;
using testing::test_key;

namespace fs = std::filesystem;

// The date must exist: the result is dereferenced without a check.
domain::CivilDate day(int y, int m, int d) { return *domain::new_civil_date(y, m, d); }

TEST(BackupWrite, AWrittenCopyStandsWhenOnlyRetentionFails) {
    TempDir dir;
    auto live = testing::open_keyed(dir.path() / "orvane.db");
    testing::migrate_to(live, 26);
    // Stands in for the thinning of old backups and always fails, so the test reaches the state
    // where the new copy is written and the thinning is not done.
    RetentionPass failing = [](const fs::path&, const DataKey&, domain::CivilDate, const fs::path&, const DbEnv&)
        -> DbResult<std::vector<fs::path>> { return std::unexpected(DbError::internal("reading the backups folder: other error")); };
    testing::LogCapture logs;
    auto written = write_database_backup(live, test_key(), dir.path() / "backups", DailyBackup{}, day(2026, 3, 7),
                                         logs.env(), base::RetryPolicy::standard(), failing);
    ASSERT_TRUE(written) << to_string(written.error());
    EXPECT_EQ(written->path, dir.path() / "backups" / "2026-03-07.db");
    // The daily writer succeeds and carries the thinning error beside the path, so a caller has to
    // look at retention_failure to learn of it.
    ASSERT_TRUE(written->retention_failure);
    EXPECT_EQ(written->retention_failure->kind, DbError::Kind::internal);
    EXPECT_TRUE(verify_backup_file(written->path, test_key()));
}

// Before an upgrade the failed thinning stops the open, as the daily writer's
// does, and the copy already written stays.
TEST(BackupWrite, APreMigrationCopyWhoseThinningFailsIsAnErrorAndStays) {
    TempDir dir;
    auto live = testing::open_keyed(dir.path() / "orvane.db");
    // The schema stands at 20 and the upgrade goes to 21. The copy is named after the version it
    // comes before, hence pre-migration-021.db.
    testing::migrate_to(live, 20);
    RetentionPass failing = [](const fs::path&, const DataKey&, domain::CivilDate, const fs::path&, const DbEnv&)
        -> DbResult<std::vector<fs::path>> { return std::unexpected(DbError::disk_full()); };
    auto written = write_pre_migration_backup(live, test_key(), dir.path() / "backups", 21, {},
                                              base::RetryPolicy::standard(), failing);
    ASSERT_FALSE(written);
    EXPECT_TRUE(written.error().is_out_of_space());
    // The error carries no path, so the copy is looked up under its expected name.
    EXPECT_TRUE(verify_backup_file(dir.path() / "backups" / "pre-migration-021.db", test_key()));

    // The same call with the default retention step succeeds although the file from the failed
    // attempt is already there, so an upgrade can be tried again.
    auto thinned = write_pre_migration_backup(live, test_key(), dir.path() / "backups", 21);
    ASSERT_TRUE(thinned) << to_string(thinned.error());
    EXPECT_EQ(*thinned, dir.path() / "backups" / "pre-migration-021.db");
}

// Memory held by the connection's page cache, in bytes. SQLite reports no highest value for this
// counter, so `highest` is only there to fill the argument.
int cache_bytes(Connection& conn) {
    int used = 0, highest = 0;
    sqlite3_db_status(conn.handle(), SQLITE_DBSTATUS_CACHE_USED, &used, &highest, 0);
    return used;
}

// The daily check and the backup read every page once: the connection they
// ran on comes back with its cache size as it was and without their pages
// or the ones it held before, and a connection whose cache is already small
// keeps it.
TEST(BackupEntryPoints, AWholeFileReadLeavesTheCacheEmptyAndItsSizeAsItWas) {
    using Run = std::function<bool(const Database&, const fs::path&)>;
    // A check that could not run counts as failed, the same as one that found damage.
    const Run check = [](const Database& db, const fs::path&) { return db.check_live_integrity().value_or(false); };
    const Run backup = [](const Database& db, const fs::path& folder) {
        return db.write_backup(folder / "backups", DailyBackup{}, day(2026, 3, 7)).has_value();
    };
    struct Case {
        const char* name;
        Run run;
        // In SQLite's negative form, which counts KiB: -64000 is 64,000 KiB and -1000 is 1,000
        // KiB.
        std::int64_t cache_size;
    };
    const Case cases[] = {
        {"the integrity check", check, -64000},
        {"the backup", backup, -64000},
        {"the backup on a small cache", backup, -1000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        NullProgressSink quiet;
        EngineOptions options;
        options.pool.max_size = 1;  // the entry point is lent the connection the test filled
        auto opened = open_encrypted(dir.path() / "orvane.db", test_key(), quiet, options);
        ASSERT_OK(opened);
        {
            // The inner block gives the connection back before the entry point runs. With a pool
            // of one, holding it here would leave none to lend.
            auto conn = opened->connection();
            ASSERT_OK(conn);
            // 6000 rows of 1000 random bytes come to about 6 MB: more than the small cache can
            // hold and far less than the large one can.
            ASSERT_OK((*conn)->execute_batch(
                "CREATE TABLE big (x); WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 6000) "
                "INSERT INTO big SELECT randomblob(1000) FROM n;"));
            ASSERT_OK((*conn)->execute_batch("PRAGMA cache_size = " + std::to_string(c.cache_size)));
            // Looks at x in each row, so the scan brings the table's pages into the cache.
            ASSERT_OK((*conn)->query_int64("SELECT count(*) FROM big WHERE length(x) > 0"));
            // Shows the cache is well filled beforehand; otherwise the low reading below would
            // prove nothing. 900 << 10 is 921,600 bytes, which even the 1,000 KiB cache can reach.
            ASSERT_GT(cache_bytes(**conn), 900 << 10);
        }
        EXPECT_TRUE(c.run(DatabaseAccess::owning(*opened), dir.path()));
        // With one connection in the pool, this is the one filled above, so its settings and cache
        // can be compared.
        auto conn = opened->connection();
        ASSERT_OK(conn);
        EXPECT_EQ(testing::int_of(**conn, "PRAGMA cache_size"), c.cache_size);
        // Both sides are negative, so "less than" means a larger cache: the check applies only
        // where the connection's cache is larger than the one used for scans.
        if (c.cache_size < -ScanCache::kScanKib) {
            // 256 << 10 is 262,144 bytes, against more than 921,600 before the run.
            EXPECT_LT(cache_bytes(**conn), 256 << 10);
        }
        // Must stay after the cache check, as this scan loads pages again.
        EXPECT_EQ(testing::int_of(**conn, "SELECT count(*) FROM big"), 6000);
    }
}

TEST(BackupIdentity, SameDatabaseOnlyWhenTheHistoryMatches) {
    // Builds an identity from a device, a placed value and a last clock. A clock not given leaves
    // hlc_last as it was constructed.
    auto meta = [](std::optional<std::string> device, std::optional<std::string> placed,
                   std::optional<std::string> hlc) -> DbResult<DatabaseIdentity> {
        MetaIdentity id{std::move(device), std::move(placed), {}};
        if (hlc) id.hlc_last = domain::parse_hlc(*hlc);
        return DatabaseIdentity{id};
    };
    // Two databases without a meta table count as the same, but one that could not be read matches
    // nothing, not even a database without the table.
    const DbResult<DatabaseIdentity> none = DatabaseIdentity{NoMetaTable{}};
    const DbResult<DatabaseIdentity> unreadable = std::unexpected(DbError::internal("x"));
    struct Case {
        DbResult<DatabaseIdentity> backup, live;
        bool same;
    };
    // Device and placed value must both agree, and the backup's clock may not be later than the
    // live one: 1000 against 2000 matches, 3000 against 2000 does not. A missing clock counts as
    // earliest, so it is accepted on the backup's side and refused on the live side when the
    // backup has one.
    const std::vector<Case> cases = {
        {unreadable, none, false},
        {none, unreadable, false},
        {none, none, true},
        {none, meta("d", "p", std::nullopt), false},
        {meta("d", "p", std::nullopt), none, false},
        {meta("d", "p", "1000:0001:n"), meta("d", "p", "2000:0000:n"), true},
        {meta("d", "p", "3000:0000:n"), meta("d", "p", "2000:0000:n"), false},  // backup later than the live one
        {meta("d", "p", std::nullopt), meta("d", "p", "2000:0000:n"), true},
        {meta("d", "p", "1000:0000:n"), meta("d", "p", std::nullopt), false},
        {meta(std::nullopt, std::nullopt, std::nullopt), meta(std::nullopt, std::nullopt, std::nullopt), true},
        {meta("d", "p", std::nullopt), meta("e", "p", std::nullopt), false},
        {meta("d", "p", std::nullopt), meta("d", "q", std::nullopt), false},
    };
    for (std::size_t i = 0; i < cases.size(); ++i)
        EXPECT_EQ(same_database(cases[i].backup, cases[i].live), cases[i].same) << "case " << i;
}

TEST(CopyCheck, TheDigestSeesOrderTypesAndQuotedNames) {
    TempDir dir;
    auto a = Connection::open(dir.path() / "a.db");
    auto b = Connection::open(dir.path() / "b.db");
    ASSERT_TRUE(a && b);
    // SQL writes the quote in the name twice, while the digest calls below get the plain name
    // odd"name and have to quote it themselves.
    ASSERT_TRUE(a->execute_batch("CREATE TABLE \"odd\"\"name\" (x); INSERT INTO \"odd\"\"name\" VALUES (1), (2);"
                                 "CREATE TABLE w (k PRIMARY KEY, v) WITHOUT ROWID; INSERT INTO w VALUES (1, 'a');"));
    // The same two values go in the other way round, so each sits under the other's row id. Table
    // w has no row id at all, so its digest can't depend on one.
    ASSERT_TRUE(b->execute_batch("CREATE TABLE \"odd\"\"name\" (x); INSERT INTO \"odd\"\"name\" VALUES (2), (1);"
                                 "CREATE TABLE w (k PRIMARY KEY, v) WITHOUT ROWID; INSERT INTO w VALUES (1, 'a');"));
    auto da = table_contents_digest(*a, "odd\"name");
    auto db = table_contents_digest(*b, "odd\"name");
    ASSERT_TRUE(da && db);
    EXPECT_EQ(da->at(0).size(), 64u);
    EXPECT_NE(*da, *db);  // same rows, another row-id order
    EXPECT_EQ(*table_contents_digest(*a, "w"), *table_contents_digest(*b, "w"));

    // Column x has no declared type, so SQLite stores each value as written: real 1.0, text '1', a
    // one-byte blob and NULL. Each must differ from the integer 1, though some would look alike as
    // text.
    for (const char* other : {"1.0", "'1'", "x'01'", "NULL"}) {
        ASSERT_TRUE(a->execute_batch("DROP TABLE IF EXISTS v; CREATE TABLE v (x); INSERT INTO v VALUES (1);"));
        ASSERT_TRUE(b->execute_batch(std::string("DROP TABLE IF EXISTS v; CREATE TABLE v (x); INSERT INTO v VALUES (") +
                                     other + ");"));
        EXPECT_NE(*table_contents_digest(*a, "v"), *table_contents_digest(*b, "v")) << other;
    }
    // SQLite reads an unbound ?1 as NULL, so simply running this would give a row; the helper has
    // to return an error instead.
    EXPECT_FALSE(query_text_rows(*a, "SELECT ?1"));
}

TEST(PlaintextMigration, AnOlderPlaintextSchemaIsBackedUpThenUpgraded) {
    TempDir dir;
    {
        // The block closes this connection before the migration opens the same file.
        auto plain = Connection::open(dir.path() / "orvane_todo.db");
        ASSERT_TRUE(plain);
        testing::migrate_to(*plain, 24);
    }
    NullProgressSink quiet;
    MigrationOptions options;
    // A single attempt, so a failure ends the test at once instead of being tried again.
    options.retry.attempts = 1;
    auto migrated = migrate_plaintext_database(dir.path() / "orvane_todo.db", dir.path() / "orvane.db", test_key(),
                                               dir.path(), options, quiet);
    ASSERT_TRUE(migrated) << to_string(migrated.error());
    EXPECT_EQ(migrated->status, MigrationStatus::Migrated);
    // The copy of the old schema is under the first missing version, encrypted.
    const auto backup = dir.path() / "backups" / "pre-migration-025.db";
    ASSERT_TRUE(std::filesystem::exists(backup));
    EXPECT_TRUE(verify_backup_file(backup, test_key()));
    auto copy = testing::open_keyed(backup);
    // The copy stays at 24 while the live file below ends at 33, so it was taken before the
    // upgrade ran.
    EXPECT_EQ(testing::int_of(copy, "SELECT max(version) FROM schema_migrations"), 24);
    auto live = testing::open_keyed(dir.path() / "orvane.db");
    EXPECT_EQ(testing::int_of(live, "SELECT max(version) FROM schema_migrations"), 33);
}

}  // namespace
}  // namespace orvane::db
