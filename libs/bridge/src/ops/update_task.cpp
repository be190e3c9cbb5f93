/*
 * Changes one task from a partial set of fields, where each field may be absent, null or given.
 * update_task refuses bad combinations before it opens a unit of work, then reads the task,
 * compares revisions, lets edit_task work out the new version, stores it, records the activity and
 * builds the answer. edit_task does not store the task, but it can create a list or tags on the
 * same unit, so a later refusal has to drop the whole unit. The task as first read is kept
 * untouched for the activity entry and the Today check.
 */
#include "ops/update_task.hpp"

#include "ops/activity.hpp"
#include "ops/name_checks.hpp"
#include "ops/task_ops.hpp"
#include "ops/task_views.hpp"
#include "ops/task_write_checks.hpp"
#include "orvane/bridge/tools/agent_catalogue.hpp"
#include "orvane/bridge/tools/field_problem.hpp"
#include "orvane/commands/tasks/task_bodies.hpp"
#include "orvane/commands/tasks/task_save.hpp"

namespace orvane::bridge::ops {

using nlohmann::json;

namespace {

using tools::Change;

// Null becomes a clearing patch, a value a setting patch, and an absent field a default patch. The
// cast to U is by number and unchecked: minutes must already fit 32 bits, and AgentEnergy and
// EmotionalWeight must keep matching numbers.
template <class T, class U = T>
ipc::Patch<U> patch_of(const Change<T>& c) {
    if (c.is_null()) return ipc::Patch<U>::cleared_value();
    if (c.has_value()) return ipc::Patch<U>::of(static_cast<U>(c.value));
    return {};
}

// Lists what the call mentioned, not what ended up different. Null counts as sent, and both ways
// to name a list give "list": a call with null notes and a list_name yields "notes" and "list".
std::vector<std::string> fields_sent(const tools::UpdateTaskArgs& a) {
    std::vector<std::string> out;
    auto sent = [&](bool s, std::string_view name) {
        if (s) out.emplace_back(name);
    };
    sent(!a.title.absent(), "title");
    sent(!a.notes.absent(), "notes");
    sent(!a.horizon.absent(), "horizon");
    sent(!a.list_id.absent() || !a.list_name.absent(), "list");
    sent(!a.tags.absent(), "tags");
    sent(!a.emotional_weight.absent(), "emotional_weight");
    sent(!a.estimated_minutes.absent(), "estimated_minutes");
    sent(!a.scheduled_time.absent(), "scheduled_time");
    sent(!a.do_date.absent(), "do_date");
    sent(!a.due_date.absent(), "due_date");
    sent(!a.reminder_at.absent(), "reminder_at");
    sent(!a.time_zone.absent(), "time_zone");
    sent(!a.recurrence.absent(), "recurrence");
    sent(!a.is_pinned.absent(), "is_pinned");
    sent(!a.is_urgent_alarm.absent(), "is_urgent_alarm");
    return out;
}

// Null and absent both give nullopt here, so code that must tell them apart has to test the Change
// itself.
template <class T>
std::optional<T> value_of(const Change<T>& c) {
    return c.has_value() ? std::optional<T>(c.value) : std::nullopt;
}

// The refusal, or the task with every sent field applied and the tags to
// store (none: keep them).
using Edited = std::variant<std::pair<domain::Task, std::optional<std::vector<base::Uuid>>>, BridgeError>;

Edited edit_task(OpContext& ctx, db::AgentWork& w, const tools::UpdateTaskArgs& a, const domain::Task& before,
                 std::vector<domain::List>& made_lists, std::vector<domain::Tag>& made_tags) {
    std::optional<base::Uuid> list;
    if (a.list_id.has_value() || a.list_name.has_value()) {
        auto resolved = resolve_task_list(ctx, w, value_of(a.list_id), value_of(a.list_name),
                                          a.create_list_if_missing, made_lists);
        if (auto* e = std::get_if<BridgeError>(&resolved)) return std::move(*e);
        list = std::get<base::Uuid>(resolved);
    }
    std::optional<std::vector<base::Uuid>> tag_ids;
    // Null tags give an empty set, which removes them all, while leaving tag_ids unset keeps the
    // stored ones.
    if (a.tags.is_null()) tag_ids.emplace();
    if (a.tags.has_value()) {
        // One call changes one task, so the lookup is not shared, and a refusal drops the whole
        // unit along with any tags made.
        TagLookup lookup;
        auto tags = resolve_task_tags(ctx, w, lookup, a.tags.value, a.create_tags_if_missing, made_tags);
        if (auto* e = std::get_if<BridgeError>(&tags)) return std::move(*e);
        tag_ids = std::get<std::vector<base::Uuid>>(std::move(tags));
    }
    const auto own_list = before.list_id ? *before.list_id : *base::Uuid::parse(kInboxId);
    const std::string& title = a.title.has_value() ? a.title.value : before.title;
    // The title and list are the ones the task will have, so moving a task without renaming it
    // checks its present title in the target list.
    if (auto e = check_task_title_free(ctx, w, title, list.value_or(own_list), &before, a.allow_duplicate)) return *e;
    // Only going from unpinned to pinned takes a place. Sending is_pinned true for a task already
    // pinned passes even when three are pinned.
    if (a.is_pinned.has_value() && a.is_pinned.value && !before.is_pinned)
        if (auto e = check_pin_limit(ctx, w, before.id)) return *e;

    commands::tasks::TaskEdit e;
    if (a.title.has_value()) e.title = a.title.value;
    e.description = patch_of(a.notes);
    if (a.horizon.has_value()) e.horizon = static_cast<domain::Horizon>(a.horizon.value);
    if (list) e.list_id = ipc::Patch<base::Uuid>::of(*list);
    e.do_date = patch_of(a.do_date);
    e.scheduled_time = patch_of(a.scheduled_time);
    e.time_zone = patch_of(a.time_zone);
    e.reminder_at = patch_of(a.reminder_at);
    e.recurrence_rule = patch_of(a.recurrence);
    e.estimated_minutes = patch_of<std::uint64_t, std::uint32_t>(a.estimated_minutes);
    e.emotional_weight = patch_of<tools::AgentEnergy, domain::EmotionalWeight>(a.emotional_weight);
    if (a.is_pinned.has_value()) e.is_pinned = a.is_pinned.value;
    if (a.is_urgent_alarm.has_value()) e.is_urgent_alarm = a.is_urgent_alarm.value;

    // The zone the task will have decides what a civil due date means.
    const std::optional<std::string> zone =
        a.time_zone.absent() ? before.time_zone : value_of(a.time_zone);
    if (a.due_date.is_null()) e.due_date = ipc::Patch<domain::Timestamp>::cleared_value();
    if (a.due_date.has_value()) {
        // If a task moves from UTC+1 to UTC+9 in the same call that sets a due date of 1 May, the
        // due time is 14:59:59 UTC that day, not 22:59:59.
        auto due = due_instant(ctx, a.due_date.value, zone);
        if (auto* err = std::get_if<BridgeError>(&due)) return std::move(*err);
        e.due_date = ipc::Patch<domain::Timestamp>::of(std::get<domain::Timestamp>(due));
    }
    // A new zone keeps the moment the task is planned for, unless the call
    // places it itself.
    if (!a.time_zone.absent() && zone != before.time_zone && a.do_date.absent() && a.scheduled_time.absent())
        if (auto moved = commands::tasks::rezone_scheduled_time(before, zone, ctx.zones)) {
            // Both parts are written because the day can shift: 20:00 at UTC+1 is 04:00 the next
            // day at UTC+9. No sent value is overwritten, since this runs only when do_date and
            // scheduled_time are both absent.
            e.do_date = ipc::Patch<domain::CivilDate>::of(moved->first);
            e.scheduled_time = ipc::Patch<std::string>::of(std::move(moved->second));
        }

    // A merge without a result is answered as an empty title.
    auto fields = commands::tasks::merge_task_payload(before, std::move(e));
    if (!fields) return field_error("title", "Can't be empty.");
    // Starting from a copy carries over everything the edit does not touch.
    domain::Task after = before;
    commands::tasks::apply_task_edit(after, std::move(*fields), ctx.clock, ctx.zones);
    return std::pair{std::move(after), std::move(tag_ids)};
}

}  // namespace

OpResult update_task(OpContext& ctx, const tools::UpdateTaskArgs& a) {
    auto problems = tools::update_task_clear_problems(a);
    // resolve_task_list refuses this pair too, but checking here reports it together with the
    // other field problems and before any database work.
    if (a.list_id.has_value() && a.list_name.has_value()) {
        tools::add_field_problem(problems, "list_id", "Give list_id or list_name, not both.");
        tools::add_field_problem(problems, "list_name", "Give list_id or list_name, not both.");
    }
    if (!problems.empty()) return tools::validation_error(problems);

    std::optional<OpResult> answer;
    auto done = ctx.database.agent_work(db::agent_actor(ctx.client.name), [&](db::AgentWork& w) -> db::DbResult<bool> {
        // Puts the refusal in `answer` and returns false, which ends the unit without keeping its
        // changes while the agent still gets the exact reason.
        auto refuse = [&](BridgeError e) {
            answer = std::move(e);
            return false;
        };
        auto found = w.visible_task(a.id, client_lists(ctx.client));
        if (!found) return refuse(bridge_write_error(ctx.log, found.error()));
        // A task that does not exist and one in a list the client can't see get the same answer.
        if (!*found) return refuse(new_agent_error(BridgeErrorCode::not_found));
        const domain::Task before = std::move(**found);
        // Compared before edit_task, so a stale call creates no list or tags. Without if_revision
        // the edit applies to whatever copy is current.
        if (a.if_revision && *a.if_revision != before.hlc_timestamp) return refuse(conflict_with_current(ctx, w, a.id));

        std::vector<domain::List> made_lists;
        std::vector<domain::Tag> made_tags;
        auto edited = edit_task(ctx, w, a, before, made_lists, made_tags);
        if (auto* e = std::get_if<BridgeError>(&edited)) return refuse(std::move(*e));
        auto& [after, tag_ids] = std::get<0>(edited);
        // From here on `saved`, the copy the store gave back, is used for the activity and the
        // Today check, not `after`.
        auto saved = w.update_task(after, tag_ids);
        if (!saved) return refuse(bridge_write_error(ctx.log, saved.error()));
        AgentChange change{"update_task",
                           "task",
                           a.id.to_string(),
                           domain::task_to_json_value(before),
                           domain::task_to_json_value(*saved),
                           json{{"task_id", a.id.to_string()}},
                           fields_sent(a),
                           std::move(made_lists),
                           std::move(made_tags)};
        // A change that can't be recorded is refused, so no edit is kept without its activity
        // entry.
        if (auto e = record_bridge_activity(ctx, w, change)) return refuse(std::move(*e));
        // Either side counts: a task moved from today to next week has left the plan, and the
        // agent still needs the new summary.
        answer = task_write_answer(ctx, w, a.id, true,
                                   is_in_today_view(before, ctx.today) || is_in_today_view(*saved, ctx.today));
        return true;
    });
    // A database error outranks `answer`, which may already describe a success. Past this line
    // `answer` is set, because both the success path and refuse fill it.
    if (!done) return bridge_write_error(ctx.log, done.error());
    if (*done) notify_window(ctx);
    return std::move(*answer);
}

}  // namespace orvane::bridge::ops
