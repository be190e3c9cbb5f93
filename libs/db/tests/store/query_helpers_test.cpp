/*
 * Checks small query helpers, SQL and text builders, and the engine's backup and outbox calls. The
 * fixture migrates an encrypted database and plants one set of rows in which live and deleted ones
 * stand side by side, so that a read shows which of them it counts. The remaining tests need no
 * such rows and open their own databases where they use one.
 */
#include "db_test_support.hpp"
#include "orvane/domain/time/grammar.hpp"

namespace orvane::db {
namespace {

using testing::TempDir;

class QueryHelpers : public ::testing::Test {
protected:
    // List la is deleted and alone in group g1; lb is live in g2. Task t1 is live with NULL notes,
    // t2 is deleted with empty notes, and the one tag assignment is deleted.
    void SetUp() override {
        ASSERT_OK(run_migrations(conn));
        ASSERT_OK(conn.execute_batch(
            "INSERT INTO lists (id, name, owner_id, order_key, created_at, updated_at, hlc_timestamp, is_deleted, group_id) VALUES "
            "('la', 'A', 'o', 'n5', '2', 'u', 'h', 1, 'g1'), ('lb', 'B', 'o', 'n3', '1', 'u', 'h', 0, 'g2');"
            "INSERT INTO tasks (id, list_id, title, description, created_at, updated_at, hlc_timestamp, device_id, is_deleted) VALUES "
            "('t1', 'lb', 'one', NULL, 'c', 'u', 'h', 'd', 0), ('t2', 'lb', 'two', '', 'c', 'u', 'h', 'd', 1);"
            "INSERT INTO subtasks (id, task_id, title, created_at) VALUES ('s1', 't1', 'x', 'c');"
            "INSERT INTO tags (id, name, created_at) VALUES ('g', 'home', 'c');"
            "INSERT INTO task_tags (task_id, tag_id, assigned_at, deleted_at) VALUES ('t1', 'g', 'c', 'gone');"
            "INSERT INTO field_clocks (entity, entity_id, field, hlc) VALUES ('task', 't1', 'title', '5:0000:a');"));
    }
    TempDir dir;
    // Has to be declared after dir: the file lies in that folder, and members are destroyed in
    // reverse order, so the connection closes first.
    Connection conn = testing::open_keyed(dir.path() / "x.db");
};

TEST_F(QueryHelpers, OneRowReads) {
    // lb is chosen though it is named second, so the order of the ids in the JSON text does not
    // decide.
    EXPECT_EQ(first_list_order_key(conn, R"(["la","lb"])").value(), "n3");
    EXPECT_TRUE(first_list_order_key(conn, R"(["nope"])").error().is_no_rows());
    EXPECT_FALSE(group_has_live_lists(conn, "g1").value());
    EXPECT_TRUE(group_has_live_lists(conn, "g2").value());
    EXPECT_EQ(count_live_tasks_in_list(conn, "lb").value(), 1);
    // NULL notes and empty notes stay distinct. The read also returns t2, which is deleted.
    EXPECT_EQ(task_title_and_notes(conn, "t1").value(), (TitleAndNotes{"one", std::nullopt}));
    EXPECT_EQ(task_title_and_notes(conn, "t2").value(), (TitleAndNotes{"two", std::string()}));
    EXPECT_TRUE(task_title_and_notes(conn, "t9").error().is_no_rows());
    // The path goes from step s1 to task t1 and on to its list lb.
    EXPECT_EQ(list_of_step(conn, "s1").value(), "lb");
    EXPECT_FALSE(tag_has_live_assignments(conn, "g").value());
    EXPECT_EQ(task_field_clock(conn, "t1", "title").value(), "5:0000:a");
    // A field without a clock is a "no rows" error, not an empty text.
    EXPECT_TRUE(task_field_clock(conn, "t1", "notes").error().is_no_rows());
    EXPECT_TRUE(row_exists(conn, "SELECT 1 FROM tags WHERE id = ?1", std::string("g")).has_value());
    EXPECT_TRUE(row_exists(conn, "SELECT 1 FROM tags WHERE id = ?1", std::string("x")).error().is_no_rows());
    EXPECT_GT(count_schema_objects(conn).value(), 30);
    EXPECT_EQ(read_integrity_check(conn).value(), "ok");
    // A busy value of 0 means that no other connection kept the checkpoint from finishing.
    EXPECT_EQ(checkpoint_wal_truncate(conn).value().busy, 0);
}

TEST(QueryBuilders, FilterClausesImportsAndComparisons) {
    std::string sql = "SELECT id FROM tasks WHERE 1";
    std::vector<SqlValue> values{std::int64_t{1}, std::int64_t{2}};
    add_filter_clause(sql, values, " AND horizon = ?", std::string("today"));
    add_filter_clause(sql, values, " AND (title LIKE ? OR description LIKE ?)", std::string("%x%"));
    EXPECT_EQ(sql, "SELECT id FROM tasks WHERE 1 AND horizon = ?3 AND (title LIKE ?4 OR description LIKE ?4)");
    EXPECT_EQ(values.size(), 4u);

    const auto at = domain::parse_timestamp_text("2024-03-01T08:00:00Z").value();
    // A true flag settles the answer, so the unreadable date does not matter.
    EXPECT_TRUE(list_made_by_import(true, at, "garbage"));
    // Times are compared as moments, not as text: Z and +00:00 are equal and count as made by the
    // import. One second earlier does not, nor does text that is no date.
    EXPECT_TRUE(list_made_by_import(false, at, "2024-03-01T08:00:00+00:00"));
    EXPECT_FALSE(list_made_by_import(false, at, "2024-03-01T07:59:59+00:00"));
    EXPECT_FALSE(list_made_by_import(false, at, "yesterday"));

    TempDir dir;
    auto a = testing::open_keyed(dir.path() / "a.db");
    auto b = testing::open_keyed(dir.path() / "b.db");
    ASSERT_OK(a.execute_batch("CREATE TABLE x (v); CREATE TABLE y (v);"));
    ASSERT_OK(b.execute_batch("CREATE TABLE y (v); CREATE TABLE x (v);"));
    // Lists tables in the order they were created. The two databases hold the same tables made in
    // opposite order, so this reader gives x, y for one and y, x for the other.
    const TextListReader names_in_rowid_order = [](Connection& c) -> DbResult<std::vector<std::string>> {
        auto st = TRY(c.prepare("SELECT name FROM sqlite_master ORDER BY rowid"));
        std::vector<std::string> out;
        while (TRY(st.step())) out.push_back(TRY(st.text(0)));
        return out;
    };
    EXPECT_EQ(compare_in_both_databases(a, b, "the schema", names_in_rowid_order).error(), "the schema differs");
    // Comparing a database with itself succeeds and returns the list both sides share.
    EXPECT_EQ(compare_in_both_databases(a, a, "the schema", names_in_rowid_order).value(),
              (std::vector<std::string>{"x", "y"}));
    const TextListReader failing = [](Connection& c) -> DbResult<std::vector<std::string>> {
        TRY(c.query_int64("SELECT count(*) FROM missing_table"));
        return std::vector<std::string>{};
    };
    // The first argument is read first and is called the plaintext database in the message.
    EXPECT_TRUE(compare_in_both_databases(a, b, "t", failing).error().starts_with("reading t from the plaintext database: "));
}

// Case matters in both parsers. A role that is not recognised, or is empty, becomes viewer;
// "global" stands for no stream id, while "Global" is taken as an ordinary one.
TEST(TextForms, ShareRolesAndStreams) {
    EXPECT_EQ(parse_share_role("owner"), ShareRole::owner);
    EXPECT_EQ(parse_share_role("collaborator"), ShareRole::collaborator);
    EXPECT_EQ(parse_share_role("Owner"), ShareRole::viewer);
    EXPECT_EQ(parse_share_role(""), ShareRole::viewer);
    EXPECT_EQ(parse_stream_id("global"), std::nullopt);
    EXPECT_EQ(parse_stream_id("Global"), "Global");
}

TEST(EngineHelpers, BackupNeedsAKeyAndAttemptsAreBumped) {
    TempDir dir;
    NullProgressSink quiet;
    auto opened = open_encrypted(dir.path() / "orvane.db", testing::test_key(), quiet);
    ASSERT_OK(opened);
    // The engine passes its own key to the callback, so the caller does not have to hold one.
    auto written = opened->backup_database(dir.path() / "backups", [](Connection& c, const DataKey& k,
                                                                      const std::filesystem::path& folder) {
        return write_pre_migration_copy(c, k, folder, 26);
    });
    ASSERT_OK(written);
    EXPECT_TRUE(std::filesystem::exists(*written));

    // Built from the pool alone, this engine has no key. It refuses before the empty callback
    // would be needed.
    const DatabaseEngine keyless = build_engine(opened->pool());
    auto refused = keyless.backup_database(dir.path(), {});
    ASSERT_FALSE(refused);
    EXPECT_EQ(to_string(refused.error()),
              "Invalid state transition or invariant violation: backups need an engine opened with open_encrypted");

    {
        // The block gives up this handle before the pooled calls below take a connection.
        auto conn = opened->connection();
        ASSERT_OK((*conn)->execute("INSERT INTO outbox (op_id, entity, entity_id, hlc) VALUES ('a', 'task', 't', 'h'), "
                                   "('b', 'task', 't', 'h')"));
    }
    EXPECT_EQ(opened->pooled_bump_outbox_attempts({}).value(), 0);
    // The result counts the rows changed: "a" exists and "zz" does not, so it is 1.
    EXPECT_EQ(opened->pooled_bump_outbox_attempts({"a", "zz"}).value(), 1);
    auto conn = opened->connection();
    EXPECT_EQ(testing::int_of(**conn, "SELECT attempts FROM outbox WHERE op_id = 'a'"), 1);
}

}  // namespace
}  // namespace orvane::db
