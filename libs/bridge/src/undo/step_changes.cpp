/*
 * Takes back a recorded change to a task's step or to the order of its steps. Both functions look
 * up the live task before they touch a step, and change nothing when it is gone; then they compare
 * the record's before and after with the steps the task holds now. A step the agent edited is
 * restored field by field, one it removed is saved again, and one it added is removed if its title
 * and done flag are untouched.
 */
#include "undo/step_changes.hpp"

#include <algorithm>

#include "undo/undo_change.hpp"

namespace orvane::bridge::undo {

using nlohmann::json;

namespace {

constexpr std::string_view kNotHere = "This can't be undone here.";
constexpr std::string_view kTaskGone = "Its task was deleted since, so nothing was changed.";

std::optional<domain::Subtask> step_member(const json& record, std::string_view key) {
    auto it = record.find(key);
    if (it == record.end() || !it->is_object()) return std::nullopt;
    auto step = domain::subtask_from_json_value(*it);
    if (!step) return std::nullopt;
    return std::move(*step);
}

// All or nothing: one entry that isn't a UUID string voids the array, because an order with a gap
// couldn't be compared or applied.
std::optional<std::vector<base::Uuid>> id_array(const json& record, std::string_view key) {
    auto it = record.find(key);
    if (it == record.end() || !it->is_array()) return std::nullopt;
    std::vector<base::Uuid> ids;
    for (const auto& e : *it) {
        if (!e.is_string()) return std::nullopt;
        auto id = base::Uuid::parse(e.get_ref<const std::string&>());
        if (!id) return std::nullopt;
        ids.push_back(*id);
    }
    return ids;
}

// The fields an update changed go back one by one, each only while it still
// holds the agent's value.
void restore_step_fields(const domain::Subtask& before, const domain::Subtask& after, domain::Subtask& now,
                         UndoOutcome& out) {
    if (before.title != after.title) {
        if (now.title == after.title) {
            now.title = before.title;
            out.restored.emplace_back("step title");
        } else {
            out.kept.push_back({"step title", std::string(kChangedSinceNewerStays)});
        }
    }
    if (before.is_completed != after.is_completed) {
        if (now.is_completed == after.is_completed) {
            now.is_completed = before.is_completed;
            // The time follows the flag. If the agent ticked the step, before is not done and the
            // time is cleared; if it unticked the step, the earlier completion time returns with
            // the flag.
            now.completed_at = before.is_completed ? before.completed_at : std::nullopt;
            out.restored.emplace_back("done");
        } else {
            out.kept.push_back({"done", std::string(kChangedSinceNewerStays)});
        }
    }
}

}  // namespace

db::DbResult<UndoOutcome> undo_step_change(db::AgentWork& w, const json& record) {
    const auto task_id = record_id(record, "task_id");
    const auto step_id = record_id(record, "step_id");
    if (!task_id || !step_id) return nothing(std::string(kNotHere));
    const auto task = TRY(w.live_task(*task_id));
    UndoOutcome out;
    if (!task) {
        out.kept.push_back({"the step", std::string(kTaskGone)});
        return out;
    }
    const auto before = step_member(record, "before");
    const auto after = step_member(record, "after");
    const auto it = std::ranges::find_if(task->subtasks, [&](const domain::Subtask& s) { return s.id == *step_id; });
    const domain::Subtask* current = it == task->subtasks.end() ? nullptr : &*it;
    if (before && after) {
        if (!current) {
            out.kept.push_back({"the step", "It was removed since, so nothing was changed."});
            return out;
        }
        // The copy starts from the live step, so what isn't restored, such as its place in the
        // order, keeps its present value.
        auto step = *current;
        restore_step_fields(*before, *after, step, out);
        if (!out.restored.empty()) TRY(w.save_step(step));
    } else if (before) {
        if (current) return nothing("The step is back already.");
        TRY(w.save_step(*before));
        out.restored.emplace_back("the step");
    } else if (after) {
        if (!current) return nothing("The step is gone already.");
        // A step moved since still counts as untouched, as order_index isn't compared.
        if (current->title != after->title || current->is_completed != after->is_completed) {
            out.kept.push_back({"the step", "It was changed after this, so it stays."});
            return out;
        }
        TRY(w.remove_step(*step_id));
        out.restored.emplace_back("the step");
    } else {
        return nothing(std::string(kNotHere));
    }
    return out;
}

db::DbResult<UndoOutcome> undo_step_order(db::AgentWork& w, const json& record) {
    UndoOutcome out;
    const auto task_id = record_id(record, "task_id");
    std::optional<domain::Task> task;
    // A record without a task id takes the same way out as a deleted task.
    if (task_id) task = TRY(w.live_task(*task_id));
    if (!task) {
        out.kept.push_back({"step order", std::string(kTaskGone)});
        return out;
    }
    const auto before = id_array(record, "before");
    const auto after = id_array(record, "after");
    if (!before || !after) return nothing(std::string(kNotHere));
    auto steps = task->subtasks;
    // The comparison below goes position by position, so the steps must first stand in order_index
    // order; the stable sort leaves steps with equal indexes in the sequence they came in.
    std::ranges::stable_sort(steps, {}, &domain::Subtask::order_index);
    // If after is C, A, B and the steps still read so, the order in before goes back, say A, B, C.
    // A step added, removed or moved since breaks the match.
    const bool same = steps.size() == after->size() &&
                      std::ranges::equal(steps, *after, {}, &domain::Subtask::id);
    if (!same) {
        out.kept.push_back({"step order", "The steps changed since, so their order stays."});
        return out;
    }
    TRY(w.order_steps(*task_id, *before));
    out.restored.emplace_back("step order");
    return out;
}

}  // namespace orvane::bridge::undo
