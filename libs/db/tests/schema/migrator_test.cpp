/*
 * Checks how a database reaches the current schema and what that schema then enforces. Fresh files
 * are migrated in full, while upgrade tests stop at an old version with migrate_to, write rows in
 * that version's shape, migrate on and read the result back through SQL. Failure tests hand a
 * made-up migration straight to apply_migration to see that nothing of it remains. The last tests
 * exercise the triggers, constraints and cascades of the finished schema. Totals such as 33
 * migrations and 40 task columns are written out, so adding a migration means updating them in
 * several tests.
 */
#include <regex>

#include "db_test_support.hpp"

namespace orvane::db {
namespace {

using testing::int_of;
using testing::open_keyed;
using testing::TempDir;
using testing::text_of;

constexpr const char* kInbox = "00000000-0000-4000-8000-000000000001";

// Accepts lower-case hex only, with 4 as the version digit and 8, 9, a or b as the variant digit.
// The pattern is static, so it is compiled once.
bool is_uuid_v4(const std::string& s) {
    static const std::regex re("^[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}$");
    return std::regex_match(s, re);
}

TEST(Migrator, FreshDatabaseGetsAllInOrderWithInboxAndMeta) {
    TempDir dir;
    auto conn = open_keyed(dir.path() / "x.db");
    // Collects the progress reports as (position, total) pairs, so both the order and the number
    // of calls can be checked afterwards.
    std::vector<std::pair<std::uint32_t, std::uint32_t>> calls;
    testing::LogCapture logs;
    ASSERT_OK(run_migrations(conn, [&](std::uint32_t i, std::uint32_t n) { calls.emplace_back(i, n); }, logs.env()));
    ASSERT_EQ(calls.size(), 33u);
    EXPECT_EQ(calls.front(), std::make_pair(1u, 33u));
    EXPECT_EQ(calls.back(), std::make_pair(33u, 33u));

    auto st = conn.prepare("SELECT version, description, applied_at FROM schema_migrations ORDER BY version");
    ASSERT_OK(st);
    // Walks the recorded rows in step with the built-in list. The query sorts by version, so this
    // also demands that migrations() is listed in ascending order.
    for (const auto& m : migrations()) {
        ASSERT_TRUE(st->step().value_or(false));
        EXPECT_EQ(st->int64(0).value(), m.version);
        EXPECT_EQ(st->text(1).value(), m.name);
        EXPECT_TRUE(st->text(2).value().ends_with("+00:00"));
    }
    // The fallback is true here and false inside the loop, so that a read error fails the check in
    // both places. This step shows that no extra row was recorded.
    EXPECT_FALSE(st->step().value_or(true));
    EXPECT_EQ(migrations().front().name, "001_initial_schema");
    EXPECT_EQ(migrations().back().name, "033_share_unlisted");

    // Joining the columns into one text checks the whole seeded row at once; the closing 00 is
    // is_deleted followed by is_archived.
    EXPECT_EQ(text_of(conn, "SELECT name || '|' || color_hex || '|' || icon_slug || '|' || kind || '|' || order_key || "
                            "'|' || created_at || '|' || is_deleted || is_archived FROM lists"),
              "Inbox|#856BFF|inbox|personal|0|1970-01-01T00:00:00+00:00|00");
    EXPECT_EQ(text_of(conn, "SELECT id FROM lists"), kInbox);
    const std::string owner = text_of(conn, "SELECT owner_id FROM lists");
    // Settings hold JSON, so the stored id carries quotes that the plain owner_id column lacks.
    // The two must name the same user, or the Inbox would belong to someone else.
    EXPECT_EQ("\"" + owner + "\"", text_of(conn, "SELECT value_json FROM app_settings WHERE key = 'local_user_id'"));
    EXPECT_TRUE(is_uuid_v4(owner)) << owner;
    // The seeded list has a real clock with counter 0001, while hlc_last in meta is still the zero
    // clock "0:0000".
    EXPECT_TRUE(std::regex_match(text_of(conn, "SELECT hlc_timestamp FROM lists"), std::regex("^[0-9]+:0001$")));

    EXPECT_EQ(int_of(conn, "SELECT count(*) FROM meta"), 4);
    EXPECT_TRUE(is_uuid_v4(text_of(conn, "SELECT value FROM meta WHERE key = 'device_id'")));
    EXPECT_EQ(text_of(conn, "SELECT value FROM meta WHERE key = 'hlc_last'"), "0:0000");
    EXPECT_EQ(text_of(conn, "SELECT value FROM meta WHERE key = 'sync_enabled'"), "0");
    EXPECT_EQ(text_of(conn, "SELECT value FROM meta WHERE key = 'sync_cursor'"), "0");
    EXPECT_EQ(int_of(conn, "SELECT count(*) FROM app_settings"), 1);
    EXPECT_EQ(int_of(conn, "SELECT count(*) FROM sqlite_master WHERE name = 'sync_operations'"), 0);
    EXPECT_EQ(int_of(conn, "SELECT count(*) FROM pragma_table_info('tasks')"), 40);
    // Column numbers start at 0, so cid 39 is the last of the 40 columns.
    EXPECT_EQ(text_of(conn, "SELECT name FROM pragma_table_info('tasks') WHERE cid = 39"), "day_mark");
    EXPECT_EQ(int_of(conn, "SELECT count(*) FROM pragma_table_info('lists') WHERE name = 'share_code'"), 0);
    EXPECT_TRUE(logs.sink->contains("Applying SQLite migration", base::LogLevel::info));

    // Nothing pending: no progress, no log.
    logs.sink->clear();
    calls.clear();
    // A second run has to be silent, because the callback and the log line belong to migrations
    // that are actually applied.
    ASSERT_OK(run_migrations(conn, [&](std::uint32_t i, std::uint32_t n) { calls.emplace_back(i, n); }, logs.env()));
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(logs.sink->size(), 0u);
}

TEST(Migrator, InboxCannotBeDeletedAndTasksDefaultToIt) {
    TempDir dir;
    auto conn = open_keyed(dir.path() / "x.db");
    ASSERT_OK(run_migrations(conn));
    // Both the hard and the soft delete must be refused, as either would leave tasks without their
    // default list.
    for (const char* sql : {"DELETE FROM lists WHERE id = '00000000-0000-4000-8000-000000000001'",
                            "UPDATE lists SET is_deleted = 1 WHERE id = '00000000-0000-4000-8000-000000000001'"}) {
        auto r = conn.execute(sql);
        ASSERT_FALSE(r) << sql;
        EXPECT_NE(r.error().message.find("Inbox cannot be deleted"), std::string::npos);
    }
    // Archiving passes, which shows that the guard looks at deletion and does not block other
    // updates of the row.
    ASSERT_OK(conn.execute("UPDATE lists SET is_archived = 1"));
    // Leaves out list_id on purpose: the column's default has to supply the Inbox. The insert is
    // also expected to leave one row in the change feed.
    ASSERT_OK(conn.execute("INSERT INTO tasks (id, title, created_at, updated_at, hlc_timestamp, device_id) "
                           "VALUES ('t1', 'a', 'c', 'u', '1:0000', 'd')"));
    EXPECT_EQ(text_of(conn, "SELECT list_id FROM tasks"), kInbox);
    EXPECT_EQ(int_of(conn, "SELECT count(*) FROM task_changes WHERE task_id = 't1'"), 1);
}

// Pending work is decided by which versions are missing from schema_migrations and not by the
// highest one present: 17 is applied although 33 is recorded.
TEST(Migrator, MissingLowerVersionIsAppliedAlone) {
    TempDir dir;
    auto conn = open_keyed(dir.path() / "x.db");
    ASSERT_OK(run_migrations(conn));
    // The index goes along with the record, so that its return at the end proves the migration's
    // SQL ran and was not merely noted as done.
    ASSERT_OK(conn.execute_batch("DELETE FROM schema_migrations WHERE version = 17; DROP INDEX idx_completion_log_newest;"));
    std::vector<std::pair<std::uint32_t, std::uint32_t>> calls;
    ASSERT_OK(run_migrations(conn, [&](std::uint32_t i, std::uint32_t n) { calls.emplace_back(i, n); }));
    ASSERT_EQ(calls.size(), 1u);
    // Progress counts pending migrations, hence 1 of 1 and not 17 of 33.
    EXPECT_EQ(calls[0], std::make_pair(1u, 1u));
    EXPECT_EQ(int_of(conn, "SELECT count(*) FROM schema_migrations"), 33);
    EXPECT_EQ(int_of(conn, "SELECT count(*) FROM sqlite_master WHERE name = 'idx_completion_log_newest'"), 1);
}

// A bookkeeping table with no rows must be treated like a fresh database; its mere existence says
// nothing about the version.
TEST(Migrator, EmptyMigrationsTableRunsEverything) {
    TempDir dir;
    auto conn = open_keyed(dir.path() / "x.db");
    ASSERT_OK(ensure_migrations_table(conn));
    ASSERT_OK(run_migrations(conn));
    EXPECT_EQ(int_of(conn, "SELECT count(*) FROM schema_migrations"), 33);
}

TEST(Migrator, FailingStatementLeavesNothingOfItsMigration) {
    TempDir dir;
    auto conn = open_keyed(dir.path() / "x.db");
    ASSERT_OK(ensure_migrations_table(conn));
    // The first statement succeeds and the second fails, so the table half_done would survive if
    // the migration were not applied as one transaction.
    const Migration broken{"099_broken", "CREATE TABLE half_done (x); INSERT INTO no_such_table VALUES (1);", 99, false};
    auto r = apply_migration(conn, broken);
    ASSERT_FALSE(r);
    EXPECT_EQ(r.error().kind, DbError::Kind::migration);
    // The message names the version, the migration and SQLite's own reason, which makes a failed
    // upgrade traceable from the error alone.
    EXPECT_EQ(r.error().message, "Failed executing migration 99 (099_broken): no such table: no_such_table");
    EXPECT_EQ(int_of(conn, "SELECT count(*) FROM sqlite_master WHERE name = 'half_done'"), 0);
    EXPECT_EQ(int_of(conn, "SELECT count(*) FROM schema_migrations"), 0);
    // Autocommit is on again, so the failed migration left no open transaction to swallow later
    // statements.
    EXPECT_TRUE(conn.is_autocommit());
}

TEST(Migrator, BrokenReferencesFailTheCheckedMigration) {
    TempDir dir;
    auto conn = open_keyed(dir.path() / "x.db");
    ASSERT_OK(ensure_migrations_table(conn));
    ASSERT_OK(conn.execute_batch("CREATE TABLE parent (id TEXT PRIMARY KEY); "
                                 "CREATE TABLE child (pid TEXT REFERENCES parent(id));"));
    // With enforcement off the two inserts go through one by one, so the broken links can only be
    // found by the check that follows the migration's SQL.
    ASSERT_OK(conn.execute_batch("PRAGMA foreign_keys = OFF"));
    // The final true asks for that reference check; the failing migration in the test before
    // passes false.
    const Migration orphaning{"098_orphans", "INSERT INTO child VALUES ('a'); INSERT INTO child VALUES ('b');", 98, true};
    auto r = apply_migration(conn, orphaning);
    ASSERT_FALSE(r);
    // Each entry gives the child table, the rowid of the offending row and the missing parent
    // table, here rowids 1 and 2.
    EXPECT_EQ(r.error().message,
              "Migration 98 (098_orphans) left 2 broken foreign key reference(s): child 1 -> parent, child 2 -> parent");
    // The check runs before the commit, so finding orphans also takes back the inserts.
    EXPECT_EQ(int_of(conn, "SELECT count(*) FROM child"), 0);
}

TEST(Migrator, CurrentVersionAndNewerSchemaRefusal) {
    TempDir dir;
    auto conn = open_keyed(dir.path() / "x.db");
    ASSERT_OK(ensure_migrations_table(conn));
    // An empty table yields no version at all, which is distinct from a version 0.
    EXPECT_EQ(current_schema_version(conn).value(), std::nullopt);
    // One above the newest known version, 33, is the smallest case of a schema that this build
    // does not understand.
    ASSERT_OK(conn.execute("INSERT INTO schema_migrations VALUES (34, 'future', 'x')"));
    EXPECT_EQ(current_schema_version(conn).value(), 34);
    auto r = run_migrations(conn);
    ASSERT_FALSE(r);
    EXPECT_EQ(r.error(), DbError::schema_from_newer_version(34, 33));
    // The refusal comes before any change: schema_migrations is still the sole table.
    EXPECT_EQ(int_of(conn, "SELECT count(*) FROM sqlite_master WHERE type = 'table'"), 1);
}

// A database that an older build wrote, migrated by this one.
class OldDatabase : public ::testing::Test {
protected:
    // Declared before the connection because the connection's initializer uses its path; on
    // destruction the connection then closes first.
    TempDir dir;
    Connection conn = open_keyed(dir.path() / "old.db");

    // Uses the system clock, since the upgrade judges stored clocks against the current time.
    std::int64_t now_ms() {
        return std::chrono::duration_cast<std::chrono::milliseconds>(
                   std::chrono::system_clock::now().time_since_epoch())
            .count();
    }
    // Names only columns that the old versions already have. updated_at becomes 'upd-' plus the
    // id, a value that can be recognised when a migration copies it elsewhere.
    void add_list(const std::string& id, const std::string& name, int deleted, const std::string& hlc) {
        ASSERT_OK(conn.execute("INSERT INTO lists (id, name, owner_id, created_at, updated_at, hlc_timestamp, is_deleted) "
                               "VALUES (?1, ?2, 'owner', 'c', 'upd-' || ?1, ?3, ?4)",
                               id, name, hlc, deleted));
    }
    // An empty `list` is bound as NULL, which gives a task that belongs to no list.
    void add_task(const std::string& id, std::optional<std::string> list, const std::string& hlc) {
        ASSERT_OK(conn.execute("INSERT INTO tasks (id, list_id, title, created_at, updated_at, hlc_timestamp, device_id) "
                               "VALUES (?1, ?2, 'title', 'c', 'u', ?3, 'dev')",
                               id, list, hlc));
    }
};

// Plants one row for each data rule of migrations 006 to 008 and then runs everything to the
// newest version, so the later migrations must also preserve what those rules produced.
TEST_F(OldDatabase, UpgradeFromVersion5AppliesTheDataRules) {
    testing::migrate_to(conn, 5);
    // Read once and reused, so the clocks written here and those expected below are the same
    // numbers.
    const std::int64_t now = now_ms();
    ASSERT_OK(conn.execute("INSERT INTO app_settings VALUES ('app_settings', '{\"device_id\":\"abc\",\"x\":1}', 'u')"));
    // Upper case and outer spaces test that the look-alike is recognised despite both. Its clock,
    // five seconds old, is close to the newest but must not win.
    add_list("L-inbox-like", "  INBOX ", 0, std::to_string(now - 5000) + ":0002:aa");
    add_list("L-gone", "Gone", 1, "12:0000");
    add_list("L-keep", "Work", 0, "11:0000");
    add_task("t-none", std::nullopt, std::to_string(now - 1000) + ":0007:bb");   // newest acceptable clock
    add_task("t-gone", std::string("L-gone"), std::to_string(now - 1000) + ":0003:bb");
    // 600000 ms is ten minutes, beyond the five minutes allowed, so this clock must not become
    // hlc_last although it is the largest.
    add_task("t-future", std::string("L-keep"), std::to_string(now + 600000) + ":0000:cc");  // 10 min ahead
    // An empty clock has nothing to pass on, which forces the fallback for its subtask s2.
    add_task("t-inbox-like", std::string("L-inbox-like"), "");
    ASSERT_OK(conn.execute_batch(
        "INSERT INTO subtasks (id, task_id, title, created_at) VALUES ('s1', 't-none', 'a', 'c'), ('s2', 't-inbox-like', 'b', 'c');"
        "INSERT INTO tags (id, name, created_at) VALUES ('g1', 'home', 'c');"
        "INSERT INTO task_tags (task_id, tag_id, assigned_at) VALUES ('t-gone', 'g1', 'c');"
        "INSERT INTO sync_operations VALUES ('op', 'task', 't', 'update', '{}', '1:0000', 'd', 0);"));

    ASSERT_OK(run_migrations(conn));

    // 006: the settings' device id, the newest clock not ahead of now + 5 min.
    EXPECT_EQ(text_of(conn, "SELECT value FROM meta WHERE key = 'device_id'"), "abc");
    // The tasks t-none and t-gone share the same millisecond, so the counter decides: 0007 beats
    // 0003.
    const std::string hlc_last = std::to_string(now - 1000) + ":0007:bb";
    EXPECT_EQ(text_of(conn, "SELECT value FROM meta WHERE key = 'hlc_last'"), hlc_last);
    EXPECT_EQ(text_of(conn, "SELECT value FROM meta WHERE key = 'sync_enabled'"), "0");

    // 007: one Inbox owned by the local user; the look-alike renamed; orphaned
    // tasks moved into the Inbox.
    const std::string owner = text_of(conn, "SELECT owner_id FROM lists WHERE id = '00000000-0000-4000-8000-000000000001'");
    EXPECT_TRUE(is_uuid_v4(owner));
    EXPECT_EQ(text_of(conn, "SELECT value_json FROM app_settings WHERE key = 'local_user_id'"), "\"" + owner + "\"");
    EXPECT_EQ(text_of(conn, "SELECT name FROM lists WHERE id = 'L-inbox-like'"), "Inbox (old)");
    EXPECT_EQ(text_of(conn, "SELECT name FROM lists WHERE id = 'L-keep'"), "Work");
    EXPECT_EQ(text_of(conn, "SELECT list_id FROM tasks WHERE id = 't-none'"), kInbox);
    EXPECT_EQ(text_of(conn, "SELECT list_id FROM tasks WHERE id = 't-gone'"), kInbox);
    // Renaming the look-alike leaves its tasks in it; only tasks with no list or a deleted one are
    // moved to the Inbox.
    EXPECT_EQ(text_of(conn, "SELECT list_id FROM tasks WHERE id = 't-inbox-like'"), "L-inbox-like");
    EXPECT_EQ(text_of(conn, "SELECT list_id FROM tasks WHERE id = 't-future'"), "L-keep");

    // 008: deleted_at from updated_at; clocks from the task, else hlc_last.
    EXPECT_EQ(text_of(conn, "SELECT deleted_at FROM lists WHERE id = 'L-gone'"), "upd-L-gone");
    EXPECT_EQ(int_of(conn, "SELECT deleted_at IS NULL FROM lists WHERE id = 'L-keep'"), 1);
    EXPECT_EQ(text_of(conn, "SELECT hlc_timestamp FROM subtasks WHERE id = 's1'"), hlc_last);
    EXPECT_EQ(text_of(conn, "SELECT hlc_timestamp FROM subtasks WHERE id = 's2'"), hlc_last);  // task clock ''
    // The link takes the clock of its task t-gone, counter 0003, and not the overall newest one.
    // The tag itself belongs to no single task and so gets hlc_last.
    EXPECT_EQ(text_of(conn, "SELECT hlc_timestamp FROM task_tags"), std::to_string(now - 1000) + ":0003:bb");
    EXPECT_EQ(text_of(conn, "SELECT hlc_timestamp FROM tags"), hlc_last);
    // Moving tasks between lists must not lose or double one: four went in and four remain.
    EXPECT_EQ(int_of(conn, "SELECT count(*) FROM tasks"), 4);
    EXPECT_EQ(int_of(conn, "SELECT count(*) FROM schema_migrations"), 33);
}

// An id of two spaces counts as missing. Keeping it would give the device a blank identity, so a
// random UUID takes its place.
TEST_F(OldDatabase, BlankSettingsDeviceIdGetsARandomOne) {
    testing::migrate_to(conn, 5);
    ASSERT_OK(conn.execute("INSERT INTO app_settings VALUES ('app_settings', '{\"device_id\":\"  \"}', 'u')"));
    ASSERT_OK(run_migrations(conn));
    EXPECT_TRUE(is_uuid_v4(text_of(conn, "SELECT value FROM meta WHERE key = 'device_id'")));
}

// Starts at version 6, just before the Inbox rules, with a list that already has the Inbox id but
// is both deleted and archived.
TEST_F(OldDatabase, ArchivedInboxIsKeptAndUnarchived) {
    testing::migrate_to(conn, 6);
    ASSERT_OK(conn.execute("INSERT INTO app_settings VALUES ('local_user_id', '\"11111111-2222-4333-8444-555555555555\"', 'u')"));
    add_list(kInbox, "My inbox", 1, "1:0000");
    ASSERT_OK(conn.execute("UPDATE lists SET is_archived = 1"));
    ASSERT_OK(run_migrations(conn));
    EXPECT_EQ(int_of(conn, "SELECT count(*) FROM lists"), 1);
    // Reads as the name, the two flags 0 and 0, then the owner. The existing name and owner
    // survive and only the flags are cleared; the preset local user does not replace 'owner'.
    EXPECT_EQ(text_of(conn, "SELECT name || is_deleted || is_archived || owner_id FROM lists"), "My inbox00owner");
}

// A row is dropped only if both its entity and its field match. Operation 3 has another field and
// operation 4 another entity, so those two stay.
TEST_F(OldDatabase, Version9DropsOnlyListShareCodeAndOwnerOperations) {
    testing::migrate_to(conn, 8);
    ASSERT_OK(conn.execute_batch(
        "INSERT INTO outbox (op_id, entity, entity_id, field, hlc) VALUES "
        "('1', 'list', 'l', 'share_code', 'h'), ('2', 'list', 'l', 'owner_id', 'h'), ('3', 'list', 'l', 'name', 'h'),"
        "('4', 'task', 't', 'owner_id', 'h');"
        "INSERT INTO field_clocks VALUES ('list', 'l', 'share_code', 'h'), ('list', 'l', 'color_hex', 'h');"));
    ASSERT_OK(run_migrations(conn));
    // The inner query sorts first, so that the joined text has a predictable order.
    EXPECT_EQ(text_of(conn, "SELECT group_concat(op_id, ',') FROM (SELECT op_id FROM outbox ORDER BY op_id)"), "3,4");
    EXPECT_EQ(text_of(conn, "SELECT group_concat(field, ',') FROM field_clocks"), "color_hex");
}

// Rebuilding the outbox must not renumber it. The rows have rowids 7 and 3, inserted in that
// order, so rowids assigned afresh would show up in the comparison.
TEST_F(OldDatabase, Version29KeepsTheOutboxRowsWithTheirRowidsAndNoOpIdIndex) {
    testing::migrate_to(conn, 28);
    ASSERT_OK(conn.execute_batch(
        "INSERT INTO outbox (rowid, op_id, list_id, entity, entity_id, field, value_json, hlc, attempts, actor, stream_id) "
        "VALUES (7, 'x', 'l', 'task', 't', 'title', '\"a\"', '2:0000', 1, '{}', 's'), "
        "(3, 'y', NULL, 'task', 't', NULL, NULL, '1:0000', 0, NULL, NULL);"));
    // Includes the rowid and turns NULL into '-'; without that, one NULL column would make the
    // whole row vanish from the text.
    const std::string rows =
        "SELECT group_concat(rowid || op_id || coalesce(list_id, '-') || entity || entity_id || coalesce(field, '-') || "
        "coalesce(value_json, '-') || hlc || attempts || coalesce(actor, '-') || coalesce(stream_id, '-'), ',') "
        "FROM (SELECT rowid, * FROM outbox ORDER BY rowid)";
    const std::string before = text_of(conn, rows);
    // The list counts from 0, so entry 28 holds version 29. The check stops the test if the list
    // ever shifts.
    ASSERT_EQ(migrations()[28].version, 29u);
    // Applied alone and not through run_migrations, because version 32 rebuilds the outbox key
    // again and would hide the state to be checked.
    ASSERT_OK(apply_migration(conn, migrations()[28]));
    EXPECT_EQ(text_of(conn, rows), before);
    // SQLite marks indexes made by CREATE INDEX with origin 'c'; those backing a primary key or a
    // UNIQUE constraint have another mark. None of the latter may remain.
    EXPECT_EQ(int_of(conn, "SELECT count(*) FROM pragma_index_list('outbox') WHERE origin <> 'c'"), 0);
    EXPECT_EQ(text_of(conn, "SELECT group_concat(name, ',') FROM (SELECT name FROM pragma_index_list('outbox') ORDER BY name)"),
              "idx_outbox_field,idx_outbox_hlc,idx_outbox_push_order,idx_outbox_stream");
    // Omits attempts to see that the rebuilt table still has its default of 0.
    ASSERT_OK(conn.execute("INSERT INTO outbox (op_id, entity, entity_id, hlc) VALUES ('z', 'task', 't', '3:0000')"));
    EXPECT_EQ(int_of(conn, "SELECT attempts FROM outbox WHERE op_id = 'z'"), 0);
}

// The op id is the key again: waiting rows keep their rowids (the push's
// order) and every column, a duplicate keeps its first row, and a second
// operation under one id is refused.
TEST_F(OldDatabase, Version32MakesTheOpIdTheOutboxKey) {
    testing::migrate_to(conn, 31);
    // Rowid 9 repeats op id x with different content, which the new key cannot hold twice. The row
    // with the lower rowid, 7, is the one to keep.
    ASSERT_OK(conn.execute_batch(
        "INSERT INTO outbox (rowid, op_id, list_id, entity, entity_id, field, value_json, hlc, attempts, actor, stream_id) "
        "VALUES (7, 'x', 'l', 'task', 't', 'title', '\"a\"', '2:0000', 4, '{}', 's'), "
        "(3, 'y', NULL, 'task', 't', NULL, NULL, '1:0000', 0, NULL, NULL), "
        "(9, 'x', NULL, 'task', 'u', 'notes', '\"b\"', '3:0000', 0, NULL, NULL);"));
    const std::string rows =
        "SELECT group_concat(rowid || op_id || coalesce(list_id, '-') || entity || entity_id || coalesce(field, '-') || "
        "coalesce(value_json, '-') || hlc || attempts || coalesce(actor, '-') || coalesce(stream_id, '-'), ',') "
        "FROM (SELECT rowid, * FROM outbox ORDER BY rowid)";
    ASSERT_OK(run_migrations(conn));
    // Read the first part as rowid 3, op y, no list, task t, no field, no value, clock 1:0000, 0
    // attempts, no actor, no stream. Rowid 7 keeps its 4 attempts, and 9 is gone.
    EXPECT_EQ(text_of(conn, rows), "3y-taskt--1:00000--,7xltaskttitle\"a\"2:00004{}s");
    EXPECT_EQ(text_of(conn, "SELECT group_concat(name, ',') FROM pragma_table_info('outbox') WHERE pk = 1"), "op_id");
    // Filtering on origin 'c' leaves out the index that SQLite creates for the key itself.
    EXPECT_EQ(text_of(conn, "SELECT group_concat(name, ',') FROM (SELECT name FROM pragma_index_list('outbox') "
                            "WHERE origin = 'c' ORDER BY name)"),
              "idx_outbox_field,idx_outbox_hlc,idx_outbox_parked,idx_outbox_push_order,idx_outbox_stream");
    // Uses an op id that is already waiting but a new entity id, so the key on op_id is what
    // refuses it; the count below shows that the first row was not replaced.
    auto twice = conn.execute("INSERT INTO outbox (op_id, entity, entity_id, hlc) VALUES ('y', 'task', 'v', '4:0000')");
    ASSERT_FALSE(twice);
    EXPECT_EQ(int_of(conn, "SELECT count(*) FROM outbox"), 2);
    ASSERT_OK(conn.execute("INSERT INTO outbox (op_id, entity, entity_id, hlc) VALUES ('z', 'task', 't', '5:0000')"));
    EXPECT_EQ(int_of(conn, "SELECT attempts FROM outbox WHERE op_id = 'z'"), 0);
}

// The upgrade sets every cursor back to 0 and remembers how far reading had got, so a stream read
// up to 42 is read again until 42.
TEST_F(OldDatabase, Version26ReadsEveryStreamAgain) {
    struct Case {
        const char* cursor;
        // Empty means that no such row is expected: a cursor still at 0 has nothing to read a
        // second time.
        std::optional<std::string> read_again;
    };
    for (const Case& c : {Case{"42", std::string("42")}, Case{"0", std::nullopt}}) {
        // Each case needs a database at version 25, so it gets its own file and does not reuse the
        // one migrated in the round before.
        TempDir d;
        Connection db = open_keyed(d.path() / "v25.db");
        testing::migrate_to(db, 25);
        ASSERT_OK(db.execute("UPDATE meta SET value = ?1 WHERE key = 'sync_cursor'", c.cursor));
        ASSERT_OK(db.execute("INSERT INTO share_cursors (stream_id, last_seq) VALUES ('s1', 7)"));
        ASSERT_OK(run_migrations(db));
        EXPECT_EQ(text_of(db, "SELECT value FROM meta WHERE key = 'sync_cursor'"), "0");
        EXPECT_EQ(db.query_optional_text("SELECT value FROM meta WHERE key = 'sync_read_again_until'").value(),
                  c.read_again);
        // The share cursor follows the same rule per stream: last_seq 7 becomes 0 and the old 7 is
        // kept beside it.
        EXPECT_EQ(text_of(db, "SELECT last_seq || '/' || read_again_until FROM share_cursors"), "0/7");
    }
}

// The feed keeps a sequence number per task that rises with each change. Tests compare these
// numbers with each other or with the current maximum and not with fixed values.
TEST(Schema, TaskChangeFeedTriggers) {
    TempDir dir;
    auto conn = open_keyed(dir.path() / "x.db");
    ASSERT_OK(run_migrations(conn));
    ASSERT_OK(conn.execute_batch(
        "INSERT INTO tasks (id, title, created_at, updated_at, hlc_timestamp, device_id) VALUES "
        "('a', 'a', 'c', 'u', 'h', 'd'), ('b', 'b', 'c', 'u', 'h', 'd'), ('c', 'c', 'c', 'u', 'h', 'd');"
        "INSERT INTO tags (id, name, created_at) VALUES ('g', 'home', 'c');"
        "INSERT INTO task_tags (task_id, tag_id, assigned_at) VALUES ('a', 'g', 'c');"
        "INSERT INTO subtasks (id, task_id, title, created_at) VALUES ('s', 'b', 'x', 'c');"));
    auto seq = [&](const char* id) {
        return int_of(conn, std::string("SELECT seq FROM task_changes WHERE task_id = '") + id + "'");
    };
    const auto head = [&] { return int_of(conn, "SELECT MAX(seq) FROM task_changes"); };
    // In SQLite the outer statement's OR IGNORE also overrides the conflict handling inside
    // triggers. Task a already has a feed row, so this proves that its number still advances.
    ASSERT_OK(conn.execute("UPDATE OR IGNORE tasks SET title = 'a2' WHERE id = 'a'"));
    EXPECT_EQ(seq("a"), head());
    // Moving a step changes two tasks, the one it leaves and the one it joins, so both b and c
    // must move past a.
    ASSERT_OK(conn.execute("UPDATE subtasks SET task_id = 'c' WHERE id = 's'"));
    EXPECT_GT(seq("b"), seq("a"));
    EXPECT_GT(seq("c"), seq("a"));
    const auto before = seq("b");
    // Renaming a tag reports the tasks that carry it. Only a has the tag, so b's number must stay
    // as it was.
    ASSERT_OK(conn.execute("UPDATE tags SET name = 'house'"));
    EXPECT_EQ(seq("a"), head());
    EXPECT_EQ(seq("b"), before);
    // A soft-deleted task purged later was reported already; a live one
    // deleted outright is a change.
    ASSERT_OK(conn.execute("UPDATE tasks SET is_deleted = 1 WHERE id = 'b'"));
    // Once the soft delete has been reported, the purge takes the feed row away, so b ends with
    // none; a, deleted while live, keeps one row that announces the loss.
    ASSERT_OK(conn.execute("DELETE FROM tasks WHERE id = 'b'"));
    EXPECT_EQ(int_of(conn, "SELECT count(*) FROM task_changes WHERE task_id = 'b'"), 0);
    ASSERT_OK(conn.execute("DELETE FROM tasks WHERE id = 'a'"));
    EXPECT_EQ(int_of(conn, "SELECT count(*) FROM task_changes WHERE task_id = 'a'"), 1);
}

}  // namespace
}  // namespace orvane::db

namespace orvane::db {
namespace {

TEST(Schema, ConstraintsAndCascades) {
    testing::TempDir dir;
    auto conn = testing::open_keyed(dir.path() / "x.db");
    ASSERT_OK(run_migrations(conn));
    // Seeds one valid row for each rule tested below. The two activity rows without a request key
    // are accepted together because a UNIQUE index treats NULLs as distinct.
    ASSERT_OK(conn.execute_batch(
        "INSERT INTO lists (id, name, owner_id, created_at, updated_at, hlc_timestamp) VALUES ('L', 'Work', 'o', 'c', 'u', 'h');"
        "INSERT INTO list_members (list_id, user_id, joined_at) VALUES ('L', 'u1', 'j');"
        "INSERT INTO tasks (id, list_id, title, created_at, updated_at, hlc_timestamp, device_id) VALUES "
        "('t1', 'L', 'a', 'c', 'u', 'h', 'd'), ('t2', 'L', 'b', 'c', 'u', 'h', 'd');"
        "INSERT INTO subtasks (id, task_id, title, created_at) VALUES ('s1', 't2', 'x', 'c');"
        "INSERT INTO tags (id, name, created_at) VALUES ('g1', 'Home', 'c');"
        "INSERT INTO task_tags (task_id, tag_id, assigned_at) VALUES ('t2', 'g1', 'c');"
        "INSERT INTO rolled_fields VALUES ('t2', 'task', 't2', 'do_date', '\"2024-01-01\"');"
        "INSERT INTO api_clients (id, name, token_hash, created_at) VALUES ('c1', 'Tool', zeroblob(32), 'c');"
        "INSERT INTO api_confirmations (id, client_id, operation, payload_json, created_at, expires_at) VALUES "
        "('k1', 'c1', 'op', '{}', 'c', 'e');"
        "INSERT INTO api_activity (client_id, request_key, action, result_code, at) VALUES ('c1', 'r1', 'a', 'OK', 'at'),"
        " ('c1', NULL, 'a', 'OK', 'at'), ('c1', NULL, 'a', 'OK', 'at');"
        "INSERT INTO sync_clamped_ops VALUES ('dev', 'op', 1);"
        "INSERT INTO share_state (stream_id, kind, local_id, role, owner_id, owner_public, created_at, updated_at) "
        "VALUES ('s', 'list', 'L', 'owner', 'o', x'00', 'c', 'u');"));

    // Most entries repeat a seeded row with one thing changed: a tag name differing only in case,
    // a one-byte token hash where 32 bytes passed, a used request key, a second stream for list L.
    // The others try a status or kind outside the accepted values, or a payload kept beside the
    // status 'done'.
    const char* refused[] = {
        "INSERT INTO tags (id, name, created_at) VALUES ('g2', 'HOME', 'c')",
        "INSERT INTO api_confirmations (id, client_id, operation, payload_json, status, created_at, expires_at) "
        "VALUES ('k2', 'c1', 'op', '{}', 'done', 'c', 'e')",
        "INSERT INTO api_confirmations (id, client_id, operation, status, created_at, expires_at) "
        "VALUES ('k3', 'c1', 'op', 'later', 'c', 'e')",
        "INSERT INTO api_clients (id, name, token_hash, created_at) VALUES ('c2', 'Short', x'00', 'c')",
        "INSERT INTO api_activity (client_id, request_key, action, result_code, at) VALUES ('c1', 'r1', 'a', 'OK', 'at')",
        "INSERT INTO sync_clamped_ops VALUES ('dev', 'op', 2)",
        "INSERT INTO share_state (stream_id, kind, local_id, role, owner_id, owner_public, created_at, updated_at) "
        "VALUES ('s2', 'list', 'L', 'owner', 'o', x'00', 'c', 'u')",
        "INSERT INTO share_state (stream_id, kind, local_id, role, owner_id, owner_public, created_at, updated_at) "
        "VALUES ('s3', 'folder', 'X', 'owner', 'o', x'00', 'c', 'u')",
    };
    // Printing the statement tells which constraint failed to refuse, since the loop itself gives
    // no name.
    for (const char* sql : refused) EXPECT_FALSE(conn.execute(sql)) << sql;

    // Deleting t2 must take its step, tag link and rolled value with it. These tables held rows
    // for t2 alone, so a plain count of 0 is enough.
    ASSERT_OK(conn.execute("DELETE FROM tasks WHERE id = 't2'"));
    for (const char* table : {"subtasks", "task_tags", "rolled_fields"})
        EXPECT_EQ(testing::int_of(conn, std::string("SELECT count(*) FROM ") + table), 0) << table;
    // Tasks outlive their list: t1 falls back to the Inbox, while the membership row, meaningless
    // without the list, is removed.
    ASSERT_OK(conn.execute("DELETE FROM lists WHERE id = 'L'"));
    EXPECT_EQ(testing::text_of(conn, "SELECT list_id FROM tasks WHERE id = 't1'"), "00000000-0000-4000-8000-000000000001");
    EXPECT_EQ(testing::int_of(conn, "SELECT count(*) FROM list_members"), 0);
    ASSERT_OK(conn.execute("DELETE FROM api_clients"));
    EXPECT_EQ(testing::int_of(conn, "SELECT count(*) FROM api_confirmations"), 0);
    // Confirmations go with their client, but the three activity rows remain as a record of what
    // it did.
    EXPECT_EQ(testing::int_of(conn, "SELECT count(*) FROM api_activity"), 3);
}

}  // namespace
}  // namespace orvane::db
