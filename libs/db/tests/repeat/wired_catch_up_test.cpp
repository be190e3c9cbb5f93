// The task store's catch-up runs the repeat engine's sweep.
#include <gtest/gtest.h>

#include "store/store_ops_fixture.hpp"
#include "repeat/repeat_moves.hpp"
#include "orvane/domain/recurrence.hpp"
#include "repeat/repeat_engine_test_support.hpp"

namespace orvane::db::repeat_engine {
namespace {

using namespace orvane::db::testing;
using repeat_engine::testing::D;

using StoreCatchUp = PooledStore;

// Checks the wiring from the store's entry point down to the sweep: the number returned is the
// number of tasks moved.
TEST_F(StoreCatchUp, MissedRepeatsMoveLocallyWithTheirClockValuesKept) {
    // Written through the raw connection, past the store's own operations, so the overdue row
    // exists before the catch-up and the outbox count below reflects the catch-up alone.
    ASSERT_OK(raw().execute(
        "INSERT INTO tasks (id, title, created_at, updated_at, hlc_timestamp, device_id, order_key, do_date, horizon, "
        "recurrence_rule_json) VALUES ('10000000-0000-4000-8000-000000000001', 't', '2025-01-01T00:00:00+00:00', "
        "'2025-01-01T00:00:00+00:00', '1:0000', 'dev', 'n0', '2025-03-03', 'today', ?1)",
        domain::recurrence_rule_to_json(repeat_engine::testing::weekly(1))));
    // The fixture's clock stands at 2025-03-05 12:00 UTC.
    EXPECT_EQ(catch_up_missed_repeats(db, D(2025, 3, 5), nullptr), DbResult<std::uint32_t>(1u));
    EXPECT_EQ(text("SELECT do_date FROM tasks"), "2025-03-10");
    EXPECT_EQ(text("SELECT value_json FROM rolled_fields WHERE field = 'do_date'"), R"("2025-03-03")");
    EXPECT_EQ(count("SELECT count(*) FROM outbox"), 0);
    // Running again on the same day returns 0, since 10 March is now ahead; catch-up can therefore
    // be repeated without moving a task twice.
    EXPECT_EQ(catch_up_missed_repeats(db, D(2025, 3, 5), nullptr), DbResult<std::uint32_t>(0u));
}

}  // namespace
}  // namespace orvane::db::repeat_engine
