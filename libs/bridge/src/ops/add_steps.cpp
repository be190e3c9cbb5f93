/*
 * Adds a batch of steps to one task within a single agent_work call and answers item by item. The
 * task's visibility is checked first, then whether an earlier call already used the request key.
 * Each item runs in a savepoint: a lasting refusal is rolled back and recorded while the batch
 * goes on, but a retryable error or a failure of the surrounding storage calls ends the whole
 * batch. The callback leaves its answer in a variable outside it, and the window is notified only
 * after the work has succeeded.
 */
#include <algorithm>
#include <limits>
#include <unordered_map>

#include "ops/activity.hpp"
#include "ops/batch_replay.hpp"
#include "ops/name_checks.hpp"
#include "ops/step_ops.hpp"
#include "orvane/domain/name_key.hpp"
#include "ops/task_ops.hpp"
#include "orvane/bridge/tools/agent_catalogue.hpp"
#include "orvane/bridge/tools/task_args.hpp"

namespace orvane::bridge::ops {

using nlohmann::json;

namespace {

constexpr std::string_view kSavepoint = "batch_item";

using StepOutcome = std::variant<base::Uuid, BridgeError>;

// The task's steps as this call goes: their name keys in step order, and
// where the next one goes. Read once; the call's unit of work keeps every
// other writer out, so only its own steps change them.
struct TaskSteps {
    std::vector<AddedStep> known;
    std::optional<std::int32_t> top;
    // Sorting pointers leaves the task untouched and copies no steps. The sort is stable, so steps
    // with equal order_index keep the order they have in the task.
    explicit TaskSteps(const domain::Task& task) {
        std::vector<const domain::Subtask*> ordered;
        for (const auto& s : task.subtasks) ordered.push_back(&s);
        std::ranges::stable_sort(ordered, [](auto* a, auto* b) { return a->order_index < b->order_index; });
        for (const auto* s : ordered) {
            known.push_back({domain::name_key(s->title), {"step", s->id.to_string(), s->title, std::nullopt}});
            // Seeded from the first step instead of zero, so negative positions work: steps at -3
            // and -1 give a top of -1, and the next step goes to 0.
            top = std::max(top.value_or(s->order_index), s->order_index);
        }
    }
    // Steps at 0, 2 and 4 give 5, since gaps aren't filled; a task without steps gives 0. At the
    // largest int32 the value is reused, because adding one would overflow, and the new step then
    // shares its position with the last.
    std::int32_t next() const {
        if (!top) return 0;
        return *top == std::numeric_limits<std::int32_t>::max() ? *top : *top + 1;
    }
};

// One item inside its savepoint; a refusal leaves nothing of it.
std::variant<StepOutcome, Replay> run_item(OpContext& ctx, db::AgentWork& w, const base::Uuid& task_id,
                                           TaskSteps& steps, const json& raw, const std::string& batch_id,
                                           const std::optional<std::string>& key) {
    // Null counts as an empty object and goes on to the argument reader, which decides what is
    // missing. Any other non-object is refused here as this item's error.
    if (!raw.is_object() && !raw.is_null())
        return StepOutcome(field_error("arguments", "Send the arguments as a JSON object."));
    auto parsed = tools::read_new_step_args(raw.is_null() ? json::object() : raw);
    if (!parsed) return StepOutcome(tools::validation_error(parsed.error()));
    const auto& a = *parsed;
    // known also holds the steps added earlier in this call, so when one title is sent twice in a
    // batch, the second is checked against the first.
    if (!a.allow_duplicate)
        if (auto e = step_title_taken(a.title, steps.known)) return StepOutcome(std::move(*e));
    auto id = base::Uuid::new_v4();
    if (!id) return StepOutcome(new_agent_error(BridgeErrorCode::internal));
    domain::Subtask step;
    step.id = *id;
    step.task_id = task_id;
    step.title = a.title;
    step.is_completed = a.done;
    if (a.done) step.completed_at = ctx.now;
    step.order_index = steps.next();
    step.created_at = ctx.now;
    if (auto saved = w.save_step(step); !saved) return StepOutcome(bridge_write_error(ctx.log, saved.error()));
    // The null before marks a create. A later replay finds the step again through the step_id and
    // task_id given here, so these two names have to match what replay_batch_answer reads.
    AgentChange change{"add_steps",
                       "subtask",
                       task_id.to_string(),
                       json(nullptr),
                       domain::subtask_to_json_value(step),
                       json{{"step_id", step.id.to_string()}, {"task_id", task_id.to_string()}},
                       std::nullopt,
                       {},
                       {}};
    auto written = write_activity_entry(ctx, w, change, batch_id, key);
    // The step is already saved at this point, but a taken key means the request ran before; the
    // caller then ends the batch and answers from the earlier rows.
    if (auto* r = std::get_if<Replay>(&written)) return std::move(*r);
    if (auto* e = std::get_if<BridgeError>(&written)) return StepOutcome(std::move(*e));
    // The step counts for later title checks and positions only once both it and its activity row
    // are written.
    steps.known.push_back({domain::name_key(a.title), {"step", step.id.to_string(), a.title, std::nullopt}});
    steps.top = step.order_index;
    return StepOutcome(step.id);
}

}  // namespace

OpResult add_steps(OpContext& ctx, const tools::AddStepsArgs& args) {
    if (auto p = tools::batch_size_problem("steps", args.steps.size())) return field_error(p->field, p->message);
    const auto batch = base::Uuid::new_v4();
    if (!batch) return new_agent_error(BridgeErrorCode::internal);
    const std::string batch_id = batch->to_string();
    const auto& key = args.client_request_id;

    std::optional<OpResult> answer;
    std::size_t succeeded = 0;
    auto done = ctx.database.agent_work(db::agent_actor(ctx.client.name), [&](db::AgentWork& w) -> db::DbResult<bool> {
        // Each early exit goes through stop, which sets the answer before returning false. The
        // dereference at the end of add_steps relies on that.
        auto stop = [&](OpResult r) {
            answer = std::move(r);
            return false;
        };
        // A task this client can't see is refused before any replay, so a
        // repeat after the task went answers NOT_FOUND.
        auto task = w.visible_task(args.task_id, client_lists(ctx.client));
        if (!task) return stop(bridge_write_error(ctx.log, task.error()));
        if (!*task) return stop(new_agent_error(BridgeErrorCode::not_found));
        if (key)
            if (auto earlier = answer_earlier_request(ctx, w, "add_steps", *key, args.steps.size()))
                return stop(std::move(*earlier));

        TaskSteps steps(**task);
        std::vector<StepOutcome> outcomes;
        outcomes.reserve(args.steps.size());
        for (std::size_t i = 0; i < args.steps.size(); ++i) {
            // Only the first row carries the request key; the others are found through the batch
            // id. Three steps sent with key k leave rows with k, none and none, all under one
            // batch id.
            const auto item_key = i == 0 ? key : std::nullopt;
            if (auto s = w.savepoint(kSavepoint); !s) return stop(bridge_write_error(ctx.log, s.error()));
            // Remembers the length of known and the top position, so a refused item can be undone
            // in memory as well as in the database.
            const auto known = steps.known.size();
            const auto top = steps.top;
            auto ran = run_item(ctx, w, args.task_id, steps, args.steps[i], batch_id, item_key);
            if (auto* r = std::get_if<Replay>(&ran))
                return stop(replay_batch_answer(ctx, w, "add_steps", r->earlier, args.steps.size()));
            auto& outcome = std::get<StepOutcome>(ran);
            if (auto* e = std::get_if<BridgeError>(&outcome)) {
                // A retryable failure ends the batch and isn't recorded as an item's result,
                // because replay_state reads a retryable code as a sign that the call was cut
                // short.
                if (is_retryable(*e)) return stop(std::move(*e));
                steps.known.resize(known);  // the item left nothing behind
                steps.top = top;
                // The rollback has to come before the refusal is recorded, or it would take that
                // row away too.
                if (auto r = w.roll_back_to(kSavepoint); !r) return stop(bridge_write_error(ctx.log, r.error()));
                // Passing item_key means that a refused first item still leaves the request key on
                // a row, where a repeat of the call can find it.
                if (auto failed = record_refused_item(ctx, w, "add_steps", "subtask", batch_id, item_key, e->code))
                    return stop(std::move(*failed));
            } else if (auto r = w.release(kSavepoint); !r) {
                return stop(bridge_write_error(ctx.log, r.error()));
            }
            outcomes.push_back(std::move(outcome));
        }

        // Built before the commit: a read failing now can't make the agent
        // send steps again that are saved.
        auto detail = task_detail_value(ctx, w, args.task_id);
        auto* d = std::get_if<json>(&detail);
        if (!d) ctx.log.warn("agent bridge: the changed task couldn't be read back");
        // The map points into the steps held by detail, so the task may be moved into the answer
        // only after the results loop.
        std::unordered_map<std::string, const json*> views;
        if (d)
            for (const auto& s : (*d)["steps"]) views.emplace(s["id"].get<std::string>(), &s);
        json results = json::array();
        for (std::size_t i = 0; i < outcomes.size(); ++i) {
            if (const auto* id = std::get_if<base::Uuid>(&outcomes[i])) {
                ++succeeded;
                std::optional<json> view;
                // When the task couldn't be read back, a saved step is answered with its id alone,
                // so the agent still learns that it exists.
                if (!d) view = json{{"id", id->to_string()}};
                else if (const auto it = views.find(id->to_string()); it != views.end()) view = *it->second;
                results.push_back(view ? batch_item_ok(i, "step", std::move(*view))
                                       : batch_item_error(i, new_agent_error(BridgeErrorCode::not_found)));
            } else {
                results.push_back(batch_item_error(i, std::get<BridgeError>(outcomes[i])));
            }
        }
        // Three steps sent with one refused give succeeded 2 and failed 1; each result's index is
        // the step's place in the request.
        json out = {{"batch_id", batch_id},
                    {"results", std::move(results)},
                    {"succeeded", succeeded},
                    {"failed", outcomes.size() - succeeded},
                    {"replayed", false}};
        if (d) out["task"] = std::move(*d);
        else out["task_id"] = args.task_id.to_string();
        if (key) out["client_request_id"] = *key;
        answer = std::move(out);
        return true;
    });
    // The database error has to be handled first, since answer may be unset when the work itself
    // failed.
    if (!done) return bridge_write_error(ctx.log, done.error());
    // Replays and early stops return false, and a batch with every item refused has succeeded at
    // 0, so none of them notifies the window.
    if (*done && succeeded > 0) notify_window(ctx);
    return std::move(*answer);
}

}  // namespace orvane::bridge::ops
