/*
 * Turns one recorded agent change into its reverse by the action's name, passing list, group, tag
 * and step actions on and dealing with tasks and imports itself. For a task, the forms in the
 * record decide: both mean an edit, only before a deletion, only after a creation. Once something
 * of the task went back, lists and tags made along the way are removed if they are still as made
 * and out of use.
 */
#include "undo/undo_change.hpp"

#include "undo/list_changes.hpp"
#include "undo/step_changes.hpp"
#include "undo/task_fields.hpp"

namespace orvane::bridge::undo {

using nlohmann::json;

namespace {

constexpr std::string_view kNotHere = "This can't be undone here.";

std::optional<domain::Task> task_member(const json& record, std::string_view key) {
    auto it = record.find(key);
    if (it == record.end() || !it->is_object()) return std::nullopt;
    auto t = domain::task_from_json_value(*it);
    if (!t) return std::nullopt;
    return std::move(*t);
}

// The made lists and tags of this row and of the rows of its batch undone
// before it go when nothing uses them and nobody changed them.
db::DbResult<void> remove_made(db::AgentWork& w, const db::ApiActivity& row, const json& record, UndoOutcome& out) {
    std::vector<json> made;
    if (row.batch_id) {
        for (const auto& r : TRY(w.batch_activity(*row.batch_id))) {
            // A batch row undone earlier may have made a list that was still in use then, so its
            // record is looked at again. If row 11 made the list and row 12 put a second task
            // there, undoing 11 first leaves the list and undoing 12 takes it. This row's own
            // record is added after the loop.
            if (r.id == row.id || !r.undone_at || !r.undo_json) continue;
            // Parsing without exceptions gives a discarded value for bad text, which is no object
            // and is skipped.
            auto rec = json::parse(*r.undo_json, nullptr, false);
            if (rec.is_object() && rec.contains("made") && rec["made"].is_object()) made.push_back(rec["made"]);
        }
    }
    if (auto it = record.find("made"); it != record.end() && it->is_object()) made.push_back(*it);
    // Runs fn on each entry under key in each gathered record; the first failure ends the whole
    // undo.
    auto each = [&](std::string_view key, auto&& fn) -> db::DbResult<void> {
        for (const auto& m : made)
            if (auto arr = m.find(key); arr != m.end() && arr->is_array())
                for (const auto& e : *arr) TRY(fn(e));
        return {};
    };
    TRY(each("lists", [&](const json& e) -> db::DbResult<void> {
        auto list = domain::list_from_json_value(e);
        if (!list) return {};
        // Read afresh for each entry, so a list that two records name is found gone the second
        // time and isn't removed or reported twice.
        const auto live = TRY(w.lists());
        auto it = std::ranges::find_if(live, [&](const auto& l) { return l.id == list->id; });
        if (it == live.end()) return {};
        const bool same = it->name == list->name && it->color_hex == list->color_hex &&
                          it->icon_slug == list->icon_slug && it->group_id == list->group_id &&
                          it->is_private == list->is_private && it->is_archived == list->is_archived;
        // One live task is enough to keep the list. The undone task must have left it by now,
        // which is why remove_made runs last.
        if (!same || TRY(w.live_tasks_in_list(list->id)) != 0) return {};
        TRY(w.remove_list(list->id));
        out.restored.push_back("the list");
        return {};
    }));
    TRY(each("tags", [&](const json& e) -> db::DbResult<void> {
        auto tag = domain::tag_from_json_value(e);
        if (!tag) return {};
        const auto live = TRY(w.tags());
        auto it = std::ranges::find_if(live, [&](const auto& t) { return t.id == tag->id; });
        if (it == live.end() || it->name != tag->name || it->color_hex != tag->color_hex) return {};
        // A tag still linked to something live stays, even if its name and colour are as made.
        if (TRY(w.live_links_of_tag(tag->id)) != 0) return {};
        TRY(w.remove_tag(tag->id));
        out.restored.push_back("the tag");
        return {};
    }));
    return {};
}

db::DbResult<UndoOutcome> undo_task_change(db::AgentWork& w, const db::ApiActivity& row, const json& record) {
    const auto id = record_id(record, "task_id");
    if (!id) return nothing(std::string(kNotHere));
    const auto before = task_member(record, "before");
    const auto after = task_member(record, "after");
    // stored_task also finds deleted tasks, so an empty answer means gone for good, while
    // is_deleted means it can still come back.
    const auto stored = TRY(w.stored_task(*id));
    UndoOutcome out;
    if (before && after) {
        if (!stored)
            out.kept.push_back({"the task", "It's gone for good, so there is nothing to put back."});
        else if (stored->is_deleted)
            out.kept.push_back({"the task", "It was deleted since, so nothing was changed."});
        else
            out = TRY(restore_task_fields(w, row, *before, *after, *stored));
    } else if (before) {
        if (!stored) {
            out.kept.push_back({"the task", "It's gone for good: deleted tasks are kept for 30 days."});
        } else if (!stored->is_deleted) {
            // Returns at once, so no cleanup follows; the kept cases skip it through the empty
            // restored list.
            return nothing("The task is back already.");
        } else {
            TRY(w.restore_deleted_task(*id));
            out.restored.push_back("the task");
        }
    } else if (after) {
        if (!stored) return nothing("The task is gone already.");
        if (stored->is_deleted) return nothing("The task was already deleted.");
        // A difference in any field group or in the steps keeps the created task. With a new title
        // and a new tag the reason reads "Its title and tags changed after this, so it stays."
        const auto changed = changed_field_groups(*after, *stored);
        if (!changed.empty()) {
            out.kept.push_back({"the task", "Its " + join_labels(changed) + " changed after this, so it stays."});
        } else {
            TRY(w.delete_task(*id));
            out.restored.push_back("the task");
        }
    } else {
        return nothing(std::string(kNotHere));
    }
    if (!out.restored.empty()) TRY(remove_made(w, row, record, out));
    return out;
}

}  // namespace

// Missing, not a text and not a UUID all give an empty answer, so callers need one check.
std::optional<base::Uuid> record_id(const json& record, std::string_view key) {
    auto it = record.find(key);
    if (it == record.end() || !it->is_string()) return std::nullopt;
    auto id = base::Uuid::parse(it->get_ref<const std::string&>());
    if (!id) return std::nullopt;
    return *id;
}

namespace {

// The batch undo of the user's own imports: what was changed since stays.
db::DbResult<UndoOutcome> undo_import_batch(db::AgentWork& w, const json& record) {
    const auto batch = record.is_object() ? record_id(record, "import_batch_id") : std::nullopt;
    if (!batch) return nothing(std::string(kNotHere));
    auto removed = w.roll_back_import_batch(batch->to_string());
    if (!removed) {
        using K = db::DbError::Kind;
        // These two kinds are answers for the user. Other errors go back as failures, so the unit
        // of work is rolled back.
        if (removed.error().kind == K::not_found || removed.error().kind == K::invalid_state)
            return nothing("This import can't be undone any more: it is more than 24 hours old, or was already undone.");
        return std::unexpected(removed.error());
    }
    if (*removed == 0) return nothing("Every task this import brought was changed or removed since, so they stay.");
    return UndoOutcome{{"import"}, {}, std::nullopt};
}

}  // namespace

db::DbResult<UndoOutcome> undo_agent_change(db::AgentWork& w, const db::ApiActivity& row, const json& record,
                                            domain::Timestamp) {
    static constexpr std::array<std::string_view, 7> kTaskActions = {
        "create_tasks", "update_task", "complete_task", "reopen_task", "let_go_task", "skip_repeat", "delete_task"};
    if (record.is_object() && std::ranges::find(kTaskActions, row.action) != kTaskActions.end())
        return undo_task_change(w, row, record);
    // A record that didn't parse is no object: it falls past these branches and gets a plain
    // answer instead of an error.
    if (record.is_object()) {
        if (row.action == "create_list" || row.action == "update_list") return undo_list_change(w, record);
        if (row.action == "create_list_group" || row.action == "update_list_group" ||
            row.action == "delete_list_group")
            return undo_group_change(w, record);
        if (row.action == "create_tag" || row.action == "rename_tag" || row.action == "delete_tag")
            return undo_tag_change(w, record);
        if (row.action == "add_steps" || row.action == "update_step" || row.action == "remove_step")
            return undo_step_change(w, record);
        if (row.action == "reorder_steps") return undo_step_order(w, record);
    }
    if (row.action == "import_tasks") return undo_import_batch(w, record);
    return nothing(std::string(kNotHere));
}

}  // namespace orvane::bridge::undo
