/*
 * Changes one step of a task, or the order of all its steps, for an agent client. Each write looks
 * the task up through the client's lists, compares the caller's revision when one was given,
 * stores the change, records an activity entry and builds the answer, all inside one agent_work
 * callback. The callback leaves its result or refusal in an optional declared outside it, and its
 * bool decides whether the window is notified. Updating and removing share one template and supply
 * only the part that differs; reordering has its own callback and tests the task's revision, not a
 * step's.
 */
#include "ops/step_ops.hpp"

#include <algorithm>

#include "ops/activity.hpp"
#include "ops/name_checks.hpp"
#include "ops/task_ops.hpp"
#include "orvane/bridge/tools/agent_catalogue.hpp"

namespace orvane::bridge::ops {

using nlohmann::json;

namespace {

struct ClientStep {
    domain::Task task;
    domain::Subtask step;
    std::string revision;
};

// A task outside the client's lists gets the same not_found as one that doesn't exist. A missing
// step in a visible task has that code too, with its own message.
std::variant<ClientStep, BridgeError> client_step(OpContext& ctx, db::AgentWork& w, const base::Uuid& task_id,
                                                  const base::Uuid& step_id) {
    auto found = w.visible_task(task_id, client_lists(ctx.client));
    if (!found) return bridge_write_error(ctx.log, found.error());
    if (!*found) return new_agent_error(BridgeErrorCode::not_found);
    const auto it = std::ranges::find_if((*found)->subtasks, [&](const domain::Subtask& s) { return s.id == step_id; });
    if (it == (*found)->subtasks.end()) {
        auto e = new_agent_error(BridgeErrorCode::not_found);
        e.message = "No step like that.";
        return e;
    }
    // The initialisers run left to right, so the task is moved out before `it` is read. That works
    // while subtasks is a container whose move hands over its elements, as std::vector does.
    ClientStep out{std::move(**found), *it, {}};
    auto clocks = w.step_clocks(task_id);
    if (!clocks) return bridge_write_error(ctx.log, clocks.error());
    // A step with no clock in the list keeps an empty revision, so a non-empty if_revision would
    // then conflict.
    for (auto& [id, clock] : *clocks)
        if (id == step_id) out.revision = std::move(clock);
    return out;
}

// The answer of a step tool: the task detail, and the step's view when
// asked for and still there.
json step_answer(OpContext& ctx, db::AgentWork& w, const base::Uuid& task_id, const std::optional<base::Uuid>& step) {
    auto detail = task_detail_value(ctx, w, task_id);
    auto* v = std::get_if<json>(&detail);
    // The write has already gone through here, so a failed read-back isn't reported as an error:
    // the agent still hears that the change was made, with ids in place of the detail.
    if (!v) {
        ctx.log.warn("agent bridge: the changed task couldn't be read back");
        json out = {{"changed", true}, {"task_id", task_id.to_string()}};
        if (step) out["step_id"] = step->to_string();
        return out;
    }
    json out = {{"task", *v}};
    if (step)
        if (auto view = step_view_in(*v, *step)) out["step"] = std::move(*view);
    return out;
}

// One step write: the step looked up and its revision tested, then `change`
// saves and describes what it did.
template <class Change>
OpResult run_step_write(OpContext& ctx, const base::Uuid& task_id, const base::Uuid& step_id,
                        const std::optional<std::string>& if_revision, bool answer_step, Change change) {
    // Every path through the callback must set this before returning, because it is dereferenced
    // unchecked at the end.
    std::optional<OpResult> answer;
    auto done = ctx.database.agent_work(db::agent_actor(ctx.client.name), [&](db::AgentWork& w) -> db::DbResult<bool> {
        auto found = client_step(ctx, w, task_id, step_id);
        if (auto* e = std::get_if<BridgeError>(&found)) {
            answer = std::move(*e);
            return false;
        }
        auto& cs = std::get<ClientStep>(found);
        // Without if_revision the write goes ahead whatever the step's revision is.
        if (if_revision && *if_revision != cs.revision) {
            answer = conflict_with_current(ctx, w, task_id);
            return false;
        }
        // `change` must fill this whenever it returns no error, since it is dereferenced just
        // below without a test.
        std::optional<AgentChange> recorded;
        if (auto e = change(w, cs, recorded)) {
            answer = std::move(*e);
            return false;
        }
        if (auto e = record_bridge_activity(ctx, w, *recorded)) {
            answer = std::move(*e);
            return false;
        }
        answer = step_answer(ctx, w, task_id, answer_step ? std::optional(step_id) : std::nullopt);
        return true;
    });
    // A failure of the unit of work itself wins over whatever the callback left in `answer`, even
    // a success.
    if (!done) return bridge_write_error(ctx.log, done.error());
    if (*done) notify_window(ctx);
    return std::move(*answer);
}

// Keeps the given order, which is the only thing that differs between a reorder's before and after
// values.
json step_ids_json(std::span<const base::Uuid> ids) {
    json out = json::array();
    for (const auto& id : ids) out.push_back(id.to_string());
    return out;
}

}  // namespace

// Ids are compared as text, and an entry without an id reads as "", which no step id matches.
std::optional<json> step_view_in(const json& detail, const base::Uuid& step_id) {
    const auto id = step_id.to_string();
    if (!detail.contains("steps")) return std::nullopt;
    for (const auto& s : detail["steps"])
        if (s.value("id", "") == id) return s;
    return std::nullopt;
}

OpResult update_step(OpContext& ctx, const tools::UpdateStepArgs& a) {
    if (auto problems = tools::update_step_clear_problems(a); !problems.empty()) return tools::validation_error(problems);
    return run_step_write(
        ctx, a.task_id, a.step_id, a.if_revision, true,
        [&](db::AgentWork& w, const ClientStep& cs, std::optional<AgentChange>& recorded) -> std::optional<BridgeError> {
            // Edits go to a copy, because cs.step is still needed unchanged as the before value of
            // the activity entry.
            domain::Subtask step = cs.step;
            if (a.title.has_value()) {
                if (auto e = check_step_title_free(ctx, w, a.task_id, a.title.value, &cs.step, a.allow_duplicate))
                    return e;
                step.title = a.title.value;
            }
            if (a.done.has_value()) {
                step.is_completed = a.done.value;
                // Ticking a step that already has a completion time keeps that time: one done at
                // 09:00 and ticked again at 10:00 stays at 09:00. Unticking clears it, so a later
                // tick gets a new time.
                if (!a.done.value) step.completed_at.reset();
                else if (!step.completed_at) step.completed_at = ctx.now;
            }
            if (auto saved = w.save_step(step); !saved) return bridge_write_error(ctx.log, saved.error());
            // The entry is filed under the task's id although its kind is "subtask"; the step's
            // own id travels in the small object that holds both.
            recorded = AgentChange{"update_step",
                                   "subtask",
                                   a.task_id.to_string(),
                                   domain::subtask_to_json_value(cs.step),
                                   domain::subtask_to_json_value(step),
                                   json{{"step_id", a.step_id.to_string()}, {"task_id", a.task_id.to_string()}},
                                   std::nullopt,
                                   {},
                                   {}};
            return std::nullopt;
        });
}

OpResult remove_step(OpContext& ctx, const tools::StepRefArgs& a) {
    return run_step_write(
        ctx, a.task_id, a.step_id, a.if_revision, false,
        [&](db::AgentWork& w, const ClientStep& cs, std::optional<AgentChange>& recorded) -> std::optional<BridgeError> {
            // cs was copied out beforehand, so the removed step can still be written as the before
            // value, with null as the after value.
            if (auto removed = w.remove_step(a.step_id); !removed) return bridge_write_error(ctx.log, removed.error());
            recorded = AgentChange{"remove_step",
                                   "subtask",
                                   a.task_id.to_string(),
                                   domain::subtask_to_json_value(cs.step),
                                   json(nullptr),
                                   json{{"step_id", a.step_id.to_string()}, {"task_id", a.task_id.to_string()}},
                                   std::nullopt,
                                   {},
                                   {}};
            return std::nullopt;
        });
}

OpResult reorder_steps(OpContext& ctx, const tools::ReorderStepsArgs& a) {
    // Compares each id with those before it, so A, B, A stops at the third. Left to the sorted
    // comparison below, a repeat would be answered as a conflict instead of a bad field.
    for (std::size_t i = 0; i < a.step_ids.size(); ++i)
        for (std::size_t j = 0; j < i; ++j)
            if (a.step_ids[i] == a.step_ids[j]) return field_error("step_ids", "Each step id can appear only once.");
    std::optional<OpResult> answer;
    auto done = ctx.database.agent_work(db::agent_actor(ctx.client.name), [&](db::AgentWork& w) -> db::DbResult<bool> {
        auto refuse = [&](BridgeError e) {
            answer = std::move(e);
            return false;
        };
        auto found = w.visible_task(a.task_id, client_lists(ctx.client));
        if (!found) return refuse(bridge_write_error(ctx.log, found.error()));
        if (!*found) return refuse(new_agent_error(BridgeErrorCode::not_found));
        if (a.if_revision && *a.if_revision != (*found)->hlc_timestamp)
            return refuse(conflict_with_current(ctx, w, a.task_id));
        std::vector<base::Uuid> old_ids;
        for (const auto& s : (*found)->subtasks) old_ids.push_back(s.id);
        // Both lists are sorted as copies, since the original orders are still needed for storing
        // and for the activity entry. Stored A, B, C accepts C, A, B, but C, A is refused: every
        // step must be named, and no other.
        auto sorted_old = old_ids;
        auto sorted_new = a.step_ids;
        std::ranges::sort(sorted_old);
        std::ranges::sort(sorted_new);
        if (sorted_old != sorted_new)
            return refuse(conflict_with_current(
                ctx, w, a.task_id, "The task's steps changed since you read them. Nothing moved; here are the current steps."));
        if (auto stored = w.order_steps(a.task_id, a.step_ids); !stored)
            return refuse(bridge_write_error(ctx.log, stored.error()));
        AgentChange change{"reorder_steps",          "task", a.task_id.to_string(), step_ids_json(old_ids),
                           step_ids_json(a.step_ids), json{{"task_id", a.task_id.to_string()}}, std::nullopt, {}, {}};
        if (auto e = record_bridge_activity(ctx, w, change)) return refuse(std::move(*e));
        answer = step_answer(ctx, w, a.task_id, std::nullopt);
        return true;
    });
    if (!done) return bridge_write_error(ctx.log, done.error());
    if (*done) notify_window(ctx);
    return std::move(*answer);
}

}  // namespace orvane::bridge::ops
