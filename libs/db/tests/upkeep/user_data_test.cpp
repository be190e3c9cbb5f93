/*
 * Checks which rows make a database count as holding user data, starting from a fresh one that
 * holds none.
 */
#include "store/task_search.hpp"
#include "uow_fixture.hpp"

namespace orvane::db::testing {
namespace {

using UserData = UowDb;

TEST_F(UserData, FreshDatabaseHoldsNoneAndEachKindOfRowCounts) {
    const auto base_state = *database_holds_user_data(conn);
    ASSERT_FALSE(base_state);
    // A list counts even when marked deleted, and so does a lone field clock; an empty
    // sync_enabled or a stored hlc_last does not.
    const struct {
        const char* sql;
        bool holds;
    } cases[] = {
        {"INSERT INTO tags (id, name, created_at) VALUES ('t', 'a', 'x')", true},
        {"INSERT INTO lists (id, name, owner_id, created_at, updated_at, hlc_timestamp, is_deleted) VALUES "
         "('l', 'L', 'me', 'x', 'x', '', 1)",
         true},
        {"INSERT OR REPLACE INTO meta (key, value) VALUES ('sync_enabled', '1')", true},
        {"INSERT OR REPLACE INTO meta (key, value) VALUES ('sync_enabled', '')", false},
        {"INSERT OR REPLACE INTO meta (key, value) VALUES ('hlc_last', '99:0000:n')", false},
        {"INSERT INTO field_clocks (entity, entity_id, field, hlc) VALUES ('task', 'x', 'title', '1')", true},
    };
    for (const auto& c : cases) {
        // Undoes each case's row so the next starts fresh. ROLLBACK TO leaves the savepoint open,
        // hence the RELEASE after it.
        ASSERT_OK(conn.execute_batch("SAVEPOINT probe"));
        ASSERT_OK(conn.execute_batch(c.sql));
        EXPECT_EQ(database_holds_user_data(conn), c.holds) << c.sql;
        ASSERT_OK(conn.execute_batch("ROLLBACK TO probe; RELEASE probe"));
    }
}

TEST_F(UserData, TheSearchIndexAloneIsNoUserData) {
    ASSERT_OK(build_task_search_index(conn));
    EXPECT_EQ(database_holds_user_data(conn), false);
}

}  // namespace
}  // namespace orvane::db::testing
