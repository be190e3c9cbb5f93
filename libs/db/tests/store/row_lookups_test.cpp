#include "db_test_support.hpp"

namespace orvane::db {
namespace {

using testing::TempDir;

class RowLookups : public ::testing::Test {
protected:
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
    Connection conn = testing::open_keyed(dir.path() / "x.db");
};

TEST_F(RowLookups, OneRowReads) {
    EXPECT_EQ(first_list_order_key(conn, R"(["la","lb"])").value(), "n3");
    EXPECT_TRUE(first_list_order_key(conn, R"(["nope"])").error().is_no_rows());
    EXPECT_FALSE(group_has_live_lists(conn, "g1").value());
    EXPECT_TRUE(group_has_live_lists(conn, "g2").value());
    EXPECT_EQ(count_live_tasks_in_list(conn, "lb").value(), 1);
    EXPECT_EQ(task_title_and_notes(conn, "t1").value(), (TitleAndNotes{"one", std::nullopt}));
    EXPECT_EQ(task_title_and_notes(conn, "t2").value(), (TitleAndNotes{"two", std::string()}));
    EXPECT_TRUE(task_title_and_notes(conn, "t9").error().is_no_rows());
    EXPECT_EQ(list_of_step(conn, "s1").value(), "lb");
    EXPECT_FALSE(tag_has_live_assignments(conn, "g").value());
    EXPECT_EQ(task_field_clock(conn, "t1", "title").value(), "5:0000:a");
    EXPECT_TRUE(task_field_clock(conn, "t1", "notes").error().is_no_rows());
    EXPECT_TRUE(row_exists(conn, "SELECT 1 FROM tags WHERE id = ?1", std::string("g")).has_value());
    EXPECT_TRUE(row_exists(conn, "SELECT 1 FROM tags WHERE id = ?1", std::string("x")).error().is_no_rows());
}

}  // namespace
}  // namespace orvane::db
