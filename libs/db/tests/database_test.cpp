#include "db_test_support.hpp"
#include "orvane/db/database_files.hpp"

namespace orvane::db::testing {
namespace {

// The façade over a real encrypted file: what one copy does, another sees;
// an actor given to a copy rides on that copy's changes only.
class DatabaseFacade : public DatabaseTest {};

TEST_F(DatabaseFacade, CopiesShareOneDatabaseAndActorsStayWithTheirCopy) {
    const Database other = *db;
    ASSERT_OK(db->update_settings([](AppSettings& s) { s.app_lock = "pin"; }));
    auto seen = other.load_settings();
    ASSERT_TRUE(seen);
    EXPECT_EQ(seen->app_lock, "pin");

    ASSERT_OK(db->enable_sync_capture());
    int hooks = 0;
    db->set_commit_hook([&] { ++hooks; });
    auto inbox = db->lists();
    ASSERT_TRUE(inbox && !inbox->empty());
    auto made = db->acting_as(agent_actor("Claude")).create_list_group("Errands", {});
    ASSERT_TRUE(made) << to_string(made.error());
    EXPECT_GT(count("SELECT count(*) FROM outbox WHERE actor = '{\"k\":\"agent\",\"n\":\"Claude\"}'"), 0);
    EXPECT_EQ(hooks, 1);
    auto second = db->create_list_group("Home", {});
    ASSERT_TRUE(second);
    EXPECT_EQ(count("SELECT count(*) FROM outbox WHERE entity_id = '" + second->id.to_string() +
                    "' AND actor IS NOT NULL"),
              0);
}

}  // namespace
}  // namespace orvane::db::testing
