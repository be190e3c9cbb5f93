/*
 * Checks the lookups that tell whether a group, a list or a tag still has anything live in it,
 * using rows where live and deleted ones stand together.
 */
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
            "INSERT INTO tags (id, name, created_at) VALUES ('g', 'home', 'c');"
            "INSERT INTO task_tags (task_id, tag_id, assigned_at, deleted_at) VALUES ('t1', 'g', 'c', 'gone');"));
    }
    TempDir dir;
    // Declared after dir because its file lies in that folder.
    Connection conn = testing::open_keyed(dir.path() / "x.db");
};

TEST_F(RowLookups, OneRowReads) {
    // The only list in g1 is deleted, so the group counts as empty. In the same way lb has two
    // tasks but one live, and the tag's single assignment is deleted.
    EXPECT_FALSE(group_has_live_lists(conn, "g1").value());
    EXPECT_TRUE(group_has_live_lists(conn, "g2").value());
    EXPECT_EQ(count_live_tasks_in_list(conn, "lb").value(), 1);
    EXPECT_FALSE(tag_has_live_assignments(conn, "g").value());
}

}  // namespace
}  // namespace orvane::db
