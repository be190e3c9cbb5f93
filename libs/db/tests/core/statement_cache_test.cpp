#include <sqlite3.h>

#include "db_test_support.hpp"

namespace orvane::db::testing {
namespace {

Connection memory_db() {
    auto conn = Connection::open(":memory:");
    EXPECT_TRUE(conn.has_value());
    EXPECT_TRUE(conn->execute_batch("CREATE TABLE t (id INTEGER PRIMARY KEY, name TEXT UNIQUE);"
                                    "INSERT INTO t (id, name) VALUES (1, 'a'), (2, 'b'), (3, 'c');"));
    return std::move(*conn);
}

constexpr const char* kAll = "SELECT id FROM t ORDER BY id";

// Every statement prepared on the connection: at the checks below none is in
// use, so these are the cached ones.
std::size_t prepared_statements(Connection& conn) {
    std::size_t n = 0;
    for (auto* st = sqlite3_next_stmt(conn.handle(), nullptr); st; st = sqlite3_next_stmt(conn.handle(), st)) ++n;
    return n;
}

TEST(StatementCache, NestedQueryOfTheSameTextGetsAStatementOfItsOwn) {
    auto conn = memory_db();
    {  // warm the cache so the outer statement is the cached one
        auto st = conn.prepare(kAll);
        ASSERT_TRUE(st);
    }
    auto outer = conn.prepare(kAll);
    ASSERT_TRUE(outer);
    ASSERT_TRUE(*outer->step());
    ASSERT_EQ(*outer->int64(0), 1);
    std::vector<std::int64_t> inner_ids;
    {
        auto inner = conn.prepare(kAll);
        ASSERT_TRUE(inner);
        EXPECT_NE(inner->handle(), outer->handle());
        while (*inner->step()) inner_ids.push_back(*inner->int64(0));
    }
    EXPECT_EQ(inner_ids, (std::vector<std::int64_t>{1, 2, 3}));
    // The outer walk carries on where it was.
    ASSERT_TRUE(*outer->step());
    EXPECT_EQ(*outer->int64(0), 2);
    // Both twins went back: one idle copy is kept, and a statement held
    // alongside never gets the one in use.
    *outer = Statement{};
    EXPECT_EQ(prepared_statements(conn), 1u);
    auto a = conn.prepare(kAll);
    auto b = conn.prepare(kAll);
    ASSERT_TRUE(a && b);
    EXPECT_NE(a->handle(), b->handle());
}

TEST(StatementCache, AStatementComesBackResetAndUnbound) {
    auto conn = memory_db();
    sqlite3_stmt* first = nullptr;
    {
        auto st = conn.prepare("SELECT ?1, id FROM t ORDER BY id");
        ASSERT_TRUE(st);
        first = st->handle();
        ASSERT_TRUE(st->bind(1, std::int64_t{42}));
        ASSERT_TRUE(*st->step());  // left mid-rows
    }
    auto st = conn.prepare("SELECT ?1, id FROM t ORDER BY id");
    ASSERT_TRUE(st);
    EXPECT_EQ(st->handle(), first);  // reused, not prepared again
    ASSERT_TRUE(*st->step());
    EXPECT_TRUE(st->is_null(0));      // the old binding is gone
    EXPECT_EQ(*st->int64(1), 1);      // and it starts from the first row
    // One-row helpers share the text's statement; each call binds anew.
    for (std::int64_t id : {1, 3, 2})
        EXPECT_EQ(*conn.query_int64("SELECT id FROM t WHERE id = ?1", id), id);
}

TEST(StatementCache, AFailedStatementLeavesTheCacheUsable) {
    auto conn = memory_db();
    constexpr const char* kInsert = "INSERT INTO t (id, name) VALUES (?1, ?2)";
    auto dup = conn.execute(kInsert, std::int64_t{9}, "a");  // name is unique
    ASSERT_FALSE(dup);
    EXPECT_TRUE(dup.error().is_sqlite()) << to_string(dup.error());
    EXPECT_EQ(dup.error().sqlite_code, 19);  // constraint
    EXPECT_EQ(*conn.execute(kInsert, std::int64_t{9}, "z"), 1);
    // Wrong parameter count and bad SQL change nothing either.
    EXPECT_FALSE(conn.execute(kInsert, std::int64_t{10}));
    EXPECT_FALSE(conn.prepare("SELECT FROM nowhere"));
    EXPECT_EQ(*conn.execute(kInsert, std::int64_t{10}, "y"), 1);
    EXPECT_EQ(*conn.query_int64("SELECT count(*) FROM t"), 5);
    // No statement in the cache is left running: VACUUM refuses to run
    // beside one.
    EXPECT_TRUE(conn.execute_batch("BEGIN; COMMIT; VACUUM;"));
}

TEST(StatementCache, BoundedWithTheLeastRecentlyUsedDropped) {
    auto conn = memory_db();
    sqlite3_stmt* hot = nullptr;
    {
        auto st = conn.prepare(kAll);
        ASSERT_TRUE(st);
        hot = st->handle();
    }
    const auto n = static_cast<int>(Connection::kStatementCacheSize) * 2;
    for (int i = 0; i < n; ++i) {
        ASSERT_TRUE(conn.query_int64("SELECT " + std::to_string(i)));
        if (i % 8 == 0) {
            ASSERT_TRUE(conn.prepare(kAll));  // used now and then, so kept
        }
        EXPECT_LE(prepared_statements(conn), Connection::kStatementCacheSize);
    }
    EXPECT_EQ(prepared_statements(conn), Connection::kStatementCacheSize);
    auto st = conn.prepare(kAll);
    ASSERT_TRUE(st);
    EXPECT_EQ(st->handle(), hot);
}

TEST(StatementCache, SchemaChangesAndClosingAreSafe) {
    auto conn = memory_db();
    {
        auto st = conn.prepare("SELECT * FROM t");
        ASSERT_TRUE(st && *st->step());
        EXPECT_EQ(st->column_count(), 2);
    }
    ASSERT_TRUE(conn.execute_batch("ALTER TABLE t ADD COLUMN extra TEXT DEFAULT 'x'"));
    {
        auto st = conn.prepare("SELECT * FROM t");
        ASSERT_TRUE(st && *st->step());
        ASSERT_EQ(st->column_count(), 3);
        EXPECT_EQ(*st->text(2), "x");
    }
    ASSERT_TRUE(conn.execute_batch("DROP TABLE t; CREATE TABLE t (id INTEGER, name TEXT);"));
    EXPECT_EQ(*conn.query_int64("SELECT count(*) FROM t"), 0);
    // A statement may outlive a move and a close of its connection.
    auto held = conn.prepare("SELECT count(*) FROM t");
    ASSERT_TRUE(held);
    Connection moved = std::move(conn);
    EXPECT_EQ(*moved.query_int64("SELECT count(*) FROM t"), 0);
    ASSERT_TRUE(*held->step());
    moved.close();
    held = Statement{};
}

TEST(StatementCache, SnapshotsSeeColumnsAddedAfterTheirStatementWasCached) {
    TempDir dir;
    auto conn = open_keyed(dir.path() / "tasks.db");
    ASSERT_TRUE(run_migrations(conn));
    ASSERT_TRUE(conn.execute("INSERT INTO tags (id, name, created_at) VALUES ('t1', 'home', '2025-01-01')"));
    auto before = load_entity_json(conn, Entity::tag, "x.id = ?1", "t1");
    ASSERT_TRUE(before);
    ASSERT_EQ(before->size(), 1u);
    EXPECT_FALSE(before->at("t1").contains("note"));
    ASSERT_TRUE(conn.execute_batch("ALTER TABLE tags ADD COLUMN note TEXT DEFAULT 'n'"));
    auto after = load_entity_json(conn, Entity::tag, "x.id = ?1", "t1");
    ASSERT_TRUE(after);
    EXPECT_EQ(after->at("t1").value("note", ""), "n");
    EXPECT_EQ(after->at("t1").value("name", ""), "home");
    EXPECT_TRUE(after->at("t1").contains("sync_list_id"));  // the last column
}

}  // namespace
}  // namespace orvane::db::testing
