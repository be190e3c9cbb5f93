// The sweep the program runs at start-up and after each sync moves repeats
// locally: their clocks and the outbox stay as they were.
#include <gtest/gtest.h>

#include "store/store_ops_fixture.hpp"
#include "repeat/sweep.hpp"
#include "orvane/domain/recurrence.hpp"
#include "repeat/repeat_engine_test_support.hpp"

namespace orvane::db::repeat_engine {
namespace {

using namespace orvane::db::testing;
using repeat_engine::testing::UTC;

using StoreSweep = PooledStore;

TEST_F(StoreSweep, MissedRepeatsMoveLocallyWithTheirClockValuesKept) {
    ASSERT_OK(raw().execute(
        "INSERT INTO tasks (id, title, created_at, updated_at, hlc_timestamp, device_id, order_key, do_date, horizon, "
        "recurrence_rule_json) VALUES ('10000000-0000-4000-8000-000000000001', 't', '2025-01-01T00:00:00+00:00', "
        "'2025-01-01T00:00:00+00:00', '1:0000', 'dev', 'n0', '2025-03-03', 'today', ?1)",
        domain::recurrence_rule_to_json(repeat_engine::testing::weekly(1))));
    const auto clock = repeat_clock_at(UTC(2025, 3, 5, 12, 0), nullptr);
    EXPECT_EQ(run_repeat_sweep(db, clock), DbResult<std::size_t>(1));
    EXPECT_EQ(text("SELECT do_date FROM tasks"), "2025-03-10");
    EXPECT_EQ(text("SELECT value_json FROM rolled_fields WHERE field = 'do_date'"), R"("2025-03-03")");
    EXPECT_EQ(count("SELECT count(*) FROM outbox"), 0);
    EXPECT_EQ(run_repeat_sweep(db, clock), DbResult<std::size_t>(0));
}

}  // namespace
}  // namespace orvane::db::repeat_engine
