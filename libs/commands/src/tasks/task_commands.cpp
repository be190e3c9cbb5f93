/*
 * Connects command names to the code that carries them out. A handler reads its arguments with
 * TAKE, calls a body from the task or capture code and turns the outcome into reply text, in many
 * cases through written. Decoding comes before the body runs, so a bad argument ends the command
 * before its work starts. The handlers keep no state of their own: they work through the context
 * they are given, and kBlocking is the constant table that blocking_task_bodies hands out.
 */
#include "orvane/commands/tasks/task_commands.hpp"

#include <algorithm>
#include <memory>

#include "orvane/ipc/command_args.hpp"
#include "orvane/commands/capture/brain_dump.hpp"
#include "orvane/commands/capture/capture_create.hpp"
#include "orvane/commands/capture/capture_parse.hpp"
#include "orvane/commands/tasks/capture_habits.hpp"
#include "orvane/commands/tasks/saved_texts.hpp"
#include "orvane/commands/tasks/snapshot.hpp"
#include "orvane/commands/tasks/task_bodies.hpp"
#include "orvane/commands/tasks/task_save.hpp"
#include "orvane/ipc/error_codes.hpp"
#include "orvane/ipc/reply_records.hpp"

namespace orvane::commands::tasks {

namespace json = base::json;

namespace {

// The blocking half of a command: decodes its arguments, runs the body,
// writes the reply.
using Blocking = Reply (*)(TaskContext&, const ipc::CommandArgs&);

// Decodes one argument into a local called var, or returns the failure from the handler at once,
// so the first bad argument in source order decides the error. It expands to several statements
// because var must live on in the handler's scope; for that reason it cannot stand as the body of
// an if without braces.
#define TAKE(var, expr)                                           \
    auto var##_taken = (expr);                                    \
    if (!var##_taken) return std::unexpected(std::move(var##_taken).error()); \
    auto var = std::move(*var##_taken)

// Builds the reply from a body's outcome: a failure is passed on unchanged, a value is handed to
// write, and a void outcome becomes JSON null. So delete_task replies null, and
// execute_fresh_start replies with a bare number such as 3.
template <class T, class W>
Reply written(Answer<T> outcome, W write) {
    if (!outcome) return std::unexpected(std::move(outcome).error());
    std::string out;
    json::Writer w(out);
    // With a void T there is no value to hand to write, so if constexpr keeps that call from being
    // compiled.
    if constexpr (std::is_void_v<T>) {
        (void)write;
        w.null();
    } else {
        write(w, *outcome);
    }
    return out;
}

// Fills the write parameter for void bodies; written does not call it.
constexpr auto no_value = [](json::Writer&, const auto&) {};
constexpr auto view_value = [](json::Writer& w, const domain::TaskView& v) { domain::write_task_view(w, v); };
constexpr auto count_value = [](json::Writer& w, std::uint32_t n) { w.integer(n); };
constexpr auto list_value = [](json::Writer& w, const domain::List& l) { domain::write_list_json(w, l); };
constexpr auto group_value = [](json::Writer& w, const domain::ListGroup& g) { domain::write_list_group_json(w, g); };

Reply save_task(TaskContext& ctx, const ipc::CommandArgs& a) {
    TAKE(payload, a.required("payload", read_task_payload));
    return written(save_task_body(ctx, std::move(payload)), view_value);
}

Reply set_task_time_zone(TaskContext& ctx, const ipc::CommandArgs& a) {
    TAKE(id, a.text("id"));
    // Leaving timeZone out has the same effect as a blank one: the task's own zone is cleared.
    TAKE(zone, a.optional_text("timeZone"));
    return written(set_task_time_zone_body(ctx, id, std::move(zone)), view_value);
}

Reply toggle_task(TaskContext& ctx, const ipc::CommandArgs& a) {
    TAKE(id, a.text("id"));
    TAKE(minutes, a.optional_count("actualMinutes"));
    // null here means the toggle succeeded without a task to show; a failure does not reach this
    // writer.
    return written(toggle_task_body(ctx, id, minutes), [](json::Writer& w, const std::optional<domain::TaskView>& v) {
        if (v) domain::write_task_view(w, *v);
        else w.null();
    });
}

Reply let_go_task(TaskContext& ctx, const ipc::CommandArgs& a) {
    TAKE(id, a.text("id"));
    TAKE(reason, a.optional_text("reason"));
    return written(let_go_task_body(ctx, id, std::move(reason)), no_value);
}

Reply restore_task(TaskContext& ctx, const ipc::CommandArgs& a) {
    TAKE(id, a.text("id"));
    return written(restore_task_body(ctx, id), view_value);
}

Reply delete_task(TaskContext& ctx, const ipc::CommandArgs& a) {
    TAKE(id, a.text("id"));
    return written(delete_task_body(ctx, id), no_value);
}

Reply undelete_task(TaskContext& ctx, const ipc::CommandArgs& a) {
    TAKE(id, a.text("id"));
    return written(undelete_task_body(ctx, id), view_value);
}

Reply skip_recurrence_cycle(TaskContext& ctx, const ipc::CommandArgs& a) {
    TAKE(id, a.text("id"));
    return written(skip_recurrence_cycle_body(ctx, id), view_value);
}

// seen and stepKind may be left out. Without seen, the sent list replaces the stored one, and a
// step added elsewhere in the meantime is dropped with it; a page that also sends what it read
// gets a merge.
Reply set_subtasks(TaskContext& ctx, const ipc::CommandArgs& a) {
    TAKE(id, a.text("taskId"));
    TAKE(steps, a.required("steps", read_step_payloads));
    TAKE(seen, a.optional("seen", read_step_payloads));
    TAKE(kind, a.optional("stepKind", read_step_kind_payload));
    return written(set_subtasks_body(ctx, id, std::move(steps), std::move(seen), std::move(kind)), no_value);
}

// Only name is required. Fields left out are handed on empty and not filled with defaults here, so
// what a missing one means is up to save_list_body.
Reply save_list(TaskContext& ctx, const ipc::CommandArgs& a) {
    ListSave s;
    TAKE(id, a.optional_text("id"));
    TAKE(name, a.text("name"));
    TAKE(color, a.optional_text("colorHex"));
    TAKE(icon, a.optional_text("iconSlug"));
    TAKE(shared, a.optional_flag("isShared"));
    s.id = std::move(id);
    s.name = std::move(name);
    s.color_hex = std::move(color);
    s.icon_slug = std::move(icon);
    s.is_shared = shared;
    return written(save_list_body(ctx, std::move(s)), list_value);
}

Reply delete_list(TaskContext& ctx, const ipc::CommandArgs& a) {
    TAKE(id, a.text("id"));
    return written(delete_list_body(ctx, id), no_value);
}

Reply create_list_group(TaskContext& ctx, const ipc::CommandArgs& a) {
    TAKE(name, a.text("name"));
    TAKE(ids, a.texts("listIds"));
    return written(create_list_group_body(ctx, name, ids), group_value);
}

Reply rename_list_group(TaskContext& ctx, const ipc::CommandArgs& a) {
    TAKE(id, a.text("id"));
    TAKE(name, a.text("name"));
    return written(rename_list_group_body(ctx, id, name), group_value);
}

Reply delete_list_group(TaskContext& ctx, const ipc::CommandArgs& a) {
    TAKE(id, a.text("id"));
    return written(delete_list_group_body(ctx, id), no_value);
}

Reply set_list_group(TaskContext& ctx, const ipc::CommandArgs& a) {
    TAKE(ids, a.texts("listIds"));
    TAKE(group, a.optional_text("groupId"));
    return written(set_list_group_body(ctx, ids, std::move(group)), no_value);
}

Reply execute_fresh_start(TaskContext& ctx, const ipc::CommandArgs&) {
    return written(execute_fresh_start_body(ctx), count_value);
}

// Replies 0 when there was no sweep to revert.
Reply undo_fresh_start(TaskContext& ctx, const ipc::CommandArgs&) { return written(undo_fresh_start_body(ctx), count_value); }

Reply clear_calendar_blocks(TaskContext& ctx, const ipc::CommandArgs&) {
    return written(clear_calendar_blocks_body(ctx), no_value);
}

// This body returns a finished Reply, so written has nothing to add. get_tasks_since and
// parse_capture work the same way.
Reply get_bootstrap_state(TaskContext& ctx, const ipc::CommandArgs&) { return get_bootstrap_state_body(ctx); }

Reply get_tasks_since(TaskContext& ctx, const ipc::CommandArgs& a) {
    TAKE(since, a.integer("since"));
    return get_tasks_since_body(ctx, since);
}

Reply conflicts_list(TaskContext& ctx, const ipc::CommandArgs&) {
    auto db = ctx.database();
    // The database is fetched here because list_conflict_views has to be given one;
    // conflicts_resolve leaves that to its body.
    if (!db) return std::unexpected(ipc::Failure::bare(ipc::bare::orvane_locked));
    return ipc::serialize_conflicts_reply(list_conflict_views(*db, ctx));
}

Reply conflicts_resolve(TaskContext& ctx, const ipc::CommandArgs& a) {
    TAKE(id, a.text("conflictId"));
    TAKE(resolution, a.text("resolution"));
    // The same serializer as in conflicts_list, so one reader can handle both replies.
    return ipc::serialize_conflicts_reply(conflicts_resolve_body(ctx, id, resolution));
}

Reply save_step_categories(TaskContext& ctx, const ipc::CommandArgs& a) {
    TAKE(categories, a.required("categories", read_step_categories));
    return written(save_step_categories_body(ctx, categories), no_value);
}

Reply get_step_categories(TaskContext& ctx, const ipc::CommandArgs&) {
    return written(get_step_categories_body(ctx), [](json::Writer& w, const std::optional<std::string>& object) {
        // The text goes out raw because it already holds JSON; written as a string it would arrive
        // quoted and escaped.
        if (object) w.raw(*object);
        else w.null();
    });
}

Reply save_brain_dump_draft(TaskContext& ctx, const ipc::CommandArgs& a) {
    TAKE(text, a.text("text"));
    return written(save_brain_dump_draft_body(ctx, text), no_value);
}

Reply get_brain_dump_draft(TaskContext& ctx, const ipc::CommandArgs&) {
    return written(read_brain_dump_draft(ctx), [](json::Writer& w, const std::string& text) { w.string(text); });
}

Reply list_capture_learning(TaskContext& ctx, const ipc::CommandArgs&) {
    return written(list_learned_habits_body(ctx), write_learned_items);
}

// feature, field and value together pick out the habit to forget, while forget_capture_learning
// takes no arguments.
Reply forget_capture_habit(TaskContext& ctx, const ipc::CommandArgs& a) {
    TAKE(feature, a.text("feature"));
    TAKE(field, a.text("field"));
    TAKE(value, a.text("value"));
    return written(forget_capture_habit_body(ctx, feature, field, value), no_value);
}

Reply forget_capture_learning(TaskContext& ctx, const ipc::CommandArgs&) {
    return written(forget_capture_learning_body(ctx), no_value);
}

// The body returns its entries directly, with no outcome to check, so the array is written by hand
// instead of through written. No recipes gives [] and not null.
Reply list_step_recipes(TaskContext& ctx, const ipc::CommandArgs&) {
    std::string out;
    json::Writer w(out);
    w.begin_array();
    for (const auto& r : list_step_recipes_body(ctx)) w.begin_object().member("id", r.id).member("label", r.label).end_object();
    w.end_array();
    return out;
}

Reply parse_capture(TaskContext& ctx, const ipc::CommandArgs& a) {
    TAKE(capture, capture::read_capture_args(a));
    return capture::parse_capture_body(ctx, capture);
}

// Reads the capture with the same reader as parse_capture, so both commands accept the same
// capture arguments. A missing quiet counts as false.
Reply create_task_from_capture(TaskContext& ctx, const ipc::CommandArgs& a) {
    TAKE(capture, capture::read_capture_args(a));
    TAKE(quiet, a.optional_flag("quiet"));
    return written(capture::create_task_from_capture_body(ctx, capture, quiet.value_or(false)), view_value);
}

Reply keep_capture_spelling(TaskContext& ctx, const ipc::CommandArgs& a) {
    TAKE(keep, capture::read_keep_spelling_args(a));
    return written(capture::keep_capture_spelling_body(ctx, std::move(keep)), view_value);
}

Reply replan_brain_dump(TaskContext& ctx, const ipc::CommandArgs& a) {
    TAKE(lines, capture::read_brain_dump_lines(a));
    // view may be missing and then goes on as an empty optional; if it is present but malformed,
    // the command is refused.
    TAKE(view, a.optional("view", capture::read_capture_view));
    return ipc::brain_dump_reply(capture::replan_brain_dump_body(ctx, lines, view));
}

#undef TAKE

using BlockingEntry = BlockingTaskEntry;

// In byte order of the name.
constexpr BlockingEntry kBlocking[] = {
    {"clear_calendar_blocks", clear_calendar_blocks},
    {"conflicts_list", conflicts_list},
    {"conflicts_resolve", conflicts_resolve},
    {"create_list_group", create_list_group},
    {"create_task_from_capture", create_task_from_capture},
    {"delete_list", delete_list},
    {"delete_list_group", delete_list_group},
    {"delete_task", delete_task},
    {"execute_fresh_start", execute_fresh_start},
    {"forget_capture_habit", forget_capture_habit},
    {"forget_capture_learning", forget_capture_learning},
    {"get_bootstrap_state", get_bootstrap_state},
    {"get_brain_dump_draft", get_brain_dump_draft},
    {"get_step_categories", get_step_categories},
    {"get_tasks_since", get_tasks_since},
    {"keep_capture_spelling", keep_capture_spelling},
    {"let_go_task", let_go_task},
    {"list_capture_learning", list_capture_learning},
    {"list_step_recipes", list_step_recipes},
    {"parse_capture", parse_capture},
    {"rename_list_group", rename_list_group},
    {"replan_brain_dump", replan_brain_dump},
    {"restore_task", restore_task},
    {"save_brain_dump_draft", save_brain_dump_draft},
    {"save_list", save_list},
    {"save_step_categories", save_step_categories},
    {"save_task", save_task},
    {"set_list_group", set_list_group},
    {"set_subtasks", set_subtasks},
    {"set_task_time_zone", set_task_time_zone},
    {"skip_recurrence_cycle", skip_recurrence_cycle},
    {"toggle_task", toggle_task},
    {"undelete_task", undelete_task},
    {"undo_fresh_start", undo_fresh_start},
};

// A misplaced entry stops the build. Byte order puts a name before longer names that begin with
// it, so delete_list comes before delete_list_group; a new command has to be inserted at its
// sorted place.
static_assert(std::ranges::is_sorted(kBlocking, {}, &BlockingEntry::name), "keep the table in byte order");

}  // namespace

// The span points into the constant table, which lives as long as the program, so callers may keep
// it without copying the entries.
std::span<const BlockingTaskEntry> blocking_task_bodies() { return kBlocking; }

}  // namespace orvane::commands::tasks
