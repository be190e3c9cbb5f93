#include "orvane/commands/tasks/app_in_use.hpp"

#include "orvane/domain/time/zones.hpp"

namespace orvane::commands::tasks {

void record_app_in_use(TaskContext& ctx) {
    auto db = ctx.database();
    if (!db) return;
    const auto now = domain::timestamp_now(ctx.clock());
    // Only these two members change, under the settings write lock, so a
    // settings save made meanwhile is kept.
    auto written = db->update_settings([&](db::AppSettings& s) {
        s.reminders_last_seen_at = now;
        s.last_active_at = now;
    });
    if (!written)
        ctx.log().warn("could not record that the app is in use",
                       {{"kind", std::string(db::db_error_kind(written.error()))}});
}

}  // namespace orvane::commands::tasks
