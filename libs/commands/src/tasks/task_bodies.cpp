/*
 * Carries out the actions on a single task, its change of time zone, and the fresh start sweep
 * with its undo. The task actions follow one path: get the database or refuse with the locked
 * text, parse the id, do the database work, turn an error into a failure, signal that tasks
 * changed, and build a view where one is returned. The signal is sent only after the database work
 * succeeds. Re-timing floating tasks stands apart from this path and depends on a signature of the
 * current zone.
 */
#include "orvane/commands/tasks/task_bodies.hpp"

#include "orvane/base/unicode.hpp"

#include "orvane/commands/tasks/task_save.hpp"
#include "orvane/commands/tasks/task_views.hpp"
#include "orvane/domain/hlc.hpp"
#include "orvane/domain/time/patterns.hpp"
#include "orvane/domain/time/zones.hpp"
#include "tasks/task_text.hpp"

namespace orvane::commands::tasks {

using domain::Task;
using domain::Timestamp;

namespace {

// T has to be named at the call, because a failure alone does not tell which kind of Answer is
// being refused.
template <class T>
Answer<T> refuse(ipc::Failure failure) {
    return std::unexpected(std::move(failure));
}

// The id read as a UUID, or the reader's message.
Answer<base::Uuid> task_id_of(std::string_view text) {
    auto id = base::Uuid::parse(text);
    if (!id) return refuse<base::Uuid>(id.error().message());
    return *id;
}

// The calendar day in the context's zone, which near midnight can differ from the UTC day.
domain::CivilDate today(const TaskContext& ctx) { return domain::local_now(ctx.clock(), ctx.zones()).date; }

// Stamps an edit. The version stops at its maximum instead of wrapping to 0, which would make the
// newest edit look like the oldest. The next clock text is built from the task's previous one as
// well as from the current time.
void touch(Task& task, const base::Clock& clock) {
    const auto now = domain::timestamp_now(clock);
    task.updated_at = now;
    if (task.version != std::numeric_limits<std::uint64_t>::max()) ++task.version;
    task.hlc_timestamp = domain::next_hlc_text(task.hlc_timestamp, now.unix_millis());
}

}  // namespace

Answer<std::optional<domain::TaskView>> toggle_task_body(TaskContext& ctx, std::string_view id_text,
                                                         std::optional<std::uint32_t> actual_minutes) {
    using R = std::optional<domain::TaskView>;
    auto db = ctx.database();
    if (!db) return refuse<R>(locked_text());
    auto id = task_id_of(id_text);
    if (!id) return refuse<R>(id.error());
    std::optional<std::int32_t> minutes;
    // Zero minutes is treated as no answer. The cap is the largest int32, so the cast cannot turn
    // a huge count negative: 3,000,000,000 is passed on as 2,147,483,647.
    if (actual_minutes && *actual_minutes != 0)
        minutes = static_cast<std::int32_t>(std::min<std::uint32_t>(*actual_minutes, 0x7fffffff));
    auto toggled = db->toggle_task(*id, minutes, domain::timestamp_now(ctx.clock()), today(ctx));
    if (!toggled) return refuse<R>(db_failure(toggled.error()));
    ctx.signal_tasks_changed();
    // Success without a task is not an error; the caller gets an empty result.
    if (!*toggled) return R{};
    return R(build_task_view(*db, ctx, std::move(**toggled)));
}

Answer<void> let_go_task_body(TaskContext& ctx, std::string_view id_text, std::optional<std::string> reason) {
    auto db = ctx.database();
    if (!db) return refuse<void>(locked_text());
    auto id = task_id_of(id_text);
    if (!id) return refuse<void>(id.error());
    if (auto done = db->let_go_task(*id, reason); !done) return refuse<void>(db_failure(done.error()));
    ctx.signal_tasks_changed();
    return {};
}

Answer<domain::TaskView> restore_task_body(TaskContext& ctx, std::string_view id_text) {
    using R = domain::TaskView;
    auto db = ctx.database();
    if (!db) return refuse<R>(locked_text());
    auto id = task_id_of(id_text);
    if (!id) return refuse<R>(id.error());
    // Loaded only to tell a missing task from a database failure; the loaded copy is not used
    // further.
    auto live = db->load_task(*id);
    if (!live) return refuse<R>(db_failure(live.error()));
    if (!*live) return refuse<R>(coded_failure(code::task_not_found));
    auto restored = db->restore_task(*id, today(ctx));
    if (!restored) return refuse<R>(db_failure(restored.error()));
    ctx.signal_tasks_changed();
    return build_task_view(*db, ctx, std::move(*restored));
}

Answer<void> delete_task_body(TaskContext& ctx, std::string_view id_text) {
    auto db = ctx.database();
    if (!db) return refuse<void>(locked_text());
    auto id = task_id_of(id_text);
    if (!id) return refuse<void>(id.error());
    if (auto done = db->delete_task(*id); !done) return refuse<void>(db_failure_or_not_found(done.error()));
    ctx.signal_tasks_changed();
    return {};
}

Answer<domain::TaskView> undelete_task_body(TaskContext& ctx, std::string_view id_text) {
    using R = domain::TaskView;
    auto db = ctx.database();
    if (!db) return refuse<R>(locked_text());
    auto id = task_id_of(id_text);
    if (!id) return refuse<R>(id.error());
    auto back = db->undelete_task(*id);
    if (!back) return refuse<R>(db_failure_or_not_found(back.error()));
    ctx.signal_tasks_changed();
    return build_task_view(*db, ctx, std::move(*back));
}

Answer<domain::TaskView> skip_recurrence_cycle_body(TaskContext& ctx, std::string_view id_text) {
    using R = domain::TaskView;
    auto db = ctx.database();
    if (!db) return refuse<R>(locked_text());
    auto id = task_id_of(id_text);
    if (!id) return refuse<R>(id.error());
    auto moved = db->skip_repeat_cycle(*id, today(ctx));
    if (!moved) return refuse<R>(db_failure(moved.error()));
    ctx.signal_tasks_changed();
    return build_task_view(*db, ctx, std::move(*moved));
}

// Moves a task's wall-clock time so that it names the same instant in another zone. 23:00 in July
// in New York is 05:00 the next day in Paris, so the date can change along with the time. The
// result is empty, and the caller leaves both fields alone, if the task has no date, no time that
// reads as %H:%M, or no instant for the two in the old zone.
std::optional<std::pair<domain::CivilDate, std::string>> rezone_scheduled_time(
    const Task& task, const std::optional<std::string>& new_zone, const base::TimeZoneProvider& zones) {
    if (!task.scheduled_time) return std::nullopt;
    auto time = domain::parse_time_with_pattern(*task.scheduled_time, "%H:%M");
    if (!time) return std::nullopt;
    const auto* old_zone = task.time_zone ? base::find_time_zone(*task.time_zone) : nullptr;
    // A missing or unknown zone name falls back to the current zone, here for the old zone and
    // below for the new one.
    if (!old_zone) old_zone = zones.zone();
    if (!task.do_date) return std::nullopt;
    const auto placed = domain::resolve_local(domain::CivilDateTime{*task.do_date, *time}, old_zone);
    if (!placed.first) return std::nullopt;
    const auto* to = new_zone ? base::find_time_zone(*new_zone) : nullptr;
    if (!to) to = zones.zone();
    const auto local = domain::civil_in_zone(*placed.first, to);
    return std::pair{local.date, domain::format_time_of_day(local.time, "%H:%M")};
}

Answer<domain::TaskView> set_task_time_zone_body(TaskContext& ctx, std::string_view id_text,
                                                 std::optional<std::string> time_zone) {
    using R = domain::TaskView;
    auto db = ctx.database();
    if (!db) return refuse<R>(locked_text());
    auto id = task_id_of(id_text);
    if (!id) return refuse<R>(id.error());
    std::optional<std::string> name;
    // A blank name counts as none: the task loses its own zone and is placed by the current one.
    if (time_zone && !base::trim_white_space(*time_zone).empty()) name = std::move(*time_zone);

    // The callback can answer only with a write or with nothing, so the reason for a refusal is
    // carried out through this variable.
    std::optional<ipc::Failure> refused;
    auto saved = db->write_task(*id, kNewTagColor, [&](const std::optional<Task>& live) -> std::optional<db::Database::TaskWrite> {
        if (!live) {
            refused = coded_failure(code::task_not_found);
            return std::nullopt;
        }
        const date::time_zone* zone = name ? base::find_time_zone(*name) : ctx.zones().zone();
        if (name && !zone) {
            refused = ipc::Failure::coded(ipc::InvokeError(code::time_zone_unknown).with_arg("zone", *name));
            return std::nullopt;
        }
        db::Database::TaskWrite write{*live, std::nullopt};
        Task& t = write.task;
        // Must run before time_zone is replaced below, since the old zone is read from the task
        // itself.
        if (auto moved = rezone_scheduled_time(t, name, ctx.zones())) {
            t.do_date = moved->first;
            t.scheduled_time = std::move(moved->second);
        }
        // due_date and reminder_at are instants and do not move; only their local forms are
        // derived again for the new zone. do_date and scheduled_time are wall-clock values, which
        // is why they had to be shifted.
        t.due_local = t.due_date ? std::optional(domain::civil_in_zone(*t.due_date, zone)) : std::nullopt;
        t.reminder_local = t.reminder_at ? std::optional(domain::civil_in_zone(*t.reminder_at, zone)) : std::nullopt;
        t.time_zone = name;
        touch(t, ctx.clock());
        return write;
    });
    if (!saved) return refuse<R>(db_failure(saved.error()));
    // An empty result without a recorded reason is also answered as not found.
    if (!*saved) return refuse<R>(refused.value_or(coded_failure(code::task_not_found)));
    ctx.signal_tasks_changed();
    return build_task_view(*db, ctx, std::move(**saved));
}

// Describes how the current zone behaves: its name, its offset now and its offset 183 days on
// (15,811,200 seconds). The later offset falls about half a year away, so zones that agree today
// but differ in daylight saving get different texts. The text also changes when daylight saving
// starts or ends. Without a zone the name is "-".
std::string zone_signature(const base::Clock& clock, const base::TimeZoneProvider& zones) {
    const auto* zone = zones.zone();
    const auto now = domain::timestamp_now(clock);
    // If no later time can be formed, the second offset repeats the first.
    const auto later = domain::add_seconds(now, 15'811'200).value_or(now);
    std::string name = "-";
    if (zone) name = zones.effective_zone_name();
    return name + "|" + std::to_string(domain::zone_offset_at(zone, now)) + "|" +
           std::to_string(domain::zone_offset_at(zone, later));
}

// A failure is logged and not returned, so the caller carries on with the times as stored.
void retime_floating_tasks(TaskContext& ctx, const db::Database& db) {
    auto done = db.retime_floating_tasks(zone_signature(ctx.clock(), ctx.zones()));
    if (!done) ctx.log().warn("could not re-time floating tasks", {{"error", std::string(db::db_error_kind(done.error()))}});
}

Answer<std::uint32_t> execute_fresh_start_body(TaskContext& ctx) {
    auto db = ctx.database();
    if (!db) return refuse<std::uint32_t>(locked_text());
    const auto swept_at = domain::timestamp_now(ctx.clock());
    auto moved = db->fresh_start_sweep(today(ctx), swept_at);
    if (!moved) return refuse<std::uint32_t>(db_failure(moved.error()));
    ctx.signal_tasks_changed();
    return *moved;
}

Answer<std::uint32_t> undo_fresh_start_body(TaskContext& ctx) {
    auto db = ctx.database();
    if (!db) return refuse<std::uint32_t>(locked_text());
    auto undone = db->revert_latest_sweep();
    if (!undone) return refuse<std::uint32_t>(db_failure(undone.error()));
    ctx.signal_tasks_changed();
    // Having no sweep to revert is answered with 0 and not with an error.
    return undone->value_or(0);
}

Answer<void> clear_calendar_blocks_body(TaskContext& ctx) {
    auto db = ctx.database();
    if (!db) return refuse<void>(locked_text());
    // Replacing with an empty set is what clears the blocks. Unlike the task actions, this sends
    // no change signal.
    if (auto done = db->replace_calendar_blocks({}); !done) return refuse<void>(db_failure(done.error()));
    return {};
}

}  // namespace orvane::commands::tasks
