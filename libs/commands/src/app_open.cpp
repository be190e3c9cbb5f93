#include "orvane/commands/app_open.hpp"

#include "orvane/ai/provider_config.hpp"
#include "orvane/commands/context.hpp"

namespace orvane::commands {

AppOpenRecord record_app_open(const db::Database& database, const base::Clock& clock, const base::Logger& log,
                              const ReminderWake& wake) {
    const auto warn = log.with_target("orvane_app_lib::commands");
    const auto now = domain::Timestamp::from_time_point(clock.now());
    // Only these can have a reminder missed; a long-used file holds tens of thousands of others.
    auto tasks = database.active_tasks_with_reminder();

    auto moved = database.run_repeat_sweep(now);
    if (!moved) warn.warn("could not roll forward missed recurrences", {{"kind", std::string(db::db_error_kind(moved.error()))}});
    else if (*moved > 0) wake.wake();

    std::optional<domain::Timestamp> last_active;
    std::optional<domain::Timestamp> last_seen;
    auto updated = database.update_settings([&](db::AppSettings& s) {
        last_active = s.last_active_at;
        last_seen = s.reminders_last_seen_at;
        s.last_active_at = now;
        s.reminders_last_seen_at = now;
        // A former built-in default counts as no pick, so the recommended model can take its place.
        ai::clear_legacy_default_model(s.ai_model);
    });
    AppOpenRecord record;
    if (!updated) {
        warn.warn("could not record the app's open", {{"kind", std::string(db::db_error_kind(updated.error()))}});
        return record;
    }
    if (last_active) {
        // A clock set back counts as no absence.
        std::int64_t seconds = std::max<std::int64_t>(0, domain::nanos_between(*last_active, now) / 1'000'000'000);
        if (seconds >= kAwaySeconds) {
            record.away = true;
            record.away_days = std::uint64_t(seconds) / 86'400;
        }
    } else {
        record.first_run = true;
    }
    if (last_seen && tasks) {
        for (const auto& task : *tasks) {
            if (task.status != domain::TaskStatus::active || !task.reminder_at) continue;
            if (*last_seen < *task.reminder_at && *task.reminder_at <= now)
                record.missed_reminders.push_back({task.id.to_string(), task.title, false});
        }
    }
    return record;
}

}  // namespace orvane::commands
