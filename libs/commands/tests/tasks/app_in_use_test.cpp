// Noting that the app is in use: both times move to now through the
// settings update, nothing happens while no database is open, and a failed
// write is logged with its kind.
#include "tasks_fixture.hpp"

#include "orvane/base/log_sinks.hpp"
#include "orvane/commands/tasks/app_in_use.hpp"
#include "orvane/testing/capture_log_sink.hpp"

using namespace orvane;
using namespace orvane::commands::tasks;
using namespace orvane::commands::tasks::testing;

TEST_F(TaskDb, RecordingTheAppInUseStampsBothTimesAndKeepsOtherSettings) {
    ASSERT_TRUE(db->update_settings([](db::AppSettings& s) { s.capture_learning = false; }));
    clock.advance(90s);
    record_app_in_use(*ctx);
    auto s = db->load_settings();
    ASSERT_TRUE(s);
    const auto now = domain::Timestamp::from_time_point(clock.now());
    EXPECT_EQ(s->reminders_last_seen_at, now);
    EXPECT_EQ(s->last_active_at, now);
    EXPECT_FALSE(s->capture_learning);
}

TEST_F(TaskDb, RecordingTheAppInUseLogsAFailedWrite) {
    auto router = std::make_shared<base::LogRouter>();
    auto sink = std::make_shared<base::CaptureLogSink>();
    router->add_sink(sink);
    ctx->set_logger(base::Logger(router, "orvane_app_lib"));
    raw("CREATE TRIGGER refuse_settings BEFORE UPDATE ON app_settings BEGIN SELECT RAISE(ABORT, 'read only'); END");
    raw("CREATE TRIGGER refuse_new_settings BEFORE INSERT ON app_settings BEGIN SELECT RAISE(ABORT, 'read only'); END");
    record_app_in_use(*ctx);
    const auto lines = sink->lines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].message, "could not record that the app is in use");
    EXPECT_TRUE(lines[0].field("kind").has_value());

    ctx->begin_erase();
    record_app_in_use(*ctx);  // no database: nothing to do, nothing logged
    EXPECT_EQ(sink->lines().size(), 1u);
}
