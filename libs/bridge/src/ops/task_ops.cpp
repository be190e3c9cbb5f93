/*
 * Reads a task for an agent client and changes its state: completing, reopening, letting go or
 * skipping a repeat. The four changes pass a small callable to one shared routine, which finds the
 * visible task, tests the revision, runs the callable, records activity if the task really
 * changed, and builds the answer before the commit. The task detail reader serves plain reads,
 * write answers and conflict refusals alike, so an agent gets the same view of a task from each.
 */
#include "ops/task_ops.hpp"

#include <functional>

#include "ops/activity.hpp"
#include "ops/task_views.hpp"
#include "orvane/base/unicode.hpp"

namespace orvane::bridge::ops {

using nlohmann::json;

namespace {

// What a state change decided: the task after it, none when there was
// nothing to do, or the refusal.
using StateStep = std::function<std::variant<std::optional<domain::Task>, BridgeError>(db::AgentWork&,
                                                                                        const domain::Task&)>;

// The callable sees the task as it was before the change and returns the task after it, nothing,
// or a refusal. `action` becomes the name of the activity entry.
OpResult run_task_write(OpContext& ctx, const base::Uuid& id, const std::optional<std::string>& if_revision,
                        std::string_view action, const StateStep& step) {
    std::optional<OpResult> answer;
    bool changed = false;
    auto done = ctx.database.agent_work(db::agent_actor(ctx.client.name), [&](db::AgentWork& w) -> db::DbResult<bool> {
        auto found = w.visible_task(id, client_lists(ctx.client));
        if (!found) {
            answer = bridge_write_error(ctx.log, found.error());
            return false;
        }
        if (!*found) {
            answer = new_agent_error(BridgeErrorCode::not_found);
            return false;
        }
        // Kept unchanged through the write, because the revision test, the activity entry and the
        // Today check all need the old state.
        const domain::Task before = std::move(**found);
        if (if_revision && *if_revision != before.hlc_timestamp) {
            answer = conflict_with_current(ctx, w, id);
            return false;
        }
        auto stepped = step(w, before);
        if (auto* e = std::get_if<BridgeError>(&stepped)) {
            answer = std::move(*e);
            return false;
        }
        auto& after = std::get<std::optional<domain::Task>>(stepped);
        // A change is judged by the revision, not by whether a task came back: a returned task
        // with the same hlc_timestamp counts as unchanged and records nothing. True also means
        // `after` holds a task, which the dereferences below rely on.
        changed = after && after->hlc_timestamp != before.hlc_timestamp;
        if (changed) {
            AgentChange change{std::string(action), "task", id.to_string(), domain::task_to_json_value(before),
                               domain::task_to_json_value(*after), json{{"task_id", id.to_string()}}, std::nullopt, {},
                               {}};
            if (auto e = record_bridge_activity(ctx, w, change)) {
                answer = std::move(*e);
                return false;
            }
        }
        // The answer is read before the commit; should it fail, the change
        // still stands and the agent is told so, never to try again.
        answer = task_write_answer(ctx, w, id, changed,
                                   changed && (is_in_today_view(before, ctx.today) || is_in_today_view(*after, ctx.today)));
        // Nothing to do returns false, like a refusal, but with a normal answer whose changed
        // field is false.
        return changed;
    });
    if (!done) return bridge_write_error(ctx.log, done.error());
    if (changed) notify_window(ctx);
    return std::move(*answer);
}

}  // namespace

// If the current detail can't be read, the conflict is still returned, only without its "current"
// field.
BridgeError conflict_with_current(OpContext& ctx, db::AgentWork& w, const base::Uuid& task_id,
                                  std::string_view message) {
    auto e = new_agent_error(BridgeErrorCode::revision_conflict);
    e.message = std::string(message);
    if (auto current = task_detail_value(ctx, w, task_id); auto* v = std::get_if<json>(&current))
        e.fields["current"] = std::move(*v);
    return e;
}

// Failed reads here are logged and never returned as errors: the task falls back to its id, and
// the Today summary is left out.
json task_write_answer(OpContext& ctx, db::AgentWork& w, const base::Uuid& id, bool changed, bool in_today) {
    json out = {{"changed", changed}};
    auto detail = task_detail_value(ctx, w, id);
    if (auto* v = std::get_if<json>(&detail)) {
        out["task"] = std::move(*v);
    } else {
        ctx.log.warn("agent bridge: the changed task couldn't be read back");
        out["id"] = id.to_string();
    }
    // The caller asks for Today only when the task was in that view before or after the change, so
    // one that has just left it still brings a fresh summary.
    if (in_today) {
        if (auto today = today_after_write(ctx, w))
            tools::write_today_field(out, *today);
        else
            ctx.log.warn("agent bridge: the Today summary couldn't be read",
                         {{"error", db::db_error_kind_label(today.error().kind)}});
    }
    return out;
}

// Reads through the unit of work it is given, so a call made after a write on `w` shows that write
// before it is committed.
std::variant<json, BridgeError> task_detail_value(OpContext& ctx, db::AgentWork& w, const base::Uuid& id) {
    auto found = w.visible_task(id, client_lists(ctx.client));
    if (!found) return bridge_read_failed(ctx.log, found.error());
    if (!*found) return new_agent_error(BridgeErrorCode::not_found);
    // The name loader takes a span of tasks, so the single task is passed as a span of one.
    auto names = load_view_names(w, std::span(&**found, 1));
    if (!names) return bridge_read_failed(ctx.log, names.error());
    auto clocks = w.step_clocks(id);
    if (!clocks) return bridge_read_failed(ctx.log, clocks.error());
    return tools::task_detail_to_json(task_detail(**found, *names, *clocks));
}

OpResult get_task(OpContext& ctx, const tools::GetTaskArgs& args) {
    std::optional<OpResult> answer;
    auto r = ctx.database.agent_read([&](db::AgentWork& w) -> db::DbResult<void> {
        auto v = task_detail_value(ctx, w, args.id);
        if (auto* j = std::get_if<json>(&v))
            answer = std::move(*j);
        else
            answer = std::get<BridgeError>(std::move(v));
        // A task that isn't found still counts as a successful read; the refusal travels in
        // `answer`, and only a failure of the read itself shows in `r`.
        return {};
    });
    if (!r) return bridge_read_failed(ctx.log, r.error());
    return std::move(*answer);
}

OpResult complete_task(OpContext& ctx, const tools::TaskRefArgs& args) {
    return run_task_write(ctx, args.id, args.if_revision, "complete_task",
                          [&](db::AgentWork& w, const domain::Task& t)
                              -> std::variant<std::optional<domain::Task>, BridgeError> {
                              // Only an active task can be completed. One already completed or let
                              // go is answered as unchanged, not as an error.
                              if (t.status != domain::TaskStatus::active) return std::optional<domain::Task>{};
                              auto after = w.complete_task(t.id, ctx.now, ctx.today);
                              if (!after) return bridge_write_error(ctx.log, after.error());
                              return std::optional<domain::Task>(std::move(*after));
                          });
}

OpResult reopen_task(OpContext& ctx, const tools::TaskRefArgs& args) {
    return run_task_write(ctx, args.id, args.if_revision, "reopen_task",
                          [&](db::AgentWork& w, const domain::Task& t)
                              -> std::variant<std::optional<domain::Task>, BridgeError> {
                              // Anything not active can be reopened, so this brings back let-go
                              // tasks as well as completed ones.
                              if (t.status == domain::TaskStatus::active) return std::optional<domain::Task>{};
                              auto after = w.reopen_task(t.id, ctx.today);
                              if (!after) return bridge_write_error(ctx.log, after.error());
                              return std::optional<domain::Task>(std::move(*after));
                          });
}

OpResult let_go_task(OpContext& ctx, const tools::LetGoArgs& args) {
    std::optional<std::string> reason;
    // A reason of nothing but white space is dropped. Any other is passed on as written,
    // untrimmed: " moved " keeps its spaces.
    if (args.reason && !base::trim_white_space(*args.reason).empty()) reason = args.reason;
    return run_task_write(ctx, args.id, args.if_revision, "let_go_task",
                          [&](db::AgentWork& w, const domain::Task& t)
                              -> std::variant<std::optional<domain::Task>, BridgeError> {
                              // Only a task already let go is skipped here; a completed one goes
                              // on to the store.
                              if (t.status == domain::TaskStatus::let_go) return std::optional<domain::Task>{};
                              auto after = w.let_go_task(t.id, reason);
                              if (!after) return bridge_write_error(ctx.log, after.error());
                              return std::optional<domain::Task>(std::move(*after));
                          });
}

OpResult skip_repeat(OpContext& ctx, const tools::TaskRefArgs& args) {
    return run_task_write(ctx, args.id, args.if_revision, "skip_repeat",
                          [&](db::AgentWork& w, const domain::Task& t)
                              -> std::variant<std::optional<domain::Task>, BridgeError> {
                              // Unlike the other state changes, one that can't apply is refused
                              // here with a field error, not answered as unchanged.
                              if (!t.recurrence_rule) return field_error("id", "This task doesn't repeat.");
                              auto after = w.skip_repeat(t.id, ctx.today);
                              if (!after) {
                                  // invalid_state is read as a repeat with no later date, which
                                  // the agent is told plainly; other failures go through the
                                  // general write error.
                                  if (after.error().kind == db::DbError::Kind::invalid_state)
                                      return field_error("id", "This repeat has no later date to move to.");
                                  return bridge_write_error(ctx.log, after.error());
                              }
                              return std::optional<domain::Task>(std::move(*after));
                          });
}

}  // namespace orvane::bridge::ops
