/*
 * Takes a task back with a three-way comparison of its JSON forms: before the agent, after the
 * agent, and live. Comparing and restoring use one table of field groups, so their labels agree.
 * The restore settles the fields on a copy of the live form, reads that copy back as a task, then
 * settles the steps singly and saves only if something went back.
 */
#include "undo/task_fields.hpp"

#include <algorithm>
#include <array>
#include <set>
#include <tuple>

#include "orvane/domain/time/grammar.hpp"

namespace orvane::bridge::undo {

using nlohmann::json;

namespace {

struct FieldGroup {
    std::string label;
    std::vector<std::string> members;
};

// Never made into extra groups, so neither reported nor copied back. Steps are compared on their
// own, by step_keys and by the restore's loop.
constexpr std::array<std::string_view, 10> kNotFields = {"id",         "version",   "subtasks",  "day_mark",
                                                         "device_id",  "updated_at", "created_at", "is_deleted",
                                                         "series_mark", "hlc_timestamp"};

// The extra groups come from every member either form holds: a form leaves
// out a member at its default, so one side alone could miss a change.
std::vector<FieldGroup> task_field_groups(std::initializer_list<const json*> forms) {
    // A later edit to one member the agent changed holds back the group: if it set due_date and
    // due_local and due_local was edited since, both stay.
    std::vector<FieldGroup> groups = {
        {"title", {"title"}},
        {"notes", {"description"}},
        {"horizon", {"horizon"}},
        {"list", {"list_id"}},
        {"tags", {"tag_ids"}},
        {"emotional weight", {"emotional_weight"}},
        {"estimated minutes", {"estimated_minutes"}},
        {"scheduled time", {"scheduled_time"}},
        {"do date", {"do_date", "deferred_count", "recurrence_metadata"}},
        {"due date", {"due_date", "due_local"}},
        {"reminder", {"reminder_at", "reminder_local"}},
        {"time zone", {"time_zone"}},
        {"repeat", {"recurrence_rule"}},
        {"pin", {"is_pinned"}},
        {"urgent alarm", {"is_urgent_alarm"}},
        {"status", {"status", "completed_at", "completed_by", "let_go_at", "archived_at"}},
        {"order", {"order_key"}},
    };
    std::set<std::string> grouped;
    for (const auto& g : groups) grouped.insert(g.members.begin(), g.members.end());
    std::set<std::string> extra;
    for (const auto* form : forms)
        for (const auto& [name, value] : form->items())
            if (!grouped.contains(name) && std::ranges::find(kNotFields, name) == kNotFields.end()) extra.insert(name);
    for (const auto& name : extra) {
        std::string label = name;
        std::ranges::replace(label, '_', ' ');
        groups.push_back({label, {name}});
    }
    return groups;
}

// A missing member reads as null, so leaving it out equals an explicit null.
json member(const json& o, const std::string& name) {
    auto it = o.find(name);
    return it == o.end() ? json(nullptr) : *it;
}

// Tag ids compare as sets, so [t1, t2] equals [t2, t1].
bool same_value(const json& a, const json& b, const std::string& name) {
    const auto x = member(a, name), y = member(b, name);
    if (name == "tag_ids" && x.is_array() && y.is_array()) {
        std::set<std::string> xs, ys;
        for (const auto& v : x) xs.insert(v.dump());
        for (const auto& v : y) ys.insert(v.dump());
        return xs == ys;
    }
    return x == y;
}

using StepKey = std::tuple<std::string, std::string, bool>;

// Sorted, so the order of the steps doesn't count; neither does completed_at, which is left out.
std::vector<StepKey> step_keys(const domain::Task& t) {
    std::vector<StepKey> out;
    for (const auto& s : t.subtasks) out.emplace_back(s.id.to_string(), s.title, s.is_completed);
    std::ranges::sort(out);
    return out;
}

const domain::Subtask* step_of(const domain::Task& t, const base::Uuid& id) {
    for (const auto& s : t.subtasks)
        if (s.id == id) return &s;
    return nullptr;
}

}  // namespace

// With title, notes and pin, i = 1 adds ", notes" and i = 2, the last, adds " and pin", giving
// "title, notes and pin".
std::string join_labels(std::span<const std::string> labels) {
    if (labels.empty()) return {};
    std::string out = labels.front();
    for (std::size_t i = 1; i < labels.size(); ++i) out += (i + 1 == labels.size() ? " and " : ", ") + labels[i];
    return out;
}

std::vector<std::string> changed_field_groups(const domain::Task& a, const domain::Task& b) {
    const json ja = domain::task_to_json_value(a), jb = domain::task_to_json_value(b);
    std::vector<std::string> out;
    for (const auto& g : task_field_groups({&ja, &jb}))
        if (std::ranges::any_of(g.members, [&](const auto& m) { return !same_value(ja, jb, m); })) out.push_back(g.label);
    if (step_keys(a) != step_keys(b)) out.push_back("steps");
    return out;
}

db::DbResult<UndoOutcome> restore_task_fields(db::AgentWork& w, const db::ApiActivity& row,
                                              const domain::Task& before, const domain::Task& after,
                                              const domain::Task& now) {
    const json B = domain::task_to_json_value(before), A = domain::task_to_json_value(after),
               N = domain::task_to_json_value(now);
    json V = N;
    UndoOutcome out;
    std::optional<std::vector<base::Uuid>> tags_to_save;
    for (const auto& g : task_field_groups({&B, &A, &N})) {
        // Only members the agent changed count, and each must still hold its value. With a title
        // taken from A to B, a live B goes back to A, while a live C stays and is reported.
        std::vector<std::string> changed;
        for (const auto& m : g.members)
            if (!same_value(B, A, m)) changed.push_back(m);
        if (changed.empty()) continue;
        if (std::ranges::any_of(changed, [&](const auto& m) { return !same_value(N, A, m); })) {
            out.kept.push_back({g.label, std::string(kChangedSinceNewerStays)});
            continue;
        }
        // A task that had no list needs no check; otherwise the old one must still be live.
        if (g.label == "list" && before.list_id) {
            auto live = TRY(w.names_of(db::AgentWork::Named::lists, std::span(&*before.list_id, 1)));
            if (live.empty()) {
                out.kept.push_back({"list", "Its old list was deleted since, so it stays where it is."});
                continue;
            }
        }
        // With t1 and t2 before and t2 deleted since, t1 alone is written, and the tags label
        // lands in both restored and kept.
        if (g.label == "tags") {
            auto live = TRY(w.names_of(db::AgentWork::Named::tags, before.tag_ids));
            std::vector<base::Uuid> keep;
            for (const auto& id : before.tag_ids)
                if (std::ranges::any_of(live, [&](const auto& p) { return p.first == id; })) keep.push_back(id);
            if (keep.size() != before.tag_ids.size())
                out.kept.push_back({"tags", "A tag it had was deleted since, so that one isn't put back."});
            V["tag_ids"] = json::array();
            for (const auto& id : keep) V["tag_ids"].push_back(id.to_string());
            tags_to_save = std::move(keep);
            for (const auto& m : changed)
                if (m != "tag_ids") V[m] = member(B, m);
        } else {
            for (const auto& m : changed) V[m] = member(B, m);
        }
        out.restored.push_back(g.label);
    }
    // V is pieced together from two forms, so it may not read as a task; the error ends the undo
    // before the save.
    auto restored_task = domain::task_from_json_value(V);
    if (!restored_task) return std::unexpected(db::DbError::json("a restored task doesn't read"));
    domain::Task task = std::move(*restored_task);

    // The steps in task are the live ones, so steps added since and the present order stay. Only a
    // step found in both before and after, with another title or done mark, is looked at; ones the
    // agent added or removed are passed over.
    bool steps_back = false, steps_kept = false;
    for (const auto& a : after.subtasks) {
        const auto* b = step_of(before, a.id);
        if (!b || (b->title == a.title && b->is_completed == a.is_completed)) continue;
        auto it = std::ranges::find_if(task.subtasks, [&](const auto& s) { return s.id == a.id; });
        // A step that is gone by now fails this test too and counts as kept. completed_at isn't
        // compared, but goes back with the done mark.
        if (it != task.subtasks.end() && it->title == a.title && it->is_completed == a.is_completed) {
            it->title = b->title;
            it->is_completed = b->is_completed;
            it->completed_at = b->completed_at;
            steps_back = true;
        } else {
            steps_kept = true;
        }
    }
    if (steps_back) out.restored.push_back("steps");
    if (steps_kept) out.kept.push_back({"steps", std::string(kChangedSinceNewerStays)});
    if (out.restored.empty()) return out;

    // The completion entry is taken back only if the status or the do date went back; if both were
    // kept, the completion still stands.
    const bool status_back = std::ranges::any_of(out.restored, [](const auto& l) { return l == "do date" || l == "status"; });
    if (status_back && (row.action == "complete_task" || row.action == "let_go_task")) {
        // The time passed on is one second before the row's: 12:00:05.250 gives 12:00:04.250. If
        // that can't be formed, the row's own time serves; if row.at doesn't read, the fields are
        // saved without this step.
        if (auto at = domain::parse_rfc3339_timestamp(row.at)) {
            const auto since = domain::Timestamp::from_unix(at->unix_seconds() - 1,
                                                            static_cast<std::uint32_t>(at->subsec_nanos()));
            TRY(w.undo_completion_entry(task.id, since.value_or(*at)));
        }
    }
    TRY(w.save_restored_task(before, after, task, tags_to_save));
    return out;
}

}  // namespace orvane::bridge::undo
